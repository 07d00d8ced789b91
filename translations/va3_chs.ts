<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>TabDialog</name>
    <message>
        <source>DE Zodade 3.0 build - </source>
        <translation>kdriver 3.0 构建 - </translation>
    </message>
    <message>
        <source>FC</source>
        <translation>FC</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
</context>
<context>
    <name>MainTab</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Dump</source>
        <translation>提取ROM</translation>
    </message>
    <message>
        <source>Read RAM</source>
        <translation>读取RAM</translation>
    </message>
    <message>
        <source>FLASH</source>
        <translation>烧录</translation>
    </message>
    <message>
        <source>Write RAM</source>
        <translation>写入RAM</translation>
    </message>
    <message>
        <source>Show cartridge information!</source>
        <translation>显示卡带信息！</translation>
    </message>
    <message>
        <source>Dump ROM from cartridge!</source>
        <translation>从卡带提取ROM！</translation>
    </message>
    <message>
        <source>Read SRAM from cartridge!</source>
        <translation>从卡带读取SRAM！</translation>
    </message>
    <message>
        <source>Flash ROM to a writeable cartridge!</source>
        <translation>将ROM烧录到可擦写卡带！</translation>
    </message>
    <message>
        <source>Write SRAM to cartridge!</source>
        <translation>将SRAM写入卡带！</translation>
    </message>
    <message>
        <source>Kovra Driver Series for FC/NES 3.0 started.</source>
        <translation>kdriver 3.0（FC/NES 卡带读取与烧录）已启动。</translation>
    </message>
    <message>
        <source>Read ROM to...</source>
        <translation>将ROM保存到...</translation>
    </message>
    <message>
        <source>FC/NES Rom (*.nes)</source>
        <translation>FC/NES ROM (*.nes)</translation>
    </message>
    <message>
        <source>Reading data from ROM to file:</source>
        <translation>正在从ROM读取数据到文件：</translation>
    </message>
    <message>
        <source>Read SRAM to...</source>
        <translation>将SRAM保存到...</translation>
    </message>
    <message>
        <source>FC/NES Save (*.sav)</source>
        <translation>FC/NES 存档 (*.sav)</translation>
    </message>
    <message>
        <source>Reading save to file:</source>
        <translation>正在读取存档到文件：</translation>
    </message>
    <message>
        <source>Get ROM File.</source>
        <translation>选择ROM文件</translation>
    </message>
    <message>
        <source>FC/NES ROM Files (*.nes)</source>
        <translation>FC/NES ROM 文件 (*.nes)</translation>
    </message>
    <message>
        <source>Writing rom to cartridge from file:</source>
        <translation>正在从文件将ROM写入卡带：</translation>
    </message>
    <message>
        <source>Get Save File.</source>
        <translation>选择存档文件</translation>
    </message>
    <message>
        <source>FC/NES Save Files (*.sav)</source>
        <translation>FC/NES 存档文件 (*.sav)</translation>
    </message>
    <message>
        <source>Writing save to cartridge from file:</source>
        <translation>正在从文件将存档写入卡带：</translation>
    </message>
    <message>
        <source>Please set ram size.</source>
        <translation>请设置RAM大小。</translation>
    </message>
    <message>
        <source>&gt;Success!</source>
        <translation>&gt;成功！</translation>
    </message>
    <message>
        <source>&gt;Operation failure.</source>
        <translation>&gt;操作失败。</translation>
    </message>
    <message>
        <source>NES 2.0 header</source>
        <translation>NES 2.0 文件头</translation>
    </message>
    <message>
        <source>Dump with an NES 2.0 header: RAM sizes, CHR RAM and the console&apos;s timing. Off: the iNES 1.0 header.</source>
        <translation>以 NES 2.0 文件头转储：包含 RAM 大小、CHR RAM 和主机制式。不勾选时使用 iNES 1.0 文件头。</translation>
    </message>
    <message>
        <source>Save a report</source>
        <translation>保存报告</translation>
    </message>
    <message>
        <source>After a dump, save a text report beside it: settings, confirmation, catalogue entry, checksums and warnings.</source>
        <translation>转储后在其旁边保存文本报告：设置、确认方式、目录条目、校验值和警告。</translation>
    </message>
    <message>
        <source>Report saved: %1</source>
        <translation>报告已保存：%1</translation>
    </message>
    <message>
        <source>%1 dumpers are plugged in (%2); this one is used: %3</source>
        <translation>插着 %1 个读卡器（%2）；使用的是：%3</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>文件名</translation>
    </message>
    <message>
        <source>Write the file all the same?</source>
        <translation>仍要写入该文件吗？</translation>
    </message>
    <message>
        <source>Can not save the report %1: %2</source>
        <translation>无法保存报告 %1：%2</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>MMC TYPE:</source>
        <translation>MMC类型：</translation>
    </message>
    <message>
        <source>MIR TYPE:</source>
        <translation>镜像类型：</translation>
    </message>
    <message>
        <source>PRG SIZE:</source>
        <translation>PRG大小：</translation>
    </message>
    <message>
        <source>CHR SIZE:</source>
        <translation>CHR大小：</translation>
    </message>
    <message>
        <source>RAM SIZE:</source>
        <translation>RAM大小：</translation>
    </message>
    <message>
        <source>Enable old NES adapter support</source>
        <translation>启用旧版NES转接器支持</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateTab</name>
    <message>
        <source>Update Firmware</source>
        <translation>更新固件</translation>
    </message>
    <message>
        <source>&gt;Success!</source>
        <translation>&gt;成功！</translation>
    </message>
    <message>
        <source>&gt;Operation failure.</source>
        <translation>&gt;操作失败。</translation>
    </message>
    <message>
        <source>Press &quot;Update Firmware&quot; to see which dumper is plugged in. This version does not update the dumper&apos;s firmware.</source>
        <translation>按“更新固件”查看插着哪个读卡器。本版本不更新读卡器的固件。</translation>
    </message>
    <message>
        <source>Looking for the dumper...</source>
        <translation>正在查找读卡器...</translation>
    </message>
</context>
<context>
    <name>UpdateThread</name>
    <message>
        <source>No dumper is plugged in: no removable volume holds a K-DRIVER.DMP that answers.</source>
        <translation>没有插入读卡器：没有可移动卷上有可应答的 K-DRIVER.DMP。</translation>
    </message>
    <message>
        <source>Dumper found at %1.</source>
        <translation>在 %1 找到读卡器。</translation>
    </message>
    <message>
        <source>Its K-DRIVER.DMP gives no identification at 0x8000.</source>
        <translation>其 K-DRIVER.DMP 在 0x8000 处没有标识。</translation>
    </message>
    <message>
        <source>Its K-DRIVER.DMP says at 0x8000: %1</source>
        <translation>其 K-DRIVER.DMP 在 0x8000 处显示：%1</translation>
    </message>
    <message>
        <source>This version of kdriver does not update the dumper&apos;s firmware: nothing was sent to the dumper and nothing on it was changed.</source>
        <translation>本版本的 kdriver 不更新读卡器的固件：没有向读卡器发送任何内容，读卡器上也没有任何改动。</translation>
    </message>
</context>
<context>
    <name>TabAbout</name>
    <message>
        <source>Kovra Cartridge Driver/Dumper</source>
        <translation>kdriver：卡带读取与烧录</translation>
    </message>
    <message>
        <source>VA Zaduzuvev Urezer</source>
        <translation>kdriver 3.0</translation>
    </message>
    <message>
        <source>* Squirrel 3.1 stable
Copyright (C) 2003-2016
  Alberto Demichelis

</source>
        <translation>* Squirrel 3.1 stable
Copyright (C) 2003-2016
  Alberto Demichelis

</translation>
    </message>
    <message>
        <source>* Qt </source>
        <translation>* Qt </translation>
    </message>
    <message>
        <source>
Copyright (C) The Qt Company Ltd.
  and other contributors</source>
        <translation>
Copyright (C) The Qt Company Ltd.
  及其他贡献者</translation>
    </message>
    <message>
        <source>Copyright (C) 2025-2026
kdriver developers</source>
        <translation>Copyright (C) 2025-2026
