#pragma once

#include "platform/Controls.h"
#include "workspace/Workspace.h"

#include <functional>

namespace rilo {

// The tab bar above the editing boxes: one tab a document, named by its
// file, marked while it is modified, and the current one chosen. It shows
// only while more than one document is open, so that a window with one
// document looks as it always has.
class DocumentTabs {
public:
    struct Events {
        // The bar was shown or hidden: the boxes move.
        std::function<void()> shownOrHidden;
        // The user asked to close the tab's document.
        std::function<void(Document&)> closeAsked;
        // The user chose a document, which is now the current one.
        std::function<void()> chosen;
    };

    DocumentTabs(TabBar& bar, Workspace& workspace, Events events);

    // The room the bar takes above the boxes: none while it is hidden.
    Twips height() const;

    // The tab's caption: the file's name, or 無題 for a document without a
    // file, and a mark while the document is modified.
    static QString captionFor(const Document& document);

private:
    void follow(Document& document);
    void showCaption(const Document& document);
    void showWhenSeveral();

    TabBar& bar_;
    Workspace& workspace_;
    Events events_;
};

} // namespace rilo
