#include "files/DocumentRecovery.h"

namespace rilo {

DocumentRecovery::DocumentRecovery(Workspace& workspace, RecoveryKeeper& keeper)
    : keeper_(keeper) {
    workspace.forEachDocument([this](Document& document) { follow(document); });
    QObject::connect(&workspace, &Workspace::documentClosing, &workspace, [this](Document& gone) {
        if (const auto found = keys_.find(&gone); found != keys_.end()) {
            keeper_.noteClosed(found->second);
            keys_.erase(found);
        }
    });
}

// A change that leaves the document modified is kept; one that makes it
// unmodified (a save, a file read) means the file holds it all.
void DocumentRecovery::follow(Document& document) {
    auto changed = [this, &document] {
        if (document.modified())
            keeper_.noteEdited(keyOf(document), sourceOf(document));
        else if (const auto found = keys_.find(&document); found != keys_.end())
            keeper_.noteSaved(found->second);
    };
    QObject::connect(&document, &Document::edited, &document, changed);
    QObject::connect(&document, &Document::modifiedChanged, &document, changed);
}

void DocumentRecovery::restored(Document& document, const QString& file) {
    keeper_.adopt(keyOf(document), file, sourceOf(document));
}

void DocumentRecovery::closingAll() {
    for (const auto& [document, key] : keys_)
        keeper_.noteClosed(key);
    keys_.clear();
}

RecoveryKeeper::Key DocumentRecovery::keyOf(const Document& document) {
    auto [found, added] = keys_.try_emplace(&document, 0);
    if (added)
        found->second = ++lastKey_;
    return found->second;
}

// Called by the keeper on this thread while the document is open: its keys
// go when it closes.
RecoveryKeeper::Source DocumentRecovery::sourceOf(const Document& document) {
    return [&document] {
        return RecoverySource{document.box().utf8(),
                              document.hasPath() ? document.path() : QString(), document.format()};
    };
}

} // namespace rilo