kdriver 开发者</translation>
    </message>
    <message>
        <source>Web site: &lt;a href=&quot;https://kdriver.example.org&quot;&gt;https://kdriver.example.org&lt;/a&gt;</source>
        <translation>网站：&lt;a href=&quot;https://kdriver.example.org&quot;&gt;https://kdriver.example.org&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Email: &lt;a href=&quot;mailto:support@kdriver.example.org&quot;&gt;support@kdriver.example.org&lt;/a&gt;</source>
        <translation>电子邮件：&lt;a href=&quot;mailto:support@kdriver.example.org&quot;&gt;support@kdriver.example.org&lt;/a&gt;</translation>
    </message>
    <message>
        <source>This program and device, called set, enables to:
- make game backups from owned cartridges and play them on PC,
- transfer game saves between cartridge and PC,
- test written by yourself games directly on console 
  (rewritable cartridge required).
</source>
        <translation>本程序与设备（合称“套件”）可以：
- 备份您所拥有卡带中的游戏，并在电脑上游玩；
- 在卡带与电脑之间传输游戏存档；
- 在主机上直接测试您自己编写的游戏
  （需要可擦写卡带）。
</translation>
    </message>
</context>
<context>
    <name>FamicomThread</name>
    <message>
        <source>The dump read once does not match the catalogue&apos;s entry: reading it again, every range twice.</source>
        <translation>单次读取的转储与目录条目不符：重新读取，每个区段读两次。</translation>
    </message>
    <message>
        <source>Confirmed by the catalogue: its entry has these PRG and CHR checksums, every range was read once.</source>
        <translation>已由目录确认：其条目具有相同的 PRG 和 CHR 校验和，每个区段只读取了一次。</translation>
    </message>
    <message>
        <source>Confirmed by reading: every range read the same twice.</source>
        <translation>已由读取确认：每个区段两次读取结果相同。</translation>
    </message>
    <message>
        <source>The mapper script did not give the size of the save.</source>
        <translation>映射器脚本没有给出存档的大小。</translation>
    </message>
    <message>
        <source>The cartridge keeps a save of %1 bytes.</source>
        <translation>卡带的存档为 %1 字节。</translation>
    </message>
    <message>
        <source>Can not open DE Vedada.</source>
        <translation>无法打开读卡器（DE Vedada）：它是否已插入，其卷是否已挂载？</translation>
    </message>
    <message>
        <source>Initialize device error.</source>
        <translation>设备初始化错误。</translation>
    </message>
    <message>
        <source>Load file failed.</source>
        <translation>加载文件失败。</translation>
    </message>
    <message>
        <source>Unknow operate.</source>
        <translation>未知操作。</translation>
    </message>
    <message>
        <source>Alloc memory failed.</source>
        <translation>内存分配失败。</translation>
    </message>
    <message>
        <source>PRG CRC: 0x</source>
        <translation>PRG CRC: 0x</translation>
    </message>
    <message>
        <source>CHR CRC: 0x</source>
        <translation>CHR CRC: 0x</translation>
    </message>
    <message>
        <source>Save file error.</source>
        <translation>保存文件错误。</translation>
    </message>
    <message>
        <source>ROM file length error.</source>
        <translation>ROM文件长度错误。</translation>
    </message>
    <message>
        <source>ROM File format not suppor.</source>
        <translation>不支持该ROM文件格式。</translation>
    </message>
    <message>
        <source>The cassette is unstable, try to re-plug.</source>
        <translation>卡带接触不稳定，请重新插拔。</translation>
    </message>
    <message>
        <source>Read cartridge error.</source>
        <translation>读取卡带错误。</translation>
    </message>
    <message>
        <source>Find black Cartridge.</source>
        <translation>检测到空白卡带。</translation>
    </message>
    <message>
        <source>Also maybe it&apos;s broken or not insert a cartrigde.</source>
        <translation>也可能是卡带已损坏或未插入卡带。</translation>
    </message>
    <message>
        <source>Flash verify failed: the cartridge does not read back the image.</source>
        <translation>烧录校验失败：从卡带读回的数据与文件不一致。</translation>
    </message>
    <message>
        <source>Can not get the flash key from the device.</source>
        <translation>无法从设备获取烧录密钥。</translation>
    </message>
    <message>
        <source>Incomplete dump: %1 PRG bytes and %2 CHR bytes were not read.</source>
        <translation>提取不完整：有 %1 字节PRG和 %2 字节CHR未读取。</translation>
    </message>
    <message>
        <source>Incomplete SRAM read: %1 bytes were not read.</source>
        <translation>SRAM读取不完整：有 %1 字节未读取。</translation>
    </message>
    <message>
        <source>Device error: %1 cartridge reads came back short and %2 command sends failed.</source>
        <translation>设备错误：%1 次卡带读取数据不足，%2 次命令发送失败。</translation>
    </message>
    <message>
        <source>NES 2.0 cannot describe these sizes: the file has an iNES 1.0 header.</source>
        <translation>NES 2.0 无法表示这些大小：文件使用 iNES 1.0 文件头。</translation>
    </message>
    <message>
        <source>The image has no PRG ROM: nothing to flash.</source>
        <translation>映像没有 PRG ROM：没有可烧录的内容。</translation>
    </message>
    <message>
        <source>The image is for mapper %1, not mapper %2: nothing was sent to the cartridge.</source>
        <translation>映像属于 mapper %1，而不是 mapper %2：没有向卡带发送任何内容。</translation>
    </message>
    <message>
        <source>The image is for mapper %1; it is flashed with the mapper %2 script, as asked.</source>
        <translation>映像属于 mapper %1；按要求使用 mapper %2 的脚本烧录。</translation>
    </message>
    <message>
        <source>The image&apos;s %1-byte trainer is not written: a cartridge has no place for it.</source>
        <translation>映像中 %1 字节的 trainer 不会写入：卡带上没有它的位置。</translation>
    </message>
    <message>
        <source>The mapper %1 script cannot flash a cartridge: it has no %2. Nothing was sent to the cartridge.</source>
        <translation>mapper %1 的脚本不能烧录卡带：它没有 %2。没有向卡带发送任何内容。</translation>
    </message>
    <message>
        <source>The mapper %1 script cannot flash this image: %2. Nothing was sent to the cartridge.</source>
        <translation>mapper %1 的脚本不能烧录这个映像：%2。没有向卡带发送任何内容。</translation>
    </message>
    <message>
        <source>The save RAM may now hold part old, part new data: write the save again.</source>
        <translation>存档 RAM 现在可能一部分是旧数据、一部分是新数据：请再次写入存档。</translation>
    </message>
    <message>
        <source>The image was programmed but could not be read back: flash it again to be sure of it.</source>
        <translation>映像已写入，但无法读回校验：为确保无误，请再烧录一次。</translation>
    </message>
    <message>
        <source>The cartridge may be erased in part or in whole: flash it again.</source>
        <translation>卡带可能已被部分或全部擦除：请再烧录一次。</translation>
    </message>
    <message>
        <source>The cartridge holds part of the image: flash it again.</source>
        <translation>卡带中只有映像的一部分：请再烧录一次。</translation>
    </message>
    <message>
        <source>Flash verify failed: the cartridge could not be read back.</source>
        <translation>烧录校验失败：无法读回卡带。</translation>
    </message>
    <message>
        <source>%1 of %2 bytes differ; the first is %3 byte 0x%4 (0x%5 in the file).</source>
        <translation>%2 字节中有 %1 字节不同；第一个是 %3 的 0x%4 字节（文件中的 0x%5）。</translation>
    </message>
    <message>
        <source>The folder %1 does not exist: the job did not start.</source>
        <translation>文件夹 %1 不存在：任务未开始。</translation>
    </message>
    <message>
        <source>%1 is a folder: give the name of a file. The job did not start.</source>
        <translation>%1 是文件夹：请给出文件名。任务未开始。</translation>
    </message>
    <message>
        <source>No file can be created in %1 (%2): the job did not start.</source>
        <translation>无法在 %1 中创建文件（%2）：任务未开始。</translation>
    </message>
    <message>
        <source>%1 is read-only: it can not be replaced. The job did not start.</source>
        <translation>%1 是只读的：无法替换。任务未开始。</translation>
    </message>
    <message>
        <source>The file holds %1 bytes and the save RAM %2: its first %2 bytes are written, the other %3 ignored.</source>
        <translation>文件有 %1 字节，存档 RAM 有 %2 字节：写入前 %2 字节，其余 %3 字节忽略。</translation>
    </message>
    <message>
        <source>The save RAM reads 0x%1 at every address: that is what an empty slot or a board without battery RAM shows, not a save. Check that the cartridge sits firmly, the mapper and the RAM size. %2 was left as it was.</source>
        <translation>存档 RAM 在每个地址都读出 0x%1：这是空插槽或没有电池 RAM 的基板的表现，不是存档。请检查卡带是否插牢、映射器和 RAM 大小。%2 保持不变。</translation>
    </message>
    <message>
        <source>The save RAM reads as an open bus, each byte the high byte of its own address: no RAM answered (an empty slot, a board without battery RAM, or RAM the mapper did not enable). Check that the cartridge sits firmly, the mapper and the RAM size. %1 was left as it was.</source>
        <translation>存档 RAM 读出的是开路总线，每个字节都是其地址的高字节：没有 RAM 应答（空插槽、没有电池 RAM 的基板，或映射器未启用 RAM）。请检查卡带是否插牢、映射器和 RAM 大小。%1 保持不变。</translation>
    </message>
    <message>
        <source>Reading the save a second time to compare.</source>
        <translation>再次读取存档以进行比较。</translation>
    </message>
    <message>
        <source>The save read differently twice: %1 bytes differ, the first at offset 0x%2. A loose contact or a failing battery; clean the contacts, plug the cartridge in again and read again. %3 was left as it was.</source>
        <translation>两次读取的存档不同：%1 个字节不同，第一个在偏移 0x%2。可能是接触不良或电池失效；请清洁触点，重新插入卡带后再读取。%3 保持不变。</translation>
    </message>
    <message>
        <source>Confirmed by reading: the save read the same twice.</source>
        <translation>已通过读取确认：两次读取的存档相同。</translation>
    </message>
    <message>
        <source>Reading the save back to compare with the file.</source>
        <translation>读回存档以与文件比较。</translation>
    </message>
    <message>
        <source>The save RAM does not hold the file: %1 of its %2 bytes read back differently, the first at offset 0x%3. An empty slot, a board without battery RAM, or a RAM size larger than the cartridge&apos;s.</source>
        <translation>存档 RAM 中不是该文件：%2 字节中有 %1 字节读回不同，第一个在偏移 0x%3。可能是空插槽、没有电池 RAM 的基板，或 RAM 大小大于卡带的实际大小。</translation>
    </message>
    <message>
        <source>Confirmed by reading: the save RAM reads back as the file.</source>
        <translation>已通过读取确认：存档 RAM 读回的内容与文件一致。</translation>
    </message>
    <message>
        <source>Saving %1 failed: %2</source>
        <translation>保存 %1 失败：%2</translation>
    </message>
    <message>
        <source>The cartridge did not stay in the slot: after the dump, CPU 0xE000-0xFFFF shows none of the banks just read. The dump is not saved; %1 was left as it was.</source>
        <translation>卡带没有一直插在插槽中：转储之后，CPU 0xE000-0xFFFF 显示的不是刚读出的任何一个 bank。转储未保存；%1 保持不变。</translation>
    </message>
    <message>
        <source>The %1 flash chip could not be identified: nothing was erased or programmed.</source>
        <translation>无法识别 %1 闪存芯片：没有擦除或写入任何内容。</translation>
    </message>
    <message>
        <source>The %1 chip does not answer the flash ID command: it is mask ROM or an EPROM, or a flash chip whose write line the board does not connect. Nothing was erased or programmed.</source>
        <translation>%1 芯片没有响应闪存 ID 命令：它是掩膜 ROM 或 EPROM，或者是电路板没有连接写入线的闪存芯片。没有擦除或写入任何内容。</translation>
    </message>
    <message>
        <source>The %1 flash chip answers with manufacturer code 0x%2 and device code 0x%3, which are in no row of the flash chip table: nothing was erased or programmed. docs/errors.md says how to add a chip.</source>
        <translation>%1 闪存芯片回答的厂商代码为 0x%2、器件代码为 0x%3，闪存芯片表中没有这一行：没有擦除或写入任何内容。如何添加芯片请见 docs/errors.md。</translation>
    </message>
    <message>
        <source>CHR flash chip: %1, %2 KiB</source>
        <translation>CHR 闪存芯片：%1，%2 KiB</translation>
    </message>
    <message>
        <source>Flash chip: %1, %2 KiB</source>
        <translation>闪存芯片：%1，%2 KiB</translation>
    </message>
    <message>
        <source>The image&apos;s %1 KiB of %2 do not fit the %3 KiB %4: nothing was erased or programmed.</source>
        <translation>映像的 %1 KiB %2 放不进 %3 KiB 的 %4：没有擦除或写入任何内容。</translation>
    </message>
    <message>
        <source>%1 bytes programmed, %2 already erased.</source>
        <translation>已写入 %1 字节，%2 字节本已是擦除状态。</translation>
    </message>
    <message>
        <source>%1 bytes read back wrong once and right when read again: the cartridge holds the image.</source>
        <translation>有 %1 字节第一次读回有误，再读一次正确：卡带中是该映像。</translation>
    </message>
    <message>
        <source>Cancelled while the cartridge was erasing: it may be erased in part or in whole. Flash it again to use it.</source>
        <translation>在卡带擦除时取消：卡带可能已被部分或全部擦除。要使用它请再烧录一次。</translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <translation>文件是只读的</translation>
    </message>
    <message>
        <source>its folder is read-only</source>
        <translation>其所在文件夹是只读的</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>它是文件夹，不是文件</translation>
    </message>
    <message>
        <source>its folder does not exist</source>
        <translation>其所在文件夹不存在</translation>
    </message>
    <message>
        <source>The folder %1 is read-only: no file can be saved in it. The job did not start.</source>
        <translation>文件夹 %1 是只读的：无法在其中保存文件。任务未开始。</translation>
    </message>
    <message>
        <source>its folder %1 can not be made</source>
        <translation>无法创建其文件夹 %1</translation>
    </message>
    <message>
        <source>Reading the save the cartridge holds, to keep it before it is replaced.</source>
        <translation>正在读取卡带中的存档，以便在替换前保存它。</translation>
    </message>
    <message>
        <source>The save on the cartridge could not be read, so it was not kept: nothing was written to the cartridge.</source>
        <translation>无法读取卡带中的存档，因此未能保存：未向卡带写入任何内容。</translation>
    </message>
    <message>
        <source>The cartridge already holds this save: there is nothing to keep.</source>
        <translation>卡带中已经是这个存档：无需保存。</translation>
    </message>
    <message>
        <source>The save on the cartridge could not be kept (%1): nothing was written to the cartridge.</source>
        <translation>无法保存卡带中的存档（%1）：未向卡带写入任何内容。</translation>
    </message>
    <message>
        <source>The save the cartridge held was kept in %1.</source>
        <translation>卡带中原有的存档已保存到 %1。</translation>
    </message>
    <message>
        <source>%1 could not be read to keep it before it is replaced (%2): it was left as it was.</source>
        <translation>无法读取 %1 以在替换前保存它（%2）：已保持原样。</translation>
    </message>
    <message>
        <source>The save %1 held could not be kept (%2): it was left as it was.</source>
        <translation>无法保存 %1 中原有的存档（%2）：已保持原样。</translation>
    </message>
    <message>
        <source>The save %1 held was kept in %2.</source>
        <translation>%1 中原有的存档已保存到 %2。</translation>
    </message>
    <message>
        <source>The save RAM reads 0x00 at every address: it looks new or erased. It is read again and saved all the same.</source>
        <translation>存档 RAM 在每个地址读出的都是 0x00：看起来是新的或已被清除。仍会再次读取并保存。</translation>
    </message>
    <message>
        <source>PRG %1 (banks of %2 KiB)</source>
        <translation>PRG %1（每个 bank %2 KiB）</translation>
    </message>
    <message>
        <source>CHR %1 (banks of %2 KiB)</source>
        <translation>CHR %1（每个 bank %2 KiB）</translation>
    </message>
    <message>
        <source>Banks that never read the same twice in %1 reads: %2. The cartridge does not make good contact: clean its contacts, put it in firmly and dump again.</source>
        <translation>读取 %1 次都没有两次相同的 bank：%2。卡带接触不良：请清洁触点，插牢后重新转储。</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Unknow operate!</source>
        <translation>未知操作！</translation>
    </message>
    <message>
        <source>dump core script error
