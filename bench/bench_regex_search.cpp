// Regular-expression search beside the standard tools, in the same run:
// replace all on the 50 MB page in the real editing box against sed -E, find
// in files over a generated tree of 10,000 files and 500 MB against grep -rE,
// and replace in files over a copy of that tree against sed -i -E. The tree
// is made in a temporary folder at the start and removed at the end.

#include "BenchDocument.h"
#include "BenchEditor.h"
#include "BenchMain.h"
#include "ToolComparison.h"
#include "search/FilesSearch.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <thread>

namespace {

using namespace rilo;

// 50 << 20 is 52,428,800 bytes, the size the generated document is repeated up to.
constexpr qsizetype DocumentBytes = qsizetype(50) << 20;

// The lazy group of the editor's expression, written out for sed.
const QString Expression = QStringLiteral("<p>(.*?)</p>");
const QString Replacement = QStringLiteral("<div>$1</div>");
// sed -E has no lazy quantifier, so [^<]* stands in for .*?; on the generated line, which has no
// '<' between <p> and </p>, both match the same span. The # delimiter lets the slashes in the tags
// stand unescaped, and \1 is sed's form of $1.
const std::string SedScript = "s#<p>([^<]*)</p>#<div>\\1</div>#g";

// Passed to BenchDocument by name, not as a value, so BenchDocument decides whether this text is
// built at all.
QByteArray ownDocument() {
    const QByteArray line =
        QStringLiteral("<p>The needle sat on the mat; 針は何も言わない。</p>\r\n").toUtf8();
    return bench::repeated(line, DocumentBytes);
}

// A function-local static, made on first use, so the editor benchmark and the sed benchmark both
// read the very same file.
const bench::BenchDocument& documentFile() {
    static const bench::BenchDocument file(QStringLiteral("html-utf8.html"), ownDocument);
    return file;
}

// Loaded once and kept, because each replace-all run changes the box, which must be reset from
// this unchanged copy.
const QString& document() {
    static const QString text = documentFile().load().text();
    return text;
}

void BM_RegexReplaceAll(benchmark::State& state) {
    bench::BenchEditor& e = bench::sharedEditor();
    for (auto _ : state) {
        // The reset is outside timeOf, so only replaceAll itself counts under manual time.
        e.box().setText(document());
        state.SetIterationTime(bench::timeOf([&] {
            e.search.replaceAll(Expression, Replacement, SearchOptions{false, true, false});
        }));
    }
}
BENCHMARK(BM_RegexReplaceAll)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_SedRegexReplaceAll(benchmark::State& state) {
    const auto& f = documentFile();
    // Built once, outside the loop; the output goes to a scratch file, so sed's time includes
    // writing the whole result, as replace all produces it.
    const std::string command = "sed -E " + bench::shellQuoted(SedScript) + " " +
                                bench::shellQuoted(f.path()) + " > " +
                                bench::shellQuoted(f.scratch("sed-regex.out"));
    for (auto _ : state)
        state.SetIterationTime(bench::timeCommand(command));
}
BENCHMARK(BM_SedRegexReplaceAll)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// A site of 10,000 pages of 50 KB in 100 folders, with Japanese text; one
// line in about 200 names the class that the search looks for.
constexpr int Folders = 100;
// 100 × 100 = 10,000 pages of at least 51,200 bytes each, about 512,000,000 bytes in all.
constexpr int FilesPerFolder = 100;
constexpr qsizetype PageBytes = 50 * 1024;
const QString FilesExpression = QStringLiteral("class=\"(note|warn)\"");
const std::string FilesExpressionForTools = "class=\"(note|warn)\"";
// Turns class="note" into class="note-box", the same change as the "$1-box" replacement below.
const std::string FilesSedScript = "s/class=\"(note|warn)\"/class=\"\\1-box\"/g";

QByteArray page(QRandomGenerator& random) {
    static const char* lines[] = {
        "<p>lorem ipsum dolor sit amet, 日本語の文章 consectetur adipiscing elit</p>\n",
        "<li>ホームページ sed do eiusmod tempor incididunt ut labore</li>\n",
        "<td>検索と置換 et dolore magna aliqua 改行タグ</td>\n",
        "<div class=\"item\">テキスト 見出し 段落 ｶﾀｶﾅ</div>\n",
    };
    QByteArray out;
    // Lines are appended until the size reaches PageBytes, so a page overshoots by at most one
    // line; the extra 200 bytes leave room for that last line.
    out.reserve(PageBytes + 200);
    while (out.size() < PageBytes) {
        // Each line has a 1 in 200 chance of being a note or warn div, chosen evenly between the
        // two.
        if (random.bounded(200) == 0)
            out += random.bounded(2) ? "<div class=\"note\">注意</div>\n"
                                     : "<div class=\"warn\">警告</div>\n";
        else
            out += lines[random.bounded(4)];
    }
    return out;
}

struct Tree {
    QTemporaryDir dir;
    QString root() const { return dir.filePath(QStringLiteral("site")); }
    Tree() {
        // One generator with a fixed seed, drawn in the same folder and file order, so every run
        // builds the same tree and the match counts stay comparable.
        QRandomGenerator random(500);
        for (int f = 0; f < Folders; ++f) {
            const QString folder = root() + QStringLiteral("/d%1").arg(f);
            QDir().mkpath(folder);
            for (int i = 0; i < FilesPerFolder; ++i) {
                QFile file(folder + QStringLiteral("/page%1.html").arg(i));
                if (file.open(QIODevice::WriteOnly))
                    file.write(page(random));
            }
        }
    }
};

Tree& tree() {
    // Built on first call, before the first timed loop that needs it, and removed with its
    // QTemporaryDir when the program ends.
    static Tree t;
    return t;
}

FilesQuery filesQuery(const QString& folder) {
    FilesQuery q;
    q.folder = folder;
    q.searchText = FilesExpression;
    q.options = {false, true, false};
    return q;
}

// Polls take() every 5 ms until finished, so the end may be noticed up to about 5 ms late;
// `matches` ends up holding the count from the last progress report.
void waitFor(FilesSearch& search, qint64& matches) {
    for (;;) {
        const FilesProgress p = search.take();
        matches = p.matches;
        if (p.finished)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void BM_FindInFiles(benchmark::State& state) {
    const QString root = tree().root();
    qint64 matches = 0;
    for (auto _ : state) {
        // A new search each iteration; the counter reports the matches of the last one.
        FilesSearch search;
        state.SetIterationTime(bench::timeOf([&] {
            search.start(filesQuery(root));
            waitFor(search, matches);
        }));
    }
    state.counters["matches"] = double(matches);
}
BENCHMARK(BM_FindInFiles)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_GrepFindInFiles(benchmark::State& state) {
    const std::string command = "grep -rnE " + bench::shellQuoted(FilesExpressionForTools) + " " +
                                bench::shellQuoted(tree().root().toStdString()) + " > " +
                                bench::shellQuoted(tree().dir.filePath("grep.out").toStdString());
    for (auto _ : state)
        state.SetIterationTime(bench::timeCommand(command));
}
BENCHMARK(BM_GrepFindInFiles)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Each run on a fresh copy of the tree, made outside the time.
std::string freshCopy() {
    const std::string copy = tree().dir.filePath("copy").toStdString();
    // timeCommand runs the copy, and its time is thrown away; the caller makes the copy before
    // timeOf starts.
    bench::timeCommand("rm -rf " + bench::shellQuoted(copy) + " && cp -r " +
                       bench::shellQuoted(tree().root().toStdString()) + " " +
                       bench::shellQuoted(copy));
    return copy;
}

void BM_ReplaceInFiles(benchmark::State& state) {
    qint64 matches = 0;
    for (auto _ : state) {
        const QString copy = QString::fromStdString(freshCopy());
        state.SetIterationTime(bench::timeOf([&] {
            // As the command does it: the search lists the files, then the
            // same search with its replacement writes them.
            FilesQuery query = filesQuery(copy);
            query.replacement = QStringLiteral("class=\"$1-box\"");
            FilesSearch search;
            search.start(query);
            waitFor(search, matches);
            // The files listed by the first pass are handed to the replacing pass; its count goes
            // unused, and both passes fall inside the time.
            search.startReplacing(search.matchedFiles());
            qint64 replaced = 0;
            waitFor(search, replaced);
        }));
    }
    state.counters["matches"] = double(matches);
}
BENCHMARK(BM_ReplaceInFiles)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SedReplaceInFiles(benchmark::State& state) {
    for (auto _ : state) {
        const std::string copy = freshCopy();
        // Timed together, grep -l lists the matching files and xargs, splitting on newlines only,
        // hands them to sed -i, the same two passes the editor makes.
        state.SetIterationTime(
            bench::timeCommand("grep -rlE " + bench::shellQuoted(FilesExpressionForTools) + " " +
                               bench::shellQuoted(copy) + " | xargs -d '\\n' sed -i -E " +
                               bench::shellQuoted(FilesSedScript)));
    }
}
BENCHMARK(BM_SedReplaceInFiles)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Each pair sets an editor benchmark beside the tool benchmark that does the same work on the
    // same files.
    return bench::runBenchmarks(argc, argv,
                                {{"BM_RegexReplaceAll", "BM_SedRegexReplaceAll"},
                                 {"BM_FindInFiles", "BM_GrepFindInFiles"},
                                 {"BM_ReplaceInFiles", "BM_SedReplaceInFiles"}},
                                bench::closeSharedEditor);
}
