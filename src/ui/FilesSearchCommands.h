#pragma once

#include "files/FileCommands.h"
#include "java/OutputView.h"
#include "platform/Controls.h"
#include "platform/Services.h"
#include "search/FilesSearch.h"
#include "workspace/Workspace.h"

#include <functional>
#include <optional>

namespace rilo {

// Find and replace in files: runs the search off the user's thread, lists
// the lines found in the output view as they come with a count of the files
// searched, stops on the view's stop button, opens a listed line's file at
// the match. A replace first lists what it would change and asks; each file
// is then written in its own format, and the open document, when edited, is
// changed in the editor instead.
class FilesSearchCommands {
public:
    struct Services {
        Workspace& workspace; // the current document is the one looked at
        FileCommands& files;
        MessageBox& messages;
        OutputView& view;
        Timer& timer;
    };
    explicit FilesSearchCommands(Services s);

    void search(const FilesQuery& query);
    void replace(const FilesQuery& query);
    void stop();
    bool running() const { return stage_ != Stage::Idle; }

    // Takes what the search found since last time; after the last, reports
    // (and for a replace, asks and writes).
    void poll();
    // Opens the file of a listed line at its match; false when the line is
    // not one of the search's.
    bool openLine(const QString& line);

    static QString lineFor(const FileMatch& m);
    static std::optional<FileMatch> parseLine(const QString& line);

    // Progress and outcome, for the status bar.
    std::function<void(const QString&)> onStatus;

private:
    enum class Stage { Idle, Searching, Writing };

    bool begin(const FilesQuery& query);
    void finish(const FilesProgress& p);
    void askAndWrite();
    // An open document with edits is changed in the editor.
    void replaceInEditor(Document& document);
    void report(const FilesProgress& p);
    void status(const QString& text);

    Services s_;
    FilesSearch search_;
    Stage stage_ = Stage::Idle;
    bool replacing_ = false;
    qint64 matches_ = 0;
    // What the editor's document took, and whether its file is written.
    qint64 replacedInEditor_ = 0;
    int documentsChanged_ = 0;
    // The files written that are open in the editor without edits.
    QStringList writtenUnderOpenDocuments_;
    QStringList failures_;
    bool selectingFirst_ = false;
};

} // namespace rilo
