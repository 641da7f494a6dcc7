#pragma once

#include "document/Backups.h"
#include "platform/FileDialogs.h"
#include "platform/Services.h"
#include "workspace/Workspace.h"

#include <QStringList>

namespace rilo {

// The file commands: New, Open, Save, Save As, Close, opening dropped files or
// those named on the command line, and the save question at closing. Each
// works on the current document through the file dialogs and the message
// box; a file opened goes into a document of its own (or into an untouched
// new one), and a file open already is shown instead of read again.
class FileCommands {
public:
    // The file types of the Open and Save As dialogs.
    static const QString Filter;
    // The text of a new document, with the word that New selects.
    static const QString Skeleton;
    static constexpr Pos SkeletonSelStart = 68;
    static constexpr Pos SkeletonSelLength = 3;

    FileCommands(Workspace& workspace, FileDialogs& dialogs, MessageBox& messages)
        : workspace_(workspace), dialogs_(dialogs), messages_(messages) {}

    // New returns whether it went on.
    bool newDocument();
    void openDocument();
    // Both return whether the document was written.
    bool saveAs();
    bool save();
    // A drop of files on an editing box opens each, unmodified.
    void openDropped(const QStringList& files);
    // A document named on the command line, read while the window loads or
    // handed over by a later start; path is absolute, or empty for none. The
    // document read is unmodified.
    // A path that names nothing yet is the new document's file; one that
    // cannot be read leaves the document empty and tells why. True when a
    // document was read.
    bool openCommandLine(const QString& path);
    // Opens the file at path as Open does once its dialog has named it;
    // false when it could not be read, which changes nothing.
    bool openPath(const QString& path);
    // The save question before the current document is closed or read
    // again: false when the command must stop, also when Yes could not save.
    bool confirmClose();
    // Close: the save question, then the current document goes; false when
    // it stays.
    bool closeDocument();
    // The save question for each modified document in turn, each shown as
    // it is asked about, before the window closes: false at the first that
    // must stay.
    bool confirmCloseAll();

    // Reads the document's file again, in the given format or in the one its
    // bytes show, after asking when that loses edits.
    void reopen(const std::optional<TextFormat>& in);
    // When the document's file changed or went on disk since it was read or
    // saved, says so once: offers to read it again, or keeps the document
    // and counts it as modified when the file is gone.
    void checkFileOnDisk();

    // While the window loads, what the user is told waits until it is up: a
    // message box runs the event loop, which must not run inside the closing
    // of the window before it.
    void holdNotices() { holding_ = true; }
    void showHeldNotices();

    // Why the file at path cannot be read, as the user is told, and whether
    // the editor starts with a new document instead.
    static QString whyNotOpened(const QString& path, bool newDocument);

    // Where the version a save replaces is kept; nowhere by default.
    void setBackupPolicy(const BackupPolicy& policy) { backups_ = policy; }

    // The file last chosen to open or save, kept when it could not be.
    const QString& chosenPath() const { return chosenPath_; }

private:
    // Shows the document open on the file at path, if any.
    bool showOpenDocument(const QString& path);
    // Reads the chosen file into a document of its own, made current; when
    // it cannot be read, that document goes again.
    bool readIntoDocument();
    // Reads the chosen file into the document, and tells the user when some
    // of its bytes did not decode.
    bool readChosenFile(const std::optional<TextFormat>& in = std::nullopt);
    // True, after telling why, when path stands for a file whose name is
    // not valid in the system's encoding.
    bool refuseUndecodableName(const QString& path);
    // Tells why the file at path could not be read, and whether the editor
    // starts with a new document instead.
    void tellNotOpened(const QString& path, bool newDocument);
    // A message with OK only, held while the window loads.
    void tell(const QString& text);
    // Writes the document to path; false when nothing was written. What the
    // save has to say comes first, in one question: bytes read that it
    // loses, characters the encoding cannot hold (it then writes UTF-8), a
    // charset declaration that contradicts the encoding written (which the
    // user may have rewritten), and, over the file read, another program's
    // change to that file.
    bool writeFile(const QString& path, bool overFileRead = false);
    // Writes the document in `format`, its own encoding, with the bytes kept
    // from the file where its text stands untouched; nothing when it has no
    // such bytes or a character the encoding cannot hold. Else whether the
    // save succeeded.
    std::optional<bool> writeWithKeptBytes(const QString& path, const TextFormat& format);
    // Takes the outcome of a save: a failure is told, a success keeps the
    // format the file was written in.
    bool saved(const QString& path, const SaveResult& result, const TextFormat& format,
               bool allBytesKept = false);

    // Keeps the file at path as its backup, once a save, before the save
    // replaces it; when that fails, asks whether to save without one. False
    // when the save must stop.
    bool keepBackup(const QString& path);

    // Reads the document's file again, keeping the caret where it was.
    bool readAgain(const std::optional<TextFormat>& in);

    // The document the user works on.
    Document& document() const { return workspace_.current(); }

    Workspace& workspace_;
    FileDialogs& dialogs_;
    MessageBox& messages_;
    QString chosenPath_;
    bool checkingDisk_ = false;
    BackupPolicy backups_;
    bool backupKept_ = false; // by the save under way

    bool holding_ = false;
    QStringList held_;
};

} // namespace rilo
