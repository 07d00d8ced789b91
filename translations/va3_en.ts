<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>TabDialog</name>
    <message>
        <source>DE Zodade 3.0 build - </source>
        <translation>kdriver 3.0 build - </translation>
    </message>
    <message>
        <source>FC</source>
        <translation>FC</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>About</source>
        <translation>About</translation>
    </message>
</context>
<context>
    <name>MainTab</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Dump</source>
        <translation>Dump</translation>
    </message>
    <message>
        <source>Read RAM</source>
        <translation>Read RAM</translation>
    </message>
    <message>
        <source>FLASH</source>
        <translation>FLASH</translation>
    </message>
    <message>
        <source>Write RAM</source>
        <translation>Write RAM</translation>
    </message>
    <message>
        <source>Show cartridge information!</source>
        <translation>Show cartridge information!</translation>
    </message>
    <message>
        <source>Dump ROM from cartridge!</source>
        <translation>Dump ROM from cartridge!</translation>
    </message>
    <message>
        <source>Read SRAM from cartridge!</source>
        <translation>Read SRAM from cartridge!</translation>
    </message>
    <message>
        <source>Flash ROM to a writeable cartridge!</source>
        <translation>Flash ROM to a writable cartridge!</translation>
    </message>
    <message>
        <source>Write SRAM to cartridge!</source>
        <translation>Write SRAM to cartridge!</translation>
    </message>
    <message>
        <source>Kovra Driver Series for FC/NES 3.0 started.</source>
        <translation>kdriver 3.0, the FC/NES cartridge dumper and flasher, started.</translation>
    </message>
    <message>
        <source>Read ROM to...</source>
        <translation>Read ROM to...</translation>
    </message>
    <message>
        <source>FC/NES Rom (*.nes)</source>
        <translation>FC/NES ROM (*.nes)</translation>
    </message>
    <message>
        <source>Reading data from ROM to file:</source>
        <translation>Reading data from ROM to file:</translation>
    </message>
    <message>
        <source>Read SRAM to...</source>
        <translation>Read SRAM to...</translation>
    </message>
    <message>
        <source>FC/NES Save (*.sav)</source>
        <translation>FC/NES Save (*.sav)</translation>
    </message>
    <message>
        <source>Reading save to file:</source>
        <translation>Reading save data to file:</translation>
    </message>
    <message>
        <source>Get ROM File.</source>
        <translation>Open ROM File</translation>
    </message>
    <message>
        <source>FC/NES ROM Files (*.nes)</source>
        <translation>FC/NES ROM Files (*.nes)</translation>
    </message>
    <message>
        <source>Writing rom to cartridge from file:</source>
        <translation>Writing ROM to cartridge from file:</translation>
    </message>
    <message>
        <source>Get Save File.</source>
        <translation>Open Save File</translation>
    </message>
    <message>
        <source>FC/NES Save Files (*.sav)</source>
        <translation>FC/NES Save Files (*.sav)</translation>
    </message>
    <message>
        <source>Writing save to cartridge from file:</source>
        <translation>Writing save data to cartridge from file:</translation>
    </message>
    <message>
        <source>Please set ram size.</source>
        <translation>Please set the RAM size.</translation>
    </message>
    <message>
        <source>&gt;Success!</source>
        <translation>&gt;Success!</translation>
    </message>
    <message>
        <source>&gt;Operation failure.</source>
        <translation>&gt;Operation failed.</translation>
    </message>
    <message>
        <source>NES 2.0 header</source>
        <translation>NES 2.0 header</translation>
    </message>
    <message>
        <source>Dump with an NES 2.0 header: RAM sizes, CHR RAM and the console&apos;s timing. Off: the iNES 1.0 header.</source>
        <translation>Dump with an NES 2.0 header: RAM sizes, CHR RAM and the console&apos;s timing. Off: the iNES 1.0 header.</translation>
    </message>
    <message>
        <source>Save a report</source>
        <translation>Save a report</translation>
    </message>
    <message>
        <source>After a dump, save a text report beside it: settings, confirmation, catalogue entry, checksums and warnings.</source>
        <translation>After a dump, save a text report beside it: settings, confirmation, catalogue entry, checksums and warnings.</translation>
    </message>
    <message>
        <source>Report saved: %1</source>
        <translation>Report saved: %1</translation>
    </message>
    <message>
        <source>%1 dumpers are plugged in (%2); this one is used: %3</source>
        <translation>%1 dumpers are plugged in (%2); this one is used: %3</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>Write the file all the same?</source>
        <translation>Write the file all the same?</translation>
    </message>
    <message>
        <source>Can not save the report %1: %2</source>
        <translation>Cannot save the report %1: %2</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>MMC TYPE:</source>
        <translation>MMC TYPE:</translation>
    </message>
    <message>
        <source>MIR TYPE:</source>
        <translation>MIR TYPE:</translation>
    </message>
    <message>
        <source>PRG SIZE:</source>
        <translation>PRG SIZE:</translation>
    </message>
    <message>
        <source>CHR SIZE:</source>
        <translation>CHR SIZE:</translation>
    </message>
    <message>
        <source>RAM SIZE:</source>
        <translation>RAM SIZE:</translation>
    </message>
    <message>
        <source>Enable old NES adapter support</source>
        <translation>Enable old NES adapter support</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateTab</name>
    <message>
        <source>Update Firmware</source>
        <translation>Update Firmware</translation>
    </message>
    <message>
        <source>&gt;Success!</source>
        <translation>&gt;Success!</translation>
    </message>
    <message>
        <source>&gt;Operation failure.</source>
        <translation>&gt;Operation failed.</translation>
    </message>
    <message>
        <source>Press &quot;Update Firmware&quot; to see which dumper is plugged in. This version does not update the dumper&apos;s firmware.</source>
        <translation>Press &quot;Update Firmware&quot; to see which dumper is plugged in. This version does not update the dumper&apos;s firmware.</translation>
    </message>
    <message>
        <source>Looking for the dumper...</source>
        <translation>Looking for the dumper...</translation>
    </message>
</context>
<context>
    <name>UpdateThread</name>
    <message>
        <source>No dumper is plugged in: no removable volume holds a K-DRIVER.DMP that answers.</source>
        <translation>No dumper is plugged in: no removable volume holds a K-DRIVER.DMP that answers.</translation>
    </message>
    <message>
        <source>Dumper found at %1.</source>
        <translation>Dumper found at %1.</translation>
    </message>
    <message>
        <source>Its K-DRIVER.DMP gives no identification at 0x8000.</source>
        <translation>Its K-DRIVER.DMP gives no identification at 0x8000.</translation>
    </message>
    <message>
        <source>Its K-DRIVER.DMP says at 0x8000: %1</source>
        <translation>Its K-DRIVER.DMP says at 0x8000: %1</translation>
    </message>
    <message>
        <source>This version of kdriver does not update the dumper&apos;s firmware: nothing was sent to the dumper and nothing on it was changed.</source>
        <translation>This version of kdriver does not update the dumper&apos;s firmware: nothing was sent to the dumper and nothing on it was changed.</translation>
    </message>
</context>
<context>
    <name>TabAbout</name>
    <message>
        <source>Kovra Cartridge Driver/Dumper</source>
        <translation>kdriver: cartridge dumper and flasher</translation>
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
  and other contributors</translation>
    </message>
    <message>
        <source>Copyright (C) 2025-2026
kdriver developers</source>
        <translation>Copyright (C) 2025-2026
