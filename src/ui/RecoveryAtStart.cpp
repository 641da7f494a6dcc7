/*
 * Scans the recovery folder, reports the copies set aside and opens the dialog on the rest. The
 * dialog's answer comes back through chosen, which restores, discards or keeps the offers and then
 * forgets them. offers_ carries the list from offer to that answer.
 */
#include "ui/RecoveryAtStart.h"

#include "files/DocumentMessages.h"

#include <QFileInfo>

namespace rilo {

void RecoveryAtStart::tell(const QString& text) {
    toolkit_.messageBox().show(text, MessageBox::Buttons::Ok, MessageBox::Icon::Exclamation,
                               RecoveryDialog::Title);
}

bool RecoveryAtStart::offer() {
    // With no folder there is nothing to scan.
    if (folder_.isEmpty())
        return false;
    RecoveryScan scan = scanRecoveryFolder(folder_);
    if (!scan.setAside.empty())
        tell(messages::recoveryCopiesSetAside(damagedRecoveryFolder(folder_), scan.setAside));
    offers_ = std::move(scan.offers);
    if (offers_.empty())
        return false;
    dialog.open(offers_, [this](RecoveryChoice choice) { chosen(choice); });
    return true;
}

void RecoveryAtStart::chosen(RecoveryChoice choice) {
    switch (choice) {
    case RecoveryChoice::Restore: restore(); break;
    case RecoveryChoice::Discard:
        if (const QStringList failed = discardRecoveryFiles(offers_); !failed.isEmpty())
            tell(messages::recoveryCopiesNotRemoved(failed));
        break;
    case RecoveryChoice::Later: break;
    }
    // Later removes nothing, so only the list held here is dropped.
    offers_.clear();
}

// A file that no longer checks out since the window listed it is moved
// aside and named, and the others open all the same.
void RecoveryAtStart::restore() {
    std::vector<FoundRecoveryCopy> failed;
    for (const RecoveryOffer& offer : offers_) {
        RecoveryRead read;
        // Each offer is read again, and one that fails is reported with its file name and what the
        // read found.
        if (const std::optional<RecoveredDocument> document = recoverDocument(offer.file, &read))
            open_(*document, offer.file);
        else
            failed.push_back({QFileInfo(offer.file).fileName(), std::move(read)});
    }
    if (!failed.empty())
        tell(messages::recoveryCopiesSetAside(damagedRecoveryFolder(folder_), failed));
}

} // namespace rilo
