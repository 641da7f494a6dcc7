// The wrap toggle on a 50 MB document in the editor window on the real
// toolkit, and Ctrl+End in the wrapped box right after it. bench/compare.sh
// sets each beside opening the same file in the real window.
// The document is html-utf8.html in RILO_BENCH_DOCS, or a text of its own.

#include "BenchDocument.h"
#include "BenchEditor.h"
#include "BenchMain.h"
#include "ToolComparison.h"

#include <QApplication>
#include <QTest>

namespace {

using namespace rilo;

QByteArray ownDocument() {
    const QByteArray line =
        QStringLiteral("<p>Some <b>HTML</b> text with a needle, 日本語も少し。</p>\r\n").toUtf8();
    return bench::repeated(line, qsizetype(50) << 20);
}

const QString& document() {
    static const bench::BenchDocument file(QStringLiteral("html-utf8.html"), ownDocument);
    static const QString text = file.load().text();
    return text;
}

// The editor window with the document in the unwrapped box, shown and idle.
struct Editor : bench::BenchEditor {
    Editor() {
        form.documents().current().boxes().plain().setText(document());
        QCoreApplication::processEvents();
    }
    // The click on the menu item, and the window showing the wrapped box.
    void toggleWrap() {
        choose("wrapItem");
        QCoreApplication::processEvents();
    }
};

// What the wrapped box shows: its width, and how many display lines the
// document's lines take once wrapped so far.
void countWrapping(benchmark::State& state, const qt::ScintillaBox& w) {
    using B = QsciScintillaBase;
    const long lines = w.send(B::SCI_GETLINECOUNT);
    state.counters["width_px"] = w.width();
    state.counters["lines"] = double(lines);
    state.counters["display_lines"] = double(w.send(B::SCI_VISIBLEFROMDOCLINE, lines));
}

void BM_WrapToggle(benchmark::State& state) {
    for (auto _ : state) {
        Editor e;
        state.SetIterationTime(bench::timeOf([&] { e.toggleWrap(); }));
        countWrapping(state, *e.boxWidget(1));
    }
}
BENCHMARK(BM_WrapToggle)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WrappedCtrlEnd(benchmark::State& state) {
    for (auto _ : state) {
        Editor e;
        e.toggleWrap();
        state.SetIterationTime(bench::timeOf([&] {
            QTest::keyClick(e.boxWidget(1), Qt::Key_End, Qt::ControlModifier);
            QCoreApplication::processEvents();
        }));
        const TextBox& box = e.form.documents().current().box();
        state.counters["at_end"] = box.selStart() == box.length() ? 1 : 0;
        countWrapping(state, *e.boxWidget(1));
    }
}
BENCHMARK(BM_WrappedCtrlEnd)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// After the toggle, the box wraps the rest of the document while the window
// goes on answering events: how long that takes in all, and the longest time
// that one round of the event loop kept the window from answering.
void BM_BackgroundWrap(benchmark::State& state) {
    using B = QsciScintillaBase;
    for (auto _ : state) {
        Editor e;
        e.toggleWrap();
        const qt::ScintillaBox& w = *e.boxWidget(1);
        const long lines = w.send(B::SCI_GETLINECOUNT);
        double longest = 0;
        state.SetIterationTime(bench::timeOf([&] {
            long shown = -1;
            for (int unchanged = 0; unchanged < 200; ++unchanged) {
                longest =
                    std::max(longest, bench::timeOf([] { QCoreApplication::processEvents(); }));
                const long now = w.send(B::SCI_VISIBLEFROMDOCLINE, lines);
                if (now != shown)
                    unchanged = 0;
                shown = now;
            }
        }));
        state.counters["longest_round_ms"] = longest * 1000;
        countWrapping(state, w);
    }
}
BENCHMARK(BM_BackgroundWrap)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