kdriver developers</translation>
    </message>
    <message>
        <source>Web site: &lt;a href=&quot;https://kdriver.example.org&quot;&gt;https://kdriver.example.org&lt;/a&gt;</source>
        <translation>Web site: &lt;a href=&quot;https://kdriver.example.org&quot;&gt;https://kdriver.example.org&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Email: &lt;a href=&quot;mailto:support@kdriver.example.org&quot;&gt;support@kdriver.example.org&lt;/a&gt;</source>
        <translation>Email: &lt;a href=&quot;mailto:support@kdriver.example.org&quot;&gt;support@kdriver.example.org&lt;/a&gt;</translation>
    </message>
    <message>
        <source>This program and device, called set, enables to:
- make game backups from owned cartridges and play them on PC,
- transfer game saves between cartridge and PC,
- test written by yourself games directly on console 
  (rewritable cartridge required).
</source>
        <translation>This program and device, together called the set, let you:
- make backups of games from cartridges you own and play them on a PC,
- transfer game saves between cartridge and PC,
- test games you have written yourself directly on the console
  (rewritable cartridge required).
</translation>
    </message>
</context>
<context>
    <name>FamicomThread</name>
    <message>
        <source>The dump read once does not match the catalogue&apos;s entry: reading it again, every range twice.</source>
        <translation>The dump read once does not match the catalogue&apos;s entry: reading it again, every range twice.</translation>
    </message>
    <message>
        <source>Confirmed by the catalogue: its entry has these PRG and CHR checksums, every range was read once.</source>
        <translation>Confirmed by the catalogue: its entry has these PRG and CHR checksums, every range was read once.</translation>
    </message>
    <message>
        <source>Confirmed by reading: every range read the same twice.</source>
        <translation>Confirmed by reading: every range read the same twice.</translation>
    </message>
    <message>
        <source>The mapper script did not give the size of the save.</source>
        <translation>The mapper script did not give the size of the save.</translation>
    </message>
    <message>
        <source>The cartridge keeps a save of %1 bytes.</source>
        <translation>The cartridge keeps a save of %1 bytes.</translation>
    </message>
    <message>
        <source>Can not open DE Vedada.</source>
        <translation>Cannot open the dumper (DE Vedada): is it plugged in and its volume mounted?</translation>
    </message>
    <message>
        <source>Initialize device error.</source>
        <translation>Device initialization error.</translation>
    </message>
    <message>
        <source>Load file failed.</source>
        <translation>Failed to load the file.</translation>
    </message>
    <message>
        <source>Unknow operate.</source>
        <translation>Unknown operation.</translation>
    </message>
    <message>
        <source>Alloc memory failed.</source>
        <translation>Memory allocation failed.</translation>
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
        <translation>Error saving the file.</translation>
    </message>
    <message>
        <source>ROM file length error.</source>
        <translation>ROM file length error.</translation>
    </message>
    <message>
        <source>ROM File format not suppor.</source>
        <translation>ROM file format not supported.</translation>
    </message>
    <message>
        <source>The cassette is unstable, try to re-plug.</source>
        <translation>The cartridge is unstable; try re-inserting it.</translation>
    </message>
    <message>
        <source>Read cartridge error.</source>
        <translation>Cartridge read error.</translation>
    </message>
    <message>
        <source>Find black Cartridge.</source>
        <translation>Blank cartridge found.</translation>
    </message>
    <message>
        <source>Also maybe it&apos;s broken or not insert a cartrigde.</source>
        <translation>It may also be broken, or no cartridge is inserted.</translation>
    </message>
    <message>
        <source>Flash verify failed: the cartridge does not read back the image.</source>
        <translation>Flash verify failed: the cartridge does not read back the image.</translation>
    </message>
    <message>
        <source>Can not get the flash key from the device.</source>
        <translation>Cannot get the flash key from the device.</translation>
    </message>
    <message>
        <source>Incomplete dump: %1 PRG bytes and %2 CHR bytes were not read.</source>
        <translation>Incomplete dump: %1 PRG bytes and %2 CHR bytes were not read.</translation>
    </message>
    <message>
        <source>Incomplete SRAM read: %1 bytes were not read.</source>
        <translation>Incomplete SRAM read: %1 bytes were not read.</translation>
    </message>
    <message>
        <source>Device error: %1 cartridge reads came back short and %2 command sends failed.</source>
        <translation>Device error: %1 cartridge reads came back short and %2 command sends failed.</translation>
    </message>
    <message>
        <source>NES 2.0 cannot describe these sizes: the file has an iNES 1.0 header.</source>
        <translation>NES 2.0 cannot describe these sizes: the file has an iNES 1.0 header.</translation>
    </message>
    <message>
        <source>The image has no PRG ROM: nothing to flash.</source>
        <translation>The image has no PRG ROM: nothing to flash.</translation>
    </message>
    <message>
        <source>The image is for mapper %1, not mapper %2: nothing was sent to the cartridge.</source>
        <translation>The image is for mapper %1, not mapper %2: nothing was sent to the cartridge.</translation>
    </message>
    <message>
        <source>The image is for mapper %1; it is flashed with the mapper %2 script, as asked.</source>
        <translation>The image is for mapper %1; it is flashed with the mapper %2 script, as asked.</translation>
    </message>
    <message>
        <source>The image&apos;s %1-byte trainer is not written: a cartridge has no place for it.</source>
        <translation>The image&apos;s %1-byte trainer is not written: a cartridge has no place for it.</translation>
    </message>
    <message>
        <source>The mapper %1 script cannot flash a cartridge: it has no %2. Nothing was sent to the cartridge.</source>
        <translation>The mapper %1 script cannot flash a cartridge: it has no %2. Nothing was sent to the cartridge.</translation>
    </message>
    <message>
        <source>The mapper %1 script cannot flash this image: %2. Nothing was sent to the cartridge.</source>
        <translation>The mapper %1 script cannot flash this image: %2. Nothing was sent to the cartridge.</translation>
    </message>
    <message>
        <source>The save RAM may now hold part old, part new data: write the save again.</source>
        <translation>The save RAM may now hold part old, part new data: write the save again.</translation>
    </message>
    <message>
        <source>The image was programmed but could not be read back: flash it again to be sure of it.</source>
        <translation>The image was programmed but could not be read back: flash it again to be sure of it.</translation>
    </message>
    <message>
        <source>The cartridge may be erased in part or in whole: flash it again.</source>
        <translation>The cartridge may be erased in part or in whole: flash it again.</translation>
    </message>
    <message>
        <source>The cartridge holds part of the image: flash it again.</source>
        <translation>The cartridge holds part of the image: flash it again.</translation>
    </message>
    <message>
        <source>Flash verify failed: the cartridge could not be read back.</source>
        <translation>Flash verify failed: the cartridge could not be read back.</translation>
    </message>
    <message>
        <source>%1 of %2 bytes differ; the first is %3 byte 0x%4 (0x%5 in the file).</source>
        <translation>%1 of %2 bytes differ; the first is %3 byte 0x%4 (0x%5 in the file).</translation>
    </message>
    <message>
        <source>The folder %1 does not exist: the job did not start.</source>
        <translation>The folder %1 does not exist: the job did not start.</translation>
    </message>
    <message>
        <source>%1 is a folder: give the name of a file. The job did not start.</source>
        <translation>%1 is a folder: give the name of a file. The job did not start.</translation>
    </message>
    <message>
        <source>No file can be created in %1 (%2): the job did not start.</source>
        <translation>No file can be created in %1 (%2): the job did not start.</translation>
    </message>
    <message>
        <source>%1 is read-only: it can not be replaced. The job did not start.</source>
        <translation>%1 is read-only: it can not be replaced. The job did not start.</translation>
    </message>
    <message>
        <source>The file holds %1 bytes and the save RAM %2: its first %2 bytes are written, the other %3 ignored.</source>
        <translation>The file holds %1 bytes and the save RAM %2: its first %2 bytes are written, the other %3 ignored.</translation>
    </message>
    <message>
        <source>The save RAM reads 0x%1 at every address: that is what an empty slot or a board without battery RAM shows, not a save. Check that the cartridge sits firmly, the mapper and the RAM size. %2 was left as it was.</source>
        <translation>The save RAM reads 0x%1 at every address: that is what an empty slot or a board without battery RAM shows, not a save. Check that the cartridge sits firmly, the mapper and the RAM size. %2 was left as it was.</translation>
    </message>
    <message>
        <source>The save RAM reads as an open bus, each byte the high byte of its own address: no RAM answered (an empty slot, a board without battery RAM, or RAM the mapper did not enable). Check that the cartridge sits firmly, the mapper and the RAM size. %1 was left as it was.</source>
        <translation>The save RAM reads as an open bus, each byte the high byte of its own address: no RAM answered (an empty slot, a board without battery RAM, or RAM the mapper did not enable). Check that the cartridge sits firmly, the mapper and the RAM size. %1 was left as it was.</translation>
    </message>
    <message>
        <source>Reading the save a second time to compare.</source>
        <translation>Reading the save a second time to compare.</translation>
    </message>
    <message>
        <source>The save read differently twice: %1 bytes differ, the first at offset 0x%2. A loose contact or a failing battery; clean the contacts, plug the cartridge in again and read again. %3 was left as it was.</source>
        <translation>The save read differently twice: %1 bytes differ, the first at offset 0x%2. A loose contact or a failing battery; clean the contacts, plug the cartridge in again and read again. %3 was left as it was.</translation>
    </message>
    <message>
        <source>Confirmed by reading: the save read the same twice.</source>
        <translation>Confirmed by reading: the save read the same twice.</translation>
    </message>
    <message>
        <source>Reading the save back to compare with the file.</source>
        <translation>Reading the save back to compare with the file.</translation>
    </message>
    <message>
        <source>The save RAM does not hold the file: %1 of its %2 bytes read back differently, the first at offset 0x%3. An empty slot, a board without battery RAM, or a RAM size larger than the cartridge&apos;s.</source>
        <translation>The save RAM does not hold the file: %1 of its %2 bytes read back differently, the first at offset 0x%3. An empty slot, a board without battery RAM, or a RAM size larger than the cartridge&apos;s.</translation>
    </message>
    <message>
        <source>Confirmed by reading: the save RAM reads back as the file.</source>
        <translation>Confirmed by reading: the save RAM reads back as the file.</translation>
    </message>
    <message>
        <source>Saving %1 failed: %2</source>
        <translation>Saving %1 failed: %2</translation>
    </message>
    <message>
        <source>The cartridge did not stay in the slot: after the dump, CPU 0xE000-0xFFFF shows none of the banks just read. The dump is not saved; %1 was left as it was.</source>
        <translation>The cartridge did not stay in the slot: after the dump, CPU 0xE000-0xFFFF shows none of the banks just read. The dump is not saved; %1 was left as it was.</translation>
    </message>
    <message>
        <source>The %1 flash chip could not be identified: nothing was erased or programmed.</source>
        <translation>The %1 flash chip could not be identified: nothing was erased or programmed.</translation>
    </message>
    <message>
        <source>The %1 chip does not answer the flash ID command: it is mask ROM or an EPROM, or a flash chip whose write line the board does not connect. Nothing was erased or programmed.</source>
        <translation>The %1 chip does not answer the flash ID command: it is mask ROM or an EPROM, or a flash chip whose write line the board does not connect. Nothing was erased or programmed.</translation>
    </message>
    <message>
        <source>The %1 flash chip answers with manufacturer code 0x%2 and device code 0x%3, which are in no row of the flash chip table: nothing was erased or programmed. docs/errors.md says how to add a chip.</source>
        <translation>The %1 flash chip answers with manufacturer code 0x%2 and device code 0x%3, which are in no row of the flash chip table: nothing was erased or programmed. docs/errors.md says how to add a chip.</translation>
    </message>
    <message>
        <source>CHR flash chip: %1, %2 KiB</source>
        <translation>CHR flash chip: %1, %2 KiB</translation>
    </message>
    <message>
        <source>Flash chip: %1, %2 KiB</source>
        <translation>Flash chip: %1, %2 KiB</translation>
    </message>
    <message>
        <source>The image&apos;s %1 KiB of %2 do not fit the %3 KiB %4: nothing was erased or programmed.</source>
        <translation>The image&apos;s %1 KiB of %2 do not fit the %3 KiB %4: nothing was erased or programmed.</translation>
    </message>
    <message>
        <source>%1 bytes programmed, %2 already erased.</source>
        <translation>%1 bytes programmed, %2 already erased.</translation>
    </message>
    <message>
        <source>%1 bytes read back wrong once and right when read again: the cartridge holds the image.</source>
        <translation>%1 bytes read back wrong once and right when read again: the cartridge holds the image.</translation>
    </message>
    <message>
        <source>Cancelled while the cartridge was erasing: it may be erased in part or in whole. Flash it again to use it.</source>
        <translation>Cancelled while the cartridge was erasing: it may be erased in part or in whole. Flash it again to use it.</translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <translation>the file is read-only</translation>
    </message>
    <message>
        <source>its folder is read-only</source>
        <translation>its folder is read-only</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>its folder does not exist</source>
        <translation>its folder does not exist</translation>
    </message>
    <message>
        <source>The folder %1 is read-only: no file can be saved in it. The job did not start.</source>
        <translation>The folder %1 is read-only: no file can be saved in it. The job did not start.</translation>
    </message>
    <message>
        <source>its folder %1 can not be made</source>
        <translation>its folder %1 cannot be made</translation>
    </message>
    <message>
        <source>Reading the save the cartridge holds, to keep it before it is replaced.</source>
        <translation>Reading the save the cartridge holds, to keep it before it is replaced.</translation>
    </message>
    <message>
        <source>The save on the cartridge could not be read, so it was not kept: nothing was written to the cartridge.</source>
        <translation>The save on the cartridge could not be read, so it was not kept: nothing was written to the cartridge.</translation>
    </message>
    <message>
        <source>The cartridge already holds this save: there is nothing to keep.</source>
        <translation>The cartridge already holds this save: there is nothing to keep.</translation>
    </message>
    <message>
        <source>The save on the cartridge could not be kept (%1): nothing was written to the cartridge.</source>
        <translation>The save on the cartridge could not be kept (%1): nothing was written to the cartridge.</translation>
    </message>
    <message>
        <source>The save the cartridge held was kept in %1.</source>
        <translation>The save the cartridge held was kept in %1.</translation>
    </message>
    <message>
        <source>%1 could not be read to keep it before it is replaced (%2): it was left as it was.</source>
        <translation>%1 could not be read to keep it before it is replaced (%2): it was left as it was.</translation>
    </message>
    <message>
        <source>The save %1 held could not be kept (%2): it was left as it was.</source>
        <translation>The save %1 held could not be kept (%2): it was left as it was.</translation>
    </message>
    <message>
        <source>The save %1 held was kept in %2.</source>
        <translation>The save %1 held was kept in %2.</translation>
    </message>
    <message>
        <source>The save RAM reads 0x00 at every address: it looks new or erased. It is read again and saved all the same.</source>
        <translation>The save RAM reads 0x00 at every address: it looks new or erased. It is read again and saved all the same.</translation>
    </message>
    <message>
        <source>PRG %1 (banks of %2 KiB)</source>
        <translation>PRG %1 (banks of %2 KiB)</translation>
    </message>
    <message>
        <source>CHR %1 (banks of %2 KiB)</source>
        <translation>CHR %1 (banks of %2 KiB)</translation>
    </message>
    <message>
        <source>Banks that never read the same twice in %1 reads: %2. The cartridge does not make good contact: clean its contacts, put it in firmly and dump again.</source>
        <translation>Banks that never read the same twice in %1 reads: %2. The cartridge does not make good contact: clean its contacts, put it in firmly and dump again.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Unknow operate!</source>
        <translation>Unknown operation!</translation>
    </message>
    <message>
        <source>dump core script error