</source>
        <translation>转储核心脚本错误
</translation>
    </message>
    <message>
        <source>Start read SRAM...</source>
        <translation>开始读取SRAM...</translation>
    </message>
    <message>
        <source>SRAM read finish.</source>
        <translation>SRAM读取完成。</translation>
    </message>
    <message>
        <source>Start write SRAM...</source>
        <translation>开始写入SRAM...</translation>
    </message>
    <message>
        <source>SRAM write finish.</source>
        <translation>SRAM写入完成。</translation>
    </message>
    <message>
        <source>Start dump PRG...</source>
        <translation>开始提取PRG...</translation>
    </message>
    <message>
        <source>Dump PRG finish.</source>
        <translation>PRG提取完成。</translation>
    </message>
    <message>
        <source>Start dump CHR...</source>
        <translation>开始提取CHR...</translation>
    </message>
    <message>
        <source>Dump CHR finish.</source>
        <translation>CHR提取完成。</translation>
    </message>
    <message>
        <source>Start erase PRG...</source>
        <translation>开始擦除PRG...</translation>
    </message>
    <message>
        <source>Erase PRG finish.</source>
        <translation>PRG擦除完成。</translation>
    </message>
    <message>
        <source>Start erase CHR...</source>
        <translation>开始擦除CHR...</translation>
    </message>
    <message>
        <source>Erase CHR finish.</source>
        <translation>CHR擦除完成。</translation>
    </message>
    <message>
        <source>Start flash PRG...</source>
        <translation>开始烧录PRG...</translation>
    </message>
    <message>
        <source>Flash PRG finish.</source>
        <translation>PRG烧录完成。</translation>
    </message>
    <message>
        <source>Start flash CHR...</source>
        <translation>开始烧录CHR...</translation>
    </message>
    <message>
        <source>Flash CHR finish.</source>
        <translation>CHR烧录完成。</translation>
    </message>
    <message>
        <source>Start reading back PRG...</source>
        <translation>开始读回 PRG...</translation>
    </message>
    <message>
        <source>PRG read back.</source>
        <translation>PRG 读回完成。</translation>
    </message>
    <message>
        <source>Start reading back CHR...</source>
        <translation>开始读回 CHR...</translation>
    </message>
    <message>
        <source>CHR read back.</source>
        <translation>CHR 读回完成。</translation>
    </message>
    <message>
        <source>The cartridge is still erasing: waiting at most %1 seconds. Cancel stops the wait.</source>
        <translation>卡带仍在擦除：最多等待 %1 秒。按 Cancel 可停止等待。</translation>
    </message>
    <message>
        <source>Still erasing after %1 seconds.</source>
        <translation>已等待 %1 秒，仍在擦除。</translation>
    </message>
    <message>
        <source>The cartridge did not finish erasing in %1 seconds: it is not a flash cartridge this mapper&apos;s script can erase, or its chip is broken. Nothing was programmed.</source>
        <translation>卡带在 %1 秒内没有完成擦除：它不是这个 mapper 的脚本能擦除的烧录卡带，或者芯片已损坏。没有写入任何内容。</translation>
    </message>
    <message>
        <source>Reading the PRG flash chip&apos;s ID...</source>
        <translation>正在读取PRG闪存芯片的ID...</translation>
    </message>
    <message>
        <source>Reading the CHR flash chip&apos;s ID...</source>
        <translation>正在读取CHR闪存芯片的ID...</translation>
    </message>
    <message>
        <source>Cancelled before anything was erased: the cartridge holds what it held.</source>
        <translation>在擦除任何内容之前已取消：卡带内容保持不变。</translation>
    </message>
    <message>
        <source>Script error: %1 (%2, line %3)</source>
        <translation>脚本错误：%1（%2，第 %3 行）</translation>
    </message>
    <message>
        <source>Script error: %1</source>
        <translation>脚本错误：%1</translation>
    </message>
    <message>
        <source>Cancelled: the mapper script was stopped while it loaded.</source>
        <translation>已取消：映射器脚本在加载时被停止。</translation>
    </message>
    <message>
        <source>The mapper script %1 has no function %2, which this job calls.</source>
        <translation>映射器脚本 %1 中没有此任务要调用的函数 %2。</translation>
    </message>
    <message>
        <source>Cancelled: the mapper script was stopped in %1.</source>
        <translation>已取消：映射器脚本在 %1 中被停止。</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>Settings (those not given come from the catalogue, as Info finds them):
  --mapper N          mapper number, 0-255
  --prg SIZE          PRG ROM size: %1
  --chr SIZE          CHR ROM size: %2
  --ram SIZE          save RAM size: %3
  --mirroring MODE    %4
  --old-adapter       the dumper is used through an old NES adapter
