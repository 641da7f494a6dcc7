/*
 * Compiles and runs the current document as a Java program, through a process and an output view.
 * Both commands save first through prepareSource. run compiles first unless CompiledClasses holds
 * the class file current; a compile that succeeds then starts the run from onFinished. stage_
 * tells which process is live. Output arrives in pieces and is joined into lines by takeLines.
 * When a compile ends, the lines from compileOutputStart_ on are counted and the first error is
 * selected. Picking a diagnostic line selects its place in the document.
 */
#include "java/JavaCommands.h"

#include "java/CompilerOutput.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace rilo {

namespace {
const QString Title = QStringLiteral("Java");
} // namespace

JavaCommands::JavaCommands(Services s) : s_(s) {
    s_.view.onLinePicked = [this](int index) { jumpTo(index); };
    s_.view.onStop = [this] { stop(); };
    s_.view.onInput = [this](const QString& text) {
        // Input goes only to a running program, never to the compiler; it is echoed in the view
        // and sent in the local encoding with a line end.
        if (stage_ != Stage::Running || !process_)
            return;
        s_.view.appendLines({text});
        process_->write(text.toLocal8Bit() + '\n');
    };
}

JavaCommands::~JavaCommands() {
    if (process_) {
        // Callbacks are cleared before the kill, so the process's end cannot call into a destroyed
        // object.
        process_->onFinished = nullptr;
        process_->onOutput = nullptr;
        process_->kill();
    }
}

bool JavaCommands::running() const { return stage_ != Stage::Idle; }

void JavaCommands::status(const QString& text) {
    if (onStatus)
        onStatus(text);
}

void JavaCommands::compile() { compileThen(false); }

void JavaCommands::run() {
    stop();
    if (!prepareSource())
        return;
    if (!compiled_.isCurrent(s_.workspace.current().path()))
        compileThen(true);
    else
        startRun(false);
}

bool JavaCommands::prepareSource() {
    const QString notJava = QStringLiteral(
        "Java のソースファイル（.java）ではないため、コンパイル・実行できません。\n%1");
    // A file already named and not .java is refused before any save is offered.
    if (s_.workspace.current().hasPath() && !isJavaSource(s_.workspace.current().path())) {
        s_.messages.show(notJava.arg(s_.workspace.current().path()), MessageBox::Buttons::Ok,
                         MessageBox::Icon::None, Title);
        return false;
    }
    // A document never saved, or modified, is saved first; a failed or refused save ends here with
    // no message.
    if ((!s_.workspace.current().hasPath() || s_.workspace.current().modified()) &&
        !s_.files.save())
        return false;
    // Checked again, since the save may have given it a name that is not .java.
    if (!isJavaSource(s_.workspace.current().path())) {
        s_.messages.show(notJava.arg(s_.workspace.current().path()), MessageBox::Buttons::Ok,
                         MessageBox::Icon::None, Title);
        return false;
    }
    return true;
}

QString JavaCommands::findTool(const QString& name) {
    // A chosen folder is used alone: when the tool is missing there, the PATH is not tried. An
    // empty return always follows a message.
    if (s_.carried.javaCompilerFolder.isSet()) {
        const QString folder = s_.carried.javaCompilerFolder.path;
        const QFileInfo tool(folder + QLatin1Char('/') + name);
        if (tool.isFile() && tool.isExecutable())
            return tool.absoluteFilePath();
        s_.messages.show(
            QStringLiteral("選択されたコンパイラのフォルダに %1 が見つかりません。\n%2\n"
                           "「Java」→「コンパイラの選択」で選び直してください。")
                .arg(name, folder),
            MessageBox::Buttons::Ok, MessageBox::Icon::None, Title);
        return {};
    }
    const QString onPath = s_.processes.findOnPath(name);
    if (onPath.isEmpty())
        s_.messages.show(
            QStringLiteral("%1 が見つかりません。JDK をインストールしてください。\n"
                           "Debian では: sudo apt install default-jdk\n"
                           "または「Java」→「コンパイラの選択」で javac を選んでください。")
                .arg(name),
            MessageBox::Buttons::Ok, MessageBox::Icon::None, Title);
    return onPath;
}

void JavaCommands::compileThen(bool runAfter) {
    stop();
    // With runAfter, run() has already called prepareSource.
    if (!runAfter && !prepareSource())
        return;
    const QString javac = findTool(QStringLiteral("javac"));
    if (javac.isEmpty())
        return;
    compilingSource_ = s_.workspace.current().path();
    const ProgramCommand command = compileCommand(
        javac, compilingSource_, declaredPackage(s_.workspace.current().box().text()),
        javaCharsetName(s_.workspace.current().format()));
    compileFolder_ = command.folder;
    compiled_.forget(compilingSource_);
    // The digest is taken as the compile starts. A save during the compile then leaves the
    // recorded digest differing from the file, and isCurrent says false.
    compilingDigest_ = CompiledClasses::digest(compilingSource_);
    s_.view.clear();
    compileOutputStart_ = 0;
    runAfterCompile_ = runAfter;
    stage_ = Stage::Compiling;
    status(QStringLiteral("コンパイル中…"));
    start(command, false);
}

