#include "files/FileCommands.h"

#include "document/DocumentFile.h"
#include "files/DocumentMessages.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <utility>

namespace rilo {

// "すべてのファイル" matches every file, also one without a dot in its name.
const QString FileCommands::Filter =
    QStringLiteral("ハイパーテキストファイル(*.html,*.htm)|*.html;*.htm|"
                   "テキストファイル(*.txt)|*.txt|Javaソースファイル(*.java)|*.java|"
                   "すべてのファイル(*.*)|*");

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

bool FileCommands::readChosenFile(const std::optional<TextFormat>& in) {
    if (!document_.read(chosenPath_, in))
        return false;
    const DecodeLoss& loss = document_.readLoss();
    if (!loss.lossless()) {
        const TextBox& box = document_.box();
        const messages::LineColumn where =
            messages::lineColumnAt(box.textRange(0, loss.firstPosition), loss.firstPosition);
        tell(messages::undecodedBytesNotice(document_.format().encoding, loss, where));
    }
    return true;
}

bool FileCommands::confirmUndecodedBytesLost(const std::vector<KeptPiece>& untouched) {
    const DecodeLoss loss = document_.lossAtSave(untouched);
    if (loss.lossless())
        return true;
    return messages_.show(messages::undecodedBytesQuestion(document_.format().encoding, loss),
                          mb::OkCancel + mb::Exclamation + mb::DefaultButton2,
                          messages::warningTitle()) == mb::Ok;
}

bool FileCommands::confirmChangedOnDiskOverwritten() {
    const FileStamp now = FileStamp::of(document_.path());
    if (now == document_.fileStamp())
        return true;
    // Asked at each save until the user agrees, reads the file again, or is
    // told of the change on coming back to the window.
    const QString question = now.exists ? messages::overwriteChangedQuestion(document_.path())
                                        : messages::recreateDeletedQuestion(document_.path());
    return messages_.show(question, mb::OkCancel + mb::Exclamation + mb::DefaultButton2,
                          messages::warningTitle()) == mb::Ok;
}

bool FileCommands::writeFile(const QString& path) {
    const std::vector<KeptPiece> kept = document_.untouchedKeptBytes();
    if (!confirmUndecodedBytesLost(kept))
        return false;
    TextBox& box = document_.box();
    if (kept.empty()) {
        // Most documents are written straight from the box's own bytes.
        if (const auto result = saveHeldDocument(path, box.utf8(), document_.format()))
            return saved(path, *result, document_.format());
    } else {
        // The bytes the file had where its text stands untouched.
        const EncodedDocument encoded = encodeDocument(box.utf8(), document_.format(), kept);
        const bool allKept = kept.size() == size_t(document_.keptBytes().size());
        if (encoded.firstUnrepresentable < 0)
            return saved(path, replaceFile(path, encoded.bytes), document_.format(), allKept);
    }
    const QString text = box.text();
    TextFormat format = document_.format();
    EncodedDocument encoded = encodeDocument(text, format);
    if (encoded.firstUnrepresentable >= 0) {
        if (!confirmUtf8Instead(text, encoded.firstUnrepresentable))
            return false;
        // Only the encoding changes: the line ends that Enter writes and the
        // mark stay the document's.
        format.encoding = encodings::Utf8;
        encoded = encodeDocument(text, format);
    }
    return saved(path, replaceFile(path, encoded.bytes), format);
}

bool FileCommands::saved(const QString& path, const SaveResult& result, const TextFormat& format,
                         bool allBytesKept) {
    if (!result.ok()) {
        messages_.show(messages::saveFailure(path, result), mb::OkOnly + mb::Exclamation,
                       messages::warningTitle());
        return false;
    }
    document_.setFormat(format);
    // The file now holds the text as it stands, and, when every kept byte
    // went back, still the bytes that did not decode, which a later edit
    // may yet lose.
    if (!allBytesKept)
        document_.clearReadLoss();
    // Of the file written, which Save As names only after this.
    document_.setFileStamp(FileStamp::of(path));
    return true;
}

bool FileCommands::confirmUtf8Instead(QStringView text, Pos at) {
    const QString question =
        messages::unrepresentableQuestion(text, at, document_.format().encoding);
    return messages_.show(question, mb::OkCancel + mb::Exclamation, messages::warningTitle()) ==
           mb::Ok;
}

bool FileCommands::newDocument() {
    if (!confirmClose())
        return false;
    TextBox& box = document_.box();
    box.setText(Skeleton);
    chosenPath_.clear();
    box.setSelStart(SkeletonSelStart);
    box.setSelLength(SkeletonSelLength);
    // The caption keeps the last file's name until the next one.
    document_.forgetPath();
    document_.setFormat(TextFormat{});
    return true;
}

// The question comes before the dialog, so that Cancel there leaves nothing
// half done and Yes saves the document while it is still the one shown.
void FileCommands::openDocument() {
    if (!confirmClose())
        return;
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
    if (!confirmChangedOnDiskOverwritten() || !writeFile(document_.path()))
        return false;
    document_.setModified(false);
    return true;
}

// The file read is what the document now holds, as after Open: reading it
// is no edit of the user's.
void FileCommands::openDropped(const QStringList& files) {
    if (files.isEmpty())
        return;
    chosenPath_ = files.first();
    if (readChosenFile())
        document_.setModified(false);
}

bool FileCommands::openCommandLine(const QString& path) {
    if (path.isEmpty())
        return false;
    // A name given for a file still to be made: Save writes there.
    if (!QFileInfo(path).exists()) {
        document_.setPath(path);
        document_.setFormat(TextFormat{});
        document_.setModified(false);
        return false;
    }
    chosenPath_ = path;
    if (readChosenFile()) {
        document_.setModified(false);
        return true;
    }
    tellNotOpened(path);
    return false;
}

void FileCommands::tellNotOpened(const QString& path) {
    const QFileInfo info(path);
    messages::OpenProblem problem = messages::OpenProblem::ReadFailed;
    QString systemMessage;
    if (info.isDir()) {
        problem = messages::OpenProblem::IsFolder;
    } else if (!info.isFile()) {
        problem = messages::OpenProblem::NotAFile;
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            systemMessage = file.errorString();
    }
    tell(messages::openFailure(path, problem, systemMessage));
}

void FileCommands::tell(const QString& text) {
    if (holding_)
        held_ << text;
    else
        messages_.show(text, mb::OkOnly + mb::Exclamation, messages::warningTitle());
}

void FileCommands::showHeldNotices() {
    holding_ = false;
    for (const QString& text : std::exchange(held_, {}))
        tell(text);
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

bool FileCommands::readAgain(const std::optional<TextFormat>& in) {
    TextBox& box = document_.box();
    const Pos caret = box.selStart();
    chosenPath_ = document_.path();
    if (!readChosenFile(in)) {
        tellNotOpened(chosenPath_);
        return false;
    }
    document_.setModified(false);
    box.setSelStart(std::min(caret, box.length()));
    return true;
}

void FileCommands::reopen(const std::optional<TextFormat>& in) {
    if (!document_.hasPath())
        return;
    if (document_.modified()) {
        const QString encoding = in ? in->encoding : QStringLiteral("自動判別");
        if (messages_.show(messages::reopenQuestion(encoding),
                           mb::OkCancel + mb::Exclamation + mb::DefaultButton2,
                           messages::warningTitle()) != mb::Ok)
            return;
    }
    readAgain(in);
}

void FileCommands::checkFileOnDisk() {
    if (!document_.hasPath() || checkingDisk_)
        return;
    const FileStamp now = FileStamp::of(document_.path());
    if (now == document_.fileStamp())
        return;
    // Each change is told once, whatever the answer.
    document_.setFileStamp(now);
    checkingDisk_ = true;
    if (!now.exists) {
        document_.setModified(true);
        tell(messages::deletedOnDiskNotice(document_.path()));
    } else {
        const bool modified = document_.modified();
        const int style = mb::YesNo + mb::Exclamation + (modified ? mb::DefaultButton2 : 0);
        if (messages_.show(messages::changedOnDiskQuestion(document_.path(), modified), style,
                           messages::warningTitle()) == mb::Yes)
            readAgain(document_.chosenFormat());
    }
    checkingDisk_ = false;
}

} // namespace rilo
