// Every label of every window shows its whole caption in the fonts this
// platform has: none is cut at its right edge or below its last line.
#include "platform/qt/QtToolkit.h"
#include "support/QtEditorDriver.h"
#include "ui/AboutBox.h"
#include "ui/EditorWindow.h"
#include "ui/SplashWindow.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace rilo {
namespace {

using Ui = test::QtEditorDriver;

// The room the caption needs, laid out as the label lays it out.
QSize neededFor(const QLabel& label) {
    const QRect room = label.contentsRect();
    const int flags = int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0);
    return label.fontMetrics().boundingRect(room, flags, label.text()).size();
}

// Lines of text, counted as whole lines: a line that lacks a pixel or two of
// its spacing below the letters still shows them all.
int lines(int height, const QLabel& label) {
    return std::max(1, int(std::lround(double(height) / label.fontMetrics().lineSpacing())));
}

// Whether every character of the caption is drawn: it is as wide as the
// label at most, and a label that breaks its caption into lines has room for
// all of them.
bool showsWholeCaption(const QLabel& label) {
    const QSize needed = neededFor(label);
    const QRect room = label.contentsRect();
    return needed.width() <= room.width() &&
           lines(needed.height(), label) <= lines(room.height(), label);
}

QString whereIs(const QLabel& label) {
    return QStringLiteral("「%1」 in %2: needs %3×%4, has %5×%6")
        .arg(label.text(), label.window()->windowTitle())
        .arg(neededFor(label).width())
        .arg(neededFor(label).height())
        .arg(label.contentsRect().width())
        .arg(label.contentsRect().height());
}

TEST(LabelsQtTest, EveryLabelOfEveryWindowShowsItsWholeCaption) {
    QTemporaryDir home;
    qt::QtToolkit tk;
    SplashWindow splash(tk, [] {});
    splash.load();
    splash.show();
    EditorWindow form(tk, Startup{{}, home.path(), home.path(), {}, {}});
    form.load();
    form.show();
    Ui::choose(QStringLiteral("showPaletteItem"));
    Ui::choose(QStringLiteral("editPaletteItem"));
    AboutBox about(tk);
    about.load();
    about.show();

    // The search dialog shows one set of controls for find, another for replace.
    for (const QString& open : {QStringLiteral("findItem"), QStringLiteral("replaceItem")}) {
        Ui::choose(open);
        QCoreApplication::processEvents();
        int labels = 0;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            for (const QLabel* label : window->findChildren<QLabel*>()) {
                if (!label->isVisibleTo(window) || label->text().isEmpty())
                    continue;
                ++labels;
                EXPECT_TRUE(showsWholeCaption(*label)) << whereIs(*label).toStdString();
            }
        }
        EXPECT_GE(labels, 8) << "the windows were not all up";
    }
}

} // namespace
} // namespace rilo
