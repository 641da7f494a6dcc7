// Qt's own dialogs as the editor shows them: in Japanese, and the file
// dialogs with the editor's file types.
#include "files/FileCommands.h"
#include "platform/qt/QtServices.h"
#include "platform/qt/QtTranslations.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <gtest/gtest.h>

namespace rilo {
namespace {

TEST(StandardDialogsQtTest, MessageBoxButtonsSpeakJapanese) {
    QTranslator* japanese = qt::installJapaneseTranslations(*QCoreApplication::instance());
    ASSERT_NE(japanese, nullptr) << "Qt's Japanese translations are not installed";
    QMessageBox box(QMessageBox::Warning, QStringLiteral("題"), QStringLiteral("本文"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Accelerator marks aside: "はい(&Y)" shows as はい(Y).
    auto caption = [&](QMessageBox::StandardButton b) {
        return box.button(b)->text().remove(QLatin1Char('&'));
    };
    EXPECT_TRUE(caption(QMessageBox::Yes).startsWith(QStringLiteral("はい")))
        << caption(QMessageBox::Yes).toStdString();
    EXPECT_TRUE(caption(QMessageBox::No).startsWith(QStringLiteral("いいえ")))
        << caption(QMessageBox::No).toStdString();
    EXPECT_TRUE(caption(QMessageBox::Cancel).startsWith(QStringLiteral("キャンセル")))
        << caption(QMessageBox::Cancel).toStdString();
    QCoreApplication::removeTranslator(japanese);
    delete japanese;
}

// Which files of a folder the open dialog lists under each file type.
TEST(StandardDialogsQtTest, EachFileTypeListsItsFilesAndAllFilesListsEveryFile) {
    QTemporaryDir dir;
    for (const char* name : {"README", "a.html", "b.htm", "c.txt", "D.java", "e.tar.gz"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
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
    ASSERT_EQ(types->count(), int(std::size(cases)));
    for (int i = 0; i < types->count(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.caption.toStdString());
        EXPECT_EQ(types->itemText(i), c.caption);
        dialog.selectNameFilter(dialog.nameFilters().at(i));
        auto listed = [&] {
            const QModelIndex folder = model->index(dir.path());
            QStringList names;
            for (int row = 0; row < model->rowCount(folder); ++row)
                names << model->index(row, 0, folder).data().toString();
            names.sort();
            return names.join(QLatin1Char(' ')).toStdString();
        };
        // The folder is read in the background.
        for (int waited = 0; listed() != c.listed && waited < 5000; waited += 20)
            QTest::qWait(20);
        EXPECT_EQ(listed(), c.listed);
    }
}

} // namespace
} // namespace rilo
