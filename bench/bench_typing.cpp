// The typing aids on the real editing box: the line-break pass over a 50 MB
// document beside sed doing the same with LC_ALL=C, and one typed "<" with
// tag completion on a 50 MB document beside the same on a 1 KB one.
// The documents are html-ascii.html (line breaks) and html-utf8.html (typing)
// in RILO_BENCH_DOCS, or texts of their own.

#include "BenchDocument.h"
#include "BenchEditor.h"
#include "BenchMain.h"
#include "ToolComparison.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using namespace rilo;

constexpr qsizetype LargeBytes = qsizetype(50) << 20;

// Short lines, some ending with a tag, some empty.
QByteArray shortLines() {
    const QByteArray lines = QStringLiteral("a short line\r\n<p>\r\n\r\n日本語の行\r\n").toUtf8();
    return bench::repeated(lines, LargeBytes);
}

const bench::BenchDocument& lineFile() {
    static const bench::BenchDocument file(QStringLiteral("html-ascii.html"), shortLines);
    return file;
}

const QString& lineDocument() {
    static const QString text = lineFile().load().text();
    return text;
}

const QString& typingDocument() {
    static const bench::BenchDocument file(QStringLiteral("html-utf8.html"), shortLines);
    static const QString text = file.load().text();
    return text;
}

