// The wrap toggle on a 50 MB document in the editor window on the real
// toolkit, and Ctrl+End in the wrapped box right after it. bench/compare.sh
// sets each beside opening the same file in the real window.
// The document is html-utf8.html in RILO_BENCH_DOCS, or a text of its own.

#include "BenchDocument.h"
#include "ToolComparison.h"
#include "editor/Form1.h"
#include "platform/qt/QtEditBox.h"
#include "platform/qt/QtToolkit.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace rilo;

QByteArray ownDocument() {
    const QByteArray line =
        QStringLiteral("<p>Some <b>HTML</b> text with a needle, 日本語も少し。</p>\r\n").toUtf8();
    const qsizetype bytes = qsizetype(50) << 20;
    QByteArray t;
    t.reserve(bytes + line.size());
    while (t.size() < bytes)
        t += line;
    return t;
}

const QString& document() {
    static const bench::BenchDocument file(QStringLiteral("html-utf8.html"), ownDocument);
    static const QString text = file.load().text;
    return text;
}

// The editor window with the document in the unwrapped box, shown and idle.
struct Editor {
    QTemporaryDir home;
    qt::QtToolkit tk;
    Form1 form{tk, Startup{{}, home.path(), home.path(), {}}};
    Editor() {
        form.show();
        form.Text1[0]->setText(document());
        QCoreApplication::processEvents();
    }
    QWidget* boxWidget(int index) { return static_cast<qt::QtEditBox*>(form.Text1[index])->w; }
    // The click on the menu item, and the window showing the wrapped box.
    void toggleWrap() {
        form.utan_Click();
        QCoreApplication::processEvents();
    }
};

void BM_WrapToggle(benchmark::State& state) {
    for (auto _ : state) {
        Editor e;
        state.SetIterationTime(bench::timeOf([&] { e.toggleWrap(); }));
        state.counters["wrapped"] = e.form.st.actbox;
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
        const TextBox& box = e.form.activeBox();
        state.counters["at_end"] = box.selStart() == box.length() ? 1 : 0;
    }
}
BENCHMARK(BM_WrappedCtrlEnd)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
