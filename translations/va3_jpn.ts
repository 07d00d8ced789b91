<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>TabDialog</name>
    <message>
        <source>DE Zodade 3.0 build - </source>
        <translation>kdriver 3.0 ビルド - </translation>
    </message>
    <message>
        <source>FC</source>
        <translation>FC</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>アップデート</translation>
    </message>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
</context>
<context>
    <name>MainTab</name>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>Dump</source>
        <translation>ダンプ</translation>
    </message>
    <message>
        <source>Read RAM</source>
        <translation>RAM読み出し</translation>
    </message>
    <message>
        <source>FLASH</source>
        <translation>ROM書き込み</translation>
    </message>
    <message>
        <source>Write RAM</source>
        <translation>RAM書き込み</translation>
    </message>
    <message>
        <source>Show cartridge information!</source>
        <translation>カートリッジの情報を表示します。</translation>
    </message>
    <message>
        <source>Dump ROM from cartridge!</source>
        <translation>カートリッジからROMをダンプします。</translation>
    </message>
    <message>
        <source>Read SRAM from cartridge!</source>
        <translation>カートリッジからSRAMを読み出します。</translation>
    </message>
    <message>
        <source>Flash ROM to a writeable cartridge!</source>
        <translation>書き換え可能なカートリッジにROMを書き込みます。</translation>
    </message>
    <message>
        <source>Write SRAM to cartridge!</source>
        <translation>カートリッジにSRAMを書き込みます。</translation>
    </message>
    <message>
        <source>Kovra Driver Series for FC/NES 3.0 started.</source>
        <translation>kdriver 3.0（FC/NES カートリッジのダンプと書き込み）を起動しました。</translation>
    </message>
    <message>
        <source>Read ROM to...</source>
        <translation>ROMの保存先...</translation>
    </message>
    <message>
        <source>FC/NES Rom (*.nes)</source>
        <translation>FC/NES ROM (*.nes)</translation>
    </message>
    <message>
        <source>Reading data from ROM to file:</source>
        <translation>ROMのデータをファイルに読み出しています：</translation>
    </message>
    <message>
        <source>Read SRAM to...</source>
        <translation>SRAMの保存先...</translation>
    </message>
    <message>
        <source>FC/NES Save (*.sav)</source>
        <translation>FC/NES セーブデータ (*.sav)</translation>
    </message>
    <message>
        <source>Reading save to file:</source>
        <translation>セーブデータをファイルに読み出しています：</translation>
    </message>
    <message>
        <source>Get ROM File.</source>
        <translation>ROMファイルを選択</translation>
    </message>
    <message>
        <source>FC/NES ROM Files (*.nes)</source>
        <translation>FC/NES ROMファイル (*.nes)</translation>
    </message>
    <message>
        <source>Writing rom to cartridge from file:</source>
        <translation>ファイルからカートリッジにROMを書き込んでいます：</translation>
    </message>
    <message>
        <source>Get Save File.</source>
        <translation>セーブファイルを選択</translation>
    </message>
    <message>
        <source>FC/NES Save Files (*.sav)</source>
        <translation>FC/NES セーブファイル (*.sav)</translation>
    </message>
    <message>
        <source>Writing save to cartridge from file:</source>
        <translation>ファイルからカートリッジにセーブデータを書き込んでいます：</translation>
    </message>
    <message>
        <source>Please set ram size.</source>
        <translation>RAMサイズを設定してください。</translation>
    </message>
    <message>
        <source>&gt;Success!</source>
        <translation>&gt;成功しました！</translation>
    </message>
    <message>
        <source>&gt;Operation failure.</source>
        <translation>&gt;操作に失敗しました。</translation>
    </message>
    <message>
        <source>NES 2.0 header</source>
        <translation>NES 2.0 ヘッダー</translation>
    </message>
    <message>
        <source>Dump with an NES 2.0 header: RAM sizes, CHR RAM and the console&apos;s timing. Off: the iNES 1.0 header.</source>
        <translation>NES 2.0 ヘッダーでダンプします：RAM サイズ、CHR RAM、本体のタイミングを含みます。オフの場合は iNES 1.0 ヘッダーです。</translation>
    </message>
    <message>
        <source>Save a report</source>
        <translation>レポートを保存</translation>
    </message>
    <message>
        <source>After a dump, save a text report beside it: settings, confirmation, catalogue entry, checksums and warnings.</source>
        <translation>ダンプ後、その横にテキストのレポートを保存します：設定、確認方法、カタログの項目、チェックサム、警告。</translation>
    </message>
    <message>
        <source>Report saved: %1</source>
        <translation>レポートを保存しました：%1</translation>
    </message>
    <message>
        <source>%1 dumpers are plugged in (%2); this one is used: %3</source>
        <translation>%1 台のダンパーが接続されています（%2）。使用するのは：%3</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>ファイル名</translation>
    </message>
    <message>
        <source>Write the file all the same?</source>
        <translation>それでもこのファイルに書き込みますか？</translation>
    </message>
    <message>
        <source>Can not save the report %1: %2</source>
        <translation>レポート %1 を保存できません：%2</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>MMC TYPE:</source>
        <translation>MMCタイプ：</translation>
    </message>
    <message>
        <source>MIR TYPE:</source>
        <translation>ミラーリング：</translation>
    </message>
    <message>
        <source>PRG SIZE:</source>
        <translation>PRGサイズ：</translation>
    </message>
    <message>
        <source>CHR SIZE:</source>
        <translation>CHRサイズ：</translation>
    </message>
    <message>
        <source>RAM SIZE:</source>
        <translation>RAMサイズ：</translation>
    </message>
    <message>
        <source>Enable old NES adapter support</source>
        <translation>旧型NESアダプタのサポートを有効にする</translation>
    </message>
</context>
<context>
    <name>FirmwareUpdateTab</name>
    <message>
        <source>Update Firmware</source>
        <translation>ファームウェア更新</translation>
    </message>
    <message>
        <source>&gt;Success!</source>
        <translation>&gt;成功しました！</translation>
    </message>
    <message>
        <source>&gt;Operation failure.</source>
        <translation>&gt;操作に失敗しました。</translation>
    </message>
    <message>
        <source>Press &quot;Update Firmware&quot; to see which dumper is plugged in. This version does not update the dumper&apos;s firmware.</source>
        <translation>「ファームウェア更新」を押すと、接続されているダンパーを表示します。このバージョンはダンパーのファームウェアを更新しません。</translation>
    </message>
    <message>
        <source>Looking for the dumper...</source>
        <translation>ダンパーを探しています...</translation>
    </message>
</context>
<context>
    <name>UpdateThread</name>
    <message>
        <source>No dumper is plugged in: no removable volume holds a K-DRIVER.DMP that answers.</source>
        <translation>ダンパーが接続されていません：応答する K-DRIVER.DMP を持つリムーバブルボリュームがありません。</translation>
    </message>
    <message>
        <source>Dumper found at %1.</source>
        <translation>%1 にダンパーが見つかりました。</translation>
    </message>
    <message>
        <source>Its K-DRIVER.DMP gives no identification at 0x8000.</source>
        <translation>その K-DRIVER.DMP には 0x8000 に識別情報がありません。</translation>
    </message>
    <message>
        <source>Its K-DRIVER.DMP says at 0x8000: %1</source>
        <translation>その K-DRIVER.DMP の 0x8000 の内容：%1</translation>
    </message>
    <message>
        <source>This version of kdriver does not update the dumper&apos;s firmware: nothing was sent to the dumper and nothing on it was changed.</source>
        <translation>このバージョンの kdriver はダンパーのファームウェアを更新しません：ダンパーには何も送らず、何も変更していません。</translation>
    </message>
</context>
<context>
    <name>TabAbout</name>
    <message>
        <source>Kovra Cartridge Driver/Dumper</source>
        <translation>kdriver：カートリッジのダンプと書き込み</translation>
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
  およびその他の貢献者</translation>
    </message>
    <message>
        <source>Copyright (C) 2025-2026
kdriver developers</source>
        <translation>Copyright (C) 2025-2026