Sizes are bytes or a number with a K suffix (131072 or 128K).
For a cartridge that is not in the catalogue give --mapper, and for a dump
--prg, --chr and --ram too: no size is guessed. Mirroring defaults to auto.
</source>
        <translation>设置（未给出的项与“信息”按钮一样取自内置数据库）：
  --mapper N          mapper 编号，0-255
  --prg SIZE          PRG ROM 大小：%1
  --chr SIZE          CHR ROM 大小：%2
  --ram SIZE          存档 RAM 大小：%3
  --mirroring MODE    %4
  --old-adapter       通过旧版 NES 转接器使用读卡器
大小可以是字节数，或带 K 后缀的数字（131072 或 128K）。
内置数据库中没有的卡带请给出 --mapper，转储时还须给出
--prg、--chr 和 --ram：不会猜测任何大小。镜像默认为 auto。
</translation>
    </message>
    <message>
        <source>Usage: %1 info [--old-adapter]

Identifies the cartridge in the dumper from the built-in catalogue and prints
what the Info button shows.
  --old-adapter       the dumper is used through an old NES adapter
Exit status: 0 identified, 3 not in the catalogue (a blank cartridge too),
1 device error.
</source>
        <translation>用法：%1 info [--old-adapter]

根据内置数据库识别读卡器中的卡带，并输出与“信息”按钮
相同的内容。
  --old-adapter       通过旧版 NES 转接器使用读卡器
退出状态：0 已识别，3 不在内置数据库中（空白卡带也是），
1 设备错误。
</translation>
    </message>
    <message>
        <source>Usage: %1 flash [--old-adapter] FILE.nes

Erases a flash cartridge and writes an iNES image into it. The mapper and
the PRG and CHR sizes come from the image&apos;s header.
  --old-adapter       the dumper is used through an old NES adapter
Ctrl-C during an erase wait cancels the job; a second Ctrl-C quits at once.
</source>
        <translation>用法：%1 flash [--old-adapter] FILE.nes

擦除可擦写卡带并将 iNES 文件烧录进去。mapper 以及
PRG 和 CHR 的大小取自文件头。
  --old-adapter       通过旧版 NES 转接器使用读卡器
在等待擦除时按 Ctrl-C 可取消任务；再按一次 Ctrl-C 立即退出。
</translation>
    </message>
    <message>
        <source>Usage: %1 lookup KEY

Prints the catalogue entry of an identification key, the CRC-32 of the
8 KiB a cartridge shows at CPU 0xE000-0xFFFF, in hex (e.g. a121d339).
Exit status: 0 found, 3 not in the catalogue.
</source>
        <translation>用法：%1 lookup KEY

