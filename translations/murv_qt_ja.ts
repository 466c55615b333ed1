<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Japanese texts of Qt's print dialog (its options, properties and job pages),
     its page set-up and its preview window. Loaded after Qt's own catalogue,
     whose gaps it fills (a few paper names of the page set-up
     included); made into the program folder at build time. -->
<TS version="2.1" language="ja_JP">
<context>
    <name>QPrintDialog</name>
    <message>
        <source>Print</source>
        <translation>印刷</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>印刷(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Options &gt;&gt;</source>
        <translation>オプション(&amp;O) &gt;&gt;</translation>
    </message>
    <message>
        <source>&amp;Options &lt;&lt;</source>
        <translation>オプション(&amp;O) &lt;&lt;</translation>
    </message>
    <message>
        <source>All Pages</source>
        <translation>すべてのページ</translation>
    </message>
    <message>
        <source>Odd Pages</source>
        <translation>奇数ページ</translation>
    </message>
    <message>
        <source>Even Pages</source>
        <translation>偶数ページ</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Print to File (PDF)</source>
        <translation>ファイルに出力 (PDF)</translation>
    </message>
    <message>
        <source>Print To File ...</source>
        <translation>ファイルに出力...</translation>
    </message>
    <message>
        <source>Local file</source>
        <translation>ローカル ファイル</translation>
    </message>
    <message>
        <source>Write PDF file</source>
        <translation>PDF ファイルに書き出します</translation>
    </message>
    <message>
        <source>%1 is a directory.
Please choose a different file name.</source>
        <translation>%1 はフォルダーです。
別のファイル名を指定してください。</translation>
    </message>
    <message>
        <source>File %1 is not writable.
Please choose a different file name.</source>
        <translation>ファイル %1 に書き込めません。
別のファイル名を指定してください。</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to overwrite it?</source>
        <translation>%1 は既にあります。
上書きしますか?</translation>
    </message>
    <message>
        <source>Options 'Pages Per Sheet' and 'Page Set' cannot be used together.
Please turn one of those options off.</source>
        <translation>「1 枚あたりのページ数」と「印刷するページ」は同時に指定できません。
どちらかを元に戻してください。</translation>
    </message>
    <message>
        <source>There are conflicts in some options. Please fix them.</source>
        <translation>両立しないオプションがあります。直してください。</translation>
    </message>
    <message>
        <source>%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to define ranges and make sure ranges do not intersect with each other.</source>
        <translation>%1 は正しい書き方ではありません。ページや範囲はカンマ「,」で区切り、範囲は「-」でつないでください。範囲どうしが重ならないように指定してください。</translation>
    </message>
    <message>
        <source>Invalid Pages Definition</source>
        <translation>ページの指定の誤り</translation>
    </message>
    <message>
        <source>Duplex Settings Conflicts</source>
        <translation>両面印刷の設定の競合</translation>
    </message>
    <message>
        <source>There are conflicts in duplex settings. Do you want to fix them?</source>
        <translation>両面印刷の設定に両立しないものがあります。直しますか?</translation>
    </message>
    <message>
        <source>1 (1x1)</source>
        <translation>1 (1×1)</translation>
    </message>
    <message>
        <source>2 (2x1)</source>
        <translation>2 (2×1)</translation>
    </message>
    <message>
        <source>4 (2x2)</source>
        <translation>4 (2×2)</translation>
    </message>
    <message>
        <source>6 (2x3)</source>
        <translation>6 (2×3)</translation>
    </message>
    <message>
        <source>9 (3x3)</source>
        <translation>9 (3×3)</translation>
    </message>
    <message>
        <source>16 (4x4)</source>
        <translation>16 (4×4)</translation>
    </message>
    <message>
        <source>Left to Right, Top to Bottom</source>
        <translation>左から右、上から下</translation>
    </message>
    <message>
        <source>Left to Right, Bottom to Top</source>
        <translation>左から右、下から上</translation>
    </message>
    <message>
        <source>Right to Left, Bottom to Top</source>
        <translation>右から左、下から上</translation>
    </message>
    <message>
        <source>Right to Left, Top to Bottom</source>
        <translation>右から左、上から下</translation>
    </message>
    <message>
        <source>Bottom to Top, Left to Right</source>
        <translation>下から上、左から右</translation>
    </message>
    <message>
        <source>Bottom to Top, Right to Left</source>
        <translation>下から上、右から左</translation>
    </message>
    <message>
        <source>Top to Bottom, Left to Right</source>
        <translation>上から下、左から右</translation>
    </message>
    <message>
        <source>Top to Bottom, Right to Left</source>
        <translation>上から下、右から左</translation>
    </message>
</context>
<context>
    <name>QPrintWidget</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>プリンター</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>名前(&amp;N):</translation>
    </message>
    <message>
        <source>P&amp;roperties</source>
        <translation>プロパティ(&amp;R)</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>場所:</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>種類:</translation>
    </message>
    <message>
        <source>Output &amp;file:</source>
        <translation>出力ファイル(&amp;F):</translation>
    </message>
</context>
<context>
    <name>QPrintSettingsOutput</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Copies</source>
        <translation>部数</translation>
    </message>
    <message>
        <source>Print range</source>
        <translation>印刷範囲</translation>
    </message>
    <message>
        <source>Print all</source>
        <translation>すべて</translation>
    </message>
    <message>
        <source>Pages from</source>
        <translation>ページ指定</translation>
    </message>
    <message>
        <source>to</source>
        <translation>～</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>ページ</translation>
    </message>
    <message>
        <source>Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.</source>
        <translation>印刷するページや範囲をカンマで区切って指定します。範囲は二つの番号をハイフンでつなぎます。たとえば 3,5-7,9 と指定すると、3、5、6、7、9 ページを印刷します。</translation>
    </message>
    <message>
        <source>Current Page</source>
        <translation>現在のページ</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>選択した部分</translation>
    </message>
    <message>
        <source>Page Set:</source>
        <translation>印刷するページ:</translation>
    </message>
    <message>
        <source>Output Settings</source>
        <translation>出力の設定</translation>
    </message>
    <message>
        <source>Copies:</source>
        <translation>部数:</translation>
    </message>
    <message>
        <source>Collate</source>
        <translation>部単位で印刷</translation>
    </message>
    <message>
        <source>Reverse</source>
        <translation>逆順に印刷</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>オプション</translation>
    </message>
    <message>
        <source>Color Mode</source>
        <translation>カラー モード</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>カラー</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>グレースケール</translation>
    </message>
    <message>
        <source>Double Sided Printing</source>
        <translation>両面印刷</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>しない</translation>
    </message>
    <message>
        <source>Long side binding</source>
        <translation>長辺とじ</translation>
    </message>
    <message>
        <source>Short side binding</source>
        <translation>短辺とじ</translation>
    </message>
</context>
<context>
    <name>QPrintPropertiesWidget</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>ページ</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>詳細設定</translation>
    </message>
    <message>
        <source>There are conflicts in some options. Please fix them.</source>
        <translation>両立しないオプションがあります。直してください。</translation>
    </message>
</context>
<context>
    <name>QPrintPropertiesDialog</name>
    <message>
        <source>Printer Properties</source>
        <translation>プリンターのプロパティ</translation>
    </message>
    <message>
        <source>Job Options</source>
        <translation>ジョブのオプション</translation>
    </message>
    <message>
        <source>Page Setup Conflicts</source>
        <translation>ページ設定の競合</translation>
    </message>
    <message>
        <source>There are conflicts in page setup options. Do you want to fix them?</source>
        <translation>ページ設定のオプションに両立しないものがあります。直しますか?</translation>
    </message>
    <message>
        <source>Advanced Option Conflicts</source>
        <translation>詳細設定の競合</translation>
    </message>
    <message>
        <source>There are conflicts in some advanced options. Do you want to fix them?</source>
        <translation>詳細設定のオプションに両立しないものがあります。直しますか?</translation>
    </message>
</context>
<context>
    <name>QPageSetupWidget</name>
    <message>
        <source>Form</source>
        <translation>フォーム</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>用紙</translation>
    </message>
    <message>
        <source>Page size:</source>
        <translation>用紙サイズ:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>幅:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>高さ:</translation>
    </message>
    <message>
        <source>Paper source:</source>
        <translation>給紙方法:</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>印刷の向き</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>縦</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>横</translation>
    </message>
    <message>
        <source>Reverse landscape</source>
        <translation>横 (逆向き)</translation>
    </message>
    <message>
        <source>Reverse portrait</source>
        <translation>縦 (逆向き)</translation>
    </message>
    <message>
        <source>Margins</source>
        <translation>余白</translation>
    </message>
    <message>
        <source>top margin</source>
        <translation>上の余白</translation>
    </message>
    <message>
        <source>left margin</source>
        <translation>左の余白</translation>
    </message>
    <message>
        <source>right margin</source>
        <translation>右の余白</translation>
    </message>
    <message>
        <source>bottom margin</source>
        <translation>下の余白</translation>
    </message>
    <message>
        <source>Page Layout</source>
        <translation>ページの割り付け</translation>
    </message>
    <message>
        <source>Page order:</source>
        <translation>ページの順序:</translation>
    </message>
    <message>
        <source>Pages per sheet:</source>
        <translation>1 枚あたりのページ数:</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>ユーザー定義</translation>
    </message>
    <message>
        <source>Millimeters (mm)</source>
        <translation>ミリメートル (mm)</translation>
    </message>
    <message>
        <source>Inches (in)</source>
        <translation>インチ (in)</translation>
    </message>
    <message>
        <source>Points (pt)</source>
        <translation>ポイント (pt)</translation>
    </message>
    <message>
        <source>Pica (P̸)</source>
        <translation>パイカ (P̸)</translation>
    </message>
    <message>
        <source>Didot (DD)</source>
        <translation>ディドー (DD)</translation>
    </message>
    <message>
        <source>Cicero (CC)</source>
        <translation>シセロ (CC)</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>in</source>
        <translation>インチ</translation>
    </message>
    <message>
        <source>pt</source>
        <translation>pt</translation>
    </message>
    <message>
        <source>P̸</source>
        <translation>P̸</translation>
    </message>
    <message>
        <source>DD</source>
        <translation>DD</translation>
    </message>
    <message>
        <source>CC</source>
        <translation>CC</translation>
    </message>
</context>
<context>
    <name>QPrintPreviewDialog</name>
    <message>
        <source>Print Preview</source>
        <translation>印刷プレビュー</translation>
    </message>
    <message>
        <source>Page Setup</source>
        <translation>ページ設定</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>次のページ</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>前のページ</translation>
    </message>
    <message>
        <source>First page</source>
        <translation>最初のページ</translation>
    </message>
    <message>
        <source>Last page</source>
        <translation>最後のページ</translation>
    </message>
    <message>
        <source>Fit width</source>
        <translation>幅に合わせる</translation>
    </message>
    <message>
        <source>Fit page</source>
        <translation>ページ全体を表示</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>拡大</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>縦</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>横</translation>
    </message>
    <message>
        <source>Show single page</source>
        <translation>1 ページずつ表示</translation>
    </message>
    <message>
        <source>Show facing pages</source>
        <translation>見開きで表示</translation>
    </message>
    <message>
        <source>Show overview of all pages</source>
        <translation>全ページを一覧で表示</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>印刷</translation>
    </message>
    <message>
        <source>Page setup</source>
        <translation>ページ設定</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
</context>
<context>
    <name>QCupsJobWidget</name>
    <message>
        <source>Job</source>
        <translation>ジョブ</translation>
    </message>
    <message>
        <source>Job Control</source>
        <translation>ジョブの制御</translation>
    </message>
    <message>
        <source>Scheduled printing:</source>
        <translation>印刷の予約:</translation>
    </message>
    <message>
        <source>Billing information:</source>
        <translation>課金情報:</translation>
    </message>
    <message>
        <source>Job priority:</source>
        <translation>ジョブの優先度:</translation>
    </message>
    <message>
        <source>Banner Pages</source>
        <translation>バナー ページ</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>終わり:</translation>
    </message>
    <message>
        <source>Banner page at end</source>
        <translation>最後に付けるバナー ページ</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>初め:</translation>
    </message>
    <message>
        <source>Banner page at start</source>
        <translation>最初に付けるバナー ページ</translation>
    </message>
    <message>
        <source>Print Immediately</source>
        <translation>すぐに印刷</translation>
    </message>
    <message>
        <source>Hold Indefinitely</source>
        <translation>保留する</translation>
    </message>
    <message>
        <source>Day (06:00 to 17:59)</source>
        <translation>日中 (06:00～17:59)</translation>
    </message>
    <message>
        <source>Night (18:00 to 05:59)</source>
        <translation>夜間 (18:00～05:59)</translation>
    </message>
    <message>
        <source>Second Shift (16:00 to 23:59)</source>
        <translation>第 2 勤務帯 (16:00～23:59)</translation>
    </message>
    <message>
        <source>Third Shift (00:00 to 07:59)</source>
        <translation>第 3 勤務帯 (00:00～07:59)</translation>
    </message>
    <message>
        <source>Weekend (Saturday to Sunday)</source>
        <translation>週末 (土曜～日曜)</translation>
    </message>
    <message>
        <source>Specific Time</source>
        <translation>時刻を指定</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>標準</translation>
    </message>
    <message>
        <source>Unclassified</source>
        <translation>区分なし</translation>
    </message>
    <message>
        <source>Confidential</source>
        <translation>社外秘</translation>
    </message>
    <message>
        <source>Classified</source>
        <translation>部外秘</translation>
    </message>
    <message>
        <source>Secret</source>
        <translation>秘</translation>
    </message>
    <message>
        <source>Top Secret</source>
        <translation>極秘</translation>
    </message>
</context>
<context>
    <name>QPageSize</name>
    <message>
        <source>A3 Extra</source>
        <translation>A3 エクストラ</translation>
    </message>
    <message>
        <source>A4 Extra</source>
        <translation>A4 エクストラ</translation>
    </message>
    <message>
        <source>A4 Plus</source>
        <translation>A4 プラス</translation>
    </message>
    <message>
        <source>A4 Small</source>
        <translation>A4 スモール</translation>
    </message>
    <message>
        <source>A5 Extra</source>
        <translation>A5 エクストラ</translation>
    </message>
    <message>
        <source>B5 Extra</source>
        <translation>B5 エクストラ</translation>
    </message>
    <message>
        <source>Super A</source>
        <translation>スーパー A</translation>
    </message>
    <message>
        <source>Super B</source>
        <translation>スーパー B</translation>
    </message>
    <message>
        <source>Letter Extra</source>
        <translation>レター エクストラ</translation>
    </message>
    <message>
        <source>Letter Plus</source>
        <translation>レター プラス</translation>
    </message>
    <message>
        <source>Letter Small</source>
        <translation>レター スモール</translation>
    </message>
    <message>
        <source>Legal Extra</source>
        <translation>リーガル エクストラ</translation>
    </message>
</context>
</TS>