</source>
        <translation>Dump core script error.
</translation>
    </message>
    <message>
        <source>Start read SRAM...</source>
        <translation>Starting to read SRAM...</translation>
    </message>
    <message>
        <source>SRAM read finish.</source>
        <translation>SRAM read finished.</translation>
    </message>
    <message>
        <source>Start write SRAM...</source>
        <translation>Starting to write SRAM...</translation>
    </message>
    <message>
        <source>SRAM write finish.</source>
        <translation>SRAM write finished.</translation>
    </message>
    <message>
        <source>Start dump PRG...</source>
        <translation>Starting to dump PRG...</translation>
    </message>
    <message>
        <source>Dump PRG finish.</source>
        <translation>PRG dump finished.</translation>
    </message>
    <message>
        <source>Start dump CHR...</source>
        <translation>Starting to dump CHR...</translation>
    </message>
    <message>
        <source>Dump CHR finish.</source>
        <translation>CHR dump finished.</translation>
    </message>
    <message>
        <source>Start erase PRG...</source>
        <translation>Starting to erase PRG...</translation>
    </message>
    <message>
        <source>Erase PRG finish.</source>
        <translation>PRG erase finished.</translation>
    </message>
    <message>
        <source>Start erase CHR...</source>
        <translation>Starting to erase CHR...</translation>
    </message>
    <message>
        <source>Erase CHR finish.</source>
        <translation>CHR erase finished.</translation>
    </message>
    <message>
        <source>Start flash PRG...</source>
        <translation>Starting to flash PRG...</translation>
    </message>
    <message>
        <source>Flash PRG finish.</source>
        <translation>PRG flash finished.</translation>
    </message>
    <message>
        <source>Start flash CHR...</source>
        <translation>Starting to flash CHR...</translation>
    </message>
    <message>
        <source>Flash CHR finish.</source>
        <translation>CHR flash finished.</translation>
    </message>
    <message>
        <source>Start reading back PRG...</source>
        <translation>Start reading back PRG...</translation>
    </message>
    <message>
        <source>PRG read back.</source>
        <translation>PRG read back.</translation>
    </message>
    <message>
        <source>Start reading back CHR...</source>
        <translation>Start reading back CHR...</translation>
    </message>
    <message>
        <source>CHR read back.</source>
        <translation>CHR read back.</translation>
    </message>
    <message>
        <source>The cartridge is still erasing: waiting at most %1 seconds. Cancel stops the wait.</source>
        <translation>The cartridge is still erasing: waiting at most %1 seconds. Cancel stops the wait.</translation>
    </message>
    <message>
        <source>Still erasing after %1 seconds.</source>
        <translation>Still erasing after %1 seconds.</translation>
    </message>
    <message>
        <source>The cartridge did not finish erasing in %1 seconds: it is not a flash cartridge this mapper&apos;s script can erase, or its chip is broken. Nothing was programmed.</source>
        <translation>The cartridge did not finish erasing in %1 seconds: it is not a flash cartridge this mapper&apos;s script can erase, or its chip is broken. Nothing was programmed.</translation>
    </message>
    <message>
        <source>Reading the PRG flash chip&apos;s ID...</source>
        <translation>Reading the PRG flash chip&apos;s ID...</translation>
    </message>
    <message>
        <source>Reading the CHR flash chip&apos;s ID...</source>
        <translation>Reading the CHR flash chip&apos;s ID...</translation>
    </message>
    <message>
        <source>Cancelled before anything was erased: the cartridge holds what it held.</source>
        <translation>Cancelled before anything was erased: the cartridge holds what it held.</translation>
    </message>
    <message>
        <source>Script error: %1 (%2, line %3)</source>
        <translation>Script error: %1 (%2, line %3)</translation>
    </message>
    <message>
        <source>Script error: %1</source>
        <translation>Script error: %1</translation>
    </message>
    <message>
        <source>Cancelled: the mapper script was stopped while it loaded.</source>
        <translation>Cancelled: the mapper script was stopped while it loaded.</translation>
    </message>
    <message>
        <source>The mapper script %1 has no function %2, which this job calls.</source>
        <translation>The mapper script %1 has no function %2, which this job calls.</translation>
    </message>
    <message>
        <source>Cancelled: the mapper script was stopped in %1.</source>
        <translation>Cancelled: the mapper script was stopped in %1.</translation>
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
        <translation>Settings (those not given come from the catalogue, as Info finds them):
  --mapper N          mapper number, 0-255
  --prg SIZE          PRG ROM size: %1
  --chr SIZE          CHR ROM size: %2
  --ram SIZE          save RAM size: %3
  --mirroring MODE    %4
  --old-adapter       the dumper is used through an old NES adapter
