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
#include <ctime>
#include <vector>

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
        : box(e.box()), timerHost(e.tk.createWindow(WindowKind::Tool)),
          timer(timerHost->addTimer()), keeper(dir.path(), timer, timing) {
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
    // The keeper's timer lives in a window of its own.
    std::unique_ptr<Window> timerHost;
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

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Keys with the keeper told and without, one after the other in the same
// loop, so that the machine's other work weighs on both alike: the time is
// the key with recovery on; the counters give both medians and their ratio.
void BM_KeyIn50MB(benchmark::State& state) {
    bench::BenchEditor& e = bench::sharedEditor();
    if (e.box().length() < LargeBytes / 2)
        e.box().setText(largeDocument());
    const Pos caret = largeDocument().indexOf(QStringLiteral("\r\n"), e.box().length() / 2) + 2;
    KeptBox kept(e);
    const std::function<void()> on = e.box().onChange;
    typeKey(e, caret); // the gap moves to the caret once
    std::vector<double> offKeys, onKeys;
    for (auto _ : state) {
        e.box().onChange = kept.before;
        offKeys.push_back(typeKey(e, caret));
        e.box().onChange = on;
        onKeys.push_back(typeKey(e, caret));
        state.SetIterationTime(onKeys.back());
    }
    state.counters["off_median_us"] = median(offKeys) * 1e6;
    state.counters["on_median_us"] = median(onKeys) * 1e6;
    state.counters["on_over_off"] = median(onKeys) / median(offKeys);
}
BENCHMARK(BM_KeyIn50MB)->UseManualTime()->Iterations(5000)->Unit(benchmark::kMicrosecond);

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

// The processor time of the calling thread, which leaves out the time the
// thread waited for a processor while other programs had it.
qint64 threadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

struct Rounds {
    double longestMs = 0;
    double longestCpuMs = 0;
    double seconds = 0;
};

// Runs the event loop with a timer of no interval, which fires every round,
// until `done`: the longest time between two firings, in time and in the
// thread's processor time.
template <class Done> Rounds longestRound(Done done) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, round = 0, lastCpu = threadCpuNs(), roundCpu = 0;
    QEventLoop loop;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        round = std::max(round, now - last);
        last = now;
        const qint64 cpu = threadCpuNs();
        roundCpu = std::max(roundCpu, cpu - lastCpu);
        lastCpu = cpu;
        if (done(now))
            loop.quit();
    });
    probe.start();
    loop.exec();
    return {double(round) / 1e6, double(roundCpu) / 1e6, double(clock.nsecsElapsed()) / 1e9};
}

void reportRounds(benchmark::State& state, const std::vector<Rounds>& runs) {
    Rounds worst;
    for (const Rounds& r : runs) {
        worst.longestMs = std::max(worst.longestMs, r.longestMs);
        worst.longestCpuMs = std::max(worst.longestCpuMs, r.longestCpuMs);
        worst.seconds = std::max(worst.seconds, r.seconds);
    }
    state.counters["longest_round_ms"] = worst.longestMs;
    state.counters["longest_round_cpu_ms"] = worst.longestCpuMs;
    state.counters["until_done_ms"] = worst.seconds * 1e3;
}

// The event loop while the keeper copies the text a piece at a time and
// its thread writes it. The same in the thread's processor time tells the
// keeper's work from the waits for a processor on a busy machine.
void BM_LongestRoundWhileWriting50MB(benchmark::State& state) {
    bench::BenchEditor& e = bench::sharedEditor();
    if (e.box().length() < LargeBytes / 2)
        e.box().setText(largeDocument());
    RecoveryTiming timing;
    timing.pauseMs = 0;
    KeptBox kept(e, timing);
    std::vector<Rounds> runs;
    for (auto _ : state) {
        kept.keeper.noteEdited(1, sourceOf(e.box()));
        runs.push_back(longestRound([&](qint64) { return kept.keeper.idle(); }));
        state.SetIterationTime(runs.back().seconds);
    }
    reportRounds(state, runs);
}
BENCHMARK(BM_LongestRoundWhileWriting50MB)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The same event loop for two seconds with nothing to do: what the machine
// alone gives.
void BM_LongestRoundIdle(benchmark::State& state) {
    std::vector<Rounds> runs;
    for (auto _ : state) {
        runs.push_back(longestRound([](qint64 now) { return now > 2'000'000'000; }));
        state.SetIterationTime(runs.back().seconds);
    }
    reportRounds(state, runs);
}
BENCHMARK(BM_LongestRoundIdle)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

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
    return bench::runBenchmarks(argc, argv, {}, bench::closeSharedEditor);
}
