/*
 * Changes how the current document will be written without touching its words, except for an
 * optional charset-label rewrite or the line ends themselves. saveIn replaces the encoding and
 * byte-order mark. When the text's charset declaration contradicts the new encoding, it asks
 * whether to rewrite the declaration, with the format change joined to that edit's undo step.
 * convertLineEnds replaces the whole UTF-8 text in one edit. It keeps the caret on its line by
 * counting line ends before the caret and finding that line's start in the converted bytes.
 */
#include "files/FormatCommands.h"

#include "files/DocumentMessages.h"
#include "files/PageDeclaration.h"
#include "text/Utf8.h"

#include <cstring>

namespace rilo {

namespace {

// How many lines end in `text`: a CR LF counts once.
qsizetype lineEndsIn(QStringView text) {
    // A CR counts only when no LF follows it, so "a\r\nb\rc" gives 2.
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'\n' ||
            (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n')))
            ++count;
    return count;
}

// Where the line after `lines` line ends of a text with one kind of line end starts.
qsizetype lineStart(QByteArrayView text, qsizetype lines, LineEnd end) {
    // The text here holds one kind of end, so for any kind other than Cr the search looks for LF.
    const char last = end == LineEnd::Cr ? '\r' : '\n';
    qsizetype at = 0;
    for (qsizetype n = 0; n < lines; ++n) {
        const void* found = std::memchr(text.data() + at, last, std::size_t(text.size() - at));
        // Fewer ends than asked puts the line start at the end of the text.
        if (!found)
            return text.size();
        at = static_cast<const char*>(found) - text.data() + 1;
    }
    return at;
}

} // namespace

void FormatCommands::saveIn(const QString& encoding, bool bom) {
    const TextFormat before = document().format();
    // An unchanged format leaves the document unmodified.
    if (before.encoding == encoding && before.bom == bom)
        return;
    TextFormat format = before;
    format.encoding = encoding;
    format.bom = bom;
    // Cleared so that forms recorded under the old format do not carry into the new encoding.
    format.cp932Forms = {};
    format.iso2022JpForms = {};
    TextBox& box = document().box();
    const auto declaration = findPageDeclaration(box.utf8(), encoding);
    if (declaration && declaration->contradicts(encoding)) {
        const QString question = messages::rewriteDeclarationQuestion(
            declaration->label, declaration->labelFor(encoding));
        if (messages_.show(question, MessageBox::Buttons::YesNo, MessageBox::Icon::Question,
                           messages::warningTitle()) == MessageBox::Answer::Yes)
            rewriteDeclaration(box, *declaration, encoding,
                               encodingChange(document(), before, format));
    }
    document().setFormat(format);
    document().noteChange();
}

void FormatCommands::convertLineEnds(LineEnd end) {
    TextBox& box = document().box();
    TextFormat format = document().format();
    format.lineEnd = end;
    // Set before the early return, so even an already uniform text gets the new end for lines
    // typed later.
    document().setFormat(format);

    const QByteArrayView text = box.utf8();
    const QByteArray converted = withLineEnds(text, end);
    if (converted == text)
        return;
    // A caret at the start of the third line gives 2, and lineStart then finds the byte after the
    // second end of the converted text.
    const qsizetype lines = lineEndsIn(box.textRange(0, box.selStart()));
    box.replaceUtf8(0, text.size(), converted);
    const qsizetype at = lineStart(converted, lines, end);
    // The byte offset is turned into the box's UTF-16 position.
    box.setSelStart(utf8::utf16Length(QByteArrayView(converted).first(at)));
}

} // namespace rilo