Sizes are bytes or a number with a K suffix (131072 or 128K).
For a cartridge that is not in the catalogue give --mapper, and for a dump
--prg, --chr and --ram too: no size is guessed. Mirroring defaults to auto.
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
        <translation>Usage: %1 info [--old-adapter]

Identifies the cartridge in the dumper from the built-in catalogue and prints
what the Info button shows.
  --old-adapter       the dumper is used through an old NES adapter
Exit status: 0 identified, 3 not in the catalogue (a blank cartridge too),
1 device error.
</translation>
    </message>
    <message>
        <source>Usage: %1 flash [--old-adapter] FILE.nes

Erases a flash cartridge and writes an iNES image into it. The mapper and
the PRG and CHR sizes come from the image&apos;s header.
  --old-adapter       the dumper is used through an old NES adapter
Ctrl-C during an erase wait cancels the job; a second Ctrl-C quits at once.
</source>
        <translation>Usage: %1 flash [--old-adapter] FILE.nes

Erases a flash cartridge and writes an iNES image into it. The mapper and
the PRG and CHR sizes come from the image&apos;s header.
  --old-adapter       the dumper is used through an old NES adapter
Ctrl-C during an erase wait cancels the job; a second Ctrl-C quits at once.
</translation>
    </message>
    <message>
        <source>Usage: %1 lookup KEY

Prints the catalogue entry of an identification key, the CRC-32 of the
8 KiB a cartridge shows at CPU 0xE000-0xFFFF, in hex (e.g. a121d339).
Exit status: 0 found, 3 not in the catalogue.
</source>
        <translation>Usage: %1 lookup KEY

