// Compiling and running with the real JDK (Debian's default-jdk-headless)
// through real processes, in the editor window on the Qt toolkit.
#include "platform/qt/QtToolkit.h"
#include "ui/EditorWindow.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace rilo {
namespace {

class JavaQtTest : public ::testing::Test {
protected:
    qt::QtToolkit tk;
    QTemporaryDir config;
    EditorWindow form{tk, Startup{{}, config.path(), config.path(), {}}};
    QTemporaryDir work;

    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("javac")).isEmpty())
            GTEST_SKIP() << "no javac on the PATH (scripts/install-deps.sh test installs it)";
        form.load();
        form.show();
    }
    void TearDown() override { form.java.stop(); }

    QString open(const QString& name, const QByteArray& text) {
        const QString path = QDir(work.path()).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        EXPECT_TRUE(form.files.openPath(path));
        return path;
    }
    // Waits for the program or compiler to end.
    bool waitIdle(int ms = 60000) {
        QDeadlineTimer deadline(ms);
        while (form.java.running() && !deadline.hasExpired())
            QTest::qWait(20);
        form.outputPane.flush();
        return !form.java.running();
    }
    bool waitForLine(const QString& text, int ms = 60000) {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            form.outputPane.flush();
            for (int i = 0; i < form.outputPane.lineCount(); ++i)
                if (form.outputPane.line(i) == text)
                    return true;
            QTest::qWait(20);
        }
        return false;
    }
    QString status() { return form.statusBar->panelText(4); }
};

TEST_F(JavaQtTest, OneErrorLeadsToItsLineAndTheFixedProgramRuns) {
    // A name with a space and Japanese reaches javac whole.
    open(QStringLiteral("my 挨拶.java"), "class Note {}\n");
    form.compileItem->trigger();
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(status().startsWith(QStringLiteral("コンパイルしました")))
        << status().toStdString();

    open(QStringLiteral("Hello.java"), "public class Hello {\n"
                                       "    public static void main(String[] args) {\n"
                                       "        System.out.println(\"hi\")\n"
                                       "    }\n"
                                       "}\n");
    form.compileItem->trigger();
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(status().contains(QStringLiteral("エラー 1 件"))) << status().toStdString();
    ListBox& list = form.outputPane.list;
    ASSERT_GE(list.listIndex(), 0);
    EXPECT_TRUE(list.item(list.listIndex()).startsWith(QStringLiteral("Hello.java:3: ")));
    TextBox& box = form.document.box();
    EXPECT_EQ(box.lineOf(box.selStart()), 2);

    // The fix, then run: the class file is missing, so it compiles first.
    box.setSelLength(0);
    box.setSelStart(box.lineStart(3) - 1);
    box.setSelText(QStringLiteral(";"));
    form.runItem->trigger();
    EXPECT_TRUE(waitForLine(QStringLiteral("hi")));
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(QFile::exists(QDir(work.path()).filePath(QStringLiteral("Hello.class"))));
    EXPECT_FALSE(form.document.modified());
}

TEST_F(JavaQtTest, TheProgramReadsTheTypedLineAndAnEndlessOneIsStopped) {
    open(QStringLiteral("Echo.java"),
         "public class Echo {\n"
         "    public static void main(String[] a) throws Exception {\n"
         "        var in = new java.io.BufferedReader(new java.io.InputStreamReader(System.in));\n"
         "        System.out.println(\"got \" + in.readLine());\n"
         "        while (true) System.out.println(\"again\");\n"
         "    }\n"
         "}\n");
    form.runItem->trigger();
    QDeadlineTimer deadline(60000);
    while (!form.outputPane.input.enabled() && !deadline.hasExpired())
        QTest::qWait(20);
    ASSERT_TRUE(form.outputPane.input.enabled());
    form.outputPane.input.setText(QStringLiteral("line typed"));
    int enter = keys::Enter;
    form.outputPane.input.onKeyPress(enter);
    EXPECT_TRUE(waitForLine(QStringLiteral("got line typed")));
    EXPECT_TRUE(waitForLine(QStringLiteral("again")));
    EXPECT_TRUE(form.java.running());
    form.outputPane.stopButton.click();
    ASSERT_TRUE(waitIdle(10000));
    EXPECT_EQ(status(), QStringLiteral("中止しました"));
    EXPECT_LE(form.outputPane.lineCount(), OutputPane::MaxLines + OutputPane::MaxLines / 10);
}

} // namespace
} // namespace rilo
