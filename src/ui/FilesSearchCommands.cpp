/*
 * Runs find and replace over a folder's files through a FilesSearch. A timer calls poll every 100
 * milliseconds while a stage is running. begin starts the search and writes a header line to the
 * output view; each poll appends the matches and skipped files taken since the last, and on the
 * last progress finish writes the summary. For a replace, askAndWrite then asks the user, changes
 * edited open documents in the editor and hands the other files to the search to write. Polls in
 * the Writing stage gather failures until report reads untouched open documents again and shows
 * the totals.
 */
#include "ui/FilesSearchCommands.h"

#include "search/PatternReplace.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace rilo {

namespace {
constexpr int PollMilliseconds = 100;
const QString Title = QStringLiteral("ファイルから検索");

QString samePath(const QString& path) { return QFileInfo(path).absoluteFilePath(); }
} // namespace

FilesSearchCommands::FilesSearchCommands(Services s) : s_(s) {
    // Stays off until a search begins.
    s_.timer.setInterval(PollMilliseconds);
    s_.timer.setEnabled(false);
    s_.timer.onTimer = [this] { poll(); };
}

QString FilesSearchCommands::lineFor(const FileMatch& m) {
    return QStringLiteral("%1(%2,%3): %4")
        .arg(QDir::toNativeSeparators(m.path))
        .arg(m.line)
        .arg(m.column + 1)
        .arg(m.lineText);
}

std::optional<FileMatch> FilesSearchCommands::parseLine(const QString& line) {
    // The lazy path ends at the first "(digits,digits): " in the line; everything after it is the
    // line's text.
    static const QRegularExpression shape(QStringLiteral("^(.+?)\\((\\d+),(\\d+)\\): "));
    const auto m = shape.match(line);
    if (!m.hasMatch())
        return std::nullopt;
    FileMatch f;
    f.path = QDir::fromNativeSeparators(m.captured(1));
    f.line = m.captured(2).toLongLong();
    f.column = m.captured(3).toLongLong() - 1;
    f.lineText = line.mid(m.capturedEnd());
    return f;
}

// An empty search text, which every place would match, searches nothing.
bool FilesSearchCommands::begin(const FilesQuery& query) {
    // A search still running is stopped first, and its last progress taken, before the new one
    // starts.
    stop();
    if (query.searchText.isEmpty())
        return false;
    if (!QFileInfo(query.folder).isDir()) {
        s_.messages.show(QStringLiteral("フォルダ %1 がありません。").arg(query.folder),
                         MessageBox::Buttons::Ok, MessageBox::Icon::Exclamation, Title);
        return false;
    }
    QString error;
    if (!search_.start(query, &error)) {
        s_.messages.show(error, MessageBox::Buttons::Ok, MessageBox::Icon::Exclamation, Title);
        return false;
    }
    matches_ = 0;
    stage_ = Stage::Searching;
    // Any query with a replacement, even an empty one, goes on to the replace after the search.
    replacing_ = query.replacement.has_value();
    s_.view.clear();
    s_.view.reveal();
    s_.view.appendLines({QStringLiteral("「%1」を %2 から検索しています")
                             .arg(query.searchText, QDir::toNativeSeparators(query.folder))});
    s_.view.setRunning(true, false);
    s_.timer.setEnabled(true);
    return true;
}

void FilesSearchCommands::search(const FilesQuery& query) {
    FilesQuery q = query;
    // Dropped so that a plain search never goes on to ask for a replace, whatever the query held.
    q.replacement.reset();
    begin(q);
}

void FilesSearchCommands::replace(const FilesQuery& query) { begin(query); }

void FilesSearchCommands::stop() {
    if (stage_ == Stage::Idle)
        return;
    // Polling at once shows what was found up to the stop, without waiting for the timer.
    search_.stop();
    poll();
}

