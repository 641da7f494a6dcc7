#pragma once

#include "text/Cp932Forms.h"
#include "text/KeptBytes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace rilo::cp932 {

// Text in CP932, the Japanese Windows code page: Shift_JIS with the NEC and
// IBM extension rows, half-width katakana and the user-defined area.
//
// The double-byte mapping is the one of the system's ICU converter, read
// once into memory; single bytes, the structure of byte pairs and errors are
// handled here, so that invalid bytes become U+FFFD (ICU gives a control
// character that would be written back as another byte) and the control
// characters map to themselves.
//
// A character that CP932 holds in more than one form is read as its one
// character; the reader notes which form the file used (Forms) and the
// writers, given that note, write the character back in that form.

struct Decoded {
    QString text;
    bool clean = true; // every byte formed a character
    Forms forms;       // the forms the bytes used
};

// Decodes bytes; a byte sequence that is no character becomes U+FFFD.
// The text is allocated with room for `spare` more code units.
Decoded decode(QByteArrayView bytes, qsizetype spare = 0);

// Replaces out with the UTF-8 form of decode(bytes).text, allocated with
// room for `spare` more bytes; returns decode's clean flag and, when forms
// is given, sets it to decode's forms. Avoids the QString in between when the
// text is wanted as UTF-8 anyway.
// With `otherForms`, says whether any twin came in a form other than the
// one Windows prefers.
bool decodeToUtf8(QByteArrayView bytes, QByteArray& out, qsizetype spare = 0,
                  Forms* forms = nullptr, bool* otherForms = nullptr);

// What decoding bytes gives that encoding the text with `forms` would not
// give back: bytes that formed no character, and twins in another form.
KeptBytes kept(QByteArrayView bytes, const Forms& forms);

// Appends text in CP932 to out, each character in the form that forms
// names, else in the one Windows prefers. Returns -1, or the index in text
// of the first code unit that CP932 cannot represent; out is then left as it
// was.
qsizetype encode(QStringView text, QByteArray& out, const Forms& forms = {});

// Appends UTF-8 text in CP932 to out, as encode would for the same text.
// Returns -1, or the byte offset in utf8 of the first character that CP932
// cannot represent or of the first invalid UTF-8 sequence; out is then left
// as it was.
qsizetype encodeFromUtf8(QByteArrayView utf8, QByteArray& out, const Forms& forms = {});

} // namespace rilo::cp932