void JavaCommands::startRun(bool afterCompile) {
    const QString java = findTool(QStringLiteral("java"));
    if (java.isEmpty())
        return;
    const QString name = QFileInfo(s_.workspace.current().path()).completeBaseName();
    if (!isClassName(name)) {
        s_.messages.show(
            QStringLiteral("ファイル名「%1」はクラス名にならないため、実行できません。\n"
                           "クラスと同じ名前のファイルに保存してください。")
                .arg(name),
            MessageBox::Buttons::Ok, MessageBox::Icon::None, Title);
        return;
    }
    const ProgramCommand command = runCommand(java, s_.workspace.current().path(),
                                              declaredPackage(s_.workspace.current().box().text()));
    // After a compile, its output stays above the run's.
    if (!afterCompile)
        s_.view.clear();
    stage_ = Stage::Running;
    status(QStringLiteral("実行中: %1").arg(command.arguments.last()));
    start(command, true);
}

void JavaCommands::start(const ProgramCommand& command, bool takesInput) {
    s_.view.reveal();
    s_.view.appendLines({QStringLiteral("> %1 %2").arg(QFileInfo(command.program).fileName(),
                                                       command.arguments.join(QLatin1Char(' ')))});
    pending_.clear();
    stopped_ = false;
    // The process before may be the one whose end called this: it is kept
    // until the next start, deaf to what it still says.
    if (process_) {
        process_->onOutput = nullptr;
        process_->onFinished = nullptr;
        process_->onFailedToStart = nullptr;
        process_->kill();
    }
    previous_ = std::move(process_);
    process_ = s_.processes.create();
    process_->onOutput = [this](const QByteArray& bytes) { onOutput(bytes); };
    process_->onFinished = [this](int code) { onFinished(code); };
    process_->onFailedToStart = [this](const QString& reason) {
        stage_ = Stage::Idle;
        s_.view.setRunning(false, false);
        s_.view.appendLines({QStringLiteral("起動できませんでした: %1").arg(reason)});
        s_.view.flush();
        status(QStringLiteral("起動できませんでした"));
    };
    s_.view.setRunning(true, takesInput);
    // Taken after the echoed command line, so that line is not counted with the compiler's output.
    if (stage_ == Stage::Compiling)
        compileOutputStart_ = s_.view.lineCount();
    process_->start(command.program, command.arguments, command.folder);
}

void JavaCommands::onOutput(const QByteArray& bytes) {
    s_.view.appendLines(takeLines(pending_, QString::fromLocal8Bit(bytes)));
}

void JavaCommands::onFinished(int exitCode) {
    if (!pending_.isEmpty())
        s_.view.appendLines({pending_});
    pending_.clear();
    s_.view.flush();
    const Stage finished = stage_;
    stage_ = Stage::Idle;
    s_.view.setRunning(false, false);
    // A stopped compile does not go on to a run.
    if (stopped_) {
        s_.view.appendLines({QStringLiteral("[中止しました]")});
        s_.view.flush();
        status(QStringLiteral("中止しました"));
        return;
    }
    if (finished == Stage::Running) {
        s_.view.appendLines({QStringLiteral("[終了しました（終了コード %1）]").arg(exitCode)});
        s_.view.flush();
        status(QStringLiteral("プログラムが終了しました（終了コード %1）").arg(exitCode));
        return;
    }
    // Only the lines since this compile's command are counted.
    QStringList output;
    for (int i = compileOutputStart_; i < s_.view.lineCount(); ++i)
        output << s_.view.line(i);
    const DiagnosticCount count = countDiagnostics(output);
    if (exitCode == 0) {
        compiled_.recordCompiled(compilingSource_, compilingDigest_);
        status(QStringLiteral("コンパイルしました（警告 %1 件）").arg(count.warnings));
        if (runAfterCompile_)
            startRun(true);
        return;
    }
    status(QStringLiteral("コンパイルできませんでした: エラー %1 件、警告 %2 件")
               .arg(count.errors)
               .arg(count.warnings));
    for (int i = 0; i < output.size(); ++i) {
        const auto d = parseDiagnostic(output.at(i));
        if (d && d->error) {
            // The view's index is the output index plus compileOutputStart_.
            s_.view.selectLine(compileOutputStart_ + i);
            break;
        }
    }
}

void JavaCommands::stop() {
    if (stage_ == Stage::Idle || !process_)
        return;
    // stopped_ makes onFinished report a stop instead of the exit code.
    stopped_ = true;
    process_->kill();
}

void JavaCommands::jumpTo(int lineIndex) {
    const auto d = parseDiagnostic(s_.view.line(lineIndex));
    if (!d)
        return;
    // The compiler names files relative to the folder it ran in, so the name is resolved against
    // compileFolder_ and compared in clean absolute form.
    const QString file = QDir::cleanPath(QDir(compileFolder_).absoluteFilePath(d->file));
    if (file != QDir::cleanPath(QFileInfo(s_.workspace.current().path()).absoluteFilePath())) {
        status(QStringLiteral("%1 は開いている文書ではありません").arg(d->file));
        return;
    }
    TextBox& box = s_.workspace.current().box();
    // parseDiagnostic gives only lines from 1, so only an upper bound is checked.
    if (d->line > box.lineCount()) {
        status(QStringLiteral("%1 行目は文書にありません").arg(d->line));
        return;
    }
    const Pos start = box.lineStart(d->line - 1);
    const Pos next = box.lineStart(d->line);
    // The caret is looked for two lines below the diagnostic, after the echoed source line. Any
    // other line gives column 0, and with it the line start.
    const int column = caretColumn(s_.view.line(lineIndex + 2));
    Pos at = start + std::max(0, column - 1);
    if (at >= next)
        at = start;
    box.setSelStart(at);
    box.setSelLength(0);
    box.setFocus();
}

} // namespace rilo
