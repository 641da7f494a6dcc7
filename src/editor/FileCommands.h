#pragma once

#include <QStringList>

namespace rilo {

class Form1;

// Reading and writing documents, and the file commands of the editor window.
class FileCommands {
public:
    explicit FileCommands(Form1& form) : f(form) {}

    void readfile();
    void writetext(const QString& path);
    void newdoc();
    void opendoc();
    void saveas();
    void savedoc();
    // A drop of files on an editing box.
    void openDropped(const QStringList& files);
    // The command-line document, read while the window loads.
    void openCommandLine(const QString& argumentText);
    // The save question at closing: false when the user cancels the closing.
    bool confirmClose();
    // Whether loading read a document named on the command line.
    bool commandLineRead() const { return commandLineRead_; }

private:
    Form1& f;
    bool commandLineRead_ = false;
};

} // namespace rilo