Prints the catalogue entry of an identification key, the CRC-32 of the
8 KiB a cartridge shows at CPU 0xE000-0xFFFF, in hex (e.g. a121d339).
Exit status: 0 found, 3 not in the catalogue.
</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>no command given</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation>unknown command &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unknown option %1 (a command must come first)</source>
        <translation>unknown option %1 (a command must come first)</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>option %1 does not apply to flash: the image&apos;s header gives the mapper and the sizes</source>
        <translation>option %1 does not apply to flash: the image&apos;s header gives the mapper and the sizes</translation>
    </message>
    <message>
        <source>option %1 does not apply to %2</source>
        <translation>option %1 does not apply to %2</translation>
    </message>
    <message>
        <source>option %1 needs a value</source>
        <translation>option %1 needs a value</translation>
    </message>
    <message>
        <source>option %1 takes no value</source>
        <translation>option %1 takes no value</translation>
    </message>
    <message>
        <source>option --mapper: &apos;%1&apos; is not a mapper number (0-255)</source>
        <translation>option --mapper: &apos;%1&apos; is not a mapper number (0-255)</translation>
    </message>
    <message>
        <source>option --prg: &apos;%1&apos; is not a PRG size (%2)</source>
        <translation>option --prg: &apos;%1&apos; is not a PRG size (%2)</translation>
    </message>
    <message>
        <source>option --chr: &apos;%1&apos; is not a CHR size (%2)</source>
        <translation>option --chr: &apos;%1&apos; is not a CHR size (%2)</translation>
    </message>
    <message>
        <source>option --ram: &apos;%1&apos; is not a RAM size (%2)</source>
        <translation>option --ram: &apos;%1&apos; is not a RAM size (%2)</translation>
    </message>
    <message>
        <source>option --ram: %1 needs a RAM size other than NONE</source>
        <translation>option --ram: %1 needs a RAM size other than NONE</translation>
    </message>
    <message>
        <source>option --mirroring: &apos;%1&apos; is not a mirroring (%2)</source>
        <translation>option --mirroring: &apos;%1&apos; is not a mirroring (%2)</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>unexpected argument &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 needs %2</source>
        <translation>%1 needs %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a key: give 1 to 8 hex digits</source>
        <translation>&apos;%1&apos; is not a key: give 1 to 8 hex digits</translation>
    </message>
    <message>
        <source>Mapper: %1</source>
        <translation>Mapper: %1</translation>
    </message>
    <message>
        <source>Mirroring: %1</source>
        <translation>Mirroring: %1</translation>
    </message>
    <message>
        <source>PRG CRC-32: %1</source>
        <translation>PRG CRC-32: %1</translation>
    </message>
    <message>
        <source>CHR CRC-32: %1</source>
        <translation>CHR CRC-32: %1</translation>
    </message>
    <message>
        <source>Save memory: %1</source>
        <translation>Save memory: %1</translation>
    </message>
    <message>
        <source>Settings: mapper %1 (from the image)</source>
        <translation>Settings: mapper %1 (from the image)</translation>
    </message>
    <message>
        <source>Settings: mapper %1, mirroring %2, PRG %3, CHR %4, RAM %5</source>
        <translation>Settings: mapper %1, mirroring %2, PRG %3, CHR %4, RAM %5</translation>
    </message>
    <message>
        <source>Can not read %1: %2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
    <message>
        <source>The cartridge is not in the catalogue: give --mapper, --prg, --chr and --ram (and --mirroring).</source>
        <translation>The cartridge is not in the catalogue: give --mapper, --prg, --chr and --ram (and --mirroring).</translation>
    </message>
    <message>
        <source>The cartridge is not in the catalogue: give --mapper and --ram.</source>
        <translation>The cartridge is not in the catalogue: give --mapper and --ram.</translation>
    </message>
    <message>
        <source>The catalogue&apos;s PRG size %1 is not one the settings offer; %2 is used. Give --prg to choose another.</source>
        <translation>The catalogue&apos;s PRG size %1 is not one the settings offer; %2 is used. Give --prg to choose another.</translation>
    </message>
    <message>
        <source>The catalogue&apos;s CHR size %1 is not one the settings offer; %2 is used. Give --chr to choose another.</source>
        <translation>The catalogue&apos;s CHR size %1 is not one the settings offer; %2 is used. Give --chr to choose another.</translation>
    </message>
    <message>
        <source>Give --ram with the cartridge&apos;s save RAM size.</source>
        <translation>Give --ram with the cartridge&apos;s save RAM size.</translation>
    </message>
    <message>
        <source>Try &apos;%1&apos;.</source>
        <translation>Try &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Usage: %1 COMMAND [OPTIONS] [ARGUMENT]

Commands:
</source>
        <translation>Usage: %1 COMMAND [OPTIONS] [ARGUMENT]

Commands:
</translation>
    </message>
    <message>
        <source>
Run &apos;%1 COMMAND --help&apos; for the options of a command.
Exit status: 0 success, 1 failure, 2 usage error, 3 cartridge not in the catalogue.
</source>
        <translation>
Run &apos;%1 COMMAND --help&apos; for the options of a command.
Exit status: 0 success, 1 failure, 2 usage error, 3 cartridge not in the catalogue.
</translation>
    </message>
    <message>
        <source>identify the cartridge in the dumper</source>
        <translation>identify the cartridge in the dumper</translation>
    </message>
    <message>
        <source>dump PRG and CHR into an iNES image</source>
        <translation>dump PRG and CHR into an iNES image</translation>
    </message>
    <message>
        <source>read the battery-backed save RAM into a file</source>
        <translation>read the battery-backed save RAM into a file</translation>
    </message>
    <message>
        <source>write a file into the save RAM</source>
        <translation>write a file into the save RAM</translation>
    </message>
    <message>
        <source>write an iNES image into a flash cartridge</source>
        <translation>write an iNES image into a flash cartridge</translation>
    </message>
    <message>
        <source>show the catalogue entry of an identification key (hex)</source>
        <translation>show the catalogue entry of an identification key (hex)</translation>
    </message>
    <message>
        <source>print an image&apos;s checksums and look them up in the catalogue</source>
        <translation>print an image&apos;s checksums and look them up in the catalogue</translation>
    </message>
    <message>
        <source>add a dumped cartridge to your own catalogue rows</source>
        <translation>add a dumped cartridge to your own catalogue rows</translation>
    </message>
    <message>
        <source>Usage: %1 verify FILE.nes

Prints the CRC-32, MD5, SHA-1 and SHA-256 of an image&apos;s PRG, its CHR and the
whole ROM without the header, as preservation databases list them, and looks
the PRG and CHR checksums up in the catalogue, as the window does after a dump.
Exit status: 0 a catalogue entry has both, 1 the entries with this PRG have
another CHR or the file is not a usable image, 3 no entry has this PRG.
</source>
        <translation>Usage: %1 verify FILE.nes

Prints the CRC-32, MD5, SHA-1 and SHA-256 of an image&apos;s PRG, its CHR and the
whole ROM without the header, as preservation databases list them, and looks
the PRG and CHR checksums up in the catalogue, as the window does after a dump.
Exit status: 0 a catalogue entry has both, 1 the entries with this PRG have
another CHR or the file is not a usable image, 3 no entry has this PRG.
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
        <translation>Usage: %1 learn [--key KEY] [--title TITLE] [--old-adapter] FILE.nes

