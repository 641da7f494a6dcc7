/*
 * Carries out the editor window's file commands on the form's state st and its active box: new,
 * open, save, save as, a dropped file, the command-line document and the question asked at
 * closing. Reading goes through readfile, which fills the active box and records fpath, haspath
 * and the caption. Writing goes through writetext and then saved, which reports a failure or keeps
 * the format the file was written in. format_ is shared by all of them: a read sets it, a
 * successful save replaces it and newdoc resets it to the default.
 */
#include "editor/FileCommands.h"

#include "editor/DocumentMessages.h"
#include "editor/Form1.h"
#include "editor/TextFile.h"

namespace rilo {

const QString FileCommands::Filter =
    QStringLiteral("ハイパーテキストファイル(*.html,*.htm)|*.html;*.htm|"
                   "テキストファイル(*.txt)|*.txt|すべてのファイル(*.*)|*.*");

const QString FileCommands::Skeleton = QStringLiteral("<html>\r\n"
                                                      "<head>\r\n"
                                                      "<meta name=\"Generator\" "
                                                      "content=\"Rilo HTML\">\r\n"
                                                      "<title>new</title>\r\n"
                                                      "</head>\r\n"
                                                      "<body>\r\n"
                                                      "\r\n"
                                                      "</body>\r\n"
                                                      "</html>");

bool FileCommands::readfile() {
    // With no name there is nothing to read; false comes back with the box and state untouched.
    if (f.st.fname.isEmpty())
        return false;
    std::optional<LoadedDocument> doc = readDocument(f.st.fname);
    if (!doc)
        return false;
    format_ = doc->format;
    f.activeBox().setUtf8(doc->utf8);
    f.st.fpath = f.st.fname;
    f.st.haspath = 1;
    f.setFileCaption(f.st.fname);
    return true;
}

bool FileCommands::writetext(const QString& path) {
    // Most documents are written straight from the box's own bytes.
    if (const auto result = saveHeldDocument(path, f.activeBox().utf8(), format_))
        return saved(path, *result, format_);
    // When the held bytes are not written as they are, the text is encoded in format_.
    // firstUnrepresentable is the position of the first character that encoding cannot hold, or
    // negative when every character fits.
    const QString text = f.activeBox().text();
    TextFormat format = format_;
    EncodedDocument encoded = encodeDocument(text, format);
    if (encoded.firstUnrepresentable >= 0) {
        // A refusal writes nothing. On consent the text is encoded again in the default
        // TextFormat, and that format becomes format_ only once the write succeeds.
        if (!confirmUtf8Instead(text, encoded.firstUnrepresentable))
            return false;
        format = TextFormat{};
        encoded = encodeDocument(text, format);
    }
    return saved(path, replaceFile(path, encoded.bytes), format);
}

bool FileCommands::saved(const QString& path, const SaveResult& result, const TextFormat& format) {
    if (!result.ok()) {
        f.toolkit.messageBox().show(messages::saveFailure(path, result),
                                    mb::OkOnly + mb::Exclamation, messages::warningTitle());
        return false;
    }
    // A failed write leaves format_ as it was, so the next save tries the same format again.
    format_ = format;
    return true;
}

bool FileCommands::confirmUtf8Instead(QStringView text, Pos at) {
    const QString question = messages::unrepresentableQuestion(text, at, format_.encoding);
    return f.toolkit.messageBox().show(question, mb::OkCancel + mb::Exclamation,
                                       messages::warningTitle()) == mb::Ok;
}

void FileCommands::newdoc() {
    TextBox& box = f.activeBox();
    box.setText(Skeleton);
    f.st.fname.clear();
    box.setSelStart(SkeletonSelStart);
    box.setSelLength(SkeletonSelLength);
    f.st.fpath.clear();
    f.st.haspath = 0;
    format_ = TextFormat{};
}

void FileCommands::opendoc() {
    CommonDialog& dialog = *f.CommonDialog1;
    dialog.filter = Filter;
    dialog.cancelError = true;
    // Cancel can end either as a false return or as CancelError; both leave the document and its
    // name as they were.
    try {
        if (!dialog.showOpen())
            return;
    } catch (const CancelError&) {
        return;
    }
    f.st.fname = dialog.fileName;
    // The document is marked clean only when the read succeeded. fname already holds the chosen
    // name even when the read failed.
    if (readfile())
        f.st.dirty = 0;
}

bool FileCommands::saveas() {
    CommonDialog& dialog = *f.CommonDialog1;
    dialog.cancelError = true;
    dialog.filter = Filter;
    try {
        if (!dialog.showSave())
            return false;
    } catch (const CancelError&) {
        return false;
    }
    f.st.fname = dialog.fileName;
    // fname is set before the write, so after a failed write it holds the new name while fpath
    // keeps the old one.
    if (!writetext(f.st.fname))
        return false;
    f.st.fpath = f.st.fname;
    f.st.haspath = 1;
    f.setFileCaption(f.st.fname);
    f.st.dirty = 0;
    return true;
}

bool FileCommands::savedoc() {
    // haspath is 0 for a new document or one never read, so Save asks for a name first.
    if (f.st.haspath == 0)
        return saveas();
    if (!writetext(f.st.fpath))
        return false;
    f.st.dirty = 0;
    return true;
}

void FileCommands::openDropped(const QStringList& files) {
    if (files.isEmpty())
        return;
    f.st.fname = files.first();
    readfile();
}

void FileCommands::openCommandLine(const QString& argumentText) {
    if (argumentText.isEmpty())
        return;
    // The argument is one path in double quotes; what stands between the
    // first and the last character is taken, whatever they are.
    f.st.fname =
        argumentText.size() >= 2 ? argumentText.mid(1, argumentText.size() - 2) : QString();
    commandLineRead_ = readfile();
}

void FileCommands::carryCommandLineDocument() {
    if (commandLineRead_ && f.st.actbox == 1)
        f.carryTextFrom(0);
}

bool FileCommands::confirmClose() {
    if (f.st.dirty == 0)
        return true;
    // Yes lets the closing go on only if the save succeeded; a cancelled Save As dialog stops it
    // too.
    switch (f.toolkit.messageBox().show(messages::saveQuestion(), mb::YesNoCancel + mb::Exclamation,
                                        messages::warningTitle())) {
    case mb::Yes: return savedoc();
    case mb::No: return true;
    default: return false;
    }
}

} // namespace rilo
