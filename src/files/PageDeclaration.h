#pragma once

#include "document/Document.h"
#include "platform/TextBox.h"
#include "text/CharsetDeclaration.h"
#include "text/Encoding.h"

#include <optional>

namespace rilo {

// The charset that a page declares in its head, as the file saved in an
// encoding would show it to a reader: in the first bytes a reader searches,
// outside comments, found the way the document's reader finds it.
struct PageDeclaration {
    CharsetDeclaration::Form form = CharsetDeclaration::Form::MetaCharset;
    QString encoding; // what the label names
    QByteArray label; // as written
    // Where the label stands in the text, as UTF-8 offsets.
    qint64 from = 0;
    qint64 to = 0;

    bool contradicts(const QString& savedIn) const;
    // The label that declares `encoding` in the way this one is written.
    QByteArray labelFor(const QString& encoding) const { return labelInStyleOf(encoding, label); }
};

// The declaration in `utf8` that a file saved in `encoding` would show; a
// byte-order mark, which a reader trusts first, plays no part.
std::optional<PageDeclaration> findPageDeclaration(QByteArrayView utf8, const QString& encoding);

// Makes the declaration in the box name `encoding`, joining `change` to that
// edit's undo step.
void rewriteDeclaration(TextBox& box, const PageDeclaration& declaration, const QString& encoding,
                        TextBox::JoinedChange change);

// The document's change from the encoding of `from` to that of `to`, as an
// undo step takes it back and a redo makes it again; the line ends stay as
// they are then.
TextBox::JoinedChange encodingChange(Document& document, const TextFormat& from,
                                     const TextFormat& to);

} // namespace rilo