Adds a cartridge the catalogue does not know to your own rows, from its dump:
the sizes, mapper, mirroring, battery and checksums come from the image, the
identification key from the cartridge in the dumper. Info, lookup and the jobs
then know it. The rows file is %2.
  --key KEY           the identification key (hex) instead of reading the dumper
  --title TITLE       the name to show (default: the file&apos;s name)
  --old-adapter       the dumper is used through an old NES adapter
A key that the catalogue or your rows already have is refused.
Exit status: 0 added, 1 not added.
</translation>
    </message>
    <message>
        <source>option --key: &apos;%1&apos; is not a key: give 1 to 8 hex digits</source>
        <translation>option --key: &apos;%1&apos; is not a key: give 1 to 8 hex digits</translation>
    </message>
    <message>
        <source>option --title: give a title without tabs or control characters</source>
        <translation>option --title: give a title without tabs or control characters</translation>
    </message>
    <message>
        <source>PRG %1: %2</source>
        <translation>PRG %1: %2</translation>
    </message>
    <message>
        <source>CHR %1: %2</source>
        <translation>CHR %1: %2</translation>
    </message>
    <message>
        <source>ROM %1: %2</source>
        <translation>ROM %1: %2</translation>
    </message>
    <message>
        <source>The image has no PRG ROM: nothing to learn.</source>
        <translation>The image has no PRG ROM: nothing to learn.</translation>
    </message>
    <message>
        <source>Key %1 is what an empty slot or an erased chip shows: it names no cartridge.</source>
        <translation>Key %1 is what an empty slot or an erased chip shows: it names no cartridge.</translation>
    </message>
    <message>
        <source>The catalogue already has key %1: %2. Nothing added.</source>
        <translation>The catalogue already has key %1: %2. Nothing added.</translation>
    </message>
    <message>
        <source>Give the cartridge a title with --title.</source>
        <translation>Give the cartridge a title with --title.</translation>
    </message>
    <message>
        <source>Can not write %1.</source>
        <translation>Can not write %1.</translation>
    </message>
    <message>
        <source>Added to %1:</source>
        <translation>Added to %1:</translation>
    </message>
    <message>
        <source>option %1 needs a folder</source>
        <translation>option %1 needs a folder</translation>
    </message>
    <message>
        <source>give either --into or %1, not both</source>
        <translation>give either --into or %1, not both</translation>
    </message>
    <message>
        <source>--watch needs --into: the folder the dumps are named in</source>
        <translation>--watch needs --into: the folder the dumps are named in</translation>
    </message>
    <message>
        <source>--watch dumps every cartridge with the catalogue&apos;s settings: give no --mapper, --prg, --chr, --ram or --mirroring</source>
        <translation>--watch dumps every cartridge with the catalogue&apos;s settings: give no --mapper, --prg, --chr, --ram or --mirroring</translation>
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
        <translation>With --into the dump names its own file:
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
</translation>
    </message>
    <message>
        <source>Can not create the folder %1.</source>
        <translation>Can not create the folder %1.</translation>
    </message>
    <message>
        <source>Bank map: %1</source>
        <translation>Bank map: %1</translation>
    </message>
    <message>
        <source>No CHR ROM (the board has CHR RAM): no CHR tiles to draw.</source>
        <translation>No CHR ROM (the board has CHR RAM): no CHR tiles to draw.</translation>
    </message>
    <message>
        <source>CHR tiles: %1</source>
        <translation>CHR tiles: %1</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>The folder %1 does not exist.</translation>
    </message>
    <message>
        <source>The watch ends after this dump. Press Ctrl-C again to quit at once.</source>
        <translation>The watch ends after this dump. Press Ctrl-C again to quit at once.</translation>
    </message>
    <message>
        <source>Watching the dumper: put a cartridge in. Ctrl-C ends the watch.</source>
        <translation>Watching the dumper: put a cartridge in. Ctrl-C ends the watch.</translation>
    </message>
    <message>
        <source>Waiting for the dumper.</source>
        <translation>Waiting for the dumper.</translation>
    </message>
    <message>
        <source>Waiting for a cartridge.</source>
        <translation>Waiting for a cartridge.</translation>
    </message>
    <message>
        <source>Cartridge %1: key %2 is not in the catalogue: skipped.</source>
        <translation>Cartridge %1: key %2 is not in the catalogue: skipped.</translation>
    </message>
    <message>
        <source>Cartridge %1: %2 dumped into %3.</source>
        <translation>Cartridge %1: %2 dumped into %3.</translation>
    </message>
    <message>
        <source>Cartridge %1: %2: the dump failed.</source>
        <translation>Cartridge %1: %2: the dump failed.</translation>
    </message>
    <message>
        <source>Waiting for the next cartridge. Ctrl-C ends the watch.</source>
        <translation>Waiting for the next cartridge. Ctrl-C ends the watch.</translation>
    </message>
    <message>
        <source>Watch ended: %1 dumped, %2 skipped, %3 failed.</source>
        <translation>Watch ended: %1 dumped, %2 skipped, %3 failed.</translation>
    </message>
    <message>
        <source>option --header: &apos;%1&apos; is not a header format (ines, nes2)</source>
        <translation>option --header: &apos;%1&apos; is not a header format (ines, nes2)</translation>
    </message>
    <message>
        <source>No report: the dump did not succeed.</source>
        <translation>No report: the dump did not succeed.</translation>
    </message>
    <message>
        <source>Report written to %1.</source>
        <translation>Report written to %1.</translation>
    </message>
    <message>
        <source>--watch writes each dump&apos;s report beside it (NAME.report.json): give no --report</source>
        <translation>--watch writes each dump&apos;s report beside it (NAME.report.json): give no --report</translation>
    </message>
    <message>
        <source>option --volume needs the folder the dumper is mounted on</source>
        <translation>option --volume needs the folder the dumper is mounted on</translation>
    </message>
    <message>
        <source>  --volume PATH       the dumper mounted at PATH (its volume&apos;s root), when several
                      are plugged in
</source>
        <translation>  --volume PATH       the dumper mounted at PATH (its volume&apos;s root), when several
                      are plugged in
</translation>
    </message>
    <message>
        <source>  --debug             a mapper script&apos;s error shows the interpreter&apos;s call stack
                      and locals after its line (KDRIVER_DEBUG=1 does the same)
</source>
        <translation>  --debug             a mapper script&apos;s error shows the interpreter&apos;s call stack
                      and locals after its line (KDRIVER_DEBUG=1 does the same)
