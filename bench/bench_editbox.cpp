// The real editing box on a large document: loading it, and one typed key
// (KeyPress, the insertion and the Change it raises).
#include "BenchDocument.h"
#include "BenchMain.h"
#include "platform/qt/AccessibleEdits.h"
#include "platform/qt/QtEditBox.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

// About `units` code units of HTML lines with some Japanese: the head of
// html-utf8.html in RILO_BENCH_DOCS, or a line of its own repeated.
QString document(qint64 units) {
    if (!bench::generatedFolder().isEmpty()) {
        static const QString generated =
            bench::BenchDocument(QStringLiteral("html-utf8.html"), {}).load().text();
        return bench::leadingLines(generated, units);
    }
    const QString line = QStringLiteral("<p>Some <b>HTML</b> text, 日本語も少し。</p>\r\n");
    return bench::repeated(line, units);
}

struct Box {
    QWidget window;
    rilo::qt::QtEditBox box;
    int changes = 0;
    explicit Box(bool wrap = false) : box(&window, wrap) {
        box.setGeometry({0, 0, 9000, 6000});
        window.resize(600, 400);
        window.show();
        box.setFocus();
        box.onChange = [this] { ++changes; };
    }
};

void BM_SetText(benchmark::State& state) {
    const QString text = document(state.range(0));
    Box b;
    for (auto _ : state)
        b.box.setText(text);
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_SetText)->Arg(1 << 10)->Arg(50 << 20)->Unit(benchmark::kMillisecond)->Iterations(3);

// What Open hands the box: the document's UTF-8 bytes, taken as they are
// (room reserved once, no styles, no undo), in place of what it held.
void BM_SetUtf8(benchmark::State& state) {
    const QByteArray bytes = document(state.range(0)).toUtf8();
    Box b;
    for (auto _ : state)
        b.box.setUtf8(bytes);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_SetUtf8)->Arg(50 << 20)->Unit(benchmark::kMillisecond)->Iterations(3);

// The box's whole text as a QString, as Save, replace all and the line-break
// pass take it.
void BM_TextOut(benchmark::State& state) {
    Box b;
    b.box.setText(document(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(b.box.text());
}
BENCHMARK(BM_TextOut)->Arg(50 << 20)->Unit(benchmark::kMillisecond)->Iterations(3);

// The events a screen reader would be sent, counted by a listener that does
// nothing else with them (the offscreen platform has no accessibility bus).
int accessibilityEvents = 0;
void countEvent(QAccessibleEvent*) { ++accessibilityEvents; }

// A key typed in the middle and taken out again with Backspace. With
// accessibility on, the box tells of both edits and of the caret's moves.
void BM_TypedKey(benchmark::State& state) {
    Box b;
    b.box.setText(document(state.range(0)));
    b.box.setSelStart(b.box.length() / 2);
    QCoreApplication::processEvents();
    rilo::qt::AccessibleEdits::listenInstead(state.range(1) != 0 ? countEvent : nullptr);
    accessibilityEvents = 0;
    for (auto _ : state) {
        QTest::keyClick(b.box.w, Qt::Key_A);
        QTest::keyClick(b.box.w, Qt::Key_Backspace);
    }
    rilo::qt::AccessibleEdits::listenInstead(nullptr);
    state.counters["changes"] = b.changes;
    state.counters["events_per_key"] = double(accessibilityEvents) / double(2 * state.iterations());
}
BENCHMARK(BM_TypedKey)
    ->ArgNames({"size", "a11y"})
    ->Args({1 << 10, 0})
    ->Args({50 << 20, 0})
    ->Args({50 << 20, 1})
    ->Unit(benchmark::kMicrosecond);

// The wrapped box: loading a large document, then going to its end at once.
void BM_WrappedLoad(benchmark::State& state) {
    const QString text = document(state.range(0));
    for (auto _ : state) {
        Box b(true);
        b.box.setText(text);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_WrappedLoad)->Arg(10 << 20)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WrappedCtrlEnd(benchmark::State& state) {
    const QString text = document(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        Box b(true);
        b.box.setText(text);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        QTest::keyClick(b.box.w, Qt::Key_End, Qt::ControlModifier);
    }
}
BENCHMARK(BM_WrappedCtrlEnd)->Arg(10 << 20)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
