// Palette insertion around a large selection in the real editing box, and
// reading the settings file, ordinary and oversized.
#include "BenchDocument.h"
#include "BenchMain.h"
#include "palette/PaletteStore.h"
#include "platform/qt/QtToolkit.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsFormat.h"
#include "ui/EditorWindow.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString document(qint64 units) {
    return bench::repeated(QStringLiteral("<p>Some <b>HTML</b> text, 日本語も少し。</p>\r\n"),
                           units);
}

// Palette insertion into the active box with the whole document selected.
void BM_InsertAroundSelection(benchmark::State& state) {
    rilo::qt::QtToolkit tk;
    rilo::EditorWindow form(tk, rilo::Startup{});
    form.load();
    // The palette's insertion, as a click on its first button makes it.
    rilo::PaletteStore palette;
    palette.entries[0].opening = QStringLiteral("<div class=\"wrap\">");
    palette.entries[0].closing = QStringLiteral("</div>");
    palette.entries[0].caretBackoff = 1;
    const QString text = document(state.range(0));
    rilo::TextBox& box = form.documents().current().box();
    for (auto _ : state) {
        state.PauseTiming();
        box.setText(text);
        box.setSelLength(box.length());
        state.ResumeTiming();
        palette.insertSlot(0, box);
    }
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_InsertAroundSelection)
    ->Arg(1 << 10)
    ->Arg(50 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Reading and splitting st.dat: 65 ordinary lines, and a file far past the
// size that is read.
void BM_ReadSettings(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("st.dat"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray line(state.range(0), 'x');
    for (int i = 0; i < 65; ++i)
        file.write(line + "\r\n");
    file.close();
    for (auto _ : state) {
        rilo::SettingsReader in(rilo::readSettingsText(path));
        benchmark::DoNotOptimize(in.field());
    }
}
BENCHMARK(BM_ReadSettings)->Arg(20)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
