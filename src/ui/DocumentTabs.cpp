/*
 * Keeps a tab bar in step with the workspace's documents: one tab per document at the same index,
 * with its caption and tooltip refreshed when the document's path or modified flag changes.
 * Workspace signals remove tabs and move the current tab, while bar callbacks set the current
 * document or pass a close request on through Events. showWhenSeveral hides the bar while it holds
 * at most one tab and tells the owner each time that changes, so the boxes can move.
 */
#include "ui/DocumentTabs.h"

#include <QFileInfo>

namespace rilo {

DocumentTabs::DocumentTabs(TabBar& bar, Workspace& workspace, Events events)
    : bar_(bar), workspace_(workspace), events_(std::move(events)) {
    bar_.setVisible(false);
    bar_.setAccessibleName(QStringLiteral("文書"));
    workspace.forEachDocument([this](Document& document) { follow(document); });
    // This runs while the closing document still has its index, so the tab at that index is the
    // one to remove. Going from two tabs to one hides the bar.
    QObject::connect(&workspace, &Workspace::documentClosing, &workspace, [this](Document& gone) {
        bar_.removeTab(workspace_.indexOf(gone));
        showWhenSeveral();
    });
    QObject::connect(&workspace, &Workspace::currentChanged, &workspace, [this](Document& current) {
        bar_.setCurrentIndex(workspace_.indexOf(current));
    });
    bar_.onTabChosen = [this](int index) {
        workspace_.setCurrent(index);
        if (events_.chosen)
            events_.chosen();
    };
    // An index outside the workspace is dropped before at() is called.
    bar_.onCloseAsked = [this](int index) {
        if (index >= 0 && index < workspace_.count() && events_.closeAsked)
            events_.closeAsked(workspace_.at(index));
    };
}

Twips DocumentTabs::height() const { return bar_.visible() ? bar_.preferredHeight() : 0; }

QString DocumentTabs::captionFor(const Document& document) {
    QString caption =
        document.hasPath() ? QFileInfo(document.path()).fileName() : QStringLiteral("無題");
    if (document.modified())
        caption += QStringLiteral(" *");
    return caption;
}

// Tabs are added in the order the documents open, which is the workspace's.
void DocumentTabs::follow(Document& document) {
    bar_.addTab(captionFor(document));
    showCaption(document);
    // The connections use the document as their context, so they end when it is destroyed.
    auto show = [this, &document] { showCaption(document); };
    QObject::connect(&document, &Document::pathChanged, &document, show);
    QObject::connect(&document, &Document::modifiedChanged, &document, show);
    showWhenSeveral();
}

void DocumentTabs::showCaption(const Document& document) {
    const int index = workspace_.indexOf(document);
    if (index < 0)
        return;
    bar_.setTabCaption(index, captionFor(document));
    bar_.setTabToolTip(index, document.path());
}

void DocumentTabs::showWhenSeveral() {
    const bool several = bar_.count() > 1;
    // Only a change is reported: as tabs go from 1 to 2 to 3, shownOrHidden fires once, at 2.
    if (several == bar_.visible())
        return;
    bar_.setVisible(several);
    if (events_.shownOrHidden)
        events_.shownOrHidden();
}

} // namespace rilo