输出识别码在内置数据库中的条目。识别码是卡带在 CPU 0xE000-0xFFFF
呈现的 8 KiB 数据的 CRC-32，以十六进制给出（例如 a121d339）。
退出状态：0 找到，3 不在内置数据库中。
</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>未指定命令</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation>未知命令 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unknown option %1 (a command must come first)</source>
        <translation>未知选项 %1（命令必须放在最前面）</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>未知选项 %1</translation>
    </message>
    <message>
        <source>option %1 does not apply to flash: the image&apos;s header gives the mapper and the sizes</source>
        <translation>选项 %1 不适用于 flash：mapper 和大小取自文件头</translation>
    </message>
    <message>
        <source>option %1 does not apply to %2</source>
        <translation>选项 %1 不适用于 %2</translation>
    </message>
    <message>
        <source>option %1 needs a value</source>
        <translation>选项 %1 需要一个值</translation>
    </message>
    <message>
        <source>option %1 takes no value</source>
        <translation>选项 %1 不接受值</translation>
    </message>
    <message>
        <source>option --mapper: &apos;%1&apos; is not a mapper number (0-255)</source>
        <translation>选项 --mapper：&apos;%1&apos; 不是 mapper 编号（0-255）</translation>
    </message>
    <message>
        <source>option --prg: &apos;%1&apos; is not a PRG size (%2)</source>
        <translation>选项 --prg：&apos;%1&apos; 不是可用的PRG 大小（%2）</translation>
    </message>
    <message>
        <source>option --chr: &apos;%1&apos; is not a CHR size (%2)</source>
        <translation>选项 --chr：&apos;%1&apos; 不是可用的CHR 大小（%2）</translation>
    </message>
    <message>
        <source>option --ram: &apos;%1&apos; is not a RAM size (%2)</source>
        <translation>选项 --ram：&apos;%1&apos; 不是可用的RAM 大小（%2）</translation>
    </message>
    <message>
        <source>option --ram: %1 needs a RAM size other than NONE</source>
        <translation>选项 --ram：%1 需要 NONE 以外的 RAM 大小</translation>
    </message>
    <message>
        <source>option --mirroring: &apos;%1&apos; is not a mirroring (%2)</source>
        <translation>选项 --mirroring：&apos;%1&apos; 不是可用的镜像类型（%2）</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>多余的参数 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 needs %2</source>
        <translation>%1 需要 %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a key: give 1 to 8 hex digits</source>
        <translation>&apos;%1&apos; 不是识别码：请给出 1 到 8 位十六进制数字</translation>
    </message>
    <message>
        <source>Mapper: %1</source>
        <translation>Mapper：%1</translation>
    </message>
    <message>
        <source>Mirroring: %1</source>
        <translation>镜像：%1</translation>
    </message>
    <message>
        <source>PRG CRC-32: %1</source>
        <translation>PRG CRC-32：%1</translation>
    </message>
    <message>
        <source>CHR CRC-32: %1</source>
        <translation>CHR CRC-32：%1</translation>
    </message>
    <message>
        <source>Save memory: %1</source>
        <translation>存档存储器：%1</translation>
    </message>
    <message>
        <source>Settings: mapper %1 (from the image)</source>
        <translation>设置：mapper %1（取自 iNES 文件）</translation>
    </message>
    <message>
        <source>Settings: mapper %1, mirroring %2, PRG %3, CHR %4, RAM %5</source>
        <translation>设置：mapper %1，镜像 %2，PRG %3，CHR %4，RAM %5</translation>
    </message>
    <message>
        <source>Can not read %1: %2</source>
        <translation>无法读取 %1：%2</translation>
    </message>
    <message>
        <source>The cartridge is not in the catalogue: give --mapper, --prg, --chr and --ram (and --mirroring).</source>
        <translation>内置数据库中没有该卡带：请给出 --mapper、--prg、--chr 和 --ram（以及 --mirroring）。</translation>
    </message>
    <message>
        <source>The cartridge is not in the catalogue: give --mapper and --ram.</source>
        <translation>内置数据库中没有该卡带：请给出 --mapper 和 --ram。</translation>
    </message>
    <message>
        <source>The catalogue&apos;s PRG size %1 is not one the settings offer; %2 is used. Give --prg to choose another.</source>
        <translation>内置数据库中的 PRG 大小 %1 不在可选范围内；将使用 %2。可用 --prg 指定其他大小。</translation>
    </message>
    <message>
        <source>The catalogue&apos;s CHR size %1 is not one the settings offer; %2 is used. Give --chr to choose another.</source>
        <translation>内置数据库中的 CHR 大小 %1 不在可选范围内；将使用 %2。可用 --chr 指定其他大小。</translation>
    </message>
    <message>
        <source>Give --ram with the cartridge&apos;s save RAM size.</source>
        <translation>请用 --ram 给出卡带的存档 RAM 大小。</translation>
    </message>
    <message>
        <source>Try &apos;%1&apos;.</source>
        <translation>请尝试 &apos;%1&apos;。</translation>
    </message>
    <message>
        <source>Usage: %1 COMMAND [OPTIONS] [ARGUMENT]

Commands:
</source>
        <translation>用法：%1 COMMAND [OPTIONS] [ARGUMENT]

命令：
</translation>
    </message>
    <message>
        <source>
Run &apos;%1 COMMAND --help&apos; for the options of a command.
Exit status: 0 success, 1 failure, 2 usage error, 3 cartridge not in the catalogue.
</source>
        <translation>
运行 &apos;%1 COMMAND --help&apos; 查看命令的选项。
退出状态：0 成功，1 失败，2 用法错误，3 卡带不在内置数据库中。
</translation>
    </message>
    <message>
        <source>identify the cartridge in the dumper</source>
        <translation>识别烧录器中的卡带</translation>
    </message>
    <message>
        <source>dump PRG and CHR into an iNES image</source>
        <translation>将 PRG 和 CHR 提取为 iNES 文件</translation>
    </message>
    <message>
        <source>read the battery-backed save RAM into a file</source>
        <translation>将电池供电的存档 RAM 读取到文件</translation>
    </message>
    <message>
        <source>write a file into the save RAM</source>
        <translation>将文件写入存档 RAM</translation>
    </message>
    <message>
        <source>write an iNES image into a flash cartridge</source>
        <translation>将 iNES 文件写入闪存卡带</translation>
    </message>
    <message>
        <source>show the catalogue entry of an identification key (hex)</source>
        <translation>显示识别码（十六进制）在内置数据库中的条目</translation>
    </message>
    <message>
        <source>print an image&apos;s checksums and look them up in the catalogue</source>
        <translation>显示 iNES 文件的校验值并在内置数据库中查找</translation>
    </message>
    <message>
        <source>add a dumped cartridge to your own catalogue rows</source>
        <translation>将提取过的卡带加入您自己的数据库条目</translation>
    </message>
    <message>
        <source>Usage: %1 verify FILE.nes

Prints the CRC-32, MD5, SHA-1 and SHA-256 of an image&apos;s PRG, its CHR and the
whole ROM without the header, as preservation databases list them, and looks
the PRG and CHR checksums up in the catalogue, as the window does after a dump.
Exit status: 0 a catalogue entry has both, 1 the entries with this PRG have
another CHR or the file is not a usable image, 3 no entry has this PRG.
</source>
        <translation>用法：%1 verify FILE.nes

像游戏保存数据库那样，显示 iNES 文件的 PRG、CHR 以及不含文件头的整个 ROM 的
CRC-32、MD5、SHA-1 和 SHA-256，并像窗口在提取后那样在内置数据库中查找
PRG 和 CHR 的校验值。
退出状态：0 有条目同时匹配两者，1 含此 PRG 的条目 CHR 不同
或文件不是可用的 iNES 文件，3 没有条目含此 PRG。
</translation>
    </message>
    <message>
        <source>Usage: %1 learn [--key KEY] [--title TITLE] [--old-adapter] FILE.nes

Adds a cartridge the catalogue does not know to your own rows, from its dump:
the sizes, mapper, mirroring, battery and checksums come from the image, the
identification key from the cartridge in the dumper. Info, lookup and the jobs
then know it. The rows file is %2.
  --key KEY           the identification key (hex) instead of reading the dumper
  --title TITLE       the name to show (default: the file&apos;s name)
  --old-adapter       the dumper is used through an old NES adapter
A key that the catalogue or your rows already have is refused.
Exit status: 0 added, 1 not added.
</source>
        <translation>用法：%1 learn [--key KEY] [--title TITLE] [--old-adapter] FILE.nes

根据提取的文件，将内置数据库中没有的卡带加入您自己的条目：
大小、mapper、镜像、电池和校验值取自 iNES 文件，识别码取自
烧录器中的卡带。之后“信息”、lookup 和各项作业都能识别它。条目文件为 %2。
  --key KEY           使用此识别码（十六进制），不读取烧录器
  --title TITLE       显示的名称（默认：文件名）
  --old-adapter       通过旧款 NES 转接器使用烧录器
