// Recovery files on the real editing box, with a 50 MB document: a key typed
// with the keeper told of each edit beside the same key without it, and the
// first key after the keeper read the text for a copy; the
// longest round of the event loop while the document's recovery file is
// copied and written; and, for the choice of the copy, what copying the
// whole text at once on the windows' thread would cost.

#include "BenchDocument.h"
#include "BenchEditor.h"
#include "BenchMain.h"
#include "ToolComparison.h"
#include "files/RecoveryKeeper.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

using namespace rilo;

constexpr qsizetype LargeBytes = qsizetype(50) << 20;

const QString& largeDocument() {
    static const QString text = QString::fromUtf8(bench::repeated(
        QStringLiteral("a short line\r\n<p>\r\n\r\n日本語の行\r\n").toUtf8(), LargeBytes));
    return text;
}

RecoveryKeeper::Source sourceOf(TextBox& box) {
    return [&box] { return RecoverySource{box.utf8(), QStringLiteral("/bench/page.html"), {}}; };
}

// The keeper, told of each edit of the box as the editor would tell it.
struct KeptBox {
    KeptBox(bench::BenchEditor& e, RecoveryTiming timing = {})
        : box(e.box()), timer(e.form.window->addTimer()), keeper(dir.path(), timer, timing) {
        before = box.onChange;
        box.onChange = [this] {
            if (before)
                before();
            keeper.noteEdited(1, sourceOf(box));
        };
    }
    ~KeptBox() {
        box.onChange = before;
        timer.setEnabled(false);
    }
    TextBox& box;
    QTemporaryDir dir;
    Timer& timer;
    RecoveryKeeper keeper;
    std::function<void()> before;
};

// "a" typed in the middle of the document, then taken out again untimed.
double typeKey(bench::BenchEditor& e, Pos caret) {
    e.box().setSelStart(caret);
    const double seconds = bench::timeOf([&] { QTest::keyClick(e.boxWidget(0), 'a'); });
    e.box().setSelStart(caret);
    e.box().setSelLength(1);
    e.box().setSelText({});
    return seconds;
}

void BM_KeyIn50MB(benchmark::State& state) {
    bench::BenchEditor& e = bench::sharedEditor();
    if (e.box().length() < LargeBytes / 2)
        e.box().setText(largeDocument());
    const Pos caret = largeDocument().indexOf(QStringLiteral("\r\n"), e.box().length() / 2) + 2;
    std::unique_ptr<KeptBox> kept;
    if (state.range(0))
        kept = std::make_unique<KeptBox>(e);
    typeKey(e, caret); // the gap moves to the caret once
    for (auto _ : state)
        state.SetIterationTime(typeKey(e, caret));
}
BENCHMARK(BM_KeyIn50MB)
    ->ArgName("recovery")
    ->Arg(0)
    ->Arg(1)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

// The first key after the keeper has read the text for a copy: reading it
// whole moves the editing box's gap to the end, and the key moves it back.
void BM_FirstKeyAfterACopyIn50MB(benchmark::State& state) {
    bench::BenchEditor& e = bench::sharedEditor();
    if (e.box().length() < LargeBytes / 2)
        e.box().setText(largeDocument());
    const Pos caret = largeDocument().indexOf(QStringLiteral("\r\n"), e.box().length() / 2) + 2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(e.box().utf8().data());
        state.SetIterationTime(typeKey(e, caret));
    }
}
BENCHMARK(BM_FirstKeyAfterACopyIn50MB)
    ->UseManualTime()
    ->Iterations(50)
    ->Unit(benchmark::kMicrosecond);

// The event loop runs a timer of no interval, which fires every round: the
// time between two firings is the longest a round took, while the keeper
// copies the text a piece at a time and its thread writes it.
void BM_LongestRoundWhileWriting50MB(benchmark::State& state) {
    bench::BenchEditor& e = bench::sharedEditor();
    if (e.box().length() < LargeBytes / 2)
        e.box().setText(largeDocument());
    RecoveryTiming timing;
    timing.pauseMs = 0;
    KeptBox kept(e, timing);
    double longest = 0, written = 0;
    for (auto _ : state) {
        kept.keeper.noteEdited(1, sourceOf(e.box()));
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0, round = 0;
        QEventLoop loop;
        QTimer probe;
        probe.setInterval(0);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            round = std::max(round, now - last);
            last = now;
            if (kept.keeper.idle())
                loop.quit();
        });
        probe.start();
        loop.exec();
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        longest = std::max(longest, double(round) / 1e6);
        written = std::max(written, seconds * 1e3);
    }
    state.counters["longest_round_ms"] = longest;
    state.counters["until_written_ms"] = written;
}
BENCHMARK(BM_LongestRoundWhileWriting50MB)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The text copied whole into a new array on the windows' thread, as a
// recovery write would without pieces.
void BM_WholeCopyOf50MB(benchmark::State& state) {
    bench::BenchEditor& e = bench::sharedEditor();
    if (e.box().length() < LargeBytes / 2)
        e.box().setText(largeDocument());
    for (auto _ : state) {
        state.SetIterationTime(bench::timeOf([&] {
            const QByteArrayView text = e.box().utf8();
            QByteArray copy(text.data(), text.size());
            benchmark::DoNotOptimize(copy.data());
        }));
    }
}
BENCHMARK(BM_WholeCopyOf50MB)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv,
                                {{"BM_KeyIn50MB/recovery:1", "BM_KeyIn50MB/recovery:0"}},
                                bench::closeSharedEditor);
}
