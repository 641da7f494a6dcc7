// Search on a 50 MB document in the real editing box: replace all with about
// a million matches, and Ctrl+N steps through every match, each beside a
// standard tool that does the same work on the same text in the same run.
// Ctrl+N takes minutes: filter it out with --benchmark_filter when in a hurry.

#include "ToolComparison.h"
#include "editor/Form1.h"
#include "platform/qt/QtToolkit.h"
#include "search/TextSearch.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {

using namespace rilo;

constexpr qsizetype DocumentBytes = qsizetype(50) << 20;

// One "cat" a line, with some Japanese, CR LF line ends.
const QString& document() {
    static const QString text = [] {
        const QString line =
            QStringLiteral("<p>The cat sat on the mat; 猫は何も言わない。</p>\r\n");
        const qsizetype lines = DocumentBytes / line.toUtf8().size();
        QString t;
        t.reserve(lines * line.size());
        for (qsizetype i = 0; i < lines; ++i)
            t += line;
        return t;
    }();
    return text;
}

const bench::DocumentFile& documentFile() {
    static const bench::DocumentFile file(document());
    return file;
}

struct Editor {
    QTemporaryDir home;
    qt::QtToolkit tk;
    Form1 form{tk, Startup{{}, home.path(), home.path(), {}}};
    Editor() { form.show(); }
    TextBox& box() { return form.activeBox(); }
};

Editor& editor() {
    static Editor e;
    return e;
}

const QString Cat = QStringLiteral("cat");

void BM_ReplaceAll(benchmark::State& state) {
    Editor& e = editor();
    for (auto _ : state) {
        e.box().setText(document());
        state.SetIterationTime(
            bench::timeOf([&] { e.form.alchi(Cat, QStringLiteral("dog"), state.range(0)); }));
    }
    state.counters["matches"] = double(document().count(Cat));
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
    const std::string command = "sed 's/cat/dog/g' '" + f.path() + "' > '" + f.output() + "'";
    for (auto _ : state)
        state.SetIterationTime(bench::timeCommand(command));
}
BENCHMARK(BM_SedReplaceAll)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// A find, then Ctrl+N until the selection no longer moves.
void BM_CtrlNSteps(benchmark::State& state) {
    Editor& e = editor();
    qint64 steps = 0;
    for (auto _ : state) {
        e.box().setText(document());
        steps = 0;
        state.SetIterationTime(bench::timeOf([&] {
            e.form.tann(Cat, 0);
            for (Pos last = -1; e.box().selStart() != last; ++steps) {
                last = e.box().selStart();
                e.form.sagasi();
            }
        }));
    }
    state.counters["steps"] = double(steps);
}
BENCHMARK(BM_CtrlNSteps)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The search alone, without moving the selection: how much of a step is the
// search and how much the box's showing of the new selection.
void BM_FindEveryMatchInBox(benchmark::State& state) {
    Editor& e = editor();
    e.box().setText(document());
    const Matcher m(Cat, 0);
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
    const std::string command = "grep -o cat '" + documentFile().path() + "' | wc -l > /dev/null";
    for (auto _ : state)
        state.SetIterationTime(bench::timeCommand(command));
}
BENCHMARK(BM_GrepEveryMatch)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter({{"BM_ReplaceAll/che:0", "BM_SedReplaceAll"},
                                   {"BM_ReplaceAll/che:1", "BM_SedReplaceAll"},
                                   {"BM_CtrlNSteps", "BM_GrepEveryMatch"},
                                   {"BM_FindEveryMatchInBox", "BM_GrepEveryMatch"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
