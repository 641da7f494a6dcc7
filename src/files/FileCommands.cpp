#include "files/FileCommands.h"

#include "document/DocumentFile.h"
#include "files/DocumentMessages.h"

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

bool FileCommands::readChosenFile() {
    if (!document_.read(chosenPath_))
        return false;
    const DecodeLoss& loss = document_.readLoss();
    if (!loss.lossless()) {
        const TextBox& box = document_.box();
        const messages::LineColumn where =
            messages::lineColumnAt(box.textRange(0, loss.firstPosition), loss.firstPosition);
        messages_.show(messages::undecodedBytesNotice(document_.format().encoding, loss, where),
                       mb::OkOnly + mb::Exclamation, messages::warningTitle());
    }
    return true;
}

bool FileCommands::confirmUndecodedBytesLost() {
    const DecodeLoss& loss = document_.readLoss();
    if (loss.lossless())
        return true;
    return messages_.show(messages::undecodedBytesQuestion(document_.format().encoding, loss),
                          mb::OkCancel + mb::Exclamation + mb::DefaultButton2,
                          messages::warningTitle()) == mb::Ok;
}

bool FileCommands::writeFile(const QString& path) {
    if (!confirmUndecodedBytesLost())
        return false;
    TextBox& box = document_.box();
    // Most documents are written straight from the box's own bytes.
    if (const auto result = saveHeldDocument(path, box.utf8(), document_.format()))
        return saved(path, *result, document_.format());
    const QString text = box.text();
    TextFormat format = document_.format();
    EncodedDocument encoded = encodeDocument(text, format);
    if (encoded.firstUnrepresentable >= 0) {
        if (!confirmUtf8Instead(text, encoded.firstUnrepresentable))
            return false;
        format = TextFormat{};
        encoded = encodeDocument(text, format);
    }
    return saved(path, replaceFile(path, encoded.bytes), format);
}

bool FileCommands::saved(const QString& path, const SaveResult& result, const TextFormat& format) {
    if (!result.ok()) {
        messages_.show(messages::saveFailure(path, result), mb::OkOnly + mb::Exclamation,
                       messages::warningTitle());
        return false;
    }
    document_.setFormat(format);
    // The file now holds the text as it stands.
    document_.clearReadLoss();
    return true;
}

bool FileCommands::confirmUtf8Instead(QStringView text, Pos at) {
    const QString question =
        messages::unrepresentableQuestion(text, at, document_.format().encoding);
    return messages_.show(question, mb::OkCancel + mb::Exclamation, messages::warningTitle()) ==
           mb::Ok;
}

void FileCommands::newDocument() {
    TextBox& box = document_.box();
    box.setText(Skeleton);
    chosenPath_.clear();
    box.setSelStart(SkeletonSelStart);
    box.setSelLength(SkeletonSelLength);
    // The caption keeps the last file's name until the next one.
    document_.forgetPath();
    document_.setFormat(TextFormat{});
}

void FileCommands::openDocument() {
    dialog_.filter = Filter;
    dialog_.cancelError = true;
    try {
        if (!dialog_.showOpen())
            return;
    } catch (const CancelError&) {
        return;
    }
    chosenPath_ = dialog_.fileName;
    if (readChosenFile())
        document_.setModified(false);
}

bool FileCommands::openPath(const QString& path) {
    chosenPath_ = path;
    if (!readChosenFile())
        return false;
    document_.setModified(false);
    return true;
}

bool FileCommands::saveAs() {
    dialog_.cancelError = true;
    dialog_.filter = Filter;
    try {
        if (!dialog_.showSave())
            return false;
    } catch (const CancelError&) {
        return false;
    }
    chosenPath_ = dialog_.fileName;
    if (!writeFile(chosenPath_))
        return false;
    document_.setPath(chosenPath_);
    document_.setModified(false);
    return true;
}

bool FileCommands::save() {
    if (!document_.hasPath())
        return saveAs();
    if (!writeFile(document_.path()))
        return false;
    document_.setModified(false);
    return true;
}

// A dropped file leaves the document modified, as the text's change set it.
void FileCommands::openDropped(const QStringList& files) {
    if (files.isEmpty())
        return;
    chosenPath_ = files.first();
    readChosenFile();
}

bool FileCommands::openCommandLine(const QString& argumentText) {
    if (argumentText.isEmpty())
        return false;
    // The argument is one path in double quotes; what stands between the
    // first and the last character is taken, whatever they are.
    chosenPath_ =
        argumentText.size() >= 2 ? argumentText.mid(1, argumentText.size() - 2) : QString();
    return readChosenFile();
}

bool FileCommands::confirmClose() {
    if (!document_.modified())
        return true;
    switch (messages_.show(messages::saveQuestion(), mb::YesNoCancel + mb::Exclamation,
                           messages::warningTitle())) {
    case mb::Yes: return save();
    case mb::No: return true;
    default: return false;
    }
}

} // namespace rilo
