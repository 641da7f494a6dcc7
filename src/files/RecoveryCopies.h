#pragma once

#include "document/Document.h"
#include "document/RecoveryFile.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace rilo {

// What keeping a recovery copy of a document came to.
struct RecoveryOutcome {
    enum class Kind { NotNeeded, Written, Failed };
    Kind kind = Kind::NotNeeded;
    QString path;          // the copy written, or the one that could not be
    QString systemMessage; // why it could not be
};

// A recovery file found in the folder, read as far as naming it needs.
struct FoundRecoveryCopy {
    QString fileName;
    RecoveryRead read; // its header, or why it could not be read
};

// A recovery file left by an editor that no longer runs, to offer.
struct RecoveryOffer {
    QString file; // its path
    RecoveryHeader header;
    qint64 textSize = 0; // of the text it holds, in bytes
};

struct RecoveryScan {
    // Oldest first.
    std::vector<RecoveryOffer> offers;
    // Files that cannot be offered: those cut short, corrupt or of a newer
    // version, now moved to the folder's damaged/ sub-folder, and those that
    // could not be read, left where they are.
    std::vector<FoundRecoveryCopy> setAside;
};

// The folder that holds the recovery files that cannot be read as text.
QString damagedRecoveryFolder(const QString& folder);

// The recovery files in the folder that no running editor owns (this one
// included); every damaged one is moved aside and named, none is read as
// text, and none is removed.
RecoveryScan scanRecoveryFolder(const QString& folder);

// A document as its recovery file gives it back: its text, file and format.
struct RecoveredDocument {
    QByteArray utf8;
    QString path; // empty for one never saved
    TextFormat format;
};

// Reads the recovery file at path back whole, its text checked against its
// header. A damaged file is moved aside and gives nothing; read says why.
std::optional<RecoveredDocument> recoverDocument(const QString& path, RecoveryRead* read = nullptr);

// Removes the recovery files, once the user has said so; the ones that
// could not be removed, with why.
QStringList discardRecoveryFiles(const std::vector<RecoveryOffer>& offers);

// A path in folder for a new recovery file of the document whose file is
// at documentPath (empty for one never saved), named for it, the time, this
// process and the document's number in it: no other file has it.
QString newRecoveryFilePath(const QString& folder, const QString& documentPath, quint64 document);

} // namespace rilo
