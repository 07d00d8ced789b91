<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>TabDialog</name>
    <message>
        <source>DE Zodade 3.0 build - </source>
        <translation>DE Zodade 3.0 构建 - </translation>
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
        <translation>Kovra Driver Series for FC/NES 3.0 已启动。</translation>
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
        <source>Not exists script file :</source>
        <translation>脚本文件不存在：</translation>
    </message>
    <message>
        <source>Can not open DE Vedada.</source>
        <translation>无法打开 DE Vedada。</translation>
    </message>
    <message>
        <source>Initialize device error.</source>
        <translation>设备初始化错误。</translation>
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
        <source>ROM file length error.</source>
        <translation>ROM文件长度错误。</translation>
    </message>
    <message>
        <source>ROM File format not suppor.</source>
        <translation>不支持该ROM文件格式。</translation>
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
        <source>PRG Size: </source>
        <translation>PRG大小：</translation>
    </message>
    <message>
        <source>CHR Size: </source>
        <translation>CHR大小：</translation>
    </message>
    <message>
        <source>KB</source>
        <translation>KB</translation>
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
        <source>Press &quot;Update Firmware&quot; to update firmware.</source>
        <translation>按“更新固件”按钮更新固件。</translation>
    </message>
    <message>
        <source>Starting update firmware , pelase wait...</source>
        <translation>开始更新固件，请稍候...</translation>
    </message>
    <message>
        <source>&gt;Success!</source>
        <translation>&gt;成功！</translation>
    </message>
    <message>
        <source>&gt;Operation failure.</source>
        <translation>&gt;操作失败。</translation>
    </message>
</context>
<context>
    <name>UpdateThread</name>
    <message>
        <source>Update firmware successful.</source>
        <translation>固件更新成功。</translation>
    </message>
</context>
<context>
    <name>TabAbout</name>
    <message>
        <source>Kovra Cartridge Driver/Dumper</source>
        <translation>Kovra Cartridge Driver/Dumper</translation>
    </message>
    <message>
        <source>VA Zaduzuvev Urezer</source>
        <translation>VA Zaduzuvev Urezer</translation>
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
        <source>Can not open DE Vedada.</source>
        <translation>无法打开 DE Vedada。</translation>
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
</context>
</TS>