kdriver 開発者</translation>
    </message>
    <message>
        <source>Web site: &lt;a href=&quot;https://kdriver.example.org&quot;&gt;https://kdriver.example.org&lt;/a&gt;</source>
        <translation>ウェブサイト：&lt;a href=&quot;https://kdriver.example.org&quot;&gt;https://kdriver.example.org&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Email: &lt;a href=&quot;mailto:support@kdriver.example.org&quot;&gt;support@kdriver.example.org&lt;/a&gt;</source>
        <translation>メール：&lt;a href=&quot;mailto:support@kdriver.example.org&quot;&gt;support@kdriver.example.org&lt;/a&gt;</translation>
    </message>
    <message>
        <source>This program and device, called set, enables to:
- make game backups from owned cartridges and play them on PC,
- transfer game saves between cartridge and PC,
- test written by yourself games directly on console 
  (rewritable cartridge required).
</source>
        <translation>本プログラムとデバイス（あわせて「セット」）でできること：
- 所有しているカートリッジのゲームをバックアップし、PCで遊ぶ
- カートリッジとPCの間でセーブデータを転送する
- 自作のゲームを実機で直接テストする
  （書き換え可能なカートリッジが必要です）
</translation>
    </message>
</context>
<context>
    <name>FamicomThread</name>
    <message>
        <source>The dump read once does not match the catalogue&apos;s entry: reading it again, every range twice.</source>
        <translation>1回読みのダンプがカタログの項目と一致しません：各範囲を2回ずつ読み直します。</translation>
    </message>
    <message>
        <source>Confirmed by the catalogue: its entry has these PRG and CHR checksums, every range was read once.</source>
        <translation>カタログで確認済み：項目の PRG と CHR のチェックサムが一致しました。各範囲は1回だけ読みました。</translation>
    </message>
    <message>
        <source>Confirmed by reading: every range read the same twice.</source>
        <translation>読み取りで確認済み：各範囲を2回読み、同じ内容でした。</translation>
    </message>
    <message>
        <source>The mapper script did not give the size of the save.</source>
        <translation>マッパースクリプトがセーブのサイズを返しませんでした。</translation>
    </message>
    <message>
        <source>The cartridge keeps a save of %1 bytes.</source>
        <translation>このカートリッジのセーブは %1 バイトです。</translation>
    </message>
    <message>
        <source>Can not open DE Vedada.</source>
        <translation>ダンパー（DE Vedada）を開けません。接続されていて、そのボリュームがマウントされていますか？</translation>
    </message>
    <message>
        <source>Initialize device error.</source>
        <translation>デバイスの初期化に失敗しました。</translation>
    </message>
    <message>
        <source>Load file failed.</source>
        <translation>ファイルの読み込みに失敗しました。</translation>
    </message>
    <message>
        <source>Unknow operate.</source>
        <translation>不明な操作です。</translation>
    </message>
    <message>
        <source>Alloc memory failed.</source>
        <translation>メモリの確保に失敗しました。</translation>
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
        <translation>ファイルの保存に失敗しました。</translation>
    </message>
    <message>
        <source>ROM file length error.</source>
        <translation>ROMファイルの長さが正しくありません。</translation>
    </message>
    <message>
        <source>ROM File format not suppor.</source>
        <translation>このROMファイル形式には対応していません。</translation>
    </message>
    <message>
        <source>The cassette is unstable, try to re-plug.</source>
        <translation>カートリッジの接触が不安定です。差し直してください。</translation>
    </message>
    <message>
        <source>Read cartridge error.</source>
        <translation>カートリッジの読み出しに失敗しました。</translation>
    </message>
    <message>
        <source>Find black Cartridge.</source>
        <translation>空のカートリッジを検出しました。</translation>
    </message>
    <message>
        <source>Also maybe it&apos;s broken or not insert a cartrigde.</source>
        <translation>カートリッジが壊れているか、挿入されていない可能性もあります。</translation>
    </message>
    <message>
        <source>Flash verify failed: the cartridge does not read back the image.</source>
        <translation>書き込みの検証に失敗しました：カートリッジから読み返したデータがイメージと一致しません。</translation>
    </message>
    <message>
        <source>Can not get the flash key from the device.</source>
        <translation>デバイスから書き込み用の鍵を取得できません。</translation>
    </message>
    <message>
        <source>Incomplete dump: %1 PRG bytes and %2 CHR bytes were not read.</source>
        <translation>ダンプが不完全です：PRG %1 バイトと CHR %2 バイトが読み出されていません。</translation>
    </message>
    <message>
        <source>Incomplete SRAM read: %1 bytes were not read.</source>
        <translation>SRAMの読み出しが不完全です：%1 バイトが読み出されていません。</translation>
    </message>
    <message>
        <source>Device error: %1 cartridge reads came back short and %2 command sends failed.</source>
        <translation>デバイスエラー：カートリッジの読み出しが %1 回不足し、コマンドの送信が %2 回失敗しました。</translation>
    </message>
    <message>
        <source>NES 2.0 cannot describe these sizes: the file has an iNES 1.0 header.</source>
        <translation>NES 2.0 ではこのサイズを表せません：ファイルは iNES 1.0 ヘッダーです。</translation>
    </message>
    <message>
        <source>The image has no PRG ROM: nothing to flash.</source>
        <translation>イメージに PRG ROM がありません：書き込むものがありません。</translation>
    </message>
    <message>
        <source>The image is for mapper %1, not mapper %2: nothing was sent to the cartridge.</source>
        <translation>イメージはマッパー %1 用で、マッパー %2 用ではありません：カートリッジには何も送っていません。</translation>
    </message>
    <message>
        <source>The image is for mapper %1; it is flashed with the mapper %2 script, as asked.</source>
        <translation>イメージはマッパー %1 用です。指定どおりマッパー %2 のスクリプトで書き込みます。</translation>
    </message>
    <message>
        <source>The image&apos;s %1-byte trainer is not written: a cartridge has no place for it.</source>
        <translation>イメージの %1 バイトのトレーナーは書き込みません：カートリッジには置き場所がありません。</translation>
    </message>
    <message>
        <source>The mapper %1 script cannot flash a cartridge: it has no %2. Nothing was sent to the cartridge.</source>
        <translation>マッパー %1 のスクリプトはカートリッジに書き込めません：%2 がありません。カートリッジには何も送っていません。</translation>
    </message>
    <message>
        <source>The mapper %1 script cannot flash this image: %2. Nothing was sent to the cartridge.</source>
        <translation>マッパー %1 のスクリプトはこのイメージを書き込めません：%2。カートリッジには何も送っていません。</translation>
    </message>
    <message>
        <source>The save RAM may now hold part old, part new data: write the save again.</source>
        <translation>セーブ RAM は一部が古いデータ、一部が新しいデータになっている可能性があります：セーブをもう一度書き込んでください。</translation>
    </message>
    <message>
        <source>The image was programmed but could not be read back: flash it again to be sure of it.</source>
        <translation>イメージは書き込みましたが読み戻せませんでした：確実にするため、もう一度書き込んでください。</translation>
    </message>
    <message>
        <source>The cartridge may be erased in part or in whole: flash it again.</source>
        <translation>カートリッジは一部または全部が消去されている可能性があります：もう一度書き込んでください。</translation>
    </message>
    <message>
        <source>The cartridge holds part of the image: flash it again.</source>
        <translation>カートリッジにはイメージの一部しか入っていません：もう一度書き込んでください。</translation>
    </message>
    <message>
        <source>Flash verify failed: the cartridge could not be read back.</source>
        <translation>書き込みの検証に失敗しました：カートリッジを読み戻せませんでした。</translation>
    </message>
    <message>
        <source>%1 of %2 bytes differ; the first is %3 byte 0x%4 (0x%5 in the file).</source>
        <translation>%2 バイト中 %1 バイトが異なります。最初は %3 の 0x%4 バイト目（ファイルでは 0x%5）です。</translation>
    </message>
    <message>
        <source>The folder %1 does not exist: the job did not start.</source>
        <translation>フォルダー %1 がありません。ジョブは開始されませんでした。</translation>
    </message>
    <message>
        <source>%1 is a folder: give the name of a file. The job did not start.</source>
        <translation>%1 はフォルダーです。ファイル名を指定してください。ジョブは開始されませんでした。</translation>
    </message>
    <message>
        <source>No file can be created in %1 (%2): the job did not start.</source>
        <translation>%1 にファイルを作成できません（%2）。ジョブは開始されませんでした。</translation>
    </message>
    <message>
        <source>%1 is read-only: it can not be replaced. The job did not start.</source>
        <translation>%1 は読み取り専用のため置き換えられません。ジョブは開始されませんでした。</translation>
    </message>
    <message>
        <source>The file holds %1 bytes and the save RAM %2: its first %2 bytes are written, the other %3 ignored.</source>
        <translation>ファイルは %1 バイト、セーブ RAM は %2 バイトです。先頭の %2 バイトを書き込み、残りの %3 バイトは無視します。</translation>
    </message>
    <message>
        <source>The save RAM reads 0x%1 at every address: that is what an empty slot or a board without battery RAM shows, not a save. Check that the cartridge sits firmly, the mapper and the RAM size. %2 was left as it was.</source>
        <translation>セーブ RAM はすべてのアドレスで 0x%1 を返しました。これは空のスロットかバッテリー RAM のない基板の状態で、セーブではありません。カートリッジがしっかり差さっているか、マッパーと RAM サイズを確認してください。%2 は変更していません。</translation>
    </message>
    <message>
        <source>The save RAM reads as an open bus, each byte the high byte of its own address: no RAM answered (an empty slot, a board without battery RAM, or RAM the mapper did not enable). Check that the cartridge sits firmly, the mapper and the RAM size. %1 was left as it was.</source>
        <translation>セーブ RAM はオープンバスとして読めました（各バイトが自身のアドレスの上位バイト）。RAM が応答していません（空のスロット、バッテリー RAM のない基板、またはマッパーが RAM を有効にしていない）。カートリッジがしっかり差さっているか、マッパーと RAM サイズを確認してください。%1 は変更していません。</translation>
    </message>
    <message>
        <source>Reading the save a second time to compare.</source>
        <translation>比較のためにセーブをもう一度読み込みます。</translation>
    </message>
    <message>
        <source>The save read differently twice: %1 bytes differ, the first at offset 0x%2. A loose contact or a failing battery; clean the contacts, plug the cartridge in again and read again. %3 was left as it was.</source>
        <translation>セーブを 2 回読んだ結果が違いました。%1 バイトが異なり、最初はオフセット 0x%2 です。接触不良か電池の劣化です。端子を清掃し、カートリッジを差し直してもう一度読み込んでください。%3 は変更していません。</translation>
    </message>
    <message>
        <source>Confirmed by reading: the save read the same twice.</source>
        <translation>読み込みで確認しました：セーブは 2 回とも同じでした。</translation>
    </message>
    <message>
        <source>Reading the save back to compare with the file.</source>
        <translation>ファイルと比較するためにセーブを読み戻します。</translation>
    </message>
    <message>
        <source>The save RAM does not hold the file: %1 of its %2 bytes read back differently, the first at offset 0x%3. An empty slot, a board without battery RAM, or a RAM size larger than the cartridge&apos;s.</source>
        <translation>セーブ RAM はファイルの内容を保持していません。%2 バイト中 %1 バイトが異なって読み戻され、最初はオフセット 0x%3 です。空のスロット、バッテリー RAM のない基板、またはカートリッジより大きな RAM サイズです。</translation>
    </message>
    <message>
        <source>Confirmed by reading: the save RAM reads back as the file.</source>
        <translation>読み込みで確認しました：セーブ RAM はファイルどおりに読み戻せました。</translation>
    </message>
    <message>
        <source>Saving %1 failed: %2</source>
        <translation>%1 の保存に失敗しました：%2</translation>
    </message>
    <message>
        <source>The cartridge did not stay in the slot: after the dump, CPU 0xE000-0xFFFF shows none of the banks just read. The dump is not saved; %1 was left as it was.</source>
        <translation>カートリッジがスロットに差さったままではありませんでした：ダンプの後、CPU 0xE000-0xFFFF に読み出したばかりのバンクのどれも見えません。ダンプは保存しません。%1 は変更していません。</translation>
    </message>
    <message>
        <source>The %1 flash chip could not be identified: nothing was erased or programmed.</source>
        <translation>%1 のフラッシュチップを識別できませんでした：何も消去も書き込みもしていません。</translation>
    </message>
    <message>
        <source>The %1 chip does not answer the flash ID command: it is mask ROM or an EPROM, or a flash chip whose write line the board does not connect. Nothing was erased or programmed.</source>
        <translation>%1 のチップがフラッシュの ID コマンドに応答しません：マスク ROM か EPROM、または基板が書き込み線をつないでいないフラッシュチップです。何も消去も書き込みもしていません。</translation>
    </message>
    <message>
        <source>The %1 flash chip answers with manufacturer code 0x%2 and device code 0x%3, which are in no row of the flash chip table: nothing was erased or programmed. docs/errors.md says how to add a chip.</source>
        <translation>%1 のフラッシュチップはメーカーコード 0x%2、デバイスコード 0x%3 を返しましたが、フラッシュチップ表にはありません：何も消去も書き込みもしていません。チップの追加方法は docs/errors.md にあります。</translation>
    </message>
    <message>
        <source>CHR flash chip: %1, %2 KiB</source>
        <translation>CHR フラッシュチップ：%1、%2 KiB</translation>
    </message>
    <message>
        <source>Flash chip: %1, %2 KiB</source>
        <translation>フラッシュチップ：%1、%2 KiB</translation>
    </message>
    <message>
        <source>The image&apos;s %1 KiB of %2 do not fit the %3 KiB %4: nothing was erased or programmed.</source>
        <translation>イメージの %2 %1 KiB は %3 KiB の %4 に収まりません：何も消去も書き込みもしていません。</translation>
    </message>
    <message>
        <source>%1 bytes programmed, %2 already erased.</source>
        <translation>%1 バイトを書き込み、%2 バイトは消去済みのままにしました。</translation>
    </message>
    <message>
        <source>%1 bytes read back wrong once and right when read again: the cartridge holds the image.</source>
        <translation>%1 バイトは一度目の読み返しで誤り、読み直すと正しく読めました：カートリッジにはイメージが入っています。</translation>
    </message>
    <message>
        <source>Cancelled while the cartridge was erasing: it may be erased in part or in whole. Flash it again to use it.</source>
        <translation>カートリッジの消去中に取り消しました：一部または全部が消去されている可能性があります。使うにはもう一度書き込んでください。</translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <translation>ファイルが読み取り専用です</translation>
    </message>
    <message>
        <source>its folder is read-only</source>
        <translation>フォルダーが読み取り専用です</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>ファイルではなくフォルダーです</translation>
    </message>
    <message>
        <source>its folder does not exist</source>
        <translation>フォルダーが存在しません</translation>
    </message>
    <message>
        <source>The folder %1 is read-only: no file can be saved in it. The job did not start.</source>
        <translation>フォルダー %1 は読み取り専用のため、ファイルを保存できません。ジョブは開始されませんでした。</translation>
    </message>
    <message>
        <source>its folder %1 can not be made</source>
        <translation>フォルダー %1 を作成できません</translation>
    </message>
    <message>
        <source>Reading the save the cartridge holds, to keep it before it is replaced.</source>
        <translation>置き換える前に保存するため、カートリッジのセーブを読み出しています。</translation>
    </message>
    <message>
        <source>The save on the cartridge could not be read, so it was not kept: nothing was written to the cartridge.</source>
        <translation>カートリッジのセーブを読み出せないため保存できませんでした。カートリッジには何も書き込んでいません。</translation>
    </message>
    <message>
        <source>The cartridge already holds this save: there is nothing to keep.</source>
        <translation>カートリッジはすでにこのセーブを持っています。保存するものはありません。</translation>
    </message>
    <message>
        <source>The save on the cartridge could not be kept (%1): nothing was written to the cartridge.</source>
        <translation>カートリッジのセーブを保存できません（%1）。カートリッジには何も書き込んでいません。</translation>
    </message>
    <message>
        <source>The save the cartridge held was kept in %1.</source>
        <translation>カートリッジにあったセーブを %1 に保存しました。</translation>
    </message>
    <message>
        <source>%1 could not be read to keep it before it is replaced (%2): it was left as it was.</source>
        <translation>置き換える前に保存するための %1 の読み取りができません（%2）。元のまま残しました。</translation>
    </message>
    <message>
        <source>The save %1 held could not be kept (%2): it was left as it was.</source>
        <translation>%1 にあったセーブを保存できません（%2）。元のまま残しました。</translation>
    </message>
    <message>
        <source>The save %1 held was kept in %2.</source>
        <translation>%1 にあったセーブを %2 に保存しました。</translation>
    </message>
    <message>
        <source>The save RAM reads 0x00 at every address: it looks new or erased. It is read again and saved all the same.</source>
        <translation>セーブ RAM はすべてのアドレスで 0x00 を読み出しました。新品か消去済みのようです。それでも再度読み出して保存します。</translation>
    </message>
    <message>
        <source>PRG %1 (banks of %2 KiB)</source>
        <translation>PRG %1（%2 KiB のバンク）</translation>
    </message>
    <message>
        <source>CHR %1 (banks of %2 KiB)</source>
        <translation>CHR %1（%2 KiB のバンク）</translation>
    </message>
    <message>
        <source>Banks that never read the same twice in %1 reads: %2. The cartridge does not make good contact: clean its contacts, put it in firmly and dump again.</source>
        <translation>%1 回読んでも 2 回同じに読めなかったバンク：%2。カートリッジの接触が不良です：端子を掃除し、しっかり差し込んでからダンプし直してください。</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Unknow operate!</source>
        <translation>不明な操作です！</translation>
    </message>
    <message>
        <source>dump core script error
