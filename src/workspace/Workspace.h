#pragma once

#include "document/Document.h"

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace rilo {

// The documents open in the editor window and the one the user works on.
// The window makes each document's boxes; the workspace owns the documents
// and gives the boxes back to the window when a document closes. There is
// always a current document: closing the last one opens a new one in its
// place.
//
// The modes that every document shows alike (the wrap mode) are kept here
// and given to each document that opens.
class Workspace : public QObject {
    Q_OBJECT
public:
    struct BoxMaker {
        std::function<EditingBoxes()> make;
        std::function<void(EditingBoxes&)> remove;
    };

    explicit Workspace(BoxMaker boxes);
    ~Workspace() override;

    Document& current() const { return *documents_.at(current_); }
    int count() const { return int(documents_.size()); }
    Document& at(int index) const { return *documents_.at(size_t(index)); }
    // -1 for a document not open here.
    int indexOf(const Document& document) const;

    // A new, empty document after the others; it becomes the current one.
    Document& open();
    // Where a file about to be read goes: the current document when it is
    // an untouched new one, else a new document.
    Document& documentForFile();
    // Makes the document at index the current one; its box is shown and the
    // one before hidden.
    void setCurrent(int index);
    // Closes the document; the one after it (else the one before) becomes
    // current. Closing the only document opens a new one first.
    void close(Document& document);

    bool wrapOn() const { return wrapOn_; }
    // Every document shows the box of the mode, as the settings file says.
    void setWrapOn(bool on) { applyWrap(on, false); }
    // The same as the user's toggle: the current document's box takes over
    // as a box that is given the text does (caret at 0, one change).
    void switchWrapOn(bool on) { applyWrap(on, true); }

    // Runs `attach` for each document open now and for each one opened
    // later: how a behaviour that goes with every document takes hold of it.
    void forEachDocument(std::function<void(Document&)> attach);

    // Every editing box of every document, for what they all share (font,
    // colours).
    std::vector<TextBox*> allBoxes() const;

signals:
    void documentOpened(Document& document);
    // Before the document and its boxes go.
    void documentClosing(Document& document);
    // Another document is the current one.
    void currentChanged(Document& document);

private:
    void showActiveBox(Document& document, bool shown);
    void applyWrap(bool on, bool takeOver);

    BoxMaker boxes_;
    std::vector<std::unique_ptr<Document>> documents_;
    size_t current_ = 0;
    bool wrapOn_ = false;
};

} // namespace rilo