void FilesSearchCommands::poll() {
    const FilesProgress p = search_.take();
    if (stage_ == Stage::Writing) {
        // Appended to, not replaced: failures from documents changed in the editor were put in
        // before the writing started.
        failures_ << p.failures;
        status(
            QStringLiteral("%1 / %2 ファイルを書き込みました").arg(p.filesDone).arg(p.filesTotal));
        if (p.finished)
            report(p);
        return;
    }
    QStringList lines;
    for (const FileMatch& m : p.lines)
        lines << lineFor(m);
    for (const QString& skipped : p.skipped)
        lines << QStringLiteral("%1: 読み込めないか、式が限度を超えました")
                     .arg(QDir::toNativeSeparators(skipped));
    if (!lines.isEmpty())
        s_.view.appendLines(lines);
    // Kept for the question that askAndWrite asks once the search ends.
    matches_ = p.matches;
    status(QStringLiteral("%1 / %2 ファイル、%3 件")
               .arg(p.filesDone)
               .arg(p.filesTotal)
               .arg(p.matches));
    if (p.finished)
        finish(p);
}

void FilesSearchCommands::finish(const FilesProgress& p) {
    // The stage turns Idle here; askAndWrite moves it to Writing only when the user agrees, so a
    // cancelled replace leaves the commands idle.
    stage_ = Stage::Idle;
    s_.timer.setEnabled(false);
    s_.view.setRunning(false, false);
    s_.view.appendLines({QStringLiteral("%1%2 個のファイルに %3 件（%4 個のファイルを検索）")
                             .arg(p.stopped ? QStringLiteral("中止しました。") : QString())
                             .arg(p.filesMatched)
                             .arg(p.matches)
                             .arg(p.filesDone)});
    s_.view.flush();
    // A stopped search, or one that matched no file, writes nothing.
    if (replacing_ && !p.stopped && p.filesMatched > 0)
        askAndWrite();
    else if (p.matches > 0 && s_.view.lineCount() > 1) {
        // The keyboard goes to the first match, for Enter to open it; the
        // list's own choosing of the line opens nothing.
        selectingFirst_ = true;
        s_.view.selectLine(1);
        selectingFirst_ = false;
    }
    replacing_ = false;
}

// Nothing is written unless the user says so, after seeing the list.
void FilesSearchCommands::askAndWrite() {
    const FilesQuery& q = search_.query();
    QStringList files = search_.matchedFiles();
    // Cancel is the default button, so the user must choose OK for anything to be written.
    const MessageBox::Answer answer = s_.messages.show(
        QStringLiteral("%1 個のファイルの %2 件を「%3」に置換します。よろしいですか？")
            .arg(files.size())
            .arg(matches_)
            .arg(*q.replacement),
        MessageBox::Buttons::OkCancel, MessageBox::Icon::Question, Title,
        MessageBox::DefaultButton::Second);
    if (answer != MessageBox::Answer::Ok)
        return;
    // Zeroed here because replaceInEditor adds to these, and polls in the Writing stage add to
    // failures_.
    replacedInEditor_ = 0;
    documentsChanged_ = 0;
    writtenUnderOpenDocuments_.clear();
    failures_.clear();
    // An open document with edits is changed in the editor, its file left
    // alone; one without is written on disk and read again after.
    for (int i = 0; i < s_.workspace.count(); ++i) {
        Document& document = s_.workspace.at(i);
        if (!document.hasPath())
            continue;
        // Paths are compared in absolute form, so two spellings of one file are found equal.
        const QString open = samePath(document.path());
        const auto inEditor = std::find_if(files.begin(), files.end(),
                                           [&](const QString& f) { return samePath(f) == open; });
        if (inEditor == files.end())
            continue;
        if (document.modified()) {
            replaceInEditor(document);
            // Taken off the list so that the search does not write the file under the edited
            // document.
            files.erase(inEditor);
        } else {
            // Its file is written with the others and read back into the editor in report.
            writtenUnderOpenDocuments_ << open;
        }
    }
    stage_ = Stage::Writing;
    s_.view.setRunning(true, false);
    search_.startReplacing(files);
    s_.timer.setEnabled(true);
}