</source>
        <translation>ダンプコアのスクリプトエラー
</translation>
    </message>
    <message>
        <source>Start read SRAM...</source>
        <translation>SRAMの読み出しを開始します...</translation>
    </message>
    <message>
        <source>SRAM read finish.</source>
        <translation>SRAMの読み出しが完了しました。</translation>
    </message>
    <message>
        <source>Start write SRAM...</source>
        <translation>SRAMの書き込みを開始します...</translation>
    </message>
    <message>
        <source>SRAM write finish.</source>
        <translation>SRAMの書き込みが完了しました。</translation>
    </message>
    <message>
        <source>Start dump PRG...</source>
        <translation>PRGのダンプを開始します...</translation>
    </message>
    <message>
        <source>Dump PRG finish.</source>
        <translation>PRGのダンプが完了しました。</translation>
    </message>
    <message>
        <source>Start dump CHR...</source>
        <translation>CHRのダンプを開始します...</translation>
    </message>
    <message>
        <source>Dump CHR finish.</source>
        <translation>CHRのダンプが完了しました。</translation>
    </message>
    <message>
        <source>Start erase PRG...</source>
        <translation>PRGの消去を開始します...</translation>
    </message>
    <message>
        <source>Erase PRG finish.</source>
        <translation>PRGの消去が完了しました。</translation>
    </message>
    <message>
        <source>Start erase CHR...</source>
        <translation>CHRの消去を開始します...</translation>
    </message>
    <message>
        <source>Erase CHR finish.</source>
        <translation>CHRの消去が完了しました。</translation>
    </message>
    <message>
        <source>Start flash PRG...</source>
        <translation>PRGの書き込みを開始します...</translation>
    </message>
    <message>
        <source>Flash PRG finish.</source>
        <translation>PRGの書き込みが完了しました。</translation>
    </message>
    <message>
        <source>Start flash CHR...</source>
        <translation>CHRの書き込みを開始します...</translation>
    </message>
    <message>
        <source>Flash CHR finish.</source>
        <translation>CHRの書き込みが完了しました。</translation>
    </message>
    <message>
        <source>Start reading back PRG...</source>
        <translation>PRG の読み戻しを開始...</translation>
    </message>
    <message>
        <source>PRG read back.</source>
        <translation>PRG の読み戻し完了。</translation>
    </message>
    <message>
        <source>Start reading back CHR...</source>
        <translation>CHR の読み戻しを開始...</translation>
    </message>
    <message>
        <source>CHR read back.</source>
        <translation>CHR の読み戻し完了。</translation>
    </message>
    <message>
        <source>The cartridge is still erasing: waiting at most %1 seconds. Cancel stops the wait.</source>
        <translation>カートリッジはまだ消去中です：最大 %1 秒待ちます。Cancel で待機を止められます。</translation>
    </message>
    <message>
        <source>Still erasing after %1 seconds.</source>
        <translation>%1 秒経過しましたが、まだ消去中です。</translation>
    </message>
    <message>
        <source>The cartridge did not finish erasing in %1 seconds: it is not a flash cartridge this mapper&apos;s script can erase, or its chip is broken. Nothing was programmed.</source>
        <translation>カートリッジは %1 秒以内に消去を終えませんでした：このマッパーのスクリプトで消去できるフラッシュカートリッジではないか、チップが壊れています。何も書き込んでいません。</translation>
    </message>
    <message>
        <source>Reading the PRG flash chip&apos;s ID...</source>
        <translation>PRGフラッシュチップのIDを読み取っています...</translation>
    </message>
    <message>
        <source>Reading the CHR flash chip&apos;s ID...</source>
        <translation>CHRフラッシュチップのIDを読み取っています...</translation>
    </message>
    <message>
        <source>Cancelled before anything was erased: the cartridge holds what it held.</source>
        <translation>何も消去する前に取り消しました：カートリッジの内容はそのままです。</translation>
    </message>
    <message>
        <source>Script error: %1 (%2, line %3)</source>
        <translation>スクリプトエラー：%1（%2、%3 行目）</translation>
    </message>
    <message>
        <source>Script error: %1</source>
        <translation>スクリプトエラー：%1</translation>
    </message>
    <message>
        <source>Cancelled: the mapper script was stopped while it loaded.</source>
        <translation>キャンセルしました。マッパースクリプトは読み込み中に止められました。</translation>
    </message>
    <message>
        <source>The mapper script %1 has no function %2, which this job calls.</source>
        <translation>マッパースクリプト %1 には、このジョブが呼ぶ関数 %2 がありません。</translation>
    </message>
    <message>
        <source>Cancelled: the mapper script was stopped in %1.</source>
        <translation>キャンセルしました。マッパースクリプトは %1 の中で止められました。</translation>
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
        <translation>設定（指定しない項目は「情報」と同じく内蔵データベースから取ります）：
  --mapper N          mapper 番号、0-255
  --prg SIZE          PRG ROM サイズ：%1
  --chr SIZE          CHR ROM サイズ：%2
  --ram SIZE          セーブ RAM サイズ：%3
  --mirroring MODE    %4
  --old-adapter       旧型 NES アダプタ経由でダンパーを使う