内置数据库或您的条目中已有的识别码会被拒绝。
退出状态：0 已添加，1 未添加。
</translation>
    </message>
    <message>
        <source>option --key: &apos;%1&apos; is not a key: give 1 to 8 hex digits</source>
        <translation>选项 --key：&apos;%1&apos; 不是识别码：请给出 1 到 8 位十六进制数字</translation>
    </message>
    <message>
        <source>option --title: give a title without tabs or control characters</source>
        <translation>选项 --title：名称中不能有制表符或控制字符</translation>
    </message>
    <message>
        <source>PRG %1: %2</source>
        <translation>PRG %1：%2</translation>
    </message>
    <message>
        <source>CHR %1: %2</source>
        <translation>CHR %1：%2</translation>
    </message>
    <message>
        <source>ROM %1: %2</source>
        <translation>ROM（不含文件头）%1：%2</translation>
    </message>
    <message>
        <source>The image has no PRG ROM: nothing to learn.</source>
        <translation>该 iNES 文件没有 PRG ROM：无可添加。</translation>
    </message>
    <message>
        <source>Key %1 is what an empty slot or an erased chip shows: it names no cartridge.</source>
        <translation>识别码 %1 是空插槽或已擦除芯片的读数：它不代表任何卡带。</translation>
    </message>
    <message>
        <source>The catalogue already has key %1: %2. Nothing added.</source>
        <translation>数据库中已有识别码 %1：%2。未添加。</translation>
    </message>
    <message>
        <source>Give the cartridge a title with --title.</source>
        <translation>请用 --title 为卡带指定名称。</translation>
    </message>
    <message>
        <source>Can not write %1.</source>
        <translation>无法写入 %1。</translation>
    </message>
    <message>
        <source>Added to %1:</source>
        <translation>已添加到 %1：</translation>
    </message>
    <message>
        <source>option %1 needs a folder</source>
        <translation>选项 %1 需要一个文件夹</translation>
    </message>
    <message>
        <source>give either --into or %1, not both</source>
        <translation>请给出 --into 或 %1，不能同时给出</translation>
    </message>
    <message>
        <source>--watch needs --into: the folder the dumps are named in</source>
        <translation>--watch 需要 --into：转储文件所在的文件夹</translation>
    </message>
    <message>
        <source>--watch dumps every cartridge with the catalogue&apos;s settings: give no --mapper, --prg, --chr, --ram or --mirroring</source>
        <translation>--watch 按数据库的设置转储每盘卡带：请不要给出 --mapper、--prg、--chr、--ram 或 --mirroring</translation>
    </message>
    <message>
        <source>With --into the dump names its own file:
  %1 dump [SETTINGS] [--pictures DIR] --into DIR [--watch]

  --pictures DIR      also write the bank map (NAME-banks.png) and the CHR
                      tiles (NAME-chr.png) of the dump into DIR
  --into DIR          name the file in DIR after the catalogue&apos;s title (the
                      identification key when the catalogue does not know the
                      cartridge); an existing file is never replaced: the name
                      gets a number, as in &quot;Title (2).nes&quot;
  --watch             with --into: dump one cartridge after another. After each
                      dump it waits until another cartridge is in the slot,
                      identifies it and dumps it with the catalogue&apos;s settings; a
                      cartridge the catalogue does not know is skipped. Each
                      dump&apos;s report goes beside it (NAME.report.json). One line
                      per cartridge; Ctrl-C ends the watch with a total.
</source>
        <translation>使用 --into 时由转储自行命名文件：
  %1 dump [SETTINGS] [--pictures DIR] --into DIR [--watch]

  --pictures DIR      另将转储的 Bank 图（NAME-banks.png）和 CHR 图块
                      （NAME-chr.png）写入 DIR
  --into DIR          在 DIR 中以数据库中的标题命名文件（数据库不认识
                      该卡带时用识别码）；从不覆盖已有文件：名称后加
                      编号，如 &quot;Title (2).nes&quot;
  --watch             与 --into 同用：一盘接一盘地转储。每次转储后等待
                      插槽中换上另一盘卡带，识别后按数据库的设置转储；
                      数据库不认识的卡带被跳过。每次转储的报告放在其旁边
                      （NAME.report.json）。每盘一行；Ctrl-C 结束并给出合计。
</translation>
    </message>
    <message>
        <source>Can not create the folder %1.</source>
        <translation>无法创建文件夹 %1。</translation>
    </message>
    <message>
        <source>Bank map: %1</source>
        <translation>Bank 图：%1</translation>
    </message>
    <message>
        <source>No CHR ROM (the board has CHR RAM): no CHR tiles to draw.</source>
        <translation>没有 CHR ROM（该基板使用 CHR RAM）：没有可绘制的 CHR 图块。</translation>
    </message>
    <message>
        <source>CHR tiles: %1</source>
        <translation>CHR 图块：%1</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>文件夹 %1 不存在。</translation>
    </message>
    <message>
        <source>The watch ends after this dump. Press Ctrl-C again to quit at once.</source>
        <translation>本次转储结束后停止监视。再按一次 Ctrl-C 立即退出。</translation>
    </message>
    <message>
        <source>Watching the dumper: put a cartridge in. Ctrl-C ends the watch.</source>
        <translation>正在监视转储器：请插入卡带。按 Ctrl-C 结束监视。</translation>
    </message>
    <message>
        <source>Waiting for the dumper.</source>
        <translation>正在等待转储器。</translation>
    </message>
    <message>
        <source>Waiting for a cartridge.</source>
        <translation>正在等待卡带。</translation>
    </message>
    <message>
        <source>Cartridge %1: key %2 is not in the catalogue: skipped.</source>
        <translation>卡带 %1：识别码 %2 不在数据库中：已跳过。</translation>
    </message>
    <message>
        <source>Cartridge %1: %2 dumped into %3.</source>
        <translation>卡带 %1：%2 已转储到 %3。</translation>
    </message>
    <message>
        <source>Cartridge %1: %2: the dump failed.</source>
        <translation>卡带 %1：%2：转储失败。</translation>
    </message>
    <message>
        <source>Waiting for the next cartridge. Ctrl-C ends the watch.</source>
        <translation>正在等待下一盘卡带。按 Ctrl-C 结束监视。</translation>
    </message>
    <message>
        <source>Watch ended: %1 dumped, %2 skipped, %3 failed.</source>
        <translation>监视结束：已转储 %1，跳过 %2，失败 %3。</translation>
    </message>
    <message>
        <source>option --header: &apos;%1&apos; is not a header format (ines, nes2)</source>
        <translation>选项 --header：“%1”不是文件头格式（ines、nes2）</translation>
    </message>
    <message>
        <source>No report: the dump did not succeed.</source>
        <translation>没有报告：转储未成功。</translation>
    </message>
    <message>
        <source>Report written to %1.</source>
        <translation>报告已写入 %1。</translation>
    </message>
    <message>
        <source>--watch writes each dump&apos;s report beside it (NAME.report.json): give no --report</source>
        <translation>--watch 会把每次转储的报告写在其旁边（NAME.report.json）：请不要给出 --report</translation>
    </message>
    <message>
        <source>option --volume needs the folder the dumper is mounted on</source>
        <translation>选项 --volume 需要读卡器挂载的文件夹</translation>
    </message>
    <message>
        <source>  --volume PATH       the dumper mounted at PATH (its volume&apos;s root), when several
                      are plugged in
</source>
        <translation>  --volume PATH       插着多个读卡器时，使用挂载在 PATH（其卷的根）的那个
</translation>
    </message>
    <message>
        <source>  --debug             a mapper script&apos;s error shows the interpreter&apos;s call stack
                      and locals after its line (KDRIVER_DEBUG=1 does the same)
</source>
        <translation>  --debug             映射器脚本出错时，在错误行之后显示解释器的调用栈和
                      局部变量（与 KDRIVER_DEBUG=1 相同）
