#include "files/PageDeclaration.h"

#include <vector>

namespace rilo {

namespace {

qsizetype utf8Length(char lead) {
    const auto b = uchar(lead);
    return b < 0xC0 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
}

// The first bytes of the text as a file in `encoding` holds them, with the
// UTF-8 offset in the text of the character each byte encodes.
struct SavedHead {
    QByteArray bytes;
    std::vector<qint64> textAt;
};

// Encodes character after character until the head is as long as a reader
// searches. A character the encoding cannot hold counts as one byte: the
// save then asks about it.
SavedHead savedHead(QByteArrayView utf8, const QString& encoding) {
    SavedHead head;
    TextFormat format;
    format.encoding = encoding;
    std::optional<TextEncoder> encoder(std::in_place, format);
    qsizetype before = 0; // bytes of the encoders before this one
    for (qint64 at = 0; at < utf8.size() && head.bytes.size() < DeclarationWindow;) {
        const qsizetype n = std::min(utf8Length(utf8[at]), utf8.size() - at);
        if (encoder->append(QString::fromUtf8(utf8.sliced(at, n))) >= 0) {
            head.bytes += '?';
            before = head.bytes.size();
            encoder.emplace(format);
        } else {
            head.bytes.truncate(before);
            head.bytes += encoder->encoded();
        }
        head.textAt.resize(head.bytes.size(), at);
        at += n;
    }
    return head;
}

} // namespace

bool PageDeclaration::contradicts(const QString& savedIn) const {
    CharsetDeclaration declared;
    declared.encoding = encoding;
    return !declares(declared, savedIn);
}

std::optional<PageDeclaration> findPageDeclaration(QByteArrayView utf8, const QString& encoding) {
    // UTF-16 files are read by their mark; the declaration is read in the
    // text as an ASCII-compatible file would hold it.
    if (encoding == encodings::Utf8 || !byteOrderMark(encoding).isEmpty()) {
        const QByteArrayView head = utf8.first(std::min(utf8.size(), DeclarationWindow));
        const auto found = findCharsetDeclaration(head);
        if (!found)
            return std::nullopt;
        return PageDeclaration{found->form, found->encoding,
                               head.sliced(found->label.at, found->label.length).toByteArray(),
                               found->label.at, found->label.at + found->label.length};
    }
    const SavedHead head = savedHead(utf8, encoding);
    const auto found = findCharsetDeclaration(head.bytes);
    if (!found || found->label.length == 0)
        return std::nullopt;
    const QByteArrayView label =
        QByteArrayView(head.bytes).sliced(found->label.at, found->label.length);
    const qint64 from = head.textAt[found->label.at];
    // What looks like a label in ISO-2022-JP's two-byte runs is no ASCII text.
    if (from + label.size() > utf8.size() || utf8.sliced(from, label.size()) != label)
        return std::nullopt;
    return PageDeclaration{found->form, found->encoding, label.toByteArray(), from,
                           from + label.size()};
}

void rewriteDeclaration(TextBox& box, const PageDeclaration& declaration, const QString& encoding,
                        TextBox::JoinedChange change) {
    const QByteArray label = declaration.labelFor(encoding);
    // The label is ASCII: as many code units as bytes.
    const Pos labelAt = utf8::utf16Length(box.utf8().first(declaration.from));
    const Pos oldEnd = labelAt + (declaration.to - declaration.from);
    const auto moved = [&](Pos p) {
        return p >= oldEnd ? p + label.size() - (oldEnd - labelAt) : p;
    };
    const Pos start = moved(box.selStart());
    const Pos end = moved(box.selStart() + box.selLength());
    box.replaceUtf8Joined(declaration.from, declaration.to, label, std::move(change));
    // The user's place in the text stays where it was.
    box.select(start, end - start);
}

namespace {

void takeEncoding(Document& document, const TextFormat& of) {
    TextFormat format = document.format();
    format.encoding = of.encoding;
    format.bom = of.bom;
    format.cp932Forms = of.cp932Forms;
    format.iso2022JpForms = of.iso2022JpForms;
    document.setFormat(format);
    document.noteChange();
}

} // namespace

TextBox::JoinedChange encodingChange(Document& document, const TextFormat& from,
                                     const TextFormat& to) {
    return {[&document, from] { takeEncoding(document, from); },
            [&document, to] { takeEncoding(document, to); }};
}

} // namespace rilo
