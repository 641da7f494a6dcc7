// Compiling and running with the real JDK (Debian's default-jdk-headless)
// through real processes, in the editor window on the Qt toolkit.
#include "platform/qt/QtControls.h"
#include "platform/qt/QtToolkit.h"
#include "support/QtEditorDriver.h"
#include "ui/EditorWindow.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace rilo {
namespace {

using Ui = test::QtEditorDriver;

class JavaQtTest : public ::testing::Test {
protected:
    qt::QtToolkit tk;
    QTemporaryDir config;
    EditorWindow form{tk, Startup{{}, config.path(), config.path(), {}, {}}};
    QTemporaryDir work;

    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("javac")).isEmpty())
            GTEST_SKIP() << "no javac on the PATH (scripts/install-deps.sh test installs it)";
        form.load();
        form.show();
    }
    void TearDown() override { Ui::choose(QStringLiteral("stopItem")); }

    QString open(const QString& name, const QByteArray& text) {
        const QString path = QDir(work.path()).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        form.openFiles({path});
        EXPECT_EQ(form.documents().current().path(), path);
        return path;
    }
    // The output pane: its lines, the program's input and the stop button,
    // which is enabled while the program or the compiler runs.
    QListWidget& output() { return Ui::named<QListWidget>(QStringLiteral("出力")); }
    QLineEdit& input() { return Ui::named<QLineEdit>(QStringLiteral("プログラムへの入力")); }
    QPushButton& stopButton() { return Ui::named<QPushButton>(QStringLiteral("中止")); }
    bool running() { return stopButton().isEnabled(); }
    // Waits for the program or compiler to end.
    bool waitIdle(int ms = 60000) {
        QDeadlineTimer deadline(ms);
        while (running() && !deadline.hasExpired())
            QTest::qWait(20);
        return !running();
    }
    // Waits for a line to show in the output, as the pane shows what came
    // in on its timer.
    bool waitForLine(const QString& text, int ms = 60000) {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            if (!output().findItems(text, Qt::MatchExactly).isEmpty())
                return true;
            QTest::qWait(20);
        }
        return false;
    }
    QString status() { return Ui::panelText(QStringLiteral("javaPanel")); }
    QString inWork(const QString& name) { return QDir(work.path()).filePath(name); }
    void writeFile(const QString& name, const QByteArray& text) {
        QDir().mkpath(QFileInfo(inWork(name)).path());
        QFile f(inWork(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Runs a JDK tool in the work folder, as the one who planted the files
    // would have.
    void jdk(const QString& tool, const QStringList& arguments) {
        QProcess p;
        p.setWorkingDirectory(work.path());
        p.start(QStandardPaths::findExecutable(tool), arguments);
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
};

TEST_F(JavaQtTest, OneErrorLeadsToItsLineAndTheFixedProgramRuns) {
    // A name with a space and Japanese reaches javac whole.
    open(QStringLiteral("my 挨拶.java"), "class Note {}\n");
    Ui::choose(QStringLiteral("compileItem"));
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(status().startsWith(QStringLiteral("コンパイルしました")))
        << status().toStdString();

    open(QStringLiteral("Hello.java"), "public class Hello {\n"
                                       "    public static void main(String[] args) {\n"
                                       "        System.out.println(\"hi\")\n"
                                       "    }\n"
                                       "}\n");
    Ui::choose(QStringLiteral("compileItem"));
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(status().contains(QStringLiteral("エラー 1 件"))) << status().toStdString();
    QListWidget* listWidget = &output();
    ASSERT_NE(listWidget->currentItem(), nullptr);
    EXPECT_TRUE(listWidget->currentItem()->text().startsWith(QStringLiteral("./Hello.java:3: ")));
    TextBox& box = form.documents().current().box();
    EXPECT_EQ(box.lineOf(box.selStart()), 2);
    // A click on that selected error goes to it again.
    box.setSelStart(0);
    listWidget->scrollToItem(listWidget->currentItem());
    QTest::mouseClick(listWidget->viewport(), Qt::LeftButton, {},
                      listWidget->visualItemRect(listWidget->currentItem()).center());
    EXPECT_EQ(box.lineOf(box.selStart()), 2);

    // The fix, then run: the class file is missing, so it compiles first.
    box.setSelLength(0);
    box.setSelStart(box.lineStart(3) - 1);
    box.setSelText(QStringLiteral(";"));
    Ui::choose(QStringLiteral("runItem"));
    EXPECT_TRUE(waitForLine(QStringLiteral("hi")));
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(QFile::exists(QDir(work.path()).filePath(QStringLiteral("Hello.class"))));
    EXPECT_FALSE(form.documents().current().modified());
}

// Files planted in the folder: an agent that javac's JVM would load for a
// file named as its option, and an annotation processor javac would find on
// its class path. Compiling runs neither; each leaves a mark when it runs.
TEST_F(JavaQtTest, CompilingRunsNoCodeFoundInTheFolder) {
    writeFile(QStringLiteral("Agent.java"),
              "public class Agent { public static void premain(String a) throws Exception {\n"
              "  new java.io.File(\"agent-ran\").createNewFile(); } }\n");
    writeFile(QStringLiteral("Proc.java"),
              "import javax.annotation.processing.*; import javax.lang.model.element.*;\n"
              "import java.util.Set;\n"
              "@SupportedAnnotationTypes(\"*\")\n"
              "public class Proc extends AbstractProcessor {\n"
              "  public synchronized void init(ProcessingEnvironment e) { super.init(e);\n"
              "    try { new java.io.File(\"processor-ran\").createNewFile(); }\n"
              "    catch (Exception x) {} }\n"
              "  public boolean process(Set<? extends TypeElement> a, RoundEnvironment r) {\n"
              "    return false; } }\n");
    writeFile(QStringLiteral("agent.mf"), "Premain-Class: Agent\n");
    jdk(QStringLiteral("javac"), {QStringLiteral("Agent.java"), QStringLiteral("Proc.java")});
    jdk(QStringLiteral("jar"), {QStringLiteral("cfm"), QStringLiteral("agent.jar"),
                                QStringLiteral("agent.mf"), QStringLiteral("Agent.class")});
    writeFile(QStringLiteral("META-INF/services/javax.annotation.processing.Processor"), "Proc\n");

    for (const QString& name : {QStringLiteral("-J-javaagent:agent.jar=x.java"),
                                QStringLiteral("@args.java"), QStringLiteral("Hello.java")}) {
        open(name, "class Planted {}\n");
        Ui::choose(QStringLiteral("compileItem"));
        ASSERT_TRUE(waitIdle());
        EXPECT_TRUE(status().startsWith(QStringLiteral("コンパイルしました")))
            << name.toStdString() << ": " << status().toStdString();
        QFile::remove(inWork(QStringLiteral("Planted.class")));
    }
    EXPECT_FALSE(QFile::exists(inWork(QStringLiteral("agent-ran"))));
    EXPECT_FALSE(QFile::exists(inWork(QStringLiteral("processor-ran"))));
}

// A class of a package that uses another of its package compiles with it,
// and runs.
TEST_F(JavaQtTest, AClassInAPackageCompilesWithTheOthersOfItsPackage) {
    writeFile(QStringLiteral("src/com/example/Util.java"),
              "package com.example;\nclass Util { static String word() { return \"util\"; } }\n");
    open(QStringLiteral("src/com/example/Main.java"),
         "package com.example;\npublic class Main {\n"
         "  public static void main(String[] a) { System.out.println(Util.word()); } }\n");
    Ui::choose(QStringLiteral("runItem"));
    EXPECT_TRUE(waitForLine(QStringLiteral("util"))) << status().toStdString();
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(QFile::exists(inWork(QStringLiteral("src/com/example/Util.class"))));
}

TEST_F(JavaQtTest, TheProgramReadsTheTypedLineAndAnEndlessOneIsStopped) {
    open(QStringLiteral("Echo.java"),
         "public class Echo {\n"
         "    public static void main(String[] a) throws Exception {\n"
         "        var in = new java.io.BufferedReader(new java.io.InputStreamReader(System.in));\n"
         "        System.out.println(\"got \" + in.readLine());\n"
         // The pane shows its lines in batches and keeps the last ones: the
         // answer has its batch before the endless lines push it out.
         "        Thread.sleep(1000);\n"
         "        while (true) System.out.println(\"again\");\n"
         "    }\n"
         "}\n");
    Ui::choose(QStringLiteral("runItem"));
    QDeadlineTimer deadline(60000);
    while (!input().isEnabled() && !deadline.hasExpired())
        QTest::qWait(20);
    ASSERT_TRUE(input().isEnabled());
    input().setText(QStringLiteral("line typed"));
    QTest::keyClick(&input(), Qt::Key_Return);
    EXPECT_TRUE(waitForLine(QStringLiteral("got line typed")));
    EXPECT_TRUE(waitForLine(QStringLiteral("again")));
    EXPECT_TRUE(running());
    QTest::mouseClick(&stopButton(), Qt::LeftButton);
    ASSERT_TRUE(waitIdle(10000));
    EXPECT_EQ(status(), QStringLiteral("中止しました"));
    EXPECT_LE(output().count(), OutputPane::MaxLines + OutputPane::MaxLines / 10);
}

} // namespace
} // namespace rilo