サイズはバイト数、または K を付けた数値で指定します（131072 または 128K）。
内蔵データベースにないカートリッジでは --mapper を、ダンプではさらに
--prg、--chr、--ram を指定してください。サイズは推測しません。ミラーリングの既定は auto です。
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
        <translation>使い方：%1 info [--old-adapter]

内蔵データベースでダンパー内のカートリッジを識別し、「情報」ボタンと
同じ内容を表示します。
  --old-adapter       旧型 NES アダプタ経由でダンパーを使う
終了ステータス：0 識別できた、3 内蔵データベースにない（空のカートリッジも含む）、
1 デバイスエラー。
</translation>
    </message>
    <message>
        <source>Usage: %1 flash [--old-adapter] FILE.nes

Erases a flash cartridge and writes an iNES image into it. The mapper and
the PRG and CHR sizes come from the image&apos;s header.
  --old-adapter       the dumper is used through an old NES adapter
Ctrl-C during an erase wait cancels the job; a second Ctrl-C quits at once.
</source>
        <translation>使い方：%1 flash [--old-adapter] FILE.nes

フラッシュカートリッジを消去し、iNES イメージを書き込みます。mapper と
PRG・CHR のサイズはイメージのヘッダーから取ります。
  --old-adapter       旧型 NES アダプタ経由でダンパーを使う
消去待ちの間に Ctrl-C を押すとジョブを取り消します。もう一度押すとすぐに終了します。
</translation>
    </message>
    <message>
        <source>Usage: %1 lookup KEY

