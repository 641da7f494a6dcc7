// The typing aids on the real editing box: the line-break pass over 50 MB of
// short lines beside sed doing the same with LC_ALL=C, and one run of the
// tag-completion rule on a 50 MB document beside the same on a 1 KB one.

#include "ToolComparison.h"
#include "editor/Form1.h"
#include "platform/qt/QtToolkit.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {

using namespace rilo;

// Short lines, some ending with a tag, some empty.
QString shortLines(qsizetype bytes) {
    const QString lines = QStringLiteral("a short line\r\n<p>\r\n\r\n日本語の行\r\n");
    QString t;
    t.reserve(bytes + lines.size());
    while (t.size() < bytes)
        t += lines;
    return t;
}

const QString& lineDocument() {
    static const QString text = shortLines(qsizetype(50) << 20);
    return text;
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

void BM_LineBreakTags(benchmark::State& state) {
    Editor& e = editor();
    for (auto _ : state) {
        e.box().setText(lineDocument());
        state.SetIterationTime(bench::timeOf([&] { e.form.backr(); }));
    }
}
BENCHMARK(BM_LineBreakTags)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_SedLineBreakTags(benchmark::State& state) {
    static const bench::DocumentFile file(lineDocument());
    const std::string command = "LC_ALL=C sed 's/\\([^>]\\)\\r$/\\1<br>\\r/' '" + file.path() +
                                "' > '" + file.output() + "'";
    for (auto _ : state)
        state.SetIterationTime(bench::timeCommand(command));
}
BENCHMARK(BM_SedLineBreakTags)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The change event of a typed "<" at the end of the document: the modified
// flag, the rule, its "/>" and the nested change. The insertion is taken back
// outside the measured time.
void BM_CompletionRule(benchmark::State& state) {
    Editor& e = editor();
    e.box().setText(shortLines(state.range(0)) + QStringLiteral("<"));
    const Pos caret = e.box().length();
    e.form.st.tabkin = -1;
    for (auto _ : state) {
        e.box().setSelStart(caret);
        e.form.st.lastkey = '<';
        state.SetIterationTime(bench::timeOf([&] { e.form.Text1_Change(0); }));
        e.form.st.lastkey = 0;
        e.box().setSelStart(caret);
        e.box().setSelLength(2);
        e.box().setSelText({});
    }
}
BENCHMARK(BM_CompletionRule)
    ->Arg(1 << 10)
    ->Arg(50 << 20)
    ->UseManualTime()
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter({{"BM_LineBreakTags", "BM_SedLineBreakTags"},
                                   {"BM_CompletionRule/52428800", "BM_CompletionRule/1024"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
