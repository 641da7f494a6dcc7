// Compiling and running the document on the model toolkit, with a process
// runner that runs nothing: the commands it is given, and what the window
// does with the output it is handed.
#include "settings/EditorOptions.h"
#include "support/EditorFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rilo::test {
namespace {

class JavaCommandsTest : public EditorFixture {
protected:
    QTemporaryDir work;

    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = QDir(work.path()).filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QString open(const QString& name, const QByteArray& bytes) {
        const QString path = write(name, bytes);
        EXPECT_TRUE(form->files.openPath(path));
        return path;
    }
    // A class file beside the source, modified at the given time.
    void writeClass(const QString& name, const QDateTime& modified) {
        QFile f(write(name, "x"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    ModelProcessRunner& runner() { return tk.processes_; }
    ModelListBox& list() { return static_cast<ModelListBox&>(form->outputPane.list); }
    QString status() { return form->statusBar->panelText(4); }
    QStringList shownLines() {
        form->outputPane.flush();
        QStringList lines;
        for (int i = 0; i < list().count(); ++i)
            lines << list().item(i);
        return lines;
    }
};

const QByteArray Hello = "public class Hello {\r\n"
                         "    public static void main(String[] a) {\r\n"
                         "\tint x = 1\r\n"
                         "        System.out.println(x);\r\n"
                         "    }\r\n"
                         "}\r\n";

TEST_F(JavaCommandsTest, CompileRunsJavacOnTheFileInItsFolderWithItsEncoding) {
    struct Case {
        QString name;
        QByteArray bytes;
        QString charset;
    } cases[] = {
        {QStringLiteral("Hello.java"), Hello, QStringLiteral("UTF-8")},
        {QStringLiteral("my folder/挨拶 です.java"), "class A { String s = \"\x82\xA0\"; }",
         QStringLiteral("windows-31j")},
        {QStringLiteral("Bom.java"),
         "\xEF\xBB\xBF"
         "class Bom {}",
         QStringLiteral("UTF-8")},
    };
    for (const Case& c : cases) {
        const QString path = open(c.name, c.bytes);
        form->compileItem->trigger();
        ModelProcess& p = runner().last();
        EXPECT_EQ(p.program, QStringLiteral("/usr/bin/javac"));
        EXPECT_EQ(p.arguments, QStringList({QStringLiteral("-encoding"), c.charset,
                                            QFileInfo(path).fileName()}));
        EXPECT_EQ(p.folder, QFileInfo(path).absolutePath());
        p.finish(0);
        EXPECT_TRUE(status().contains(QStringLiteral("コンパイルしました")))
            << status().toStdString();
    }
    EXPECT_TRUE(form->outputPane.shown());
}

TEST_F(JavaCommandsTest, AFailedCompileSelectsTheFirstErrorAndEachErrorLeadsToItsPlace) {
    open(QStringLiteral("Hello.java"), Hello);
    form->compileItem->trigger();
    ModelProcess& p = runner().last();
    // javac's own line ends, in two pieces, a warning first.
    p.output("Hello.java:1: warning: [serial] x\r\n  detail\r\nHello.java:3: error: ';' exp");
    p.output(
        "ected\r\n\tint x = 1\r\n\t         ^\r\nHello.java:4: エラー: シンボルを見つけられません\n"
        "        System.out.println(x);\n        ^\n2 errors\n");
    p.finish(1);
    EXPECT_EQ(status(), QStringLiteral("コンパイルできませんでした: エラー 2 件、警告 1 件"));
    const QStringList lines = shownLines();
    ASSERT_GE(list().listIndex(), 0);
    EXPECT_EQ(lines.at(list().listIndex()), QStringLiteral("Hello.java:3: error: ';' expected"));
    TextBox& box = form->document.box();
    // Line 3, after the tab and "int x = 1".
    EXPECT_EQ(box.selStart(), box.lineStart(2) + 10);
    EXPECT_EQ(box.selLength(), 0);

    list().setListIndex(
        int(lines.indexOf(QString::fromUtf8("Hello.java:4: エラー: シンボルを見つけられません"))));
    EXPECT_EQ(box.selStart(), box.lineStart(3) + 8);
    box.setSelStart(0);
    list().pressEnter();
    EXPECT_EQ(box.selStart(), box.lineStart(3) + 8);
    // A line that is no message moves nothing.
    list().setListIndex(int(lines.indexOf(QStringLiteral("2 errors"))));
    EXPECT_EQ(box.selStart(), box.lineStart(3) + 8);
    EXPECT_FALSE(form->document.modified());
}

TEST_F(JavaCommandsTest, CompileSavesFirstAndANeverSavedDocumentAsksForAName) {
    form->onNew();
    form->document.box().setText(QStringLiteral("class Fresh {}"));
    const QString path = QDir(work.path()).filePath(QStringLiteral("Fresh.java"));
    dialog().answers.push_back(ModelCommonDialog::choose(path));
    form->compileItem->trigger();
    EXPECT_TRUE(dialog().shown.contains(QStringLiteral("save")));
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(runner().last().arguments.last(), QStringLiteral("Fresh.java"));

    // Cancelled naming runs nothing.
    form->onNew();
    const qsizetype before = runner().created.size();
    dialog().answers.push_back(ModelCommonDialog::cancel());
    form->compileItem->trigger();
    EXPECT_EQ(runner().created.size(), before);
}

TEST_F(JavaCommandsTest, WhatCannotBeCompiledIsSaidAndChangesNothing) {
    // A document that is not Java.
    open(QStringLiteral("page.html"), "<p>x</p>");
    form->document.box().setText(QStringLiteral("<p>edited</p>"));
    form->compileItem->trigger();
    form->runItem->trigger();
    EXPECT_TRUE(runner().created.isEmpty());
    ASSERT_EQ(messages().shown.size(), 2u);
    EXPECT_TRUE(messages().shown[0].text.contains(QStringLiteral(".java")));
    EXPECT_TRUE(form->document.modified());

    // No JDK at all.
    open(QStringLiteral("Hello.java"), Hello);
    runner().onPath.clear();
    form->compileItem->trigger();
    EXPECT_TRUE(messages().shown.back().text.contains(QStringLiteral("default-jdk")));

    // A chosen compiler that is gone.
    form->carried.javaCompilerFolder = {1, QDir(work.path()).filePath(QStringLiteral("gone/bin"))};
    form->compileItem->trigger();
    EXPECT_TRUE(messages().shown.back().text.contains(QStringLiteral("gone/bin")));
    EXPECT_TRUE(runner().created.isEmpty());
    EXPECT_EQ(form->carried.javaCompilerFolder.path,
              QDir(work.path()).filePath(QStringLiteral("gone/bin")));
}

TEST_F(JavaCommandsTest, AFileNamedNoClassCompilesButIsNotRun) {
    open(QStringLiteral("my 挨拶.java"), "class Note {}");
    form->runItem->trigger();
    ASSERT_EQ(runner().created.size(), 1);
    runner().last().finish(0);
    EXPECT_EQ(runner().created.size(), 1);
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_TRUE(messages().shown[0].text.contains(QStringLiteral("my 挨拶")));
}

TEST_F(JavaCommandsTest, TheChosenCompilerFolderGivesJavacAndJava) {
    const QString javac = write(QStringLiteral("jdk/bin/javac"), "#!/bin/sh\n");
    const QString java = write(QStringLiteral("jdk/bin/java"), "#!/bin/sh\n");
    for (const QString& tool : {javac, java})
        QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    dialog().answers.push_back(ModelCommonDialog::choose(javac));
    form->chooseCompilerItem->trigger();
    EXPECT_EQ(form->carried.javaCompilerFolder.flag, 1);
    runner().onPath.clear();
    open(QStringLiteral("Hello.java"), Hello);
    form->runItem->trigger();
    EXPECT_EQ(runner().last().program, QFileInfo(javac).absoluteFilePath());
    runner().last().finish(0);
    EXPECT_EQ(runner().last().program, QFileInfo(java).absoluteFilePath());
}

TEST_F(JavaCommandsTest, RunCompilesAStaleClassThenRunsItWithInputAndStops) {
    const QString path = open(QStringLiteral("Hello.java"), Hello);
    form->runItem->trigger();
    ASSERT_EQ(runner().created.size(), 1);
    EXPECT_TRUE(runner().last().program.endsWith(QStringLiteral("javac")));
    runner().last().finish(0);
    ASSERT_EQ(runner().created.size(), 2);
    ModelProcess& run = runner().last();
    EXPECT_EQ(run.program, QStringLiteral("/usr/bin/java"));
    EXPECT_EQ(run.arguments, QStringList({QStringLiteral("-cp"), QFileInfo(path).absolutePath(),
                                          QStringLiteral("Hello")}));
    run.output("What is your name?\n");
    EXPECT_TRUE(form->outputPane.input.enabled());
    form->outputPane.input.setText(QStringLiteral("太郎"));
    int enter = keys::Enter;
    form->outputPane.input.onKeyPress(enter);
    EXPECT_EQ(run.written, QByteArray("太郎\n"));
    run.output("Hello, 太郎");
    form->outputPane.stopButton.click();
    EXPECT_TRUE(run.killed);
    const QStringList lines = shownLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("Hello, 太郎")));
    EXPECT_EQ(lines.last(), QStringLiteral("[中止しました]"));
    EXPECT_FALSE(form->outputPane.stopButton.enabled());

    // The class is fresh now: run starts java at once, and ends the one before.
    writeClass(QStringLiteral("Hello.class"), QFileInfo(path).lastModified().addSecs(5));
    form->runItem->trigger();
    ModelProcess& first = runner().last();
    EXPECT_EQ(first.program, QStringLiteral("/usr/bin/java"));
    form->runItem->trigger();
    EXPECT_TRUE(first.killed);
    // Closing the window ends the program.
    ModelProcess& last = runner().last();
    window().close();
    EXPECT_TRUE(last.killed);
}

TEST_F(JavaCommandsTest, AClassInAPackageRunsFromTheSourceRootByItsFullName) {
    const QString path = open(QStringLiteral("src/org/demo/App.java"),
                              "/* package not.this; */\n// package nor.this;\npackage org.demo;\n"
                              "public class App {}\n");
    form->runItem->trigger();
    runner().last().finish(0);
    const QString root = QDir(work.path()).filePath(QStringLiteral("src"));
    EXPECT_EQ(runner().last().arguments,
              QStringList({QStringLiteral("-cp"), root, QStringLiteral("org.demo.App")}));
    EXPECT_EQ(runner().last().folder, root);
    EXPECT_EQ(QFileInfo(path).absolutePath(), root + QStringLiteral("/org/demo"));
}

TEST_F(JavaCommandsTest, ThePaneKeepsTheLastLinesOfAProgramThatPrintsWithoutEnd) {
    open(QStringLiteral("Hello.java"), Hello);
    writeClass(QStringLiteral("Hello.class"), QDateTime::currentDateTime().addSecs(60));
    form->runItem->trigger();
    ModelProcess& run = runner().last();
    for (int i = 0; i < 30; ++i) {
        QByteArray chunk;
        for (int j = 0; j < 1000; ++j)
            chunk += "line " + QByteArray::number(i * 1000 + j) + "\n";
        run.output(chunk);
        static_cast<ModelTimer&>(form->outputPane.timer).fire();
    }
    const QStringList lines = shownLines();
    EXPECT_LE(lines.size(), OutputPane::MaxLines + OutputPane::MaxLines / 10);
    EXPECT_EQ(lines.last(), QStringLiteral("line 29999"));
    run.finish(0);
}

TEST_F(JavaCommandsTest, ThePaneHeightIsKeptInTheOptionsFile) {
    form->outputPane.setHeight(3000);
    window().close();
    start();
    EXPECT_EQ(form->outputPane.height(), 3000);
    EXPECT_FALSE(form->outputPane.shown());
}

} // namespace
} // namespace rilo::test