Prints the catalogue entry of an identification key, the CRC-32 of the
8 KiB a cartridge shows at CPU 0xE000-0xFFFF, in hex (e.g. a121d339).
Exit status: 0 found, 3 not in the catalogue.
</source>
        <translation>使い方：%1 lookup KEY

識別キーの内蔵データベースの項目を表示します。識別キーは、カートリッジが
CPU 0xE000-0xFFFF に見せる 8 KiB の CRC-32 を 16 進数で表したものです（例：a121d339）。
終了ステータス：0 見つかった、3 内蔵データベースにない。
</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>コマンドが指定されていません</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation>不明なコマンド &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unknown option %1 (a command must come first)</source>
        <translation>不明なオプション %1（コマンドを先に指定してください）</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>不明なオプション %1</translation>
    </message>
    <message>
        <source>option %1 does not apply to flash: the image&apos;s header gives the mapper and the sizes</source>
        <translation>オプション %1 は flash には使えません：mapper とサイズはイメージのヘッダーから取ります</translation>
    </message>
    <message>
        <source>option %1 does not apply to %2</source>
        <translation>オプション %1 は %2 には使えません</translation>
    </message>
    <message>
        <source>option %1 needs a value</source>
        <translation>オプション %1 には値が必要です</translation>
    </message>
    <message>
        <source>option %1 takes no value</source>
        <translation>オプション %1 は値を取りません</translation>
    </message>
    <message>
        <source>option --mapper: &apos;%1&apos; is not a mapper number (0-255)</source>
        <translation>オプション --mapper：&apos;%1&apos; は mapper 番号（0-255）ではありません</translation>
    </message>
    <message>
        <source>option --prg: &apos;%1&apos; is not a PRG size (%2)</source>
        <translation>オプション --prg：&apos;%1&apos; はPRG サイズ（%2）ではありません</translation>
    </message>
    <message>
        <source>option --chr: &apos;%1&apos; is not a CHR size (%2)</source>
        <translation>オプション --chr：&apos;%1&apos; はCHR サイズ（%2）ではありません</translation>
    </message>
    <message>
        <source>option --ram: &apos;%1&apos; is not a RAM size (%2)</source>
        <translation>オプション --ram：&apos;%1&apos; はRAM サイズ（%2）ではありません</translation>
    </message>
    <message>
        <source>option --ram: %1 needs a RAM size other than NONE</source>
        <translation>オプション --ram：%1 には NONE 以外の RAM サイズが必要です</translation>
    </message>
    <message>
        <source>option --mirroring: &apos;%1&apos; is not a mirroring (%2)</source>
        <translation>オプション --mirroring：&apos;%1&apos; はミラーリングの種類（%2）ではありません</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>予期しない引数 &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 needs %2</source>
        <translation>%1 には %2 が必要です</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a key: give 1 to 8 hex digits</source>
        <translation>&apos;%1&apos; は識別キーではありません：1～8 桁の 16 進数で指定してください</translation>
    </message>
    <message>
        <source>Mapper: %1</source>
        <translation>Mapper：%1</translation>
    </message>
    <message>
        <source>Mirroring: %1</source>
        <translation>ミラーリング：%1</translation>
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
        <translation>セーブメモリ：%1</translation>
    </message>
    <message>
        <source>Settings: mapper %1 (from the image)</source>
        <translation>設定：mapper %1（イメージから）</translation>
    </message>
    <message>
        <source>Settings: mapper %1, mirroring %2, PRG %3, CHR %4, RAM %5</source>
        <translation>設定：mapper %1、ミラーリング %2、PRG %3、CHR %4、RAM %5</translation>
    </message>
    <message>
        <source>Can not read %1: %2</source>
        <translation>%1 を読み込めません：%2</translation>
    </message>
    <message>
        <source>The cartridge is not in the catalogue: give --mapper, --prg, --chr and --ram (and --mirroring).</source>
        <translation>このカートリッジは内蔵データベースにありません：--mapper、--prg、--chr、--ram（および --mirroring）を指定してください。</translation>
    </message>
    <message>
        <source>The cartridge is not in the catalogue: give --mapper and --ram.</source>
        <translation>このカートリッジは内蔵データベースにありません：--mapper と --ram を指定してください。</translation>
    </message>
    <message>
        <source>The catalogue&apos;s PRG size %1 is not one the settings offer; %2 is used. Give --prg to choose another.</source>
        <translation>内蔵データベースの PRG サイズ %1 は設定で選べないため、%2 を使います。別のサイズは --prg で指定してください。</translation>
    </message>
    <message>
        <source>The catalogue&apos;s CHR size %1 is not one the settings offer; %2 is used. Give --chr to choose another.</source>
        <translation>内蔵データベースの CHR サイズ %1 は設定で選べないため、%2 を使います。別のサイズは --chr で指定してください。</translation>
    </message>
    <message>
        <source>Give --ram with the cartridge&apos;s save RAM size.</source>
        <translation>--ram でカートリッジのセーブ RAM サイズを指定してください。</translation>
    </message>
    <message>
        <source>Try &apos;%1&apos;.</source>
        <translation>&apos;%1&apos; を試してください。</translation>
    </message>
    <message>
        <source>Usage: %1 COMMAND [OPTIONS] [ARGUMENT]

Commands:
</source>
        <translation>使い方：%1 COMMAND [OPTIONS] [ARGUMENT]

コマンド：
</translation>
    </message>
    <message>
        <source>
Run &apos;%1 COMMAND --help&apos; for the options of a command.
Exit status: 0 success, 1 failure, 2 usage error, 3 cartridge not in the catalogue.
</source>
        <translation>
各コマンドのオプションは &apos;%1 COMMAND --help&apos; で表示します。
終了ステータス：0 成功、1 失敗、2 使い方の誤り、3 カートリッジが内蔵データベースにない。
</translation>
    </message>
    <message>
        <source>identify the cartridge in the dumper</source>
        <translation>ダンパー内のカートリッジを識別する</translation>
    </message>
    <message>
        <source>dump PRG and CHR into an iNES image</source>
        <translation>PRG と CHR を iNES イメージにダンプする</translation>
    </message>
    <message>
        <source>read the battery-backed save RAM into a file</source>
        <translation>バッテリーバックアップされたセーブ RAM をファイルに読み出す</translation>
    </message>
    <message>
        <source>write a file into the save RAM</source>
        <translation>ファイルをセーブ RAM に書き込む</translation>
    </message>
    <message>
        <source>write an iNES image into a flash cartridge</source>
        <translation>iNES イメージをフラッシュカートリッジに書き込む</translation>
    </message>
    <message>
        <source>show the catalogue entry of an identification key (hex)</source>
        <translation>識別キー（16 進数）の内蔵データベースの項目を表示する</translation>
    </message>
    <message>
        <source>print an image&apos;s checksums and look them up in the catalogue</source>
        <translation>イメージのチェックサムを表示し、内蔵データベースで調べる</translation>
    </message>
    <message>
        <source>add a dumped cartridge to your own catalogue rows</source>
        <translation>ダンプしたカートリッジを自分のデータベース行に追加する</translation>
    </message>
    <message>
        <source>Usage: %1 verify FILE.nes

Prints the CRC-32, MD5, SHA-1 and SHA-256 of an image&apos;s PRG, its CHR and the
whole ROM without the header, as preservation databases list them, and looks
the PRG and CHR checksums up in the catalogue, as the window does after a dump.
Exit status: 0 a catalogue entry has both, 1 the entries with this PRG have
another CHR or the file is not a usable image, 3 no entry has this PRG.
</source>
        <translation>使い方：%1 verify FILE.nes

保存用データベースと同じく、イメージの PRG、CHR、ヘッダーを除いた ROM 全体の
CRC-32、MD5、SHA-1、SHA-256 を表示し、ダンプ後のウィンドウと同じく PRG と CHR の
チェックサムを内蔵データベースで調べます。
終了ステータス：0 両方が一致する項目がある、1 この PRG の項目は CHR が異なる
またはファイルが使えるイメージではない、3 この PRG の項目がない。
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
        <translation>使い方：%1 learn [--key KEY] [--title TITLE] [--old-adapter] FILE.nes

