// Several documents in one window: switching between two large ones, shown,
// and the memory that twenty small ones take.
#include "BenchDocument.h"
#include "BenchEditor.h"
#include "BenchMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <malloc.h>
#include <unistd.h>

namespace {

// About `bytes` bytes of HTML lines with some Japanese, whole lines.
QByteArray page(qsizetype bytes) {
    const QByteArray line =
        QStringLiteral("<p>Some <b>HTML</b> text, 日本語も少し。</p>\n").toUtf8();
    QByteArray text = bench::repeated(line, bytes);
    text.truncate(text.lastIndexOf('\n', bytes - 1) + 1);
    return text;
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// What the process holds in memory now, with what the allocator keeps free
// given back first, so that two readings differ by what is in use.
double residentKiB() {
    malloc_trim(0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / 1024.0;
}

void showNow(bench::BenchEditor& e) {
    QCoreApplication::processEvents();
    static_cast<rilo::qt::QtEditBox&>(e.box()).w->viewport()->repaint();
}

// Choosing the other of two 50 MB documents, until its box has been drawn.
void BM_SwitchBetweenLargeDocuments(benchmark::State& state) {
    QTemporaryDir dir;
    bench::BenchEditor e;
    const QByteArray text = page(qsizetype(50) << 20);
    e.form.openFiles({writeFile(dir, QStringLiteral("a.html"), text),
                      writeFile(dir, QStringLiteral("b.html"), text)});
    if (e.form.documents().count() != 2)
        state.SkipWithError("the documents did not open");
    showNow(e);
    int next = 0;
    for (auto _ : state) {
        e.form.documents().setCurrent(next);
        showNow(e);
        next = 1 - next;
    }
    state.counters["size"] = double(text.size());
}
BENCHMARK(BM_SwitchBetweenLargeDocuments)->Unit(benchmark::kMillisecond)->Iterations(20);

// The window with its one empty document at start, then with twenty 1 MB
// documents read into it: what they add, beside 1.3 times their text.
void BM_TwentySmallDocuments(benchmark::State& state) {
    for (auto _ : state) {
        QTemporaryDir dir;
        const QByteArray text = page(1 << 20);
        QStringList paths;
        for (int i = 0; i < 20; ++i)
            paths << writeFile(dir, QStringLiteral("page%1.html").arg(i), text);
        bench::BenchEditor e;
        showNow(e);
        const double before = residentKiB();
        e.form.openFiles(paths);
        showNow(e);
        const double after = residentKiB();
        if (e.form.documents().count() != 20)
            state.SkipWithError("the documents did not open");
        state.counters["added_kib"] = after - before;
        state.counters["allowed_kib"] = 1.3 * 20 * double(text.size()) / 1024.0;
    }
}
BENCHMARK(BM_TwentySmallDocuments)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