</translation>
    </message>
    <message>
        <source>The cartridge is not in the catalogue: give %1 too; no size is guessed.</source>
        <translation>内置数据库中没有该卡带：请同时给出 %1；不会猜测任何大小。</translation>
    </message>
    <message>
        <source>No dumper answers at %1: its K-DRIVER.DMP can not be read.</source>
        <translation>%1 处没有读卡器应答：无法读取其 K-DRIVER.DMP。</translation>
    </message>
    <message>
        <source>%1 dumpers are plugged in; choose one with --volume:</source>
        <translation>插着 %1 个读卡器；请用 --volume 选择一个：</translation>
    </message>
    <message>
        <source>&gt;Success!</source>
        <translation>&gt;成功！</translation>
    </message>
    <message>
        <source>&gt;Operation failure.</source>
        <translation>&gt;操作失败。</translation>
    </message>
    <message>
        <source>Cartridge information is not in built-in database.</source>
        <translation>内置数据库中没有该卡带的信息。</translation>
    </message>
    <message>
        <source>PRG CRC: 0x</source>
        <translation>PRG CRC: 0x</translation>
    </message>
    <message>
        <source>CHR CRC: 0x</source>
        <translation>CHR CRC: 0x</translation>
    </message>
    <message>
        <source>Please set ram size.</source>
        <translation>请设置RAM大小。</translation>
    </message>
    <message>
        <source>Reading data from ROM to file:</source>
        <translation>正在从ROM读取数据到文件：</translation>
    </message>
    <message>
        <source>Reading save to file:</source>
        <translation>正在读取存档到文件：</translation>
    </message>
    <message>
        <source>Writing save to cartridge from file:</source>
        <translation>正在从文件将存档写入卡带：</translation>
    </message>
    <message>
        <source>Writing rom to cartridge from file:</source>
        <translation>正在从文件将ROM写入卡带：</translation>
    </message>
    <message>
        <source>Press Ctrl-C again to quit at once.</source>
        <translation>再按一次 Ctrl-C 立即退出。</translation>
    </message>
    <message>
        <source>Can not read %1: nothing added.</source>
        <translation>无法读取 %1：未添加任何内容。</translation>
    </message>
    <message>
        <source>Can not write %1: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message>
        <source>Can not write the report %1: %2</source>
        <translation>无法写入报告 %1：%2</translation>
    </message>
    <message>
        <source>Give --force to write the file all the same.</source>
        <translation>如仍要写入该文件，请加上 --force。</translation>
    </message>
    <message>
        <source>Usage: %1 dump [SETTINGS] [--header ines|nes2] [--report FILE.json] [--force] FILE.nes

Dumps the cartridge&apos;s PRG and CHR ROM into an iNES image.
  --header FORMAT     ines: the iNES 1.0 header (default); nes2: an NES 2.0
                      header with RAM sizes, CHR RAM and the console&apos;s timing
  --report FILE       write the dump&apos;s report (settings, confirmation,
                      catalogue entry, checksums, warnings) as JSON
  --force             dump into a file named FILE.sav all the same
</source>
        <translation>用法：%1 dump [SETTINGS] [--header ines|nes2] [--report FILE.json] [--force] FILE.nes

将卡带的 PRG ROM 和 CHR ROM 转储为 iNES 映像。
  --header FORMAT     ines：iNES 1.0 文件头（默认）；nes2：带有 RAM 大小、
                      CHR RAM 和主机制式的 NES 2.0 文件头
  --report FILE       以 JSON 写入转储报告（设置、确认方式、目录条目、
                      校验值、警告）
  --force             即使文件名为 FILE.sav 也转储到该文件
</translation>
    </message>
    <message>
        <source>Usage: %1 read-ram [SETTINGS] [--no-backup] [--force] FILE.sav

Reads the cartridge&apos;s battery-backed save RAM into a file. A file it replaces
is kept first in the saves&apos; history, %2, the newest %3 of each
cartridge (%4 in the environment sets how many).
  --no-backup         do not keep the file it replaces
  --force             read into a file named FILE.nes all the same
</source>
        <translation>用法：%1 read-ram [SETTINGS] [--no-backup] [--force] FILE.sav

将卡带带电池的存档 RAM 读取到文件。被替换的文件会先保存到存档历史
%2 中，每个卡带保留最新的 %3 个（可用环境变量 %4 设定数量）。
  --no-backup         不保存被替换的文件
  --force             即使文件名为 FILE.nes 也读取到该文件
</translation>
    </message>
    <message>
        <source>Usage: %1 write-ram [SETTINGS] [--no-backup] FILE.sav

Writes a save file into the cartridge&apos;s save RAM (its first RAM-size bytes).
The save the cartridge holds is read and kept first in the saves&apos; history,
%2, the newest %3 of each cartridge (%4 in the
environment sets how many).
  --no-backup         do not keep the cartridge&apos;s save
</source>
        <translation>用法：%1 write-ram [SETTINGS] [--no-backup] FILE.sav

将存档文件写入卡带的存档 RAM（写入文件开头 RAM 大小的字节）。
卡带中原有的存档会先被读取并保存到存档历史 %2 中，
每个卡带保留最新的 %3 个（可用环境变量 %4 设定数量）。
  --no-backup         不保存卡带原有的存档
</translation>
    </message>
    <message>
        <source>The cartridge in the slot does not read the same twice: it does not make good contact. Clean its contacts and put it in again.</source>
        <translation>插槽中的卡带两次读取结果不同：接触不良。请清洁触点后重新插入。</translation>
    </message>
    <message>
        <source>option %1 given twice</source>
        <translation>选项 %1 给出了两次</translation>
    </message>
</context>
<context>
    <name>DumpCheck</name>
    <message>
        <source>Warning: the upper half of %1 repeats its lower half: the cartridge&apos;s %1 is likely %2, not %3.</source>
        <translation>警告：%1 的上半部分与下半部分相同：卡带的 %1 可能是 %2，而不是 %3。</translation>
    </message>
    <message>
        <source>Warning: %1 bank at 0x%2 (%3) reads as the one byte %4 throughout.</source>
        <translation>警告：位于 0x%2 的 %1 bank（%3）全部读为同一字节 %4。</translation>
    </message>
    <message>
        <source>Warning: %1 bank at 0x%2 (%3) reads as open bus: no chip answered there.</source>
        <translation>警告：位于 0x%2 的 %1 bank（%3）读为开路总线：那里没有芯片响应。</translation>
    </message>
    <message>
        <source>Warning: all %1 of CHR is the one byte %2: no graphics were read.</source>
        <translation>警告：CHR 的全部 %1 都是同一字节 %2：没有读到图形数据。</translation>
    </message>
    <message>
        <source>Warning: the catalogue has these checksums as %1 with PRG %2 and CHR %3, not the sizes of this dump.</source>
        <translation>警告：目录中这些校验值属于 %1，其 PRG 为 %2、CHR 为 %3，与本次转储的大小不同。</translation>
    </message>
    <message>
        <source>Warning: the catalogue has these checksums as %1 with mapper %2, not mapper %3.</source>
        <translation>警告：目录中这些校验值属于 %1，其 Mapper 为 %2，而不是 %3。</translation>
    </message>
    <message>
        <source>Warning: %1 %2 is larger than every catalogue entry of this cartridge (at most %3).</source>
        <translation>警告：%1 %2 大于该卡带在目录中的所有条目（最大为 %3）。</translation>
    </message>
    <message>
        <source>Warning: %1 banks %2 (of %3) read differently before two reads agreed: a contact or a chip that does not read reliably. Two equal reads can still be wrong there; clean the contacts and dump again to compare the checksums.</source>
        <translation>警告：%1 bank %2（每个 %3）在两次读取一致之前读出过不同的内容：触点或芯片读取不可靠。那里即使两次读取相同也可能有误；请清洁触点后重新转储并比较校验值。</translation>
    </message>
    <message>
        <source>%1 data line D%2 reads %3 in every byte: a dirty contact or a broken line. Clean the contacts and dump again.</source>
        <translation>%1 数据线 D%2 在每个字节中都读为 %3：触点脏污或线路断开。请清洁触点后重新转储。</translation>
    </message>
    <message>
        <source>%1 address line A%2 makes no difference: in every bank the two halves it selects read the same, as when the line does not reach the cartridge (a dirty contact or a broken line). Clean the contacts and dump again.</source>
        <translation>%1 地址线 A%2 不起作用：在每个 bank 中，它所选择的两半读出的内容都相同，就像这根线没有连到卡带上一样（触点脏污或线路断开）。请清洁触点后重新转储。</translation>
    </message>
</context>
<context>
    <name>DumpReport</name>
    <message>
        <source>Program</source>
        <translation>程序</translation>
    </message>
    <message>
        <source>Date (UTC)</source>
        <translation>日期（UTC）</translation>
    </message>
    <message>
        <source>Dumper volume</source>
        <translation>转储器卷</translation>
    </message>
    <message>
        <source>Dumper firmware</source>
        <translation>转储器固件</translation>
    </message>
    <message>
        <source>Window key</source>
        <translation>识别窗口校验</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>no</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>文件头</translation>
    </message>
    <message>
        <source>not confirmed</source>
        <translation>未确认</translation>
    </message>
    <message>
        <source>Confirmed</source>
        <translation>确认方式</translation>
    </message>
    <message>
        <source>Catalogue entry</source>
        <translation>目录条目</translation>
    </message>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Warnings</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>mapper %1, mirroring %2, PRG %3, CHR %4, RAM %5, old adapter %6</source>
        <translation>Mapper %1，镜像 %2，PRG %3，CHR %4，RAM %5，旧适配器 %6</translation>
    </message>
    <message>
        <source>by the catalogue (reads per range: %1)</source>
        <translation>由目录确认（每段读取次数：%1）</translation>
    </message>
    <message>
        <source>by reading (reads per range: %1)</source>
        <translation>由重复读取确认（每段读取次数：%1）</translation>
    </message>
    <message>
        <source>%1 (row %2 of the %3 table, %4)</source>
        <translation>%1（%3 表第 %2 行，%4）</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>(never read the same twice)</source>
        <translation>（从未两次读取相同）</translation>
    </message>
    <message>
        <source>(reads disagreed)</source>
        <translation>（读取结果曾不一致）</translation>
    </message>
    <message>
        <source>Reads per bank</source>
        <translation>每个 bank 的读取次数</translation>
    </message>
    <message>
        <source>PRG %1; CHR %2</source>
        <translation>PRG %1；CHR %2</translation>
    </message>