内蔵データベースにないカートリッジを、そのダンプから自分の行に追加します：
サイズ、mapper、ミラーリング、バッテリー、チェックサムはイメージから、識別キーは
ダンパー内のカートリッジから取ります。以後「情報」、lookup、各ジョブがそれを
認識します。行ファイルは %2 です。
  --key KEY           ダンパーを読まずにこの識別キー（16 進数）を使う
  --title TITLE       表示する名前（既定：ファイル名）
  --old-adapter       旧型 NES アダプタ経由でダンパーを使う
内蔵データベースまたは自分の行にすでにあるキーは受け付けません。
終了ステータス：0 追加した、1 追加しなかった。
</translation>
    </message>
    <message>
        <source>option --key: &apos;%1&apos; is not a key: give 1 to 8 hex digits</source>
        <translation>オプション --key：&apos;%1&apos; はキーではありません：1～8 桁の 16 進数を指定してください</translation>
    </message>
    <message>
        <source>option --title: give a title without tabs or control characters</source>
        <translation>オプション --title：タブや制御文字を含まない名前を指定してください</translation>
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
        <translation>ROM（ヘッダーなし）%1：%2</translation>
    </message>
    <message>
        <source>The image has no PRG ROM: nothing to learn.</source>
        <translation>イメージに PRG ROM がありません：追加するものがありません。</translation>
    </message>
    <message>
        <source>Key %1 is what an empty slot or an erased chip shows: it names no cartridge.</source>
        <translation>キー %1 は空のスロットか消去済みチップの値です：どのカートリッジも表しません。</translation>
    </message>
    <message>
        <source>The catalogue already has key %1: %2. Nothing added.</source>
        <translation>データベースにはすでにキー %1 があります：%2。追加しませんでした。</translation>
    </message>
    <message>
        <source>Give the cartridge a title with --title.</source>
        <translation>--title でカートリッジの名前を指定してください。</translation>
    </message>
    <message>
        <source>Can not write %1.</source>
        <translation>%1 に書き込めません。</translation>
    </message>
    <message>
        <source>Added to %1:</source>
        <translation>%1 に追加しました：</translation>
    </message>
    <message>
        <source>option %1 needs a folder</source>
        <translation>オプション %1 にはフォルダーが必要です</translation>
    </message>
    <message>
        <source>give either --into or %1, not both</source>
        <translation>--into か %1 のどちらか一方を指定してください</translation>
    </message>
    <message>
        <source>--watch needs --into: the folder the dumps are named in</source>
        <translation>--watch には --into（ダンプを置くフォルダー）が必要です</translation>
    </message>
    <message>
        <source>--watch dumps every cartridge with the catalogue&apos;s settings: give no --mapper, --prg, --chr, --ram or --mirroring</source>
        <translation>--watch はどのカートリッジもデータベースの設定でダンプします：--mapper、--prg、--chr、--ram、--mirroring は指定しないでください</translation>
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
        <translation>--into を使うとダンプがファイル名を自分で決めます：
  %1 dump [SETTINGS] [--pictures DIR] --into DIR [--watch]

  --pictures DIR      ダンプのバンクマップ（NAME-banks.png）と CHR タイル
                      （NAME-chr.png）も DIR に書き込む
  --into DIR          DIR 内のファイルにデータベースのタイトルで名前を付ける
                      （データベースにないカートリッジは識別キー）。既存の
                      ファイルは上書きせず、&quot;Title (2).nes&quot; のように番号を付ける
  --watch             --into と共に：カートリッジを次々にダンプする。各ダンプの
                      後、スロットに別のカートリッジが入るまで待ち、識別して
                      データベースの設定でダンプする。データベースにない
                      カートリッジは飛ばす。各ダンプのレポートはその横に置く
                      （NAME.report.json）。1 本ごとに 1 行、Ctrl-C で合計を
                      出して終了する。
</translation>
    </message>
    <message>
        <source>Can not create the folder %1.</source>
        <translation>フォルダー %1 を作成できません。</translation>
    </message>
    <message>
        <source>Bank map: %1</source>
        <translation>バンクマップ：%1</translation>
    </message>
    <message>
        <source>No CHR ROM (the board has CHR RAM): no CHR tiles to draw.</source>
        <translation>CHR ROM がありません（基板は CHR RAM）：描く CHR タイルはありません。</translation>
    </message>
    <message>
        <source>CHR tiles: %1</source>
        <translation>CHR タイル：%1</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>フォルダー %1 がありません。</translation>
    </message>
    <message>
        <source>The watch ends after this dump. Press Ctrl-C again to quit at once.</source>
        <translation>このダンプの後で監視を終えます。すぐに終了するにはもう一度 Ctrl-C を押してください。</translation>
    </message>
    <message>
        <source>Watching the dumper: put a cartridge in. Ctrl-C ends the watch.</source>
        <translation>ダンパーを監視中：カートリッジを挿してください。Ctrl-C で監視を終えます。</translation>
    </message>
    <message>
        <source>Waiting for the dumper.</source>
        <translation>ダンパーを待っています。</translation>
    </message>
    <message>
        <source>Waiting for a cartridge.</source>
        <translation>カートリッジを待っています。</translation>
    </message>
    <message>
        <source>Cartridge %1: key %2 is not in the catalogue: skipped.</source>
        <translation>カートリッジ %1：キー %2 はデータベースにありません：飛ばしました。</translation>
    </message>
    <message>
        <source>Cartridge %1: %2 dumped into %3.</source>
        <translation>カートリッジ %1：%2 を %3 にダンプしました。</translation>
    </message>
    <message>
        <source>Cartridge %1: %2: the dump failed.</source>
        <translation>カートリッジ %1：%2：ダンプに失敗しました。</translation>
    </message>
    <message>
        <source>Waiting for the next cartridge. Ctrl-C ends the watch.</source>
        <translation>次のカートリッジを待っています。Ctrl-C で監視を終えます。</translation>
    </message>
    <message>
        <source>Watch ended: %1 dumped, %2 skipped, %3 failed.</source>
        <translation>監視終了：ダンプ %1、スキップ %2、失敗 %3。</translation>
    </message>
    <message>
        <source>option --header: &apos;%1&apos; is not a header format (ines, nes2)</source>
        <translation>オプション --header：&apos;%1&apos; はヘッダー形式ではありません（ines、nes2）</translation>
    </message>
    <message>
        <source>No report: the dump did not succeed.</source>
        <translation>レポートなし：ダンプが成功しませんでした。</translation>
    </message>
    <message>
        <source>Report written to %1.</source>
        <translation>レポートを %1 に書き込みました。</translation>
    </message>
    <message>
        <source>--watch writes each dump&apos;s report beside it (NAME.report.json): give no --report</source>
        <translation>--watch は各ダンプのレポートをその横（NAME.report.json）に書きます：--report は指定しないでください</translation>
    </message>
    <message>
        <source>option --volume needs the folder the dumper is mounted on</source>
        <translation>オプション --volume にはダンパーのマウント先フォルダーが必要です</translation>
    </message>
    <message>
        <source>  --volume PATH       the dumper mounted at PATH (its volume&apos;s root), when several
                      are plugged in
</source>
        <translation>  --volume PATH       複数のダンパーが接続されているとき、PATH（ボリュームの
                      ルート）にマウントされたものを使う
</translation>
    </message>
    <message>
        <source>  --debug             a mapper script&apos;s error shows the interpreter&apos;s call stack
                      and locals after its line (KDRIVER_DEBUG=1 does the same)
</source>
        <translation>  --debug             マッパースクリプトのエラーの行のあとに、インタプリタの
                      コールスタックとローカル変数を表示する（KDRIVER_DEBUG=1 と同じ）
