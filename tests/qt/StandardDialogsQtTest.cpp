// Qt's own dialogs as the editor shows them: in Japanese, and the file
// dialogs with the editor's file types.
#include "files/FileCommands.h"
#include "platform/qt/QtServices.h"
#include "platform/qt/QtTranslations.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>

namespace rilo {
namespace {

// The Japanese translator is installed on the running application for this test only and is taken
// out again at its end, so the tests after it see Qt's untranslated captions.
TEST(StandardDialogsQtTest, MessageBoxButtonsSpeakJapanese) {
    // The returned translator is the one now installed, or null when none could be loaded; this
    // test deletes it itself at the end.
    QTranslator* japanese = qt::installJapaneseTranslations(*QCoreApplication::instance());
    ASSERT_NE(japanese, nullptr) << "Qt's Japanese translations are not installed";
    QMessageBox box(QMessageBox::Warning, QStringLiteral("題"), QStringLiteral("本文"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Accelerator marks aside: "はい(&Y)" shows as はい(Y).
    auto caption = [&](QMessageBox::StandardButton b) {
        // Only '&' is removed, and the checks below use startsWith, so a caption with a shortcut
        // suffix such as "はい(Y)" still matches "はい".
        return box.button(b)->text().remove(QLatin1Char('&'));
    };
    EXPECT_TRUE(caption(QMessageBox::Yes).startsWith(QStringLiteral("はい")))
        << caption(QMessageBox::Yes).toStdString();
    EXPECT_TRUE(caption(QMessageBox::No).startsWith(QStringLiteral("いいえ")))
        << caption(QMessageBox::No).toStdString();
    EXPECT_TRUE(caption(QMessageBox::Cancel).startsWith(QStringLiteral("キャンセル")))
        << caption(QMessageBox::Cancel).toStdString();
    // The translator is removed from the application before it is deleted.
    QCoreApplication::removeTranslator(japanese);
    delete japanese;
}

// Which files of a folder the open dialog lists under each file type.
TEST(StandardDialogsQtTest, EachFileTypeListsItsFilesAndAllFilesListsEveryFile) {
    QTemporaryDir dir;
    // Each open with WriteOnly creates an empty file, which is closed when f goes out of scope.
    // README has no suffix, D.java is upper case and e.tar.gz has two suffixes, so these three
    // show only under the all-files type.
    for (const char* name : {"README", "a.html", "b.htm", "c.txt", "D.java", "e.tar.gz"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QFileDialog dialog;
    // The test needs Qt's widget dialog rather than the platform's native one, so findChild can
    // reach its file model and its type combo box.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The dialog is prepared as an open dialog with the editor's filter, starting at a.html in the
    // temporary folder.
    qt::QtCommonDialog::prepareFileDialog(
        dialog, qt::QtCommonDialog::FileDialogKind::Open,
        {FileCommands::Filter, dir.filePath(QStringLiteral("a.html"))});
    dialog.show();

    auto* model = dialog.findChild<QFileSystemModel*>();
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_TRUE(model && types);
    const struct {
        QString caption;
        std::string listed;
    } cases[] = {
        {QStringLiteral("ハイパーテキストファイル(*.html,*.htm)"), "a.html b.htm"},
        {QStringLiteral("テキストファイル(*.txt)"), "c.txt"},
        {QStringLiteral("Javaソースファイル(*.java)"), "D.java"},
        {QStringLiteral("すべてのファイル(*.*)"), "D.java README a.html b.htm c.txt e.tar.gz"},
    };
    // The counts must match, because the loop indexes cases by combo position.
    ASSERT_EQ(types->count(), int(std::size(cases)));
    for (int i = 0; i < types->count(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.caption.toStdString());
        EXPECT_EQ(types->itemText(i), c.caption);
        // The filter is chosen by the dialog's own string at the same index, so combo item i and
        // cases[i] describe the same type.
        dialog.selectNameFilter(dialog.nameFilters().at(i));
        auto listed = [&] {
            const QModelIndex folder = model->index(dir.path());
            QStringList names;
            for (int row = 0; row < model->rowCount(folder); ++row)
                names << model->index(row, 0, folder).data().toString();
            // QStringList::sort is case sensitive, so upper-case "D.java" and "README" sort before
            // the lower-case names, as in the expected all-files string.
            names.sort();
            return names.join(QLatin1Char(' ')).toStdString();
        };
        // The folder is read in the background.
        for (int waited = 0; listed() != c.listed && waited < 5000; waited += 20)
            QTest::qWait(20);
        // The wait above ends on a match or after about 5000 ms in 20 ms steps. This check then
        // reports the listing that the model actually shows.
        EXPECT_EQ(listed(), c.listed);
    }
}

// The message box shows the buttons, icon and default it is asked for, and
// answers with the button pressed; Esc answers as the box's way out.
TEST(StandardDialogsQtTest, MessageBoxShowsItsStyleAndAnswersThePressedButton) {
    using B = MessageBox::Buttons;
    using I = MessageBox::Icon;
    using D = MessageBox::DefaultButton;
    using A = MessageBox::Answer;
    // Each case maps the editor's buttons, icon and default to the QMessageBox values expected. It
    // also names the button to press and the answer that show() must return.
    const struct {
        B buttons;
        I icon;
        D defaultButton;
        QMessageBox::StandardButtons shown;
        QMessageBox::Icon shownIcon;
        QMessageBox::StandardButton shownDefault;
        QMessageBox::StandardButton pressed; // NoButton: Esc
        A answer;
    } cases[] = {
        {B::Ok, I::None, D::First, QMessageBox::Ok, QMessageBox::NoIcon, QMessageBox::Ok,
         QMessageBox::NoButton, A::Ok},
        {B::OkCancel, I::Exclamation, D::Second, QMessageBox::Ok | QMessageBox::Cancel,
         QMessageBox::Warning, QMessageBox::Cancel, QMessageBox::Ok, A::Ok},
        {B::OkCancel, I::Question, D::First, QMessageBox::Ok | QMessageBox::Cancel,
         QMessageBox::Question, QMessageBox::Ok, QMessageBox::NoButton, A::Cancel},
        {B::YesNo, I::Exclamation, D::Second, QMessageBox::Yes | QMessageBox::No,
         QMessageBox::Warning, QMessageBox::No, QMessageBox::Yes, A::Yes},
        {B::YesNoCancel, I::Exclamation, D::Third,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Warning,
         QMessageBox::Cancel, QMessageBox::No, A::No},
        {B::YesNoCancel, I::Information, D::First,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Information,
         QMessageBox::Yes, QMessageBox::NoButton, A::Cancel},
    };
    // One QtMessageBox serves every case.
    qt::QtMessageBox messages;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "buttons " << int(c.buttons) << " default "
                                        << int(c.defaultButton) << " pressed " << c.pressed);
        bool seen = false;
        // The zero-delay timer fires only once show() runs the box's modal loop. There it finds
        // the box as the active modal widget, checks it and answers it; without the timer, show()
        // would wait for a user.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seen = true;
            EXPECT_EQ(box->text(), QStringLiteral("本文"));
            EXPECT_EQ(box->windowTitle(), QStringLiteral("題"));
            EXPECT_EQ(box->standardButtons(), c.shown);
            EXPECT_EQ(box->icon(), c.shownIcon);
            EXPECT_EQ(box->standardButton(box->defaultButton()), c.shownDefault);
            // Esc gives Ok in the Ok-only case and Cancel wherever Cancel is shown, as in the
            // third and sixth cases.
            if (c.pressed == QMessageBox::NoButton)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(c.pressed)->click();
        });
        EXPECT_EQ(messages.show(QStringLiteral("本文"), c.buttons, c.icon, QStringLiteral("題"),
                                c.defaultButton),
                  c.answer);
        // A false seen means the timer never ran while a box was up.
        EXPECT_TRUE(seen);
    }
}

// The folder chooser opens at the folder it is given, lists folders only,
// and gives the folder the user takes, or nothing on Cancel.
TEST(StandardDialogsQtTest, TheFolderChooserOpensAtItsStartAndGivesTheFolder) {
    QTemporaryDir dir;
    // mkpath makes both site and site/sub, so the chooser has a folder to list inside its start
    // folder.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("site/sub")));
    const QString site = dir.filePath(QStringLiteral("site"));
    qt::QtCommonDialog common(nullptr);
    // The loop runs twice: once taking the folder, where site must come back, and once cancelling,
    // where nothing must come back.
    for (const bool take : {true, false}) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            seen = true;
            EXPECT_EQ(d->directory().absolutePath(), site);
            EXPECT_EQ(d->fileMode(), QFileDialog::Directory);
            EXPECT_TRUE(d->testOption(QFileDialog::ShowDirsOnly));
            // As the dialog's own button does: QFileDialog hides accept().
            if (take)
                static_cast<QDialog*>(d)->accept();
            else
                d->reject();
        });
        // chooseFolder stays in the dialog's modal loop until the timer callback accepts or
        // rejects it.
        const auto chosen = common.chooseFolder(site);
        EXPECT_TRUE(seen);
        // Nothing is navigated before accepting, so the folder given back is the start folder
        // itself.
        EXPECT_EQ(chosen, take ? std::optional<QString>(site) : std::nullopt);
    }
}

} // namespace
} // namespace rilo
