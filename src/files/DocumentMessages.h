#pragma once

#include "document/DocumentFile.h"
#include "files/RecoveryCopies.h"
#include "platform/Types.h"

#include <QString>
#include <QStringList>

namespace rilo::messages {

// The title of the editor's warnings.
QString warningTitle();

// The save question asked when a modified document is closed.
QString saveQuestion();

// Where a character stands as the user sees it: lines counted from 1, a CR
// LF, a lone CR and a lone LF each ending one; columns counted from 1 in
// characters.
struct LineColumn {
    qsizetype line = 1;
    qsizetype column = 1;
};
LineColumn lineColumnAt(QStringView text, Pos at);

// Why a file named to be opened could not be: a folder, something other
// than a regular file (a device, a pipe), a file whose name is not valid in
// the system's encoding, a file larger than the editor reads (`size`
// bytes), one the user may not read, or a file whose reading failed.
// `newDocument` says whether the editor starts with a new document instead.
enum class OpenProblem { IsFolder, NotAFile, UndecodableName, TooLarge, NotPermitted, ReadFailed };
struct OpenFailure {
    OpenProblem problem = OpenProblem::ReadFailed;
    QString systemMessage;
    qint64 size = 0;
    bool newDocument = false;
};
QString openFailure(const QString& path, const OpenFailure& failure);

// A size as the user reads it: "64.0 GB", "512 バイト".
QString byteSize(qint64 bytes);

// What a save has to say before it writes, each point a sentence or two;
// one question says them all.
//
// The character at `at` that `encoding` cannot hold: the save writes UTF-8.
QString unrepresentablePoint(QStringView text, Pos at, const QString& encoding);

// Tells, as a file is opened, that some of its bytes did not decode in the
// encoding it is read in and stand as U+FFFD; `where` is the first of them.
QString undecodedBytesNotice(const QString& encoding, const DecodeLoss& loss, LineColumn where);

// The save writes U+FFFD where the file read had bytes that did not decode
// in `encoding`.
QString undecodedBytesPoint(const QString& encoding, const DecodeLoss& loss);

// The page declares `label` and is saved in `encoding`.
QString contradictingDeclarationPoint(const QByteArray& label, const QString& encoding);

// Another program changed the file since it was read or saved: the save
// would lose that program's writing.
QString overwriteChangedPoint(const QString& path);
// Another program removed it: the save makes it again.
QString recreateDeletedPoint(const QString& path);

// The one question of a save that has something to say: the points, and
// the answers. With `rewriteLabel`, Yes rewrites the declaration to it, No
// saves with the declaration as it is; otherwise OK saves.
QString saveConfirmation(const QStringList& points, const QByteArray& rewriteLabel = {});

// Asked when the encoding of the next save changes on a page that declares
// another: Yes rewrites the declaration from `label` to `newLabel`.
QString rewriteDeclarationQuestion(const QByteArray& label, const QByteArray& newLabel);

// Why the document could not be saved to path.
QString saveFailure(const QString& path, const SaveResult& result);

// The previous version of the file could not be kept as the backup at
// backupPath: asked whether to save without it (OK) or not to save (Cancel).
QString backupFailureQuestion(const QString& backupPath, const QString& systemMessage);

// The document's format as the status bar shows it: "Shift_JIS  CRLF",
// "UTF-8 (BOM)  LF".
QString formatText(const TextFormat& format);

// Asked before the file is read again in another encoding over edits.
QString reopenQuestion(const QString& encoding);

// The file changed on disk since it was read or saved: asked whether to read
// it again, saying that the edits are lost when the document has some.
QString changedOnDiskQuestion(const QString& path, bool modified);
// The file is gone from disk; the document stays.
QString deletedOnDiskNotice(const QString& path);

// Names the recovery copies found at start that cannot be offered: the
// damaged ones, moved to damagedFolder, and those that could not be read.
QString recoveryCopiesSetAside(const QString& damagedFolder,
                               const std::vector<FoundRecoveryCopy>& copies);

// The recovery copies that 破棄 could not remove, each with why.
QString recoveryCopiesNotRemoved(const QStringList& failures);

// Tells that the program, asked to end, stays: the recovery copy of the
// edited document could not be written.
QString recoveryCopyFailed(const RecoveryOutcome& outcome);

} // namespace rilo::messages
