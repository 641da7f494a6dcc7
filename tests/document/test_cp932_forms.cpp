// CP932 holds some characters in two or three byte forms. A file read and
// written back must keep the forms it used, through both writers.
#include "document/DocumentFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rilo {
namespace {

QByteArray bytes(const char* s, qsizetype n) { return QByteArray(s, n); }
#define B(lit) bytes(lit, sizeof(lit) - 1)

// Equal bytes, or where they first differ.
::testing::AssertionResult sameBytes(const QByteArray& actual, const QByteArray& expected) {
    if (actual == expected)
        return ::testing::AssertionSuccess();
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    const qsizetype from = std::max<qsizetype>(0, at - 8);
    return ::testing::AssertionFailure()
           << "sizes " << actual.size() << " and " << expected.size() << ", first difference at "
           << at << ": " << actual.mid(from, 24).toHex(' ').constData() << " for "
           << expected.mid(from, 24).toHex(' ').constData();
}

class Cp932Forms : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    void put(const QString& name, const QByteArray& content) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(content), content.size());
    }
    QByteArray contentOf(const QString& name) {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    LoadedDocument read(const QByteArray& file) {
        put(u"in.html"_qs, file);
        std::optional<LoadedDocument> doc = readDocument(path(u"in.html"_qs));
        EXPECT_TRUE(doc);
        return doc ? *doc : LoadedDocument{};
    }

    // What the document's UTF-8 text is saved as: the bytes of the UTF-16
    // writer, which must be those that the held text is saved as.
    QByteArray saved(const QByteArray& utf8, const TextFormat& format) {
        const EncodedDocument encoded = encodeDocument(QString::fromUtf8(utf8), format);
        EXPECT_EQ(encoded.firstUnrepresentable, -1);
        const auto held = saveHeldDocument(path(u"out.html"_qs), utf8, format);
        EXPECT_TRUE(held && held->ok());
        EXPECT_TRUE(sameBytes(contentOf(u"out.html"_qs), encoded.bytes));
        return encoded.bytes;
    }

    QTemporaryDir dir;
};

// Every line of these files ends in CR LF; the writer adds one more.
TEST_F(Cp932Forms, AFileComesBackInItsOwnForms) {
    QByteArray large; // past the first piece that a held text is encoded in
    for (int i = 0; i < 40000; ++i)
        large += "<p>\x87\x9A text \xED\x40 line</p>\r\n";
    const std::pair<const char*, QByteArray> files[] = {
        // ≒ ≡ ∫ √ ⊥ ∠ ∵ ∩ ∪ in NEC row 13, where Windows writes JIS row 2.
        {"NecRow13", B("<p>\x87\x90\x87\x91\x87\x92\x87\x95\x87\x96\x87\x97</p>\r\n"
                       "<p>\x87\x9A\x87\x9B\x87\x9C</p>\r\n")},
        // NEC-selected IBM rows, trail bytes in ASCII (@ s \ ~) and above,
        // kanji, ⅰ ⅹ and ￢ ￤ ＇ ＂.
        {"NecSelectedIbm",
         B("\xED\x40\xED\x73\xED\x5C\xED\x7E\xED\x80\xED\xFC\r\n"
           "\xEE\x40\xEE\xEC\xEE\xEF\xEE\xF8\xEE\xF9\xEE\xFA\xEE\xFB\xEE\xFC\r\n")},
        // IBM rows: Ⅰ Ⅹ ￢ ㈱ № ℡ ∵ where Windows writes NEC row 13 or JIS,
        // beside ⅰ ￤ and kanji that Windows writes here anyway.
        {"IbmRows", B("\xFA\x4A\xFA\x53\xFA\x54\xFA\x58\xFA\x59\xFA\x5A\xFA\x5B\r\n"
                      "\xFA\x40\xFA\x55\xFA\x5C\xFB\x9F\xFB\xFC\xFC\x4B\r\n")},
        // The forms that Windows writes, so nothing to note.
        {"PreferredForms",
         B("\x81\xCA\x81\xE6\x81\xBF\x81\xBE\x87\x54\x87\x8A\xFA\x40\xFA\x5C\r\n")},
        // ￢ and ∵, each in one of its three forms, ∩ and ∪ in their two.
        {"NotSignJis", B("a\x81\xCA\r\n\x81\xBF\x81\xBE\r\n")},
        {"NotSignNec", B("a\xEE\xF9\r\n\x87\x9B\x87\x9C\r\n")},
        {"NotSignIbm", B("a\xFA\x54\r\n")},
        {"BecauseJis", B("\x81\xE6\r\n")},
        {"BecauseNec", B("\x87\x9A\r\n")},
        {"BecauseIbm", B("\xFA\x5B\r\n")},
        // Each family, several characters in either form, repeated, among
        // kana, half-width kana, NEC row 13's own characters and the
        // user-defined area.
        {"Mixed", B("<h1>\x82\xA0\x87\x40\x87\x93\x87\x9A\x87\x9A</h1>\r\n"
                    "<p>\xED\x40\xB1\xFB\xFC\xEE\xF9\xFA\x4A\x87\x55</p>\r\n"
                    "\r\n"
                    "<p>\xF0\x40\xED\x40\x81\xBF\x87\x9C\xFA\x55\x87\x9A</p>\r\n")},
        {"Large", large},
    };
    for (const auto& [name, file] : files) {
        const LoadedDocument doc = read(file);
        EXPECT_EQ(doc.format.encoding, encodings::Cp932) << name;
        EXPECT_TRUE(sameBytes(saved(doc.utf8, doc.format), file)) << name;
    }
}

TEST_F(Cp932Forms, APageThatDeclaresShiftJisKeepsItsForms) {
    const QByteArray file = B("<meta charset=\"shift_jis\">\xED\x40\x87\x9A\r\n");
    const LoadedDocument doc = read(file);
    EXPECT_EQ(doc.format.encoding, encodings::Cp932);
    EXPECT_TRUE(sameBytes(saved(doc.utf8, doc.format), file));
}

TEST_F(Cp932Forms, TypedCharactersTakeTheFormTheFileUsedForThem) {
    // 纊 in the NEC-selected row and ∵ in NEC row 13; then typed: 纊 and ∵
    // again, and 髙 and ￢, which the file never had.
    const LoadedDocument doc = read(B("\xED\x40\x87\x9A\r\n"));
    const QByteArray edited = doc.utf8 + u"纊∵髙￢\r\n"_qs.toUtf8();
    EXPECT_TRUE(sameBytes(saved(edited, doc.format),
                          B("\xED\x40\x87\x9A\r\n\xED\x40\x87\x9A\xFB\xFC\x81\xCA\r\n")));
}

TEST_F(Cp932Forms, ANewDocumentWritesTheFormsWindowsWrites) {
    const QByteArray text = u"纊∵￢Ⅰⅰ㈱∩\r\n"_qs.toUtf8();
    EXPECT_TRUE(sameBytes(saved(text, TextFormat{encodings::Cp932, false}),
                          B("\xFA\x5C\x81\xE6\x81\xCA\x87\x54\xFA\x40\x87\x8A\x81\xBF\r\n")));
}

} // namespace
} // namespace rilo