</context>
<context>
    <name>DumpPictures</name>
    <message>
        <source>Banks</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>CHR tiles</source>
        <translation>CHR 图块</translation>
    </message>
    <message>
        <source>unique</source>
        <translation>唯一</translation>
    </message>
    <message>
        <source>repeat</source>
        <translation>重复</translation>
    </message>
    <message>
        <source>blank/open bus</source>
        <translation>空白/开路总线</translation>
    </message>
    <message>
        <source>No CHR ROM: the board has CHR RAM.</source>
        <translation>没有 CHR ROM：该基板使用 CHR RAM。</translation>
    </message>
    <message>
        <source>%1 bank %2 (bytes %3-%4 of the %1): CRC-32 %5</source>
        <translation>%1 Bank %2（%1 的字节 %3-%4）：CRC-32 %5</translation>
    </message>
    <message>
        <source>repeats %1 bank %2</source>
        <translation>与 %1 Bank %2 相同</translation>
    </message>
    <message>
        <source>blank: every byte is %1</source>
        <translation>空白：每个字节都是 %1</translation>
    </message>
    <message>
        <source>open bus: what a bus reads with nothing on it</source>
        <translation>开路总线：总线上没有芯片时读到的值</translation>
    </message>
    <message>
        <source>read more than twice</source>
        <translation>读取超过两次</translation>
    </message>
    <message>
        <source>read %1 times: never the same twice</source>
        <translation>读取 %1 次：从未两次相同</translation>
    </message>
    <message>
        <source>read %1 times: reads disagreed before two agreed</source>
        <translation>读取 %1 次：两次一致之前读取结果曾不同</translation>
    </message>
    <message>
        <source>read %1 times, the same each time</source>
        <translation>读取 %1 次，每次都相同</translation>
    </message>
    <message>
        <source>a line fails</source>
        <translation>有线路故障</translation>
    </message>
</context>
<context>
    <name>JobRunner</name>
    <message>
        <source>Can not open DE Vedada.</source>
        <translation>无法打开读卡器（DE Vedada）：它是否已插入，其卷是否已挂载？</translation>
    </message>
    <message>
        <source>Initialize device error.</source>
        <translation>设备初始化错误。</translation>
    </message>
    <message>
        <source>Read cartridge error.</source>
        <translation>读取卡带错误。</translation>
    </message>
    <message>
        <source>The cassette is unstable, try to re-plug.</source>
        <translation>卡带接触不稳定，请重新插拔。</translation>
    </message>
    <message>
        <source><byte value="xd"/>
--Cartridge information--</source>
        <translation><byte value="xd"/>
--卡带信息--</translation>
    </message>
    <message>
        <source>Title: </source>
        <translation>标题：</translation>
    </message>
    <message>
        <source>Description: </source>
        <translation>描述：</translation>
    </message>
    <message>
        <source>Publisher: </source>
        <translation>发行商：</translation>
    </message>
    <message>
        <source>Year: </source>
        <translation>年份：</translation>
    </message>
    <message>
        <source>KB</source>
        <translation>KB</translation>
    </message>
    <message>
        <source>PRG Size: </source>
        <translation>PRG大小：</translation>
    </message>
    <message>
        <source>CHR Size: </source>
        <translation>CHR大小：</translation>
    </message>
    <message>
        <source>Find black Cartridge.</source>
        <translation>检测到空白卡带。</translation>
    </message>
    <message>
        <source>Also maybe it&apos;s broken or not insert a cartrigde.</source>
        <translation>也可能是卡带已损坏或未插入卡带。</translation>
    </message>
    <message>
        <source>Cartridge information is not in built-in database.</source>
        <translation>内置数据库中没有该卡带的信息。</translation>
    </message>
    <message>
        <source>Try manual-setting and dump.</source>
        <translation>请尝试手动设置后再提取。</translation>
    </message>
    <message>
        <source>Debug information: </source>
        <translation>调试信息：</translation>
    </message>
    <message>
        <source>Save: %1, %2 bytes</source>
        <translation>存档：%1，%2 字节</translation>
    </message>
    <message>
        <source>battery-backed RAM</source>
        <translation>电池供电的 RAM</translation>
    </message>
    <message>
        <source>serial EEPROM</source>
        <translation>串行 EEPROM</translation>
    </message>
    <message>
        <source>Save: none</source>
        <translation>存档：无</translation>
    </message>
    <message>
        <source>Catalogue match: %1 (PRG and CHR match).</source>
        <translation>数据库匹配：%1（PRG 和 CHR 均匹配）。</translation>
    </message>
    <message>
        <source>Catalogue match: %1 (PRG matches, CHR differs).</source>
        <translation>数据库匹配：%1（PRG 匹配，CHR 不同）。</translation>
    </message>
    <message>
        <source>No catalogue entry has this PRG CRC: a bad dump, or a cartridge not in the catalogue.</source>
        <translation>数据库中没有此 PRG CRC 的条目：可能是提取有误，或卡带不在数据库中。</translation>
    </message>
    <message>
        <source>Your catalogue rows file %1 is damaged: rows skipped: %2.</source>
        <translation>您的数据库条目文件 %1 已损坏：跳过的条目：%2。</translation>
    </message>
    <message>
        <source>/mapper/</source>
        <translation>/mapper/</translation>
    </message>
    <message>
        <source>.nut</source>
        <translation>.nut</translation>
    </message>
    <message>
        <source>ROM file length error.</source>
        <translation>ROM文件长度错误。</translation>
    </message>
    <message>
        <source>ROM File format not suppor.</source>
        <translation>不支持该ROM文件格式。</translation>
    </message>
    <message>
        <source>The image&apos;s NES 2.0 header names a mapper above 255: no mapper script can flash it.</source>
        <translation>该映像的 NES 2.0 文件头指定的 Mapper 大于 255：没有可烧录它的 Mapper 脚本。</translation>
    </message>
    <message>
        <source>Not exists script file :</source>
        <translation>脚本文件不存在：</translation>
    </message>
    <message>
        <source>Cancelling: the job stops before it erases anything.</source>
        <translation>正在取消：任务将在擦除任何内容之前停止。</translation>
    </message>
    <message>
        <source>Cancelling: the job stops at its next erase poll.</source>
        <translation>正在取消：任务将在下一次擦除检查时停止。</translation>
    </message>
    <message>
        <source>The cartridge is erased and being programmed: the job programs the whole image, then ends. Stopped now, the cartridge would hold part of the image.</source>
        <translation>卡带已擦除并正在写入：任务会写完整个映像后结束。如果现在停止，卡带中将只有映像的一部分。</translation>
    </message>
    <message>
        <source>The image is on the cartridge: the job ends once it has read it back.</source>
        <translation>映像已写入卡带：任务读回后结束。</translation>
    </message>
    <message>
        <source>%1 has the extension of a save (.sav), not of a ROM image.</source>
        <translation>%1 的扩展名是存档（.sav），不是 ROM 映像。</translation>
    </message>
    <message>
        <source>%1 has the extension of a ROM image (.nes), not of a save.</source>
        <translation>%1 的扩展名是 ROM 映像（.nes），不是存档。</translation>
    </message>
    <message>
        <source>The job did not start.</source>
        <translation>任务未开始。</translation>
    </message>
    <message>
        <source>RAM inside the mapper chip</source>
        <translation>映射器芯片内的 RAM</translation>
    </message>
    <message>
        <source>Cancelling: the job stops at the next line of its mapper script.</source>
        <translation>正在取消：任务将在映射器脚本的下一行停止。</translation>
    </message>
</context>
</TS>
