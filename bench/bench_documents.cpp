// Reading and writing documents: decoding, the line rules and encoding on
// their own, and a whole open and save through the real editing box.
// The size is RILO_BENCH_MB megabytes (20 unless set); run one benchmark at a
// time under /usr/bin/time -v to see its peak memory.

#include "editor/TextFile.h"
#include "platform/qt/QtEditBox.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace rilo;

qsizetype benchBytes() {
    const int mb = qEnvironmentVariableIsSet("RILO_BENCH_MB")
                       ? qEnvironmentVariableIntValue("RILO_BENCH_MB")
                       : 20;
    return qsizetype(mb) * 1024 * 1024;
}

// An HTML table in CP932 or UTF-8: markup, kanji and kana, CR LF line ends.
QByteArray page(bool cp932) {
    const QByteArray row =
        cp932 ? QByteArray("<tr><td>\x8A\xBF\x8E\x9A\x82\xA0\xB1</td><td>data 12345</td></tr>\r\n")
              : QByteArray("<tr><td>\xE6\xBC\xA2\xE5\xAD\x97\xE3\x81\x82\xEF\xBD\xB1</td><td>data "
                           "12345</td></tr>\r\n");
    QByteArray out;
    out.reserve(benchBytes() + row.size());
    while (out.size() < benchBytes())
        out += row;
    return out;
}

struct Fixture {
    QTemporaryDir dir;
    QString path;
    explicit Fixture(bool cp932) : path(dir.filePath(QStringLiteral("page.html"))) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(page(cp932));
    }
};

void setBytes(benchmark::State& state) {
    state.SetBytesProcessed(int64_t(state.iterations()) * benchBytes());
}

void BM_Decode(benchmark::State& state) {
    const QByteArray bytes = page(state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeDocument(bytes, 2));
    setBytes(state);
}
BENCHMARK(BM_Decode)->Arg(1)->Arg(0)->ArgName("cp932")->Unit(benchmark::kMillisecond);

void BM_ReaderLineRule(benchmark::State& state) {
    const QString text = decodeDocument(page(false)).text;
    for (auto _ : state)
        benchmark::DoNotOptimize(toDocumentText(text));
    setBytes(state);
}
BENCHMARK(BM_ReaderLineRule)->Unit(benchmark::kMillisecond);

void BM_EncodeDocument(benchmark::State& state) {
    const bool cp932 = state.range(0) != 0;
    const DecodedText d = decodeDocument(page(cp932));
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeDocument(d.text, d.format));
    setBytes(state);
}
BENCHMARK(BM_EncodeDocument)->Arg(1)->Arg(0)->ArgName("cp932")->Unit(benchmark::kMillisecond);

// Open: read, decode, line rule, and the box takes the text.
void BM_OpenIntoRealBox(benchmark::State& state) {
    Fixture file(state.range(0) != 0);
    qt::QtEditBox box(nullptr, false);
    for (auto _ : state) {
        std::optional<LoadedDocument> doc = readDocument(file.path);
        box.setText(doc->text);
    }
    setBytes(state);
}
BENCHMARK(BM_OpenIntoRealBox)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("cp932")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Save: the box's text, the writer's rule and encoding, the safe replace.
void BM_SaveFromRealBox(benchmark::State& state) {
    Fixture file(state.range(0) != 0);
    qt::QtEditBox box(nullptr, false);
    std::optional<LoadedDocument> doc = readDocument(file.path);
    box.setText(doc->text);
    const TextFormat format = doc->format;
    doc.reset();
    for (auto _ : state) {
        const QString text = box.text();
        const EncodedDocument out = encodeDocument(text, format);
        replaceFile(file.path, out.bytes);
    }
    setBytes(state);
}
BENCHMARK(BM_SaveFromRealBox)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("cp932")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
