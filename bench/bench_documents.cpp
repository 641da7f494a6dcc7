// Reading and writing documents: decoding, the line rules and encoding on
// their own, a whole open and save through the real editing box, and iconv
// doing the same conversions on the same files in the same run.
// The documents are html-cp932.html and html-utf8.html in RILO_BENCH_DOCS;
// without it, pages of RILO_BENCH_MB megabytes (20 unless set). Run one
// benchmark at a time under /usr/bin/time -v to see its peak memory.

#include "BenchDocument.h"
#include "BenchMain.h"
#include "ToolComparison.h"
#include "document/DocumentFile.h"
#include "platform/qt/QtEditBox.h"
#include "text/Cp932.h"
#include "text/LargeBlocks.h"

#include <QApplication>
#include <QFile>
#include <cstring>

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
    return bench::repeated(row, benchBytes());
}

const bench::BenchDocument& document(bool cp932) {
    static const bench::BenchDocument inCp932(QStringLiteral("html-cp932.html"),
                                              [] { return page(true); });
    static const bench::BenchDocument inUtf8(QStringLiteral("html-utf8.html"),
                                             [] { return page(false); });
    return cp932 ? inCp932 : inUtf8;
}

QByteArray fileBytes(const bench::BenchDocument& doc) {
    QFile f(doc.filePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The UTF-8 page with LF line ends, as Linux tools write it.
const bench::BenchDocument& lfDocument() {
    static const bench::BenchDocument inUtf8(
        QStringLiteral("html-utf8-lf.html"),
        [] { return fileBytes(document(false)).replace("\r\n", "\n"); },
        bench::BenchDocument::Source::Made);
    return inUtf8;
}

bool cp932Arg(const benchmark::State& state) { return state.range(0) != 0; }

void setBytes(benchmark::State& state, qsizetype bytes) {
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}

// What fresh memory for a copy of the document costs before any work is done
// on it: a new buffer of the file's size, one byte written to each page.
void BM_FreshMemory(benchmark::State& state) {
    const qsizetype size = QFile(document(false).filePath()).size();
    for (auto _ : state) {
        QByteArray buffer(size, Qt::Uninitialized);
        for (qsizetype at = 0; at < size; at += 4096)
            buffer.data()[at] = 1;
        benchmark::DoNotOptimize(buffer.data());
    }
    setBytes(state, size);
}
BENCHMARK(BM_FreshMemory)->Unit(benchmark::kMillisecond);

// As Open reads: the file's bytes, in fresh memory, taken by the decoder; a
// UTF-8 file is checked and kept, not copied.
void decodeFreshCopies(benchmark::State& state, const QByteArray& bytes) {
    for (auto _ : state) {
        state.PauseTiming();
        QByteArray read = memory::freshBytes(bytes.size());
        read.resize(bytes.size());
        std::memcpy(read.data(), bytes.constData(), size_t(bytes.size()));
        state.ResumeTiming();
        benchmark::DoNotOptimize(decodeDocumentToUtf8(std::move(read)));
    }
    setBytes(state, bytes.size());
}

void BM_Decode(benchmark::State& state) {
    decodeFreshCopies(state, fileBytes(document(cp932Arg(state))));
}
BENCHMARK(BM_Decode)->Arg(1)->Arg(0)->ArgName("cp932")->Unit(benchmark::kMillisecond);

// Pages the size of the CP932 page: one full of characters that CP932
// holds twice, in the forms Windows does not write, beside kanji and kana
// (twins:0); or the CP932 page with one such character at its very end, so
// that the forms are counted over the whole page once more (twins:1).
QByteArray twinsPage(bool oneAtTheEnd) {
    if (oneAtTheEnd)
        return fileBytes(document(true)) + "\xED\x40\r\n";
    // 纊 﨑 ∵ ￢ Ⅰ 髙 in NEC or IBM forms, ∩ Ⅱ in Windows' own.
    const QByteArray row("<td>\xED\x40\xED\x95\x87\x9A\xEE\xF9\xFA\x4A\xEE\xE0\x81\xBF\x87\x55"
                         "\x8A\xBF\x82\xA0</td>\r\n");
    return bench::repeated(row, QFile(document(true).filePath()).size());
}

bool oneTwinArg(const benchmark::State& state) { return state.range(0) != 0; }

void BM_DecodeTwins(benchmark::State& state) {
    decodeFreshCopies(state, twinsPage(oneTwinArg(state)));
}
BENCHMARK(BM_DecodeTwins)->Arg(0)->Arg(1)->ArgName("twins")->Unit(benchmark::kMillisecond);

// Encoding the held UTF-8 text in CP932 on its own; saving in UTF-8 writes
// the held text as it stands.
void BM_EncodeDocument(benchmark::State& state) {
    const LoadedDocument d = document(true).load();
    QByteArray out;
    for (auto _ : state) {
        out.resize(0);
        cp932::encodeFromUtf8(d.utf8, out);
        benchmark::DoNotOptimize(out.data());
    }
    setBytes(state, d.utf8.size());
}
BENCHMARK(BM_EncodeDocument)->Unit(benchmark::kMillisecond);

// The same for the page full of twins, each written in the form it came in.
void BM_EncodeTwins(benchmark::State& state) {
    const DecodedUtf8 d = decodeDocumentToUtf8(twinsPage(false));
    QByteArray out;
    for (auto _ : state) {
        out.resize(0);
        cp932::encodeFromUtf8(d.text, out, d.format.cp932Forms);
        benchmark::DoNotOptimize(out.data());
    }
    setBytes(state, d.text.size());
}
BENCHMARK(BM_EncodeTwins)->Unit(benchmark::kMillisecond);

// Open: read, decode, and the box takes the text.
void openIntoRealBox(benchmark::State& state, const bench::BenchDocument& doc) {
    qt::QtEditBox box(nullptr, false);
    for (auto _ : state) {
        std::optional<LoadedDocument> loaded = readDocument(doc.filePath());
        box.setUtf8(loaded->utf8);
    }
    setBytes(state, QFile(doc.filePath()).size());
}
void BM_OpenIntoRealBox(benchmark::State& state) {
    openIntoRealBox(state, document(cp932Arg(state)));
}
BENCHMARK(BM_OpenIntoRealBox)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("cp932")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The same file into UTF-8 (the CP932 page), or into UTF-16 (the UTF-8 page),
// as the box holds it and as QString holds it.
void BM_IconvRead(benchmark::State& state) {
    const bench::BenchDocument& doc = document(cp932Arg(state));
    const std::string conversion = cp932Arg(state) ? "-f CP932 -t UTF-8" : "-f UTF-8 -t UTF-16LE";
    const std::string command = "iconv " + conversion + " " + bench::shellQuoted(doc.path()) +
                                " > " + bench::shellQuoted(doc.scratch("iconv-read.out"));
    for (auto _ : state)
        state.SetIterationTime(bench::timeCommand(command));
}
BENCHMARK(BM_IconvRead)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("cp932")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Save: the box's text in its encoding, the safe replace.
void saveFromRealBox(benchmark::State& state, const bench::BenchDocument& doc) {
    qt::QtEditBox box(nullptr, false);
    std::optional<LoadedDocument> loaded = readDocument(doc.filePath());
    box.setUtf8(loaded->utf8);
    const TextFormat format = loaded->format;
    loaded.reset();
    const QString saved = doc.scratchPath(QStringLiteral("saved.html"));
    // As the editor saves: from the box's own bytes when the encoding holds
    // every character, which it does for these documents.
    for (auto _ : state)
        saveHeldDocument(saved, box.utf8(), format);
    setBytes(state, QFile(doc.filePath()).size());
}
void BM_SaveFromRealBox(benchmark::State& state) {
    saveFromRealBox(state, document(cp932Arg(state)));
}
BENCHMARK(BM_SaveFromRealBox)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("cp932")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The UTF-8 page with a stray byte every 512 bytes: each is kept on the text
// as a mark, read and written back.
const bench::BenchDocument& strayBytesDocument() {
    static const bench::BenchDocument doc(
        QStringLiteral("html-utf8-stray.html"),
        [] {
            QByteArray bytes = fileBytes(document(false));
            for (qsizetype at = bytes.size() - 1; at > 0; at -= 512)
                if (uchar(bytes[at]) < 0x80)
                    bytes.insert(at, '\xFF');
            return bytes;
        },
        bench::BenchDocument::Source::Made);
    return doc;
}

// Open with marks: read, the box takes the text and the marks.
void BM_OpenWithMarks(benchmark::State& state) {
    const bench::BenchDocument& doc = strayBytesDocument();
    qt::QtEditBox box(nullptr, false);
    qsizetype marks = 0;
    qsizetype memory = 0;
    for (auto _ : state) {
        std::optional<LoadedDocument> loaded = readDocument(doc.filePath());
        box.setUtf8(loaded->utf8);
        std::vector<TextBox::Mark> put;
        for (qsizetype i = 0; i < loaded->kept.size(); ++i)
            put.push_back({loaded->kept.run(i).textFrom, loaded->kept.run(i).textTo, int(i + 1)});
        box.setMarks(put);
        marks = loaded->kept.size();
        memory = loaded->kept.memoryUse();
    }
    state.counters["marks"] = double(marks);
    state.counters["kept_kib"] = double(memory) / 1024;
    setBytes(state, QFile(doc.filePath()).size());
}
BENCHMARK(BM_OpenWithMarks)->Unit(benchmark::kMillisecond)->Iterations(3);

// Save with marks: the marks read back, checked against their text, and the
// text written with their bytes.
void BM_SaveWithMarks(benchmark::State& state) {
    const bench::BenchDocument& doc = strayBytesDocument();
    qt::QtEditBox box(nullptr, false);
    std::optional<LoadedDocument> loaded = readDocument(doc.filePath());
    box.setUtf8(loaded->utf8);
    std::vector<TextBox::Mark> put;
    for (qsizetype i = 0; i < loaded->kept.size(); ++i)
        put.push_back({loaded->kept.run(i).textFrom, loaded->kept.run(i).textTo, int(i + 1)});
    box.setMarks(put);
    const QString saved = doc.scratchPath(QStringLiteral("saved.html"));
    for (auto _ : state) {
        std::vector<KeptPiece> pieces;
        for (const TextBox::Mark& m : box.marks()) {
            const qsizetype i = m.value - 1;
            if (box.utf8().sliced(m.from, m.to - m.from) == loaded->kept.text(i))
                pieces.push_back({m.from, m.to, loaded->kept.bytes(i)});
        }
        const EncodedDocument encoded = encodeDocument(box.utf8(), loaded->format, pieces);
        replaceFile(saved, encoded.bytes);
    }
    setBytes(state, QFile(doc.filePath()).size());
}
BENCHMARK(BM_SaveWithMarks)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same page with LF line ends: kept as they are, they cost nothing more.
void BM_OpenLfIntoRealBox(benchmark::State& state) { openIntoRealBox(state, lfDocument()); }
BENCHMARK(BM_OpenLfIntoRealBox)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_SaveLfFromRealBox(benchmark::State& state) { saveFromRealBox(state, lfDocument()); }
BENCHMARK(BM_SaveLfFromRealBox)->Unit(benchmark::kMillisecond)->Iterations(3);

// The other way: the document's text, in UTF-8 as the box holds it or in
// UTF-16 as QString holds it, back into the file's encoding.
void BM_IconvWrite(benchmark::State& state) {
    const bool cp932 = cp932Arg(state);
    const bench::BenchDocument& doc = document(cp932);
    const QString text = doc.load().text();
    const QString input = doc.scratchPath(QStringLiteral("iconv-write.in"));
    bench::writeFile(
        input, cp932 ? text.toUtf8()
                     : QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
    const std::string conversion = cp932 ? "-f UTF-8 -t CP932" : "-f UTF-16LE -t UTF-8";
    const std::string command = "iconv " + conversion + " " +
                                bench::shellQuoted(input.toStdString()) + " > " +
                                bench::shellQuoted(doc.scratch("iconv-write.out"));
    for (auto _ : state)
        state.SetIterationTime(bench::timeCommand(command));
}
BENCHMARK(BM_IconvWrite)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("cp932")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv,
                                {{"BM_OpenIntoRealBox/cp932:1", "BM_IconvRead/cp932:1"},
                                 {"BM_OpenIntoRealBox/cp932:0", "BM_IconvRead/cp932:0"},
                                 {"BM_SaveFromRealBox/cp932:1", "BM_IconvWrite/cp932:1"},
                                 {"BM_SaveFromRealBox/cp932:0", "BM_IconvWrite/cp932:0"}});
}
