#pragma once

#include "editor/Encoding.h"
#include "editor/TextFile.h"

#include <QStringList>

namespace rilo {

class Form1;

// Reading and writing documents, and the file commands of the editor window.
// Each works on the window's state and its active editing box.
class FileCommands {
public:
    // The file types of the Open and Save As dialogs.
    static const QString Filter;
    // The text of a new document, with the word that New selects.
    static const QString Skeleton;
    static constexpr Pos SkeletonSelStart = 68;
    static constexpr Pos SkeletonSelLength = 3;

    explicit FileCommands(Form1& form) : f(form) {}

    // Reads the file named by fname into the active box; false when it could
    // not be read, and then nothing has changed.
    bool readfile();
    // Writes the active box to path; false when nothing was written.
    bool writetext(const QString& path);
    void newdoc();
    void opendoc();
    // Both return whether the document was written.
    bool saveas();
    bool savedoc();
    // A drop of files on an editing box.
    void openDropped(const QStringList& files);
    // The command-line document, read while the window loads.
    void openCommandLine(const QString& argumentText);
    // Called by the settings once the active box is known: the command-line
    // document goes into box 1 when that box is the active one.
    void carryCommandLineDocument();
    // The save question at closing: false when the closing must stop.
    bool confirmClose();
    // Whether loading read a document named on the command line.
    bool commandLineRead() const { return commandLineRead_; }
    // The encoding the document is read in and will be written in.
    const TextFormat& format() const { return format_; }

private:
    bool confirmUtf8Instead(QStringView text, Pos at);
    // Takes the outcome of a save: a failure is told, a success keeps the
    // format the file was written in.
    bool saved(const QString& path, const SaveResult& result, const TextFormat& format);

    Form1& f;
    bool commandLineRead_ = false;
    TextFormat format_;
};

} // namespace rilo
