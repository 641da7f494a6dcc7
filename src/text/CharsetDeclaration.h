#pragma once

#include <QByteArrayView>
#include <QString>

namespace rilo {

// How many bytes at the start of a file are searched for a declared charset,
// as browsers search them.
constexpr qsizetype DeclarationWindow = 1024;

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