</translation>
    </message>
    <message>
        <source>The cartridge is not in the catalogue: give %1 too; no size is guessed.</source>
        <translation>このカートリッジは内蔵データベースにありません：%1 も指定してください。サイズは推測しません。</translation>
    </message>
    <message>
        <source>No dumper answers at %1: its K-DRIVER.DMP can not be read.</source>
        <translation>%1 ではダンパーが応答しません：K-DRIVER.DMP を読めません。</translation>
    </message>
    <message>
        <source>%1 dumpers are plugged in; choose one with --volume:</source>
        <translation>%1 台のダンパーが接続されています。--volume で 1 台を選んでください：</translation>
    </message>
    <message>
        <source>&gt;Success!</source>
        <translation>&gt;成功しました！</translation>
    </message>
    <message>
        <source>&gt;Operation failure.</source>
        <translation>&gt;操作に失敗しました。</translation>
    </message>
    <message>
        <source>Cartridge information is not in built-in database.</source>
        <translation>内蔵データベースにこのカートリッジの情報がありません。</translation>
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
        <translation>RAMサイズを設定してください。</translation>
    </message>
    <message>
        <source>Reading data from ROM to file:</source>
        <translation>ROMのデータをファイルに読み出しています：</translation>
    </message>
    <message>
        <source>Reading save to file:</source>
        <translation>セーブデータをファイルに読み出しています：</translation>
    </message>
    <message>
        <source>Writing save to cartridge from file:</source>
        <translation>ファイルからカートリッジにセーブデータを書き込んでいます：</translation>
    </message>
    <message>
        <source>Writing rom to cartridge from file:</source>
        <translation>ファイルからカートリッジにROMを書き込んでいます：</translation>
    </message>
    <message>
        <source>Press Ctrl-C again to quit at once.</source>
        <translation>すぐに終了するにはもう一度 Ctrl-C を押してください。</translation>
    </message>
    <message>
        <source>Can not read %1: nothing added.</source>
        <translation>%1 を読み取れません。何も追加しませんでした。</translation>
    </message>
    <message>
        <source>Can not write %1: %2</source>
        <translation>%1 に書き込めません：%2</translation>
    </message>
    <message>
        <source>Can not write the report %1: %2</source>
        <translation>レポート %1 を書き込めません：%2</translation>
    </message>
    <message>
        <source>Give --force to write the file all the same.</source>
        <translation>それでも書き込むには --force を付けてください。</translation>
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
        <translation>使い方：%1 dump [SETTINGS] [--header ines|nes2] [--report FILE.json] [--force] FILE.nes

カートリッジの PRG ROM と CHR ROM を iNES イメージにダンプします。
  --header FORMAT     ines：iNES 1.0 ヘッダー（既定）；nes2：RAM サイズ、
                      CHR RAM、本体のタイミングを含む NES 2.0 ヘッダー
  --report FILE       ダンプのレポート（設定、確認方法、カタログの項目、
                      チェックサム、警告）を JSON で書き込みます
  --force             FILE.sav という名前のファイルでもダンプします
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
        <translation>使い方：%1 read-ram [SETTINGS] [--no-backup] [--force] FILE.sav

カートリッジのバッテリーバックアップされたセーブ RAM をファイルに読み出します。
置き換えるファイルは先にセーブの履歴 %2 に保存され、カートリッジごとに
最新の %3 個が残ります（数は環境変数 %4 で設定できます）。
  --no-backup         置き換えるファイルを保存しません
  --force             FILE.nes という名前のファイルでも読み出します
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
        <translation>使い方：%1 write-ram [SETTINGS] [--no-backup] FILE.sav

セーブファイルをカートリッジのセーブ RAM に書き込みます（ファイル先頭の RAM サイズ分のバイト）。
カートリッジにあるセーブは先に読み出されてセーブの履歴 %2 に保存され、
カートリッジごとに最新の %3 個が残ります（数は環境変数 %4 で設定できます）。
  --no-backup         カートリッジのセーブを保存しません
</translation>
    </message>
    <message>
        <source>The cartridge in the slot does not read the same twice: it does not make good contact. Clean its contacts and put it in again.</source>
        <translation>スロットのカートリッジは 2 回同じに読めません：接触が不良です。端子を掃除して差し直してください。</translation>
    </message>
    <message>
        <source>option %1 given twice</source>
        <translation>オプション %1 が二度指定されています</translation>
    </message>
</context>
<context>
    <name>DumpCheck</name>
    <message>
        <source>Warning: the upper half of %1 repeats its lower half: the cartridge&apos;s %1 is likely %2, not %3.</source>
        <translation>警告：%1 の上半分が下半分の繰り返しです：カートリッジの %1 は %3 ではなく %2 と思われます。</translation>
    </message>
    <message>
        <source>Warning: %1 bank at 0x%2 (%3) reads as the one byte %4 throughout.</source>
        <translation>警告：0x%2 の %1 バンク（%3）はすべて同じバイト %4 として読めます。</translation>
    </message>
    <message>
        <source>Warning: %1 bank at 0x%2 (%3) reads as open bus: no chip answered there.</source>
        <translation>警告：0x%2 の %1 バンク（%3）はオープンバスとして読めます：そこではチップが応答していません。</translation>
    </message>
    <message>
        <source>Warning: all %1 of CHR is the one byte %2: no graphics were read.</source>
        <translation>警告：CHR の %1 すべてが同じバイト %2 です：グラフィックが読めていません。</translation>
    </message>
    <message>
        <source>Warning: the catalogue has these checksums as %1 with PRG %2 and CHR %3, not the sizes of this dump.</source>
        <translation>警告：カタログではこのチェックサムは %1（PRG %2、CHR %3）のもので、このダンプのサイズとは異なります。</translation>
    </message>
    <message>
        <source>Warning: the catalogue has these checksums as %1 with mapper %2, not mapper %3.</source>
        <translation>警告：カタログではこのチェックサムは %1（マッパー %2）のもので、マッパー %3 ではありません。</translation>
    </message>
    <message>
        <source>Warning: %1 %2 is larger than every catalogue entry of this cartridge (at most %3).</source>
        <translation>警告：%1 %2 はこのカートリッジのカタログ項目のどれよりも大きいです（最大 %3）。</translation>
    </message>
    <message>
        <source>Warning: %1 banks %2 (of %3) read differently before two reads agreed: a contact or a chip that does not read reliably. Two equal reads can still be wrong there; clean the contacts and dump again to compare the checksums.</source>
        <translation>警告：%1 のバンク %2（各 %3）は 2 回の読み出しが一致するまでに異なる内容が読めました：接触かチップの読み出しが不安定です。そこでは 2 回同じでも誤りのことがあります。端子を掃除してダンプし直し、チェックサムを比べてください。</translation>
    </message>
    <message>
        <source>%1 data line D%2 reads %3 in every byte: a dirty contact or a broken line. Clean the contacts and dump again.</source>
        <translation>%1 のデータ線 D%2 がすべてのバイトで %3 と読めます：端子の汚れか断線です。端子を掃除してダンプし直してください。</translation>
    </message>
    <message>
        <source>%1 address line A%2 makes no difference: in every bank the two halves it selects read the same, as when the line does not reach the cartridge (a dirty contact or a broken line). Clean the contacts and dump again.</source>
        <translation>%1 のアドレス線 A%2 が効いていません：どのバンクでも、この線が選ぶ 2 つの半分が同じに読めます。線がカートリッジに届いていないときと同じです（端子の汚れか断線）。端子を掃除してダンプし直してください。</translation>
    </message>
