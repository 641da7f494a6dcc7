// Compiling and running the document on the model toolkit, with a process
// runner that runs nothing: the commands it is given, and what the window
// does with the output it is handed.
#include "settings/EditorOptions.h"
#include "settings/SettingsFile.h"
#include "support/EditorFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rilo::test {
namespace {

// The model runner records each process it is asked for instead of starting one. Each test then
// feeds output to these processes and finishes them by hand, in the order the window starts them.
class JavaCommandsTest : public EditorFixture {
protected:
    QTemporaryDir work;

    // The parent folders are made first, so names with folders work. A failed open is reported but
    // does not stop the test.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = QDir(work.path()).filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Writes the file, then opens it the way a user would, through the open dialog.
    QString open(const QString& name, const QByteArray& bytes) {
        const QString path = write(name, bytes);
        EXPECT_TRUE(openThroughDialog(path));
        return path;
    }
    // A class file beside the source, modified at the given time.
    void writeClass(const QString& name, const QDateTime& modified) {
        // Writing "x" first makes sure the file exists before its modification time is set.
        QFile f(write(name, "x"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    // The compile that runs ends well, having made the class file as javac
    // would.
    void javacMakes(const QString& classFile, const QByteArray& bytes = "made by javac") {
        write(classFile, bytes);
        // The class file is written before the exit is reported, so the window can find it when it
        // reacts to the compile ending.
        runner().last().finish(0);
    }
    ModelProcessRunner& runner() { return tk.processes_; }
    // The settings file path depends on the program folder and the user config folder chosen at
    // startup.
    QString settingsFile() { return settingsFilePath(programDir.path(), startup.userConfigFolder); }
    QString optionsFile() { return optionsFilePath(settingsFile()); }
    // The settings file's first two lines: the chosen compiler's flag, as
    // the file writes it, and folder.
    QStringList keptCompilerFolder() {
        QFile f(settingsFile());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // The file's lines end in CRLF, and only the first two are returned.
        return QString::fromLocal8Bit(f.readAll()).split(QStringLiteral("\r\n")).mid(0, 2);
    }
    // The output pane's controls.
    ModelListBox& list() { return EditorDriver::listBox(window(), QStringLiteral("出力")); }
    ModelTextBox& input() {
        return EditorDriver::textBox(window(), QStringLiteral("プログラムへの入力"));
    }
    ModelButton& stopButton() { return EditorDriver::button(window(), QStringLiteral("中止")); }
    bool paneShown() { return list().visible(); }
    QString status() { return ui.panelText(QStringLiteral("javaPanel")); }
    // The lines the pane shows once the output waiting for its timer is in.
    QStringList shownLines() {
        // Output reaches the list on a timer, so time is let pass before the list is read.
        ui.letTimePass();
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

// The charset follows the document's encoding: Shift-JIS bytes give windows-31j and a UTF-8 BOM
// gives UTF-8. The file is passed as "./name", so names starting with "-" or "@" reach javac as
// plain files. javac runs in the file's own folder.
TEST_F(JavaCommandsTest, CompileRunsJavacOnTheFileInItsFolderWithItsEncodingAsAFileOnly) {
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
        // Names javac would otherwise read as an option to its JVM and as a
        // file of options.
        {QStringLiteral("-J-javaagent:agent.jar=x.java"), "class X {}", QStringLiteral("UTF-8")},
        {QStringLiteral("@args.java"), "class X {}", QStringLiteral("UTF-8")},
    };
    for (const Case& c : cases) {
        // Each case opens a new document, and every compile is finished with exit code 0 so the
        // status can report success.
        const QString path = open(c.name, c.bytes);
        choose(u"compileItem"_qs);
        ModelProcess& p = runner().last();
        EXPECT_EQ(p.program, QStringLiteral("/usr/bin/javac"));
        EXPECT_EQ(p.arguments,
                  QStringList({QStringLiteral("-encoding"), c.charset, QStringLiteral("-proc:none"),
                               QStringLiteral("-sourcepath"), QStringLiteral("."),
                               QStringLiteral("-Xprefer:source"),
                               QStringLiteral("./") + QFileInfo(path).fileName()}));
        EXPECT_EQ(p.folder, QFileInfo(path).absolutePath());
        p.finish(0);
        EXPECT_TRUE(status().contains(QStringLiteral("コンパイルしました")))
            << status().toStdString();
    }
    EXPECT_TRUE(paneShown());
}

// A failed compile selects the first error, and each error message leads to its place in the
// document.
TEST_F(JavaCommandsTest, AFailedCompileSelectsTheFirstErrorAndEachErrorLeadsToItsPlace) {
    open(QStringLiteral("Hello.java"), Hello);
    choose(u"compileItem"_qs);
    ModelProcess& p = runner().last();
    // javac's own line ends, in two pieces, a warning first.
    p.output("Hello.java:1: warning: [serial] x\r\n  detail\r\nHello.java:3: error: ';' exp");
    p.output(
        "ected\r\n\tint x = 1\r\n\t         ^\r\nHello.java:4: エラー: シンボルを見つけられません\n"
        "        System.out.println(x);\n        ^\n2 errors\n");
    p.finish(1);
    // The counts come from the whole output: two error messages and one warning.
    EXPECT_EQ(status(), QStringLiteral("コンパイルできませんでした: エラー 2 件、警告 1 件"));
    const QStringList lines = shownLines();
    ASSERT_GE(list().listIndex(), 0);
    EXPECT_EQ(lines.at(list().listIndex()), QStringLiteral("Hello.java:3: error: ';' expected"));
    TextBox& box = document().box();
    // Line 3, after the tab and "int x = 1".
    EXPECT_EQ(box.selStart(), box.lineStart(2) + 10);
    EXPECT_EQ(box.selLength(), 0);
    // A click on the error already selected goes to it again.
    box.setSelStart(0);
    // The selection is moved away first, so that clicking the item that is already selected must
    // move the caret back by itself.
    list().click(list().listIndex());
    EXPECT_EQ(box.selStart(), box.lineStart(2) + 10);

    list().setListIndex(
        int(lines.indexOf(QString::fromUtf8("Hello.java:4: エラー: シンボルを見つけられません"))));
    // The second error's caret follows eight spaces, so it is at column 9, offset 8 into the
    // fourth line.
    EXPECT_EQ(box.selStart(), box.lineStart(3) + 8);
    box.setSelStart(0);
    // Pressing Enter on the selected message also goes to it.
    list().pressEnter();
    EXPECT_EQ(box.selStart(), box.lineStart(3) + 8);
    // A line that is no message moves nothing.
    list().setListIndex(int(lines.indexOf(QStringLiteral("2 errors"))));
    EXPECT_EQ(box.selStart(), box.lineStart(3) + 8);
    // Going to an error only moves the selection and never marks the document modified.
    EXPECT_FALSE(document().modified());
}

TEST_F(JavaCommandsTest, CompileSavesFirstAndANeverSavedDocumentAsksForAName) {
    choose(u"newItem"_qs);
    document().box().setText(QStringLiteral("class Fresh {}"));
    const QString path = QDir(work.path()).filePath(QStringLiteral("Fresh.java"));
    // The save dialog is answered with a path in the temporary folder. The compile then runs on
    // the newly saved file.
    dialog().answers.push_back(ModelCommonDialog::choose(path));
    choose(u"compileItem"_qs);
    EXPECT_TRUE(dialog().kinds().contains(QStringLiteral("save")));
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(runner().last().arguments.last(), QStringLiteral("./Fresh.java"));

    // Cancelled naming runs nothing.
    choose(u"newItem"_qs);
    // The number of processes is recorded first, so the test can show that cancelling the name
    // creates none.
    const qsizetype before = runner().created.size();
    dialog().answers.push_back(ModelCommonDialog::cancel());
    choose(u"compileItem"_qs);
    EXPECT_EQ(runner().created.size(), before);
}

// For a file that is not Java, both commands show a message naming ".java" and start nothing. The
// edit is not saved, so the document stays modified.
TEST_F(JavaCommandsTest, WhatCannotBeCompiledIsSaidAndChangesNothing) {
    // A document that is not Java.
    open(QStringLiteral("page.html"), "<p>x</p>");
    document().box().setText(QStringLiteral("<p>edited</p>"));
    choose(u"compileItem"_qs);
    choose(u"runItem"_qs);
    EXPECT_TRUE(runner().created.isEmpty());
    ASSERT_EQ(messages().shown.size(), 2u);
    EXPECT_TRUE(messages().shown[0].text.contains(QStringLiteral(".java")));
    EXPECT_TRUE(document().modified());

    // No JDK at all.
    open(QStringLiteral("Hello.java"), Hello);
    // With no javac on the PATH, the message names the default-jdk package.
    runner().onPath.clear();
    choose(u"compileItem"_qs);
    EXPECT_TRUE(messages().shown.back().text.contains(QStringLiteral("default-jdk")));

    // A chosen compiler that is gone.
    const QString gone = QDir(work.path()).filePath(QStringLiteral("gone/bin"));
    // A compiler folder that does not exist can be chosen; compiling then names that folder and
    // starts nothing.
    dialog().answers.push_back(ModelCommonDialog::choose(gone + QStringLiteral("/javac")));
    choose(u"chooseCompilerItem"_qs);
    choose(u"compileItem"_qs);
    EXPECT_TRUE(messages().shown.back().text.contains(QStringLiteral("gone/bin")));
    EXPECT_TRUE(runner().created.isEmpty());
    // The choice stays, for the settings file to keep.
    messages().answers = {MessageBox::Answer::No};
    ASSERT_TRUE(window().close());
    EXPECT_EQ(keptCompilerFolder(), (QStringList{QStringLiteral(" 1 "), gone}));
}

// "my 挨拶" cannot be a class name. Run still compiles the file, but no java process follows, and
// the message names the file.
TEST_F(JavaCommandsTest, AFileNamedNoClassCompilesButIsNotRun) {
    open(QStringLiteral("my 挨拶.java"), "class Note {}");
    choose(u"runItem"_qs);
    ASSERT_EQ(runner().created.size(), 1);
    runner().last().finish(0);
    EXPECT_EQ(runner().created.size(), 1);
    ASSERT_EQ(messages().shown.size(), 1u);
    EXPECT_TRUE(messages().shown[0].text.contains(QStringLiteral("my 挨拶")));
}

TEST_F(JavaCommandsTest, TheChosenCompilerFolderGivesJavacAndJava) {
    const QString javac = write(QStringLiteral("jdk/bin/javac"), "#!/bin/sh\n");
    const QString java = write(QStringLiteral("jdk/bin/java"), "#!/bin/sh\n");
    // Both tools are made executable for their owner before the folder is chosen.
    for (const QString& tool : {javac, java})
        QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    dialog().answers.push_back(ModelCommonDialog::choose(javac));
    choose(u"chooseCompilerItem"_qs);
    // With the PATH cleared, only the chosen folder can supply the tools. Both javac and java are
    // run from it by absolute path.
    runner().onPath.clear();
    open(QStringLiteral("Hello.java"), Hello);
    choose(u"runItem"_qs);
    EXPECT_EQ(runner().last().program, QFileInfo(javac).absoluteFilePath());
    runner().last().finish(0);
    EXPECT_EQ(runner().last().program, QFileInfo(java).absoluteFilePath());
    runner().last().finish(0);
    ASSERT_TRUE(window().close());
    // The folder that is kept is the one holding javac.
    EXPECT_EQ(keptCompilerFolder(), (QStringList{QStringLiteral(" 1 "), QFileInfo(javac).path()}));
}

TEST_F(JavaCommandsTest, RunCompilesAStaleClassThenRunsItWithInputAndStops) {
    const QString path = open(QStringLiteral("Hello.java"), Hello);
    choose(u"runItem"_qs);
    ASSERT_EQ(runner().created.size(), 1);
    EXPECT_TRUE(runner().last().program.endsWith(QStringLiteral("javac")));
    // Once the compile succeeds and makes the class, java runs with "-cp ." and the class name, in
    // the source's folder.
    javacMakes(QStringLiteral("Hello.class"));
    ASSERT_EQ(runner().created.size(), 2);
    ModelProcess& run = runner().last();
    EXPECT_EQ(run.program, QStringLiteral("/usr/bin/java"));
    EXPECT_EQ(run.arguments,
              QStringList({QStringLiteral("-cp"), QStringLiteral("."), QStringLiteral("Hello")}));
    EXPECT_EQ(run.folder, QFileInfo(path).absolutePath());
    run.output("What is your name?\n");
    // Input is enabled while the program runs. Enter sends the box's text plus "\n" to the
    // program's input as UTF-8.
    EXPECT_TRUE(input().enabled());
    input().setText(QStringLiteral("太郎"));
    input().typeKey(keys::Enter);
    EXPECT_EQ(run.written, QByteArray("太郎\n"));
    run.output("Hello, 太郎");
    // Stop kills the program, the pane ends with the stop notice, and the stop button is disabled
    // again.
    stopButton().click();
    EXPECT_TRUE(run.killed);
    const QStringList lines = shownLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("Hello, 太郎")));
    EXPECT_EQ(lines.last(), QStringLiteral("[中止しました]"));
    EXPECT_FALSE(stopButton().enabled());

    // The class is the one just made: run starts java at once, and ends the
    // one before.
    choose(u"runItem"_qs);
    ModelProcess& first = runner().last();
    EXPECT_EQ(first.program, QStringLiteral("/usr/bin/java"));
    choose(u"runItem"_qs);
    EXPECT_TRUE(first.killed);
    // Closing the window ends the program.
    ModelProcess& last = runner().last();
    // Closing the window kills the program still running.
    window().close();
    EXPECT_TRUE(last.killed);
}

TEST_F(JavaCommandsTest, RunCompilesFirstUnlessTheClassWasMadeHereFromTheSourceAsItStands) {
    const QString path = open(QStringLiteral("Hello.java"), Hello);
    const auto runStarts = [&] {
        choose(u"runItem"_qs);
        return QFileInfo(runner().last().program).fileName();
    };
    // A class file newer than the source, as an archive leaves it.
    writeClass(QStringLiteral("Hello.class"), QFileInfo(path).lastModified().addSecs(60));
    EXPECT_EQ(runStarts(), QStringLiteral("javac"));
    javacMakes(QStringLiteral("Hello.class"));
    EXPECT_EQ(runner().last().program, QStringLiteral("/usr/bin/java"));
    runner().last().finish(0);
    // After a compile made the class here, the next run goes straight to java.
    EXPECT_EQ(runStarts(), QStringLiteral("java"));
    runner().last().finish(0);

    // The class file replaced by another one, newer still.
    writeClass(QStringLiteral("Hello.class"), QFileInfo(path).lastModified().addSecs(120));
    EXPECT_EQ(runStarts(), QStringLiteral("javac"));
    javacMakes(QStringLiteral("Hello.class"));
    runner().last().finish(0);

    // The source changed on disk behind the editor's back, its time kept.
    const QDateTime sourceTime = QFileInfo(path).lastModified();
    {
        QFile f(write(QStringLiteral("Hello.java"), QByteArray(Hello).replace("1", "2")));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(sourceTime, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(runStarts(), QStringLiteral("javac"));
    // A compile that fails leaves no class made from this source.
    runner().last().finish(1);
    EXPECT_EQ(runStarts(), QStringLiteral("javac"));
    runner().last().finish(1);
}

TEST_F(JavaCommandsTest, AClassInAPackageCompilesAndRunsFromItsSourceRoot) {
    // The package names in the block comment and the line comment do not count. Only the real
    // declaration on the third line is read.
    const QString path = open(QStringLiteral("src/org/demo/App.java"),
                              "/* package not.this; */\n// package nor.this;\npackage org.demo;\n"
                              "public class App { Util u; }\n");
    const QString root = QDir(work.path()).filePath(QStringLiteral("src"));
    EXPECT_EQ(QFileInfo(path).absolutePath(), root + QStringLiteral("/org/demo"));
    choose(u"runItem"_qs);
    ModelProcess& javac = runner().last();
    EXPECT_EQ(javac.folder, root);
    // The first two arguments are the encoding and its charset. The file is named relative to the
    // source root "src".
    EXPECT_EQ(javac.arguments.mid(2),
              QStringList({QStringLiteral("-proc:none"), QStringLiteral("-sourcepath"),
                           QStringLiteral("."), QStringLiteral("-Xprefer:source"),
                           QStringLiteral("./org/demo/App.java")}));
    // javac names the files from the root; a message on another class of
    // the package leads nowhere in this document.
    javac.output("./org/demo/Util.java:1: error: x\n./org/demo/App.java:4: error: y\n");
    javac.finish(1);
    EXPECT_TRUE(status().contains(QStringLiteral("開いている文書ではありません")))
        << status().toStdString();
    list().click(int(shownLines().indexOf(QStringLiteral("./org/demo/App.java:4: error: y"))));
    TextBox& box = document().box();
    EXPECT_EQ(box.selStart(), box.lineStart(3));

    choose(u"runItem"_qs);
    javacMakes(QStringLiteral("src/org/demo/App.class"));
    // The class runs under its full package name from the root.
    EXPECT_EQ(runner().last().arguments, QStringList({QStringLiteral("-cp"), QStringLiteral("."),
                                                      QStringLiteral("org.demo.App")}));
    EXPECT_EQ(runner().last().folder, root);
    runner().last().finish(0);

    // Folders not named after the package: the file's own folder is its root.
    const QString loose =
        open(QStringLiteral("loose/App.java"), "package org.demo;\nclass App {}\n");
    choose(u"compileItem"_qs);
    EXPECT_EQ(runner().last().folder, QFileInfo(loose).absolutePath());
    EXPECT_EQ(runner().last().arguments.last(), QStringLiteral("./App.java"));
}

// 30000 lines are printed in chunks of 1000. The pane keeps at most MaxLines plus a tenth, and the
// newest line is still last.
TEST_F(JavaCommandsTest, ThePaneKeepsTheLastLinesOfAProgramThatPrintsWithoutEnd) {
    open(QStringLiteral("Hello.java"), Hello);
    choose(u"runItem"_qs);
    javacMakes(QStringLiteral("Hello.class"));
    ModelProcess& run = runner().last();
    for (int i = 0; i < 30; ++i) {
        QByteArray chunk;
        for (int j = 0; j < 1000; ++j)
            chunk += "line " + QByteArray::number(i * 1000 + j) + "\n";
        run.output(chunk);
        ui.letTimePass();
    }
    const QStringList lines = shownLines();
    EXPECT_LE(lines.size(), OutputPane::MaxLines + OutputPane::MaxLines / 10);
    EXPECT_EQ(lines.last(), QStringLiteral("line 29999"));
    run.finish(0);
}

// The height 3000 written to the options file survives a start and a close. On the next start the
// pane is still hidden.
TEST_F(JavaCommandsTest, ThePaneHeightIsKeptInTheOptionsFile) {
    EditorOptions options;
    options.outputHeight = 3000;
    ASSERT_TRUE(writeEditorOptions(optionsFile(), options));
    start();
    ASSERT_TRUE(window().close());
    EXPECT_EQ(readEditorOptions(optionsFile()).outputHeight, 3000);
    start();
    EXPECT_FALSE(paneShown());
}

} // namespace
} // namespace rilo::test
