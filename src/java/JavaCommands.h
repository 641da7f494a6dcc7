#pragma once

#include "files/FileCommands.h"
#include "java/CompiledClasses.h"
#include "java/JavaPrograms.h"
#include "java/OutputView.h"
#include "platform/Processes.h"
#include "platform/Services.h"
#include "settings/Settings.h"
#include "workspace/Workspace.h"

#include <functional>
#include <memory>

namespace rilo {

// Compiles the document with javac and runs it with java, showing their
// output in the output view; a compiler message line leads to its place in
// the document. One program runs at a time.
class JavaCommands {
public:
    struct Services {
        Workspace& workspace; // compiles and runs the current document
        FileCommands& files;
        MessageBox& messages;
        ProcessRunner& processes;
        const CarriedSettings& carried;
        OutputView& view;
    };
    explicit JavaCommands(Services s);
    ~JavaCommands();

    void compile();
    // Compiles first unless the class file is one this editor made from the
    // source as it now stands.
    void run();
    // Ends what runs; nothing when nothing does.
    void stop();
    bool running() const;
    // Puts the caret where the message on this output line points.
    void jumpTo(int lineIndex);

    // The status of the last command, for the status bar.
    std::function<void(const QString& text)> onStatus;

private:
    bool prepareSource();
    // The path of javac or java: beside the chosen compiler, else on the
    // PATH; empty, after telling the user, when there is none.
    QString findTool(const QString& name);
    void start(const ProgramCommand& command, bool takesInput);
    void compileThen(bool runAfter);
    void startRun(bool afterCompile);
    void onOutput(const QByteArray& bytes);
    void onFinished(int exitCode);
    void status(const QString& text);

    Services s_;
    std::unique_ptr<Process> process_, previous_;
    enum class Stage { Idle, Compiling, Running } stage_ = Stage::Idle;
    bool runAfterCompile_ = false;
    bool stopped_ = false;
    int compileOutputStart_ = 0;
    CompiledClasses compiled_;
    // The source being compiled, its digest as javac was started, and the
    // folder javac runs in, which the paths in its messages start from.
    QString compilingSource_, compileFolder_;
    QByteArray compilingDigest_;
    QString pending_;
};

} // namespace rilo
