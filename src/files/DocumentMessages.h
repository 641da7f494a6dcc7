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
// than a regular file (a device, a pipe), or a file whose reading failed.
enum class OpenProblem { IsFolder, NotAFile, UndecodableName, ReadFailed };
QString openFailure(const QString& path, OpenProblem problem, const QString& systemMessage);

// Names the files for which no editor window of their own could be started.
QString windowsNotStarted(const QStringList& paths);

// Names the character at `at` that `encoding` cannot hold and offers UTF-8.
QString unrepresentableQuestion(QStringView text, Pos at, const QString& encoding);

// Tells, as a file is opened, that some of its bytes did not decode in the
// encoding it is read in and stand as U+FFFD; `where` is the first of them.
QString undecodedBytesNotice(const QString& encoding, const DecodeLoss& loss, LineColumn where);

// Asks before a save that would write U+FFFD where the file read had bytes
// that did not decode.
QString undecodedBytesQuestion(const QString& encoding, const DecodeLoss& loss);

// Why the document could not be saved to path.
QString saveFailure(const QString& path, const SaveResult& result);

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

// Asked before a save over a file that another program changed since it was
// read or saved: the save would lose that program's writing.
QString overwriteChangedQuestion(const QString& path);
// Asked before a save makes again a file that another program removed.
QString recreateDeletedQuestion(const QString& path);

// Names the recovery copies found in the folder at start, each with its
// document's file and time, or why it cannot be read; none is removed.
QString recoveryCopiesFound(const QString& folder, const std::vector<FoundRecoveryCopy>& copies);

// Tells that the program, asked to end, stays: the recovery copy of the
// edited document could not be written.
QString recoveryCopyFailed(const RecoveryOutcome& outcome);

} // namespace rilo::messages
