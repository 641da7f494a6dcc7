/*
 * Holds named Japanese sample texts that the detection tests write in each encoding able to hold
 * them and then read back, checking the guessed encoding and the text. The entries run from a
 * single kana to whole pages, source code and a dictionary, so short ambiguous inputs and long
 * distinctive ones are both covered.
 */
#pragma once

// Japanese texts of the kinds people keep in files, for telling their
// encodings apart: short and long, kana only and kanji-heavy, plain text,
// HTML, Java, a dictionary. Each is written in every encoding that holds it.

#include <QString>

namespace rilo::samples {

// One sample. name is used to look a text up and to build parameterized test names, so each name
// must be unique and made of letters and digits only.
struct JapaneseText {
    const char* name;
    QString text;
};

// Being inline, the array has a single definition in every test file that includes it. Some texts
// carry CRLF or LF line ends, ASCII markup, or a declaration (a meta charset, an Emacs coding
// line), so the tests meet these inside real content.
inline const JapaneseText japaneseTexts[] = {
    // Short texts: a word or a phrase.
    {"OneHiragana", u"あ"_qs},
    {"Greeting", u"こんにちは"_qs},
    {"TwoKanji", u"漢字"_qs},
    {"ThreeKanji", u"日本語"_qs},
    {"Katakana", u"カタカナ"_qs},
    {"HalfWidthKatakana", u"ｶﾀｶﾅ"_qs},
    {"Address", u"東京都千代田区"_qs},
    {"ShortSentence", u"はい、そうです。"_qs},
    {"WordInAsciiLine", u"title: 見出し\r\n"_qs},
    {"HalfWidthKanaLine", u"ﾃﾞｰﾀﾍﾞｰｽ ｻｰﾊﾞｰ\r\n"_qs},
    {"KatakanaLoanwords", u"コンピュータ、ソフトウェア、インターネット\r\n"_qs},

    // Longer texts.
    {"KanaStory", u"むかしむかし、あるところに、おじいさんとおばあさんがすんでいました。"
                  u"おじいさんはやまへしばかりに、おばあさんはかわへせんたくにいきました。\r\n"
                  u"おばあさんがかわでせんたくをしていると、おおきなももがどんぶらこ、"
                  u"どんぶらこと、ながれてきました。\r\n"_qs},
    {"KanjiNews", u"政府は本日、経済対策の基本方針を閣議決定した。物価高騰への対応として、"
                  u"低所得世帯への給付金支給や電気料金の負担軽減策を盛り込んだ。"
                  u"財源については国債の追加発行で賄う方針で、与党内の調整を急ぐ。\r\n"
                  u"首相は記者会見で「国民生活を守るため、必要な予算を確保する」と述べた。\r\n"_qs},
    {"HtmlPage", u"<html>\r\n<head>\r\n<title>私のホームページ</title>\r\n</head>\r\n<body>\r\n"
                 u"<h1>ようこそ</h1>\r\n<p>このページでは、趣味の写真と旅行の記録を紹介しています。"
                 u"更新は不定期ですが、気軽に見ていってください。</p>\r\n"
                 u"<ul>\r\n<li>写真館</li>\r\n<li>旅行記</li>\r\n<li>掲示板</li>\r\n</ul>\r\n"
                 u"</body>\r\n</html>\r\n"_qs},
    {"JavaSource",
     u"/**\r\n * 顧客情報を管理するクラス。\r\n */\r\npublic class Customer {\r\n"
     u"    // 顧客の氏名\r\n    private String name;\r\n\r\n"
     u"    /** 氏名を返す。未設定の場合は空文字列。 */\r\n"
     u"    public String getName() {\r\n        return name == null ? \"\" : name;\r\n"
     u"    }\r\n}\r\n"_qs},
    {"Dictionary", u";; okuri-nasi entries.\n"
                   u"あい /愛/哀/藍/相/\n"
                   u"あいさつ /挨拶/\n"
                   u"かんじ /漢字/感じ/幹事/監事/\n"
                   u"にほんご /日本語/\n"
                   u"へんかん /変換/返還/\n"_qs},
    {"EmacsCodingLine", u";; -*- mode: emacs-lisp; coding: euc-jp -*-\n"
                        u";; 日本語入力の設定\n(setq default-input-method \"japanese\")\n"_qs},
    {"HtmlWithMetaCharset",
     u"<html><head><meta charset=\"euc-jp\"><title>案内</title></head>\r\n"
     u"<body><p>営業時間は午前九時から午後五時までです。</p></body></html>\r\n"_qs},
    {"OldStyleHalfWidth", u"ｺﾝﾋﾟｭｰﾀｼｽﾃﾑ 運用管理 ﾏﾆｭｱﾙ\r\n第1章 ｼｽﾃﾑの起動と停止\r\n"_qs},
    {"PunctuationAndSymbols",
     u"【お知らせ】※本日の営業は終了しました。→ 次回：１２月３日（月）\r\n"_qs},
};

} // namespace rilo::samples
