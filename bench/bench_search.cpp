// Search on a 50 MB document in the real editing box: replace all with about
// a million matches, and Ctrl+N steps through every match, each beside a
// standard tool that does the same work on the same file in the same run.
// The document is html-utf8.html in RILO_BENCH_DOCS, or a text of its own.
// Ctrl+N takes the longest: filter it out with --benchmark_filter when in a hurry.

#include "BenchDocument.h"
#include "BenchEditor.h"
#include "BenchMain.h"
#include "ToolComparison.h"
#include "platform/qt/QtLineEdit.h"
#include "search/TextSearch.h"

#include <QApplication>
#include <QTest>

namespace {

using namespace rilo;

// The search dialog's captions in its two modes, and its search box's name.
const QString FindCaption = QStringLiteral("検索");
const QString ReplaceCaption = QStringLiteral("置換");
const QString SearchBoxName = QStringLiteral("検索語句");

constexpr qsizetype DocumentBytes = qsizetype(50) << 20;
const QString Needle = QStringLiteral("needle");
const QString Replacement = QStringLiteral("thread");

// One needle a line, with some Japanese, CR LF line ends.
QByteArray ownDocument() {
    const QByteArray line =
        QStringLiteral("<p>The needle sat on the mat; 針は何も言わない。</p>\r\n").toUtf8();
    return bench::repeated(line, DocumentBytes);
}

const bench::BenchDocument& documentFile() {
    static const bench::BenchDocument file(QStringLiteral("html-utf8.html"), ownDocument);
    return file;
}

const QString& document() {
    static const QString text = documentFile().load().text();
    return text;
}

void BM_ReplaceAll(benchmark::State& state) {
    bench::BenchEditor& e = bench::sharedEditor();
    for (auto _ : state) {
        e.box().setText(document());
        state.SetIterationTime(
            bench::timeOf([&] { e.search.replaceAll(Needle, Replacement, state.range(0)); }));
    }
    state.counters["matches"] = double(document().count(Needle));
}
BENCHMARK(BM_ReplaceAll)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("che")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_SedReplaceAll(benchmark::State& state) {
    const auto& f = documentFile();
    const std::string command = "sed 's/" + Needle.toStdString() + "/" + Replacement.toStdString() +
                                "/g' " + bench::shellQuoted(f.path()) + " > " +
                                bench::shellQuoted(f.scratch("sed.out"));
    for (auto _ : state)
        state.SetIterationTime(bench::timeCommand(command));
}
BENCHMARK(BM_SedReplaceAll)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// A find, then Ctrl+N until the selection no longer moves.
void BM_CtrlNSteps(benchmark::State& state) {
    bench::BenchEditor& e = bench::sharedEditor();
    qint64 steps = 0;
    for (auto _ : state) {
        e.box().setText(document());
        steps = 0;
        state.SetIterationTime(bench::timeOf([&] {
            e.search.find(Needle, qint16(state.range(0)));
            Pos now = e.box().selStart();
            for (Pos last = -1; now != last; ++steps) {
                last = now;
                e.search.findNext();
                now = e.box().selStart();
            }
        }));
    }
    state.counters["steps"] = double(steps);
}
BENCHMARK(BM_CtrlNSteps)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("che")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The search alone, without moving the selection: how much of a step is the
// search and how much the box's showing of the new selection.
void BM_FindEveryMatchInBox(benchmark::State& state) {
    bench::BenchEditor& e = bench::sharedEditor();
    e.box().setText(document());
    const Matcher m(Needle, 0);
    qint64 found = 0;
    for (auto _ : state) {
        found = 0;
        state.SetIterationTime(bench::timeOf([&] {
            for (Pos at = findInBox(e.box(), 0, m); at >= 0; at = findInBox(e.box(), at + 1, m))
                ++found;
        }));
    }
    state.counters["matches"] = double(found);
}
BENCHMARK(BM_FindEveryMatchInBox)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_GrepEveryMatch(benchmark::State& state) {
    const std::string command = "grep -o " + Needle.toStdString() + " " +
                                bench::shellQuoted(documentFile().path()) + " | wc -l > /dev/null";
    for (auto _ : state)
        state.SetIterationTime(bench::timeCommand(command));
}
BENCHMARK(BM_GrepEveryMatch)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The search box's QLineEdit holding range(0) code units of the document (one
// line of it): "x" typed at its end and one round of the event loop. Sets the
// bound on the selection that the dialog takes (ui/SearchDialog.cpp).
void BM_SearchBoxKey(benchmark::State& state) {
    bench::BenchEditor& e = bench::sharedEditor();
    e.box().setText(QStringLiteral("x"));
    e.choose("findItem");
    QApplication::processEvents();
    QLineEdit* box = bench::BenchEditor::lineEdit(FindCaption, SearchBoxName);
    QString text = document().mid(document().size() / 2, state.range(0));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("  "));
    for (auto _ : state) {
        box->setText(text);
        box->end(false);
        QApplication::processEvents();
        state.SetIterationTime(bench::timeOf([&] {
            QTest::keyClick(box, 'x');
            QApplication::processEvents();
        }));
    }
    bench::BenchEditor::closeWindow(FindCaption);
    QApplication::processEvents();
}
BENCHMARK(BM_SearchBoxKey)
    ->RangeMultiplier(4)
    ->Range(1 << 8, 1 << 16)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond);

// Select all of the 50 MB document, then 検索 (range(0) == 0) or 置換: the
// dialog opening (open_ms) and then one key typed in its search box with one
// round of the event loop (the time).
void BM_SearchDialogAfterSelectAll(benchmark::State& state) {
    bench::BenchEditor& e = bench::sharedEditor();
    e.box().setText(document());
    const bool find = state.range(0) == 0;
    double openSeconds = 0;
    for (auto _ : state) {
        e.box().setSelStart(0);
        e.box().setSelLength(e.box().length());
        openSeconds = bench::timeOf([&] {
            e.choose(find ? "findItem" : "replaceItem");
            QApplication::processEvents();
        });
        const QString caption = find ? FindCaption : ReplaceCaption;
        QLineEdit* box = bench::BenchEditor::lineEdit(caption, SearchBoxName);
        state.SetIterationTime(bench::timeOf([&] {
            QTest::keyClick(box, 'x');
            QApplication::processEvents();
        }));
        state.counters["search_box_units"] = double(box->text().size());
        bench::BenchEditor::closeWindow(caption);
        QApplication::processEvents();
    }
    state.counters["open_ms"] = openSeconds * 1e3;
}
BENCHMARK(BM_SearchDialogAfterSelectAll)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv,
                                {{"BM_ReplaceAll/che:0", "BM_SedReplaceAll"},
                                 {"BM_ReplaceAll/che:1", "BM_SedReplaceAll"},
                                 {"BM_CtrlNSteps/che:0", "BM_GrepEveryMatch"},
                                 {"BM_CtrlNSteps/che:1", "BM_GrepEveryMatch"},
                                 {"BM_FindEveryMatchInBox", "BM_GrepEveryMatch"}},
                                bench::closeSharedEditor);
}