</translation>
    </message>
    <message>
        <source>The cartridge is not in the catalogue: give %1 too; no size is guessed.</source>
        <translation>The cartridge is not in the catalogue: give %1 too; no size is guessed.</translation>
    </message>
    <message>
        <source>No dumper answers at %1: its K-DRIVER.DMP can not be read.</source>
        <translation>No dumper answers at %1: its K-DRIVER.DMP can not be read.</translation>
    </message>
    <message>
        <source>%1 dumpers are plugged in; choose one with --volume:</source>
        <translation>%1 dumpers are plugged in; choose one with --volume:</translation>
    </message>
    <message>
        <source>&gt;Success!</source>
        <translation>&gt;Success!</translation>
    </message>
    <message>
        <source>&gt;Operation failure.</source>
        <translation>&gt;Operation failed.</translation>
    </message>
    <message>
        <source>Cartridge information is not in built-in database.</source>
        <translation>Cartridge information is not in the built-in database.</translation>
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
        <translation>Please set the RAM size.</translation>
    </message>
    <message>
        <source>Reading data from ROM to file:</source>
        <translation>Reading data from ROM to file:</translation>
    </message>
    <message>
        <source>Reading save to file:</source>
        <translation>Reading save data to file:</translation>
    </message>
    <message>
        <source>Writing save to cartridge from file:</source>
        <translation>Writing save data to cartridge from file:</translation>
    </message>
    <message>
        <source>Writing rom to cartridge from file:</source>
        <translation>Writing ROM to cartridge from file:</translation>
    </message>
    <message>
        <source>Press Ctrl-C again to quit at once.</source>
        <translation>Press Ctrl-C again to quit at once.</translation>
    </message>
    <message>
        <source>Can not read %1: nothing added.</source>
        <translation>Cannot read %1: nothing added.</translation>
    </message>
    <message>
        <source>Can not write %1: %2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>Can not write the report %1: %2</source>
        <translation>Cannot write the report %1: %2</translation>
    </message>
    <message>
        <source>Give --force to write the file all the same.</source>
        <translation>Give --force to write the file all the same.</translation>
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
        <translation>Usage: %1 dump [SETTINGS] [--header ines|nes2] [--report FILE.json] [--force] FILE.nes

Dumps the cartridge&apos;s PRG and CHR ROM into an iNES image.
  --header FORMAT     ines: the iNES 1.0 header (default); nes2: an NES 2.0
                      header with RAM sizes, CHR RAM and the console&apos;s timing
  --report FILE       write the dump&apos;s report (settings, confirmation,
                      catalogue entry, checksums, warnings) as JSON
  --force             dump into a file named FILE.sav all the same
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
        <translation>Usage: %1 read-ram [SETTINGS] [--no-backup] [--force] FILE.sav

Reads the cartridge&apos;s battery-backed save RAM into a file. A file it replaces
is kept first in the saves&apos; history, %2, the newest %3 of each
cartridge (%4 in the environment sets how many).
  --no-backup         do not keep the file it replaces
  --force             read into a file named FILE.nes all the same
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
        <translation>Usage: %1 write-ram [SETTINGS] [--no-backup] FILE.sav

Writes a save file into the cartridge&apos;s save RAM (its first RAM-size bytes).
The save the cartridge holds is read and kept first in the saves&apos; history,
%2, the newest %3 of each cartridge (%4 in the
environment sets how many).
  --no-backup         do not keep the cartridge&apos;s save
</translation>
    </message>
    <message>
        <source>The cartridge in the slot does not read the same twice: it does not make good contact. Clean its contacts and put it in again.</source>
        <translation>The cartridge in the slot does not read the same twice: it does not make good contact. Clean its contacts and put it in again.</translation>
    </message>
    <message>
        <source>option %1 given twice</source>
        <translation>option %1 given twice</translation>
    </message>
</context>
<context>
    <name>DumpCheck</name>
    <message>
        <source>Warning: the upper half of %1 repeats its lower half: the cartridge&apos;s %1 is likely %2, not %3.</source>
        <translation>Warning: the upper half of %1 repeats its lower half: the cartridge&apos;s %1 is likely %2, not %3.</translation>
    </message>
    <message>
        <source>Warning: %1 bank at 0x%2 (%3) reads as the one byte %4 throughout.</source>
        <translation>Warning: %1 bank at 0x%2 (%3) reads as the one byte %4 throughout.</translation>
    </message>
    <message>
        <source>Warning: %1 bank at 0x%2 (%3) reads as open bus: no chip answered there.</source>
        <translation>Warning: %1 bank at 0x%2 (%3) reads as open bus: no chip answered there.</translation>
    </message>
    <message>
        <source>Warning: all %1 of CHR is the one byte %2: no graphics were read.</source>
        <translation>Warning: all %1 of CHR is the one byte %2: no graphics were read.</translation>
    </message>
    <message>
        <source>Warning: the catalogue has these checksums as %1 with PRG %2 and CHR %3, not the sizes of this dump.</source>
        <translation>Warning: the catalogue has these checksums as %1 with PRG %2 and CHR %3, not the sizes of this dump.</translation>
    </message>
    <message>
        <source>Warning: the catalogue has these checksums as %1 with mapper %2, not mapper %3.</source>
        <translation>Warning: the catalogue has these checksums as %1 with mapper %2, not mapper %3.</translation>
    </message>
    <message>
        <source>Warning: %1 %2 is larger than every catalogue entry of this cartridge (at most %3).</source>
        <translation>Warning: %1 %2 is larger than every catalogue entry of this cartridge (at most %3).</translation>
    </message>
    <message>
        <source>Warning: %1 banks %2 (of %3) read differently before two reads agreed: a contact or a chip that does not read reliably. Two equal reads can still be wrong there; clean the contacts and dump again to compare the checksums.</source>
        <translation>Warning: %1 banks %2 (of %3) read differently before two reads agreed: a contact or a chip that does not read reliably. Two equal reads can still be wrong there; clean the contacts and dump again to compare the checksums.</translation>
    </message>
    <message>
        <source>%1 data line D%2 reads %3 in every byte: a dirty contact or a broken line. Clean the contacts and dump again.</source>
        <translation>%1 data line D%2 reads %3 in every byte: a dirty contact or a broken line. Clean the contacts and dump again.</translation>
    </message>
    <message>
        <source>%1 address line A%2 makes no difference: in every bank the two halves it selects read the same, as when the line does not reach the cartridge (a dirty contact or a broken line). Clean the contacts and dump again.</source>
        <translation>%1 address line A%2 makes no difference: in every bank the two halves it selects read the same, as when the line does not reach the cartridge (a dirty contact or a broken line). Clean the contacts and dump again.</translation>
    </message>
</context>
<context>
    <name>DumpReport</name>
    <message>
        <source>Program</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Date (UTC)</source>
        <translation>Date (UTC)</translation>
    </message>
    <message>
        <source>Dumper volume</source>
        <translation>Dumper volume</translation>
    </message>
    <message>
        <source>Dumper firmware</source>
        <translation>Dumper firmware</translation>
    </message>
    <message>
        <source>Window key</source>
        <translation>Window key</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>no</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>Header</translation>
    </message>
    <message>
        <source>not confirmed</source>
        <translation>not confirmed</translation>
    </message>
    <message>
        <source>Confirmed</source>
        <translation>Confirmed</translation>
    </message>
    <message>
        <source>Catalogue entry</source>
        <translation>Catalogue entry</translation>
    </message>
    <message>
        <source>none</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Warnings</source>
        <translation>Warnings</translation>
    </message>
    <message>
        <source>mapper %1, mirroring %2, PRG %3, CHR %4, RAM %5, old adapter %6</source>
        <translation>mapper %1, mirroring %2, PRG %3, CHR %4, RAM %5, old adapter %6</translation>
    </message>
    <message>
        <source>by the catalogue (reads per range: %1)</source>
        <translation>by the catalogue (reads per range: %1)</translation>
    </message>
    <message>
        <source>by reading (reads per range: %1)</source>
        <translation>by reading (reads per range: %1)</translation>
    </message>
    <message>
        <source>%1 (row %2 of the %3 table, %4)</source>
        <translation>%1 (row %2 of the %3 table, %4)</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>(never read the same twice)</source>
        <translation>(never read the same twice)</translation>
    </message>
    <message>
        <source>(reads disagreed)</source>
        <translation>(reads disagreed)</translation>
    </message>
    <message>
        <source>Reads per bank</source>
        <translation>Reads per bank</translation>
    </message>
    <message>
        <source>PRG %1; CHR %2</source>
        <translation>PRG %1; CHR %2</translation>
    </message>
