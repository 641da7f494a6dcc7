#pragma once

#include "document/DocumentFile.h"
#include "search/RequiredLiteral.h"
#include "search/SearchPattern.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace rilo {

// What to search for across a folder's files.
struct FilesQuery {
    QString folder;
    // File name patterns, "*.html;*.css" as the user writes them.
    QString patterns = QStringLiteral("*.html;*.htm;*.css;*.js;*.java");
    bool subfolders = true;
    QString searchText;
    SearchOptions options;
    // Set for a replace in files.
    std::optional<QString> replacement;
};

// A line of a file that holds a match, with the first match on it.
struct FileMatch {
    QString path;
    qint64 line = 0;   // from 1
    qint64 column = 0; // code units from the line's start
    qint64 length = 0; // code units of the match
    QString lineText;
};

// The files of the query's folder whose names fit its patterns, sorted by path.
QStringList filesToSearch(const FilesQuery& query);

// A file read as the editor reads it, or nothing when it cannot be read or
// holds NUL characters, which no text does: `binary` then says which.
std::optional<LoadedDocument> readTextFile(const QString& path, bool* binary = nullptr);

// The lines of a UTF-8 text that hold matches, each listed once, with the
// count of all matches; stops with the problem when a match ran away.
struct TextMatches {
    std::vector<FileMatch> lines;
    qint64 count = 0;
    MatchProblem problem = MatchProblem::None;
};
TextMatches matchLines(const SearchPattern& p, const QString& path, QByteArrayView text);

// What the search in files found in one file. A file whose raw bytes hold
// no literal that every match needs is not read as a document: the result
// is the same, for a fraction of the work.
struct FileFound {
    TextMatches found;
    bool unreadable = false;
};
FileFound searchFile(const SearchPattern& p, const std::optional<RequiredLiteral>& literal,
                     const QString& path);

// A file's text with every match replaced, written back in the file's own
// encoding, byte-order mark and line ends; the reason when it could not be.
struct FileReplaced {
    qint64 count = 0;
    QString failure; // empty when written or when nothing matched
};
FileReplaced replaceInFile(const SearchPattern& p, const QString& path, const QString& replacement);

// The new bytes of a file for replaceInFile, not yet written: with the count
// of replacements, or the reason the file cannot be changed.
struct PlannedReplace {
    qint64 count = 0;
    QString failure;
    QByteArray bytes;
};
PlannedReplace planReplaceInFile(const SearchPattern& p, const QString& path,
                                 const QString& replacement);

// Reads what the running search found, as it goes.
struct FilesProgress {
    std::vector<FileMatch> lines;
    qint64 matches = 0;
    int filesDone = 0;
    int filesTotal = 0;
    int filesMatched = 0;
    bool finished = false;
    bool stopped = false;
    // Files that could not be read, or ran the expression into its limits.
    QStringList skipped;
    // While replacing: the files written and the replacements made in them,
    // and why the others could not be written.
    int filesChanged = 0;
    qint64 replaced = 0;
    QStringList failures;
};

// Searches a folder's files on a thread of its own; the caller takes what it
// found since it last looked, while the search goes on. Its files are those
// it lists at the start.
class FilesSearch {
public:
    FilesSearch() = default;
    ~FilesSearch();
    FilesSearch(const FilesSearch&) = delete;
    FilesSearch& operator=(const FilesSearch&) = delete;

    // Starts a search (after stopping any running one); false with the
    // message when the search text is a wrong expression.
    bool start(const FilesQuery& query, QString* error = nullptr);
    // Replaces the matches in these files on the thread, each file written
    // in its own format (replaceInFile); filesDone counts the files.
    void startReplacing(const QStringList& files);
    // Asks the search to stop after the file it reads, and waits for it.
    void stop();
    bool running() const;

    // What came in since the last call: the new lines, the counts so far.
    FilesProgress take();
    // The files that held matches, in the order searched.
    QStringList matchedFiles() const;
    const FilesQuery& query() const { return query_; }

private:
    void searchFiles(const QStringList& files, const QString& text, SearchOptions options);
    void replaceFiles(const QStringList& files);
    void writeBatch(const QStringList& files, std::vector<PlannedReplace> planned);

    FilesQuery query_;
    std::thread thread_;
    std::atomic<bool> stopAsked_{false};
    std::atomic<bool> running_{false};
    mutable std::mutex mutex_;
    FilesProgress pending_;
    QStringList matchedFiles_;
};

} // namespace rilo