void FilesSearchCommands::replaceInEditor(Document& document) {
    const FilesQuery& q = search_.query();
    // Compiled again from the search's own query; if that fails, the document is left alone and
    // nothing is counted.
    const auto pattern = SearchPattern::compile(q.searchText, q.options);
    if (!pattern)
        return;
    TextBox& box = document.box();
    // A pending composition is committed first, so its text is part of what gets replaced.
    box.commitComposition();
    // The plan gives one span and its new bytes for all plan.count matches, so a single
    // replaceUtf8 makes the whole change.
    const PatternReplace plan =
        planPatternReplace(*pattern, box.utf8(), q.replacement->toUtf8(), box.lineEnd());
    // A runaway match leaves the document unchanged and lists it among the failures.
    if (plan.problem != MatchProblem::None) {
        failures_ << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(document.path()),
                                                  searchMessages::runAway());
        return;
    }
    if (plan.count > 0) {
        box.replaceUtf8(plan.start, plan.end, plan.with);
        ++documentsChanged_;
    }
    replacedInEditor_ += plan.count;
}

void FilesSearchCommands::report(const FilesProgress& p) {
    stage_ = Stage::Idle;
    s_.timer.setEnabled(false);
    s_.view.setRunning(false, false);
    // An open document without edits shows what its file now holds.
    for (int i = 0; i < s_.workspace.count(); ++i) {
        Document& document = s_.workspace.at(i);
        if (!document.hasPath() || document.modified() ||
            !writtenUnderOpenDocuments_.contains(samePath(document.path())))
            continue;
        TextBox& box = document.box();
        const Pos caret = box.selStart();
        // Read in the document's chosen format; a failed read leaves the document as it was. On
        // success the caret goes back to its place, cut to the new length.
        if (document.read(document.path(), document.chosenFormat())) {
            document.markSaved();
            box.setSelStart(std::min(caret, box.length()));
        }
    }
    // Files written on disk plus documents changed in the editor; the replacement counts add up
    // the same way.
    const int changed = p.filesChanged + documentsChanged_;
    QString report = QStringLiteral("%1%2 個のファイルの %3 件を置換しました。")
                         .arg(p.stopped ? QStringLiteral("中止しました。") : QString())
                         .arg(changed)
                         .arg(p.replaced + replacedInEditor_);
    s_.view.appendLines({report});
    s_.view.flush();
    // The list of failures goes only to the message box, not to the view.
    if (!failures_.isEmpty())
        report +=
            QStringLiteral("\n\n書き込めなかったファイル（%1 個）：\n").arg(failures_.size()) +
            failures_.join(u'\n');
    s_.messages.show(
        report, MessageBox::Buttons::Ok,
        failures_.isEmpty() ? MessageBox::Icon::Information : MessageBox::Icon::Exclamation, Title);
}

bool FilesSearchCommands::openLine(const QString& line) {
    // The selection that finish makes opens nothing.
    if (selectingFirst_)
        return true;
    const auto m = parseLine(line);
    if (!m || !QFileInfo(m->path).isFile())
        return false;
    // Another file needs the current document closed first. A refusal or a failed open still
    // counts the line as one of the search's, so true is returned.
    if (samePath(m->path) != samePath(s_.workspace.current().path())) {
        if (!s_.files.confirmClose() || !s_.files.openPath(m->path))
            return true;
    }
    TextBox& box = s_.workspace.current().box();
    // The listed line is one-based: "a.txt(3,5): …" lands on line index 2, four characters in, cut
    // to the end of the text.
    const Pos lineStart = box.lineStart(m->line - 1);
    const Pos at = std::min<Pos>(lineStart + m->column, box.length());
    // The match's length is found again, as the file may have changed.
    const SearchPattern* p = nullptr;
    std::shared_ptr<const SearchPattern> compiled;
    if (!search_.query().searchText.isEmpty()) {
        compiled = SearchPattern::compile(search_.query().searchText, search_.query().options);
        p = compiled.get();
    }
    Pos length = 0;
    // The pattern works on UTF-8 bytes, so the position is turned into a byte offset and the match
    // back into UTF-16. A match that does not start exactly at the listed place gives a bare
    // caret.
    if (p) {
        const QByteArrayView text = box.utf8();
        const auto match = p->match(text, box.toByte(at));
        if (match && box.toUtf16(match->start) == at)
            length = box.toUtf16(match->end) - at;
    }
    box.select(at, length);
    box.setFocus();
    return true;
}

void FilesSearchCommands::status(const QString& text) {
    if (onStatus)
        onStatus(text);
}

} // namespace rilo
