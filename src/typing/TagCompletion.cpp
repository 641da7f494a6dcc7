#include "typing/TagCompletion.h"

#include "workspace/Workspace.h"

#include "platform/TextBox.h"

namespace rilo {

namespace {
constexpr char16_t Open = u'<';
constexpr char16_t Bang = u'!';
const QString EndOfTag = QStringLiteral("/>");
const QString CommentStart = QStringLiteral("--");
const QString Close = QStringLiteral(">");

// "<" typed: the closing bracket follows at once, with the "/" selected so
// that the next key either starts the tag name or keeps it an end tag.
void completeTag(TextBox& box) {
    box.setSelText(EndOfTag);
    box.setSelStart(box.selStart() - 2);
    box.setSelLength(1);
}

// "!" typed right before a ">": the bracket becomes the start of a comment.
void startComment(TextBox& box) {
    box.setSelLength(1);
    if (box.selText() == Close)
        box.setSelText(CommentStart);
    else
        box.setSelLength(0);
}
} // namespace

void runCompletionRule(int lastKey, TextBox& box) {
    const Pos caret = box.selStart();
    if (caret == 0)
        return;
    const QChar before = box.charAt(caret - 1);
    if (before == Open && lastKey == Open)
        completeTag(box);
    else if (before == Bang && lastKey == Bang)
        startComment(box);
}

TagCompletion::TagCompletion(Workspace& workspace) {
    workspace.forEachDocument([this](Document& document) {
        QObject::connect(&document, &Document::keyTyped, &document,
                         [this](int& key) { lastKey_ = key; });
        QObject::connect(&document, &Document::edited, &document, [this, &document] {
            if (on_)
                runCompletionRule(lastKey_, document.box());
        });
    });
}

} // namespace rilo
