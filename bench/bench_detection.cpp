// Telling a file's encoding from its bytes: detection alone on 50 MB files in
// CP932 and in EUC-JP with no declaration, which must cost no visible time
// whatever the size, and the whole decode of the same files beside iconv
// converting them, for scale. The program makes its own two files, in a
// temporary folder, whatever RILO_BENCH_DOCS says.

#include "BenchDocument.h"
#include "BenchMain.h"
#include "ToolComparison.h"
#include "text/Detection.h"
#include "text/Encoding.h"
#include "text/LargeBlocks.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstring>

namespace {

using namespace rilo;

constexpr qsizetype FileBytes = qsizetype(50) << 20;

// An HTML table of Japanese text with no declaration, CR LF line ends.
QByteArray page(const QString& encoding) {
    const QString row = QStringLiteral("<tr><td>日本語の文章、検索と置換</td><td>ホームページ"
                                       "</td><td>data 12345</td></tr>\r\n");
    TextEncoder encoder(TextFormat{encoding, false});
    encoder.append(row);
    return bench::repeated(encoder.take(), FileBytes);
}

struct Files {
    QTemporaryDir dir;
    QString path(bool cp932) const {
        return dir.filePath(cp932 ? QStringLiteral("cp932.html") : QStringLiteral("eucjp.html"));
    }
    Files() {
        bench::writeFile(path(true), page(encodings::Cp932));
        bench::writeFile(path(false), page(encodings::EucJp));
    }
};

const Files& files() {
    static const Files f;
    return f;
}

bool cp932Arg(const benchmark::State& state) { return state.range(0) != 0; }

QByteArray fileBytes(bool cp932) {
    QFile f(files().path(cp932));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void BM_Detect(benchmark::State& state) {
    const bool cp932 = cp932Arg(state);
    const QByteArray bytes = fileBytes(cp932);
    const QString expected = cp932 ? encodings::Cp932 : encodings::EucJp;
    if (guessFormat(bytes).encoding != expected)
        state.SkipWithError("detected the wrong encoding");
    for (auto _ : state)
        benchmark::DoNotOptimize(guessFormat(bytes));
    state.counters["file_mb"] = double(bytes.size()) / (1 << 20);
}
BENCHMARK(BM_Detect)->Arg(1)->Arg(0)->ArgName("cp932")->Unit(benchmark::kMillisecond);

// As Open decodes: detection, then the whole file into UTF-8.
void BM_DecodeDetected(benchmark::State& state) {
    const QByteArray bytes = fileBytes(cp932Arg(state));
    for (auto _ : state) {
        state.PauseTiming();
        QByteArray read = memory::freshBytes(bytes.size() + 2);
        read.resize(bytes.size());
        std::memcpy(read.data(), bytes.constData(), size_t(bytes.size()));
        state.ResumeTiming();
        benchmark::DoNotOptimize(decodeDocumentToUtf8(std::move(read), 2));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_DecodeDetected)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("cp932")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_IconvDecode(benchmark::State& state) {
    const bool cp932 = cp932Arg(state);
    const std::string from = cp932 ? "CP932" : "EUC-JP";
    const std::string command =
        "iconv -f " + from + " -t UTF-8 " + bench::shellQuoted(files().path(cp932).toStdString()) +
        " > " + bench::shellQuoted(files().dir.filePath(QStringLiteral("iconv.out")).toStdString());
    for (auto _ : state)
        state.SetIterationTime(bench::timeCommand(command));
}
BENCHMARK(BM_IconvDecode)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("cp932")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv,
                                {{"BM_DecodeDetected/cp932:1", "BM_IconvDecode/cp932:1"},
                                 {"BM_DecodeDetected/cp932:0", "BM_IconvDecode/cp932:0"}});
}