</context>
<context>
    <name>DumpPictures</name>
    <message>
        <source>Banks</source>
        <translation>Banks</translation>
    </message>
    <message>
        <source>CHR tiles</source>
        <translation>CHR tiles</translation>
    </message>
    <message>
        <source>unique</source>
        <translation>unique</translation>
    </message>
    <message>
        <source>repeat</source>
        <translation>repeat</translation>
    </message>
    <message>
        <source>blank/open bus</source>
        <translation>blank/open bus</translation>
    </message>
    <message>
        <source>No CHR ROM: the board has CHR RAM.</source>
        <translation>No CHR ROM: the board has CHR RAM.</translation>
    </message>
    <message>
        <source>%1 bank %2 (bytes %3-%4 of the %1): CRC-32 %5</source>
        <translation>%1 bank %2 (bytes %3-%4 of the %1): CRC-32 %5</translation>
    </message>
    <message>
        <source>repeats %1 bank %2</source>
        <translation>repeats %1 bank %2</translation>
    </message>
    <message>
        <source>blank: every byte is %1</source>
        <translation>blank: every byte is %1</translation>
    </message>
    <message>
        <source>open bus: what a bus reads with nothing on it</source>
        <translation>open bus: what a bus reads with nothing on it</translation>
    </message>
    <message>
        <source>read more than twice</source>
        <translation>read more than twice</translation>
    </message>
    <message>
        <source>read %1 times: never the same twice</source>
        <translation>read %1 times: never the same twice</translation>
    </message>
    <message>
        <source>read %1 times: reads disagreed before two agreed</source>
        <translation>read %1 times: reads disagreed before two agreed</translation>
    </message>
    <message>
        <source>read %1 times, the same each time</source>
        <translation>read %1 times, the same each time</translation>
    </message>
    <message>
        <source>a line fails</source>
        <translation>a line fails</translation>
    </message>
</context>
<context>
    <name>JobRunner</name>
    <message>
        <source>Can not open DE Vedada.</source>
        <translation>Cannot open the dumper (DE Vedada): is it plugged in and its volume mounted?</translation>
    </message>
    <message>
        <source>Initialize device error.</source>
        <translation>Device initialization error.</translation>
    </message>
    <message>
        <source>Read cartridge error.</source>
        <translation>Cartridge read error.</translation>
    </message>
    <message>
        <source>The cassette is unstable, try to re-plug.</source>
        <translation>The cartridge is unstable; try re-inserting it.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
--Cartridge information--</source>
        <translation><byte value="xd"/>
--Cartridge information--</translation>
    </message>
    <message>
        <source>Title: </source>
        <translation>Title: </translation>
    </message>
    <message>
        <source>Description: </source>
        <translation>Description: </translation>
    </message>
    <message>
        <source>Publisher: </source>
        <translation>Publisher: </translation>
    </message>
    <message>
        <source>Year: </source>
        <translation>Year: </translation>
    </message>
    <message>
        <source>KB</source>
        <translation>KB</translation>
    </message>
    <message>
        <source>PRG Size: </source>
        <translation>PRG Size: </translation>
    </message>
    <message>
        <source>CHR Size: </source>
        <translation>CHR Size: </translation>
    </message>
    <message>
        <source>Find black Cartridge.</source>
        <translation>Blank cartridge found.</translation>
    </message>
    <message>
        <source>Also maybe it&apos;s broken or not insert a cartrigde.</source>
        <translation>It may also be broken, or no cartridge is inserted.</translation>
    </message>
    <message>
        <source>Cartridge information is not in built-in database.</source>
        <translation>Cartridge information is not in the built-in database.</translation>
    </message>
    <message>
        <source>Try manual-setting and dump.</source>
        <translation>Try setting the parameters manually, then dump.</translation>
    </message>
    <message>
        <source>Debug information: </source>
        <translation>Debug information: </translation>
    </message>
    <message>
        <source>Save: %1, %2 bytes</source>
        <translation>Save: %1, %2 bytes</translation>
    </message>
    <message>
        <source>battery-backed RAM</source>
        <translation>battery-backed RAM</translation>
    </message>
    <message>
        <source>serial EEPROM</source>
        <translation>serial EEPROM</translation>
    </message>
    <message>
        <source>Save: none</source>
        <translation>Save: none</translation>
    </message>
    <message>
        <source>Catalogue match: %1 (PRG and CHR match).</source>
        <translation>Catalogue match: %1 (PRG and CHR match).</translation>
    </message>
    <message>
        <source>Catalogue match: %1 (PRG matches, CHR differs).</source>
        <translation>Catalogue match: %1 (PRG matches, CHR differs).</translation>
    </message>
    <message>
        <source>No catalogue entry has this PRG CRC: a bad dump, or a cartridge not in the catalogue.</source>
        <translation>No catalogue entry has this PRG CRC: a bad dump, or a cartridge not in the catalogue.</translation>
    </message>
    <message>
        <source>Your catalogue rows file %1 is damaged: rows skipped: %2.</source>
        <translation>Your catalogue rows file %1 is damaged: rows skipped: %2.</translation>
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
        <translation>ROM file length error.</translation>
    </message>
    <message>
        <source>ROM File format not suppor.</source>
        <translation>ROM file format not supported.</translation>
    </message>
    <message>
        <source>The image&apos;s NES 2.0 header names a mapper above 255: no mapper script can flash it.</source>
        <translation>The image&apos;s NES 2.0 header names a mapper above 255: no mapper script can flash it.</translation>
    </message>
    <message>
        <source>Not exists script file :</source>
        <translation>Script file does not exist:</translation>
    </message>
    <message>
        <source>Cancelling: the job stops before it erases anything.</source>
        <translation>Cancelling: the job stops before it erases anything.</translation>
    </message>
    <message>
        <source>Cancelling: the job stops at its next erase poll.</source>
        <translation>Cancelling: the job stops at its next erase poll.</translation>
    </message>
    <message>
        <source>The cartridge is erased and being programmed: the job programs the whole image, then ends. Stopped now, the cartridge would hold part of the image.</source>
        <translation>The cartridge is erased and being programmed: the job programs the whole image, then ends. Stopped now, the cartridge would hold part of the image.</translation>
    </message>
    <message>
        <source>The image is on the cartridge: the job ends once it has read it back.</source>
        <translation>The image is on the cartridge: the job ends once it has read it back.</translation>
    </message>
    <message>
        <source>%1 has the extension of a save (.sav), not of a ROM image.</source>
        <translation>%1 has the extension of a save (.sav), not of a ROM image.</translation>
    </message>
    <message>
        <source>%1 has the extension of a ROM image (.nes), not of a save.</source>
        <translation>%1 has the extension of a ROM image (.nes), not of a save.</translation>
    </message>
    <message>
        <source>The job did not start.</source>
        <translation>The job did not start.</translation>
    </message>
    <message>
        <source>RAM inside the mapper chip</source>
        <translation>RAM inside the mapper chip</translation>
    </message>
    <message>
        <source>Cancelling: the job stops at the next line of its mapper script.</source>
        <translation>Cancelling: the job stops at the next line of its mapper script.</translation>
    </message>
</context>
</TS>
