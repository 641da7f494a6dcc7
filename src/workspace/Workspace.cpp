/*
 * Holds the open documents in order, with current_ as the index of the one being worked on. Each
 * document's boxes come from BoxMaker.make and go back through BoxMaker.remove when the document
 * closes or the workspace is destroyed. showActiveBox disables and hides both boxes of a document,
 * then shows only its active box; open, setCurrent, close and applyWrap keep exactly one visible
 * document through it. The signals documentOpened, documentClosing and currentChanged report each
 * change.
 */
#include "workspace/Workspace.h"

namespace rilo {

Workspace::Workspace(BoxMaker boxes) : boxes_(std::move(boxes)) {
    // The first document is made and shown before anyone can connect, so no documentOpened is
    // emitted for it.
    documents_.push_back(std::make_unique<Document>(boxes_.make()));
    showActiveBox(*documents_.front(), true);
}

Workspace::~Workspace() {
    for (auto& document : documents_)
        boxes_.remove(document->boxes());
}

int Workspace::indexOf(const Document& document) const {
    for (size_t i = 0; i < documents_.size(); ++i)
        if (documents_[i].get() == &document)
            return int(i);
    return -1;
}

Document& Workspace::open() {
    auto document = std::make_unique<Document>(boxes_.make());
    // A new document takes the workspace's wrap mode before its box is chosen and hidden.
    document->boxes().setWrapOn(wrapOn_);
    showActiveBox(*document, false);
    documents_.push_back(std::move(document));
    Document& opened = *documents_.back();
    // The signal is sent before setCurrent, so listeners can attach to the document before
    // currentChanged names it.
    emit documentOpened(opened);
    setCurrent(count() - 1);
    return opened;
}

Document& Workspace::documentForFile() { return current().untouched() ? current() : open(); }

void Workspace::setCurrent(int index) {
    if (index < 0 || index >= count())
        return;
    // The focus moves to the new current box only if the old one had it.
    const bool hadFocus = current().box().hasFocus();
    // The same index still re-shows the box and still emits currentChanged.
    if (size_t(index) != current_) {
        showActiveBox(current(), false);
        current_ = size_t(index);
    }
    showActiveBox(current(), true);
    if (hadFocus)
        current().box().setFocus();
    emit currentChanged(current());
}

void Workspace::close(Document& document) {
    const int index = indexOf(document);
    if (index < 0)
        return;
    // Example: with a single document at index 0, open() adds one and sets current_ to 1. Erasing
    // index 0 then lowers current_ to 0, which is the new document, and wasCurrent is false, so
    // setCurrent is skipped.
    if (count() == 1)
        open();
    emit documentClosing(document);
    const bool wasCurrent = size_t(index) == current_;
    std::unique_ptr<Document> closing = std::move(documents_[size_t(index)]);
    documents_.erase(documents_.begin() + index);
    // Closing index 2 of 3 while it is current leaves current_ at 2, which equals the new size, so
    // it drops to 1, the document before. Closing index 1 while it is current leaves 1, the
    // document after.
    if (current_ > size_t(index) || current_ >= documents_.size())
        --current_;
    // The boxes go back only after documentClosing has been sent, while listeners can still reach
    // them.
    boxes_.remove(closing->boxes());
    closing.reset();
    if (wasCurrent)
        setCurrent(int(current_));
}

void Workspace::applyWrap(bool on, bool takeOver) {
    wrapOn_ = on;
    // Documents already in the mode are skipped. Of the others, only the current one is shown
    // again; the rest just switch boxes and stay hidden.
    for (size_t i = 0; i < documents_.size(); ++i) {
        Document& document = *documents_[i];
        if (document.boxes().wrapOn() == on)
            continue;
        const bool isCurrent = i == current_;
        TextBox& from = document.box();
        const bool hadFocus = from.hasFocus();
        if (isCurrent)
            showActiveBox(document, false);
        document.boxes().setWrapOn(on);
        if (!isCurrent)
            continue;
        showActiveBox(document, true);
        if (!takeOver)
            continue;
        // The steps of taking the text over stay (caret at 0, one change, so
        // the document counts as modified), though nothing is copied.
        document.box().takeSharedDocument();
        // The box that had the focus is gone; the user types on in the one shown.
        if (hadFocus)
            document.box().setFocus();
    }
}

void Workspace::forEachDocument(std::function<void(Document&)> attach) {
    for (const auto& document : documents_)
        attach(*document);
    // Running attach on the existing documents before connecting keeps any document from being
    // attached twice.
    connect(this, &Workspace::documentOpened, this, std::move(attach));
}

std::vector<TextBox*> Workspace::allBoxes() const {
    std::vector<TextBox*> boxes;
    for (const auto& document : documents_)
        for (TextBox* box : document->boxes().both())
            boxes.push_back(box);
    return boxes;
}

void Workspace::showActiveBox(Document& document, bool shown) {
    for (TextBox* box : document.boxes().both()) {
        box->setEnabled(false);
        box->setVisible(false);
    }
    document.box().setEnabled(shown);
    document.box().setVisible(shown);
}

} // namespace rilo
