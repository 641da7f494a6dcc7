// Syntax colouring and line numbers on a 50 MB page in the editor window on
// the real toolkit: putting the document in and showing it, Ctrl+End, and a
// typed "<" with tag completion, each with colouring and line numbers on.
// Scintilla styles a document as it is shown, so each step is timed up to
// the end of the painting that follows it. bench/compare.sh sets them beside
// the same without colouring, opening the file in the real window, and a
// 1 KB document.
// The document is html-utf8.html in RILO_BENCH_DOCS, or a text of its own.

#include "BenchDocument.h"
#include "BenchEditor.h"
#include "BenchMain.h"
#include "ToolComparison.h"
#include "appearance/SyntaxColouring.h"

#include <QApplication>
#include <QTest>

namespace {

using namespace rilo;

constexpr qsizetype LargeBytes = qsizetype(50) << 20;

QByteArray ownDocument() {
    const QByteArray line =
        QStringLiteral("<p>Some <b>HTML</b> text<!-- note --> 日本語も少し。</p>\r\n").toUtf8();
    return bench::repeated(line, LargeBytes);
}

const QString& document() {
    static const bench::BenchDocument file(QStringLiteral("html-utf8.html"), ownDocument);
    static const QString text = file.load().text();
    return text;
}

const QString Page = QStringLiteral("page.html");

// The editor window with colouring, line numbers and the fold margin as
// given (auto-indent and the marks of the pair at the caret are always on). A document
// past the size that is coloured is shown in one colour, unless forced.
struct Editor : bench::BenchEditor {
    explicit Editor(bool coloured, bool forced = false) : forced_(forced) {
        setMode("colouringItem", coloured);
        setMode("lineNumbersItem", coloured);
        setMode("foldingItem", coloured);
    }
    void load(const QString& text) {
        box().setText(text);
        form.documents().current().setPath(Page);
        if (forced_)
            for (TextBox* b : form.documents().current().boxes().both())
                b->setSyntax(Syntax::Html, syntaxColoursFor(b->foreColor(), b->backColor()));
        QCoreApplication::processEvents();
    }
    bool coloured() { return box().syntax() != Syntax::None; }

private:
    bool forced_;
};

void open(benchmark::State& state, bool coloured) {
    for (auto _ : state) {
        Editor e(coloured);
        state.SetIterationTime(bench::timeOf([&] { e.load(document()); }));
        state.counters["margin_px"] = double(e.boxWidget(0)->marginWidth(0));
        state.counters["coloured"] = e.coloured() ? 1 : 0;
    }
}
void BM_ColouredOpen(benchmark::State& state) { open(state, true); }
void BM_PlainOpen(benchmark::State& state) { open(state, false); }
BENCHMARK(BM_ColouredOpen)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainOpen)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Right after the document went in: Scintilla styles everything up to the
// end before it draws the last page.
void ctrlEnd(benchmark::State& state, bool forced) {
    for (auto _ : state) {
        Editor e(true, forced);
        e.load(document());
        state.SetIterationTime(bench::timeOf([&] {
            QTest::keyClick(e.boxWidget(0), Qt::Key_End, Qt::ControlModifier);
            QCoreApplication::processEvents();
        }));
        state.counters["at_end"] = e.box().selStart() == e.box().length() ? 1 : 0;
        // How much of the text Scintilla had styled once the end was shown.
        using B = QsciScintillaBase;
        const qt::ScintillaBox& w = *e.boxWidget(0);
        state.counters["styled"] =
            double(w.send(B::SCI_GETENDSTYLED)) / double(std::max(1L, w.send(B::SCI_GETLENGTH)));
        state.counters["coloured"] = e.coloured() ? 1 : 0;
    }
}
void BM_ColouredCtrlEnd(benchmark::State& state) { ctrlEnd(state, false); }
// What the size bound spares: the same with the HTML lexer run over the 50 MB
// page all the same (held without style bytes, it keeps nothing of its work).
void BM_ForcedColouringCtrlEnd(benchmark::State& state) { ctrlEnd(state, true); }
BENCHMARK(BM_ColouredCtrlEnd)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ForcedColouringCtrlEnd)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// "<" typed at the start of a line in the middle, with tag completion, and
// the painting after it; the three characters go out again untimed.
void BM_ColouredTypedKey(benchmark::State& state) {
    Editor e(true);
    const QString text = bench::leadingLines(document(), state.range(0));
    e.load(text);
    e.setMode("tagCompletionItem", true);
    const Pos caret = text.indexOf(QStringLiteral("\r\n"), text.size() / 2) + 2;
    e.box().setSelStart(caret);
    QCoreApplication::processEvents();
    bool completed = true;
    for (auto _ : state) {
        e.box().setSelStart(caret);
        QCoreApplication::processEvents();
        state.SetIterationTime(bench::timeOf([&] {
            QTest::keyClick(e.boxWidget(0), '<');
            QCoreApplication::processEvents();
        }));
        completed = completed && e.box().textRange(caret, 3) == QStringLiteral("</>");
        bench::setLastKey(e.form, 0);
        e.box().select(caret, 3);
        e.box().setSelText({});
    }
    state.counters["size"] = double(text.size());
    state.counters["coloured"] = e.coloured() ? 1 : 0;
    state.counters["completed"] = completed ? 1 : 0;
}
BENCHMARK(BM_ColouredTypedKey)
    ->Arg(1 << 10)
    ->Arg(LargeBytes)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