</context>
<context>
    <name>DumpReport</name>
    <message>
        <source>Program</source>
        <translation>プログラム</translation>
    </message>
    <message>
        <source>Date (UTC)</source>
        <translation>日時（UTC）</translation>
    </message>
    <message>
        <source>Dumper volume</source>
        <translation>ダンパーのボリューム</translation>
    </message>
    <message>
        <source>Dumper firmware</source>
        <translation>ダンパーのファームウェア</translation>
    </message>
    <message>
        <source>Window key</source>
        <translation>識別キー</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>no</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>Header</source>
        <translation>ヘッダー</translation>
    </message>
    <message>
        <source>not confirmed</source>
        <translation>未確認</translation>
    </message>
    <message>
        <source>Confirmed</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>Catalogue entry</source>
        <translation>カタログの項目</translation>
    </message>
    <message>
        <source>none</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Warnings</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>mapper %1, mirroring %2, PRG %3, CHR %4, RAM %5, old adapter %6</source>
        <translation>マッパー %1、ミラーリング %2、PRG %3、CHR %4、RAM %5、旧アダプター %6</translation>
    </message>
    <message>
        <source>by the catalogue (reads per range: %1)</source>
        <translation>カタログで確認（範囲ごとの読み取り回数：%1）</translation>
    </message>
    <message>
        <source>by reading (reads per range: %1)</source>
        <translation>読み取りで確認（範囲ごとの読み取り回数：%1）</translation>
    </message>
    <message>
        <source>%1 (row %2 of the %3 table, %4)</source>
        <translation>%1（%3 表の %2 行目、%4）</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>(never read the same twice)</source>
        <translation>（一度も 2 回同じに読めず）</translation>
    </message>
    <message>
        <source>(reads disagreed)</source>
        <translation>（読み出しが一致しないことあり）</translation>
    </message>
    <message>
        <source>Reads per bank</source>
        <translation>バンクごとの読み出し回数</translation>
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
        <translation>バンク</translation>
    </message>
    <message>
        <source>CHR tiles</source>
        <translation>CHR タイル</translation>
    </message>
    <message>
        <source>unique</source>
        <translation>固有</translation>
    </message>
    <message>
        <source>repeat</source>
        <translation>繰り返し</translation>
    </message>
    <message>
        <source>blank/open bus</source>
        <translation>空白/オープンバス</translation>
    </message>
    <message>
        <source>No CHR ROM: the board has CHR RAM.</source>
        <translation>CHR ROM がありません：基板は CHR RAM です。</translation>
    </message>
    <message>
        <source>%1 bank %2 (bytes %3-%4 of the %1): CRC-32 %5</source>
        <translation>%1 バンク %2（%1 のバイト %3-%4）：CRC-32 %5</translation>
    </message>
    <message>
        <source>repeats %1 bank %2</source>
        <translation>%1 バンク %2 の繰り返し</translation>
    </message>
    <message>
        <source>blank: every byte is %1</source>
        <translation>空白：全バイトが %1</translation>
    </message>
    <message>
        <source>open bus: what a bus reads with nothing on it</source>
        <translation>オープンバス：何もつながっていないバスの読み値</translation>
    </message>
    <message>
        <source>read more than twice</source>
        <translation>3 回以上読み出し</translation>
    </message>
    <message>
        <source>read %1 times: never the same twice</source>
        <translation>%1 回読み出し：一度も 2 回同じに読めず</translation>
    </message>
    <message>
        <source>read %1 times: reads disagreed before two agreed</source>
        <translation>%1 回読み出し：2 回一致するまでに違う内容あり</translation>
    </message>
    <message>
        <source>read %1 times, the same each time</source>
        <translation>%1 回読み出し、毎回同じ</translation>
    </message>
    <message>
        <source>a line fails</source>
        <translation>線の不良</translation>
    </message>
</context>
<context>
    <name>JobRunner</name>
    <message>
        <source>Can not open DE Vedada.</source>
        <translation>ダンパー（DE Vedada）を開けません。接続されていて、そのボリュームがマウントされていますか？</translation>
    </message>
    <message>
        <source>Initialize device error.</source>
        <translation>デバイスの初期化に失敗しました。</translation>
    </message>
    <message>
        <source>Read cartridge error.</source>
        <translation>カートリッジの読み出しに失敗しました。</translation>
    </message>
    <message>
        <source>The cassette is unstable, try to re-plug.</source>
        <translation>カートリッジの接触が不安定です。差し直してください。</translation>
    </message>
    <message>
        <source><byte value="xd"/>
--Cartridge information--</source>
        <translation><byte value="xd"/>
--カートリッジ情報--</translation>
    </message>
    <message>
        <source>Title: </source>
        <translation>タイトル：</translation>
    </message>
    <message>
        <source>Description: </source>
        <translation>説明：</translation>
    </message>
    <message>
        <source>Publisher: </source>
        <translation>発売元：</translation>
    </message>
    <message>
        <source>Year: </source>
        <translation>発売年：</translation>
    </message>
    <message>
        <source>KB</source>
        <translation>KB</translation>
    </message>
    <message>
        <source>PRG Size: </source>
        <translation>PRGサイズ：</translation>
    </message>
    <message>
        <source>CHR Size: </source>
        <translation>CHRサイズ：</translation>
    </message>
    <message>
        <source>Find black Cartridge.</source>
        <translation>空のカートリッジを検出しました。</translation>
    </message>
    <message>
        <source>Also maybe it&apos;s broken or not insert a cartrigde.</source>
        <translation>カートリッジが壊れているか、挿入されていない可能性もあります。</translation>
    </message>
    <message>
        <source>Cartridge information is not in built-in database.</source>
        <translation>内蔵データベースにこのカートリッジの情報がありません。</translation>
    </message>
    <message>
        <source>Try manual-setting and dump.</source>
        <translation>手動で設定してからダンプしてみてください。</translation>
    </message>
    <message>
        <source>Debug information: </source>
        <translation>デバッグ情報：</translation>
    </message>
    <message>
        <source>Save: %1, %2 bytes</source>
        <translation>セーブ：%1、%2 バイト</translation>
    </message>
    <message>
        <source>battery-backed RAM</source>
        <translation>バッテリーバックアップ RAM</translation>
    </message>
    <message>
        <source>serial EEPROM</source>
        <translation>シリアル EEPROM</translation>
    </message>
    <message>
        <source>Save: none</source>
        <translation>セーブ：なし</translation>
    </message>
    <message>
        <source>Catalogue match: %1 (PRG and CHR match).</source>
        <translation>データベースと一致：%1（PRG と CHR が一致）。</translation>
    </message>
    <message>
        <source>Catalogue match: %1 (PRG matches, CHR differs).</source>
        <translation>データベースと一致：%1（PRG は一致、CHR は不一致）。</translation>
    </message>
    <message>
        <source>No catalogue entry has this PRG CRC: a bad dump, or a cartridge not in the catalogue.</source>
        <translation>この PRG CRC の項目はデータベースにありません：ダンプの失敗か、データベースにないカートリッジです。</translation>
    </message>
    <message>
        <source>Your catalogue rows file %1 is damaged: rows skipped: %2.</source>
        <translation>自分のデータベース行ファイル %1 が壊れています：読み飛ばした行：%2。</translation>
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
        <translation>ROMファイルの長さが正しくありません。</translation>
    </message>
    <message>
        <source>ROM File format not suppor.</source>
        <translation>このROMファイル形式には対応していません。</translation>
    </message>
    <message>
        <source>The image&apos;s NES 2.0 header names a mapper above 255: no mapper script can flash it.</source>
        <translation>このイメージの NES 2.0 ヘッダーは 255 を超えるマッパーを指定しています：書き込めるマッパースクリプトがありません。</translation>
    </message>
    <message>
        <source>Not exists script file :</source>
        <translation>スクリプトファイルが存在しません：</translation>
    </message>
    <message>
        <source>Cancelling: the job stops before it erases anything.</source>
        <translation>取り消し中：ジョブは何かを消去する前に止まります。</translation>
    </message>
    <message>
        <source>Cancelling: the job stops at its next erase poll.</source>
        <translation>取り消し中：ジョブは次の消去確認で止まります。</translation>
    </message>
    <message>
        <source>The cartridge is erased and being programmed: the job programs the whole image, then ends. Stopped now, the cartridge would hold part of the image.</source>
        <translation>カートリッジは消去済みで書き込み中です：ジョブはイメージ全体を書き込んでから終わります。今止めると、カートリッジにはイメージの一部しか入りません。</translation>
    </message>
    <message>
        <source>The image is on the cartridge: the job ends once it has read it back.</source>
        <translation>イメージはカートリッジに書き込み済みです：読み返しが終わるとジョブは終わります。</translation>
    </message>
    <message>
        <source>%1 has the extension of a save (.sav), not of a ROM image.</source>
        <translation>%1 の拡張子は ROM イメージではなくセーブ（.sav）のものです。</translation>
    </message>
    <message>
        <source>%1 has the extension of a ROM image (.nes), not of a save.</source>
        <translation>%1 の拡張子はセーブではなく ROM イメージ（.nes）のものです。</translation>
    </message>
    <message>
        <source>The job did not start.</source>
        <translation>ジョブは開始されませんでした。</translation>
    </message>
    <message>
        <source>RAM inside the mapper chip</source>
        <translation>マッパーチップ内の RAM</translation>
    </message>
    <message>
        <source>Cancelling: the job stops at the next line of its mapper script.</source>
        <translation>キャンセルしています。ジョブはマッパースクリプトの次の行で止まります。</translation>
    </message>
</context>
</TS>
