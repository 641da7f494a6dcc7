#include "files/PageDeclaration.h"
#include "platform/model/ModelTextBox.h"
#include "support/Bytes.h"
#include "text/CharsetDeclaration.h"

#include <gtest/gtest.h>

namespace rilo::test {
namespace {

QByteArray rewritten(const QByteArray& page, const QString& encoding) {
    ModelTextBox box;
    box.setUtf8(page);
    const auto found = findPageDeclaration(box.utf8(), encoding);
    if (!found)
        return "<none>";
    if (!found->contradicts(encoding))
        return "<agrees>";
    rewriteDeclaration(box, *found, encoding, {});
    return box.utf8().toByteArray();
}

// Each form of declaration, its label replaced in place: quotes, white
// space and a lower-case style kept.
TEST(PageDeclaration, TheLabelIsRewrittenInEachForm) {
    const struct {
        QByteArray page;
        QString encoding;
        QByteArray expected;
    } cases[] = {
        {"<meta charset=\"EUC-JP\"><p>x", encodings::Cp932, "<meta charset=\"Shift_JIS\"><p>x"},
        {"<META CHARSET=euc-jp>", encodings::Cp932, "<META CHARSET=shift_jis>"},
        {"<meta charset=' Shift_JIS '>", encodings::EucJp, "<meta charset=' EUC-JP '>"},
        {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=EUC-JP\">",
         encodings::Iso2022Jp,
         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-2022-JP\">"},
        {"<meta content='text/html;charset=\"x-sjis\"' http-equiv=content-type>", encodings::Utf8,
         "<meta content='text/html;charset=\"utf-8\"' http-equiv=content-type>"},
        {"<?xml version=\"1.0\" encoding='Shift_JIS'?>\n<html>", encodings::Utf16Le,
         "<?xml version=\"1.0\" encoding='UTF-16'?>\n<html>"},
        // An alias of the encoding saved in agrees with it, as UTF-16 with
        // either byte order.
        {"<meta charset=sjis>", encodings::Cp932, "<agrees>"},
        {"<?xml version=\"1.0\" encoding=\"utf-16\"?>", encodings::Utf16Be, "<agrees>"},
        // Nothing declared, or nothing a reader takes as a declaration.
        {"<html><head><title>x</title></head>", encodings::Cp932, "<none>"},
        {"<meta name=generator content=\"charset=EUC-JP\">", encodings::Cp932, "<none>"},
        {"<meta charset=no-such-thing>", encodings::Cp932, "<none>"},
        {"<!-- <meta charset=EUC-JP> --><p>", encodings::Cp932, "<none>"},
        {QByteArray(DeclarationWindow, ' ') + "<meta charset=EUC-JP>", encodings::Cp932, "<none>"},
        // The first one a reader finds is the one.
        {"<!-- x --><meta charset=EUC-JP><meta charset=UTF-8>", encodings::Utf8,
         "<!-- x --><meta charset=UTF-8><meta charset=UTF-8>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rewritten(c.page, c.encoding), c.expected)
            << c.page.left(80).constData() << " -> " << c.encoding.toStdString();
}

// The first bytes a reader searches are those of the file as saved: text
// before the declaration takes fewer bytes in Shift_JIS than in UTF-8, and
// more in ISO-2022-JP, which also writes escapes.
TEST(PageDeclaration, FoundWhereTheReaderOfTheSavedFileFindsIt) {
    for (const int kana : {300, 340, 400, 500}) {
        const QString page = QStringLiteral("<title>%1</title><meta charset=\"EUC-JP\">")
                                 .arg(QString(kana, QChar(0x3042)));
        for (const QString& encoding : {encodings::Utf8, encodings::Cp932, encodings::Iso2022Jp}) {
            TextFormat format;
            format.encoding = encoding;
            const QByteArray saved = encodeDocument(page, format).bytes;
            const bool readerFinds = !declaredEncoding(saved).isEmpty();
            const auto found = findPageDeclaration(page.toUtf8(), encoding);
            EXPECT_EQ(found.has_value(), readerFinds) << kana << " " << encoding.toStdString();
            if (found) {
                EXPECT_EQ(page.toUtf8().sliced(found->from, found->to - found->from), "EUC-JP");
            }
        }
    }
}

} // namespace
} // namespace rilo::test
