// Compiling and running with the real JDK (Debian's default-jdk-headless)
// through real processes, in the editor window on the Qt toolkit.
#include "platform/qt/QtControls.h"
#include "platform/qt/QtToolkit.h"
#include "ui/EditorWindow.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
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
    EditorWindow form{tk, Startup{{}, config.path(), config.path(), {}, {}}};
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
    QString status() { return form.statusBar->panelText(QStringLiteral("javaPanel")); }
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
    EXPECT_TRUE(list.item(list.listIndex()).startsWith(QStringLiteral("./Hello.java:3: ")));
    TextBox& box = form.document().box();
    EXPECT_EQ(box.lineOf(box.selStart()), 2);
    // A click on that selected error goes to it again.
    box.setSelStart(0);
    QListWidget* listWidget = dynamic_cast<qt::QtListBox&>(list).w;
    listWidget->scrollToItem(listWidget->currentItem());
    QTest::mouseClick(listWidget->viewport(), Qt::LeftButton, {},
                      listWidget->visualItemRect(listWidget->currentItem()).center());
    EXPECT_EQ(box.lineOf(box.selStart()), 2);

    // The fix, then run: the class file is missing, so it compiles first.
    box.setSelLength(0);
    box.setSelStart(box.lineStart(3) - 1);
    box.setSelText(QStringLiteral(";"));
    form.runItem->trigger();
    EXPECT_TRUE(waitForLine(QStringLiteral("hi")));
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(QFile::exists(QDir(work.path()).filePath(QStringLiteral("Hello.class"))));
    EXPECT_FALSE(form.document().modified());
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
        form.compileItem->trigger();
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
    form.runItem->trigger();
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