void BM_LineBreakTags(benchmark::State& state) {
    bench::BenchEditor& e = bench::sharedEditor();
    for (auto _ : state) {
        e.box().setText(lineDocument());
        state.SetIterationTime(bench::timeOf([&] { e.choose("lineBreakTagsItem"); }));
    }
}
BENCHMARK(BM_LineBreakTags)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The same lines get the tag: every line whose last character before the CR
// is not ">", the empty ones included.
void BM_SedLineBreakTags(benchmark::State& state) {
    const bench::BenchDocument& file = lineFile();
    const std::string command = "LC_ALL=C sed '/>\\r$/!s/\\r$/<br>\\r/' " +
                                bench::shellQuoted(file.path()) + " > " +
                                bench::shellQuoted(file.scratch("sed.out"));
    for (auto _ : state)
        state.SetIterationTime(bench::timeCommand(command));
}
BENCHMARK(BM_SedLineBreakTags)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// "<" typed at the caret: KeyPress, the insertion, the Change that sets the
// modified flag and runs the rule, and the rule's "/>". Gives the seconds of
// the key; the three characters go out again untimed.
double typeBracket(bench::BenchEditor& e, Pos caret, bool& completed) {
    e.box().setSelStart(caret);
    const double seconds = bench::timeOf([&] { QTest::keyClick(e.boxWidget(0), '<'); });
    completed = completed && e.box().textRange(caret, 3) == QStringLiteral("</>");
    bench::setLastKey(e.form, 0);
    e.box().setSelStart(caret);
    e.box().setSelLength(3);
    e.box().setSelText({});
    return seconds;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The least a first key in the middle can cost: in a gap buffer whose gap is
// at the end, as after the text went in, the bytes after the caret move once.
// Timed on a buffer of the text's size with the room the box leaves spare.
double gapMoveSeconds(const QString& text, Pos caret) {
    const qsizetype total = text.toUtf8().size(), tail = text.mid(caret).toUtf8().size();
    const qsizetype gap = std::max<qsizetype>(1 << 20, total / 16);
    std::vector<char> buffer(total + gap, 'x');
    char* from = buffer.data() + (total - tail);
    return bench::timeOf([&] {
        std::memmove(from + gap, from, tail);
        benchmark::DoNotOptimize(buffer.data());
    });
}

// Keys typed at the start of a line in the middle of the document. The first
// key after the text went in is timed on its own, beside the move of the text
// behind the caret that it cannot do without: it may find the box still
// without room to grow, or move more than the text. A single key of a few
// milliseconds is at the mercy of the machine, so the text goes in five times
// and the median first key counts.
void BM_TypedKeyWithCompletion(benchmark::State& state) {
    bench::BenchEditor& e = bench::sharedEditor();
    const QString text = bench::leadingLines(typingDocument(), state.range(0));
    const Pos caret = text.indexOf(QStringLiteral("\r\n"), text.size() / 2) + 2;
    e.setMode("tagCompletionItem", true);
    bool completed = true;
    std::vector<double> firstKeys, gapMoves;
    for (int round = 0; round < 5; ++round) {
        e.box().setText(text);
        firstKeys.push_back(typeBracket(e, caret, completed));
        gapMoves.push_back(gapMoveSeconds(text, caret));
    }
    state.counters["first_key_us"] = median(firstKeys) * 1e6;
    state.counters["gap_move_us"] = median(gapMoves) * 1e6;
    for (auto _ : state)
        state.SetIterationTime(typeBracket(e, caret, completed));
    state.counters["size"] = double(text.size());
    state.counters["completed"] = completed ? 1 : 0;
}
BENCHMARK(BM_TypedKeyWithCompletion)
    ->Arg(1 << 10)
    ->Arg(LargeBytes)
    ->UseManualTime()
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

// The Change alone, after a "<" went in at the end: the modified flag, the
// rule, its "/>" and the nested change. Gives the seconds of the Change; the
// "/>" goes out again untimed.
double changeAfterBracket(bench::BenchEditor& e, Pos caret) {
    e.box().setSelStart(caret);
    bench::setLastKey(e.form, '<');
    const double seconds = bench::timeOf([&] { e.box().onChange(); });
    bench::setLastKey(e.form, 0);
    e.box().setSelStart(caret);
    e.box().setSelLength(2);
    e.box().setSelText({});
    return seconds;
}

// Measured once the box has room to grow (see the first key above).
void BM_CompletionRule(benchmark::State& state) {
    bench::BenchEditor& e = bench::sharedEditor();
    e.box().setText(bench::leadingLines(typingDocument(), state.range(0)) + QStringLiteral("<"));
    const Pos caret = e.box().length();
    e.setMode("tagCompletionItem", true);
    changeAfterBracket(e, caret);
    for (auto _ : state)
        state.SetIterationTime(changeAfterBracket(e, caret));
}
BENCHMARK(BM_CompletionRule)
    ->Arg(1 << 10)
    ->Arg(LargeBytes)
    ->UseManualTime()
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

// A minified page: one line of HTML with Japanese text, the 10 MB file that
// bench/gen_docs.pl makes, or a line of its own.
const QString& longLine() {
    static const bench::BenchDocument file(QStringLiteral("oneline-10mb.html"), [] {
        return bench::repeated(
            QStringLiteral("<td>①②③ 日本語の文章 needle ホームページ elit</td>").toUtf8(),
            qsizetype(10) << 20);
    });
    static const QString text = file.load().text();
    return text;
}

// "x" typed at `caret` and one round of the event loop (the repaint), then the
// key goes out again untimed.
double typeKeyAndPaint(bench::BenchEditor& e, Pos caret) {
    e.box().setSelStart(caret);
    QApplication::processEvents();
    const double seconds = bench::timeOf([&] {
        QTest::keyClick(e.boxWidget(0), 'x');
        QApplication::processEvents();
    });
    e.box().setSelStart(caret);
    e.box().setSelLength(1);
    e.box().setSelText({});
    QApplication::processEvents();
    return seconds;
}

// A document of a short line, a long line of about range(0) bytes of a
// minified page, then 200 short lines; a key is typed in the middle of the
// long line (range(1) == 1), in the last short line, with the long line out of
// sight (range(1) == 0), or in the first line, just above the long line on
// the screen (range(1) == 2).
void BM_TypedKeyOnLongLine(benchmark::State& state) {
    bench::BenchEditor& e = bench::sharedEditor();
    // About range(0) bytes: the page's characters take 1.4 bytes a code unit.
    QString line = longLine().left(state.range(0) * 5 / 7);
    if (line.endsWith(QStringLiteral("\r\n")))
        line.chop(2);
    if (!line.isEmpty() && line.back().isHighSurrogate())
        line.chop(1);
    const QString shortLine = QStringLiteral("<p>a short line, 日本語の行</p>");
    QString text = shortLine + QStringLiteral("\r\n") + line + QStringLiteral("\r\n");
    for (int i = 0; i < 200; ++i)
        text += shortLine + QStringLiteral("\r\n");
    e.box().setText(text);
    QApplication::processEvents();
    const bool onLongLine = state.range(1) == 1;
    const Pos caret = onLongLine            ? shortLine.size() + 2 + line.size() / 2
                      : state.range(1) == 0 ? text.size() - shortLine.size() - 2 + 3
                                            : 3;
    for (auto _ : state)
        state.SetIterationTime(typeKeyAndPaint(e, caret));
    state.counters["line_bytes"] = double(line.toUtf8().size());
    state.counters["where"] = double(state.range(1));
}
BENCHMARK(BM_TypedKeyOnLongLine)
    ->Args({1 << 20, 1})
    ->Args({1 << 20, 0})
    ->Args({1 << 20, 2})
    ->Args({10 << 20, 1})
    ->Args({10 << 20, 0})
    ->Args({10 << 20, 2})
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(
        argc, argv,
        {{"BM_LineBreakTags", "BM_SedLineBreakTags"},
         {"BM_TypedKeyWithCompletion/52428800", "BM_TypedKeyWithCompletion/1024"},
         {"BM_CompletionRule/52428800", "BM_CompletionRule/1024"},
         {"BM_TypedKeyOnLongLine/1048576/1", "BM_TypedKeyOnLongLine/1048576/0"},
         {"BM_TypedKeyOnLongLine/10485760/1", "BM_TypedKeyOnLongLine/10485760/0"}},
        bench::closeSharedEditor);
}
