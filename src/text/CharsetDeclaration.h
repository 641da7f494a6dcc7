#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace rilo {

// How many bytes at the start of a file are searched for a declared charset,
// as browsers search them.
constexpr qsizetype DeclarationWindow = 1024;

// A charset that the head of a document declares, where the label stands.
struct CharsetDeclaration {
    enum class Form { XmlDeclaration, MetaCharset, MetaContentType };
    Form form = Form::MetaCharset;
    // The label resolved as encodingForLabel() resolves it.
    QString encoding;
    // Where the label stands in the head, without the quotes and the white
    // space around it.
    struct Label {
        qsizetype at = 0;
        qsizetype length = 0;
    } label;
};

// The declaration that declaredEncoding() reads the encoding from, or
// nothing when it reads none.
std::optional<CharsetDeclaration> findCharsetDeclaration(QByteArrayView head);

// Whether a declaration names the encoding; a UTF-16 label names either
// byte order, as the byte-order mark decides it.
bool declares(const CharsetDeclaration& declaration, const QString& encoding);

// The label that declares `encoding` on the web, in lower case when the
// label it replaces was written so: "Shift_JIS", "euc-jp", "UTF-16".
QByteArray labelInStyleOf(const QString& encoding, QByteArrayView old);

// The encoding that the head of a document declares: an XML declaration at
// the very start, or a <meta charset> or <meta http-equiv="Content-Type">
// outside comments, found as browsers find it. The name is resolved as
// encodingForLabel() resolves it; a declared UTF-16 means UTF-8 and
// x-user-defined means windows-1252, because the bytes being read are
// evidently neither. Empty when the head declares nothing usable.
QString declaredEncoding(QByteArrayView head);

// The encoding that an Emacs coding line names: "-*- coding: euc-jp -*-",
// among other variables, on the first line, or on the second after "#!".
// Emacs' own names for the Japanese encodings are known, and an end-of-line
// suffix ("-unix") is ignored; other names resolve as encodingForLabel()
// resolves them. Empty when there is no such line or it names nothing usable.
QString codingLineEncoding(QByteArrayView head);

} // namespace rilo
