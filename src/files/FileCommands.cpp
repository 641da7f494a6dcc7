#include "files/FileCommands.h"

#include "document/DocumentFile.h"
#include "files/DocumentMessages.h"
#include "files/PageDeclaration.h"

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

bool FileCommands::keepBackup(const QString& path) {
    if (std::exchange(backupKept_, true))
        return true;
    const BackupResult backup = backUpBeforeSave(path, backups_);
    return backup.ok() ||
           messages_.show(messages::backupFailureQuestion(backup.backupPath, backup.systemMessage),
                          mb::OkCancel + mb::Exclamation + mb::DefaultButton2,
                          messages::warningTitle()) == mb::Ok;
}

bool FileCommands::writeFile(const QString& path, bool overFileRead) {
    backupKept_ = false;
    TextBox& box = document_.box();
    const FileStamp onDisk = overFileRead ? FileStamp::of(path) : document_.fileStamp();
    const bool changedOnDisk = onDisk != document_.fileStamp();
    const auto declaration = findPageDeclaration(box.utf8(), document_.format().encoding);
    const bool contradicts = declaration && declaration->contradicts(document_.format().encoding);
    // The bytes the file had where its text stands untouched go back as
    // they were; what the save would still lose of the file read is asked.
    const std::vector<KeptPiece> kept = document_.untouchedKeptBytes();
    const DecodeLoss loss = document_.lossAtSave(kept);
    // Most documents are written straight from the box's own bytes, when
    // there is nothing to ask.
    if (!changedOnDisk && !contradicts && loss.lossless()) {
        if (!keepBackup(path))
            return false;
        if (kept.empty()) {
            if (const auto result = saveHeldDocument(path, box.utf8(), document_.format()))
                return saved(path, *result, document_.format());
        } else if (const auto written = writeWithKeptBytes(path, document_.format())) {
            return *written;
        }
    }

    QString text = box.text();
    const TextFormat before = document_.format();
    TextFormat format = before;
    // The kept bytes stand for the stretches they cover (a U+FFFD among
    // them); a character the encoding cannot hold is found in the text, for
    // the question to name its place.
    EncodedDocument encoded =
        kept.empty() ? encodeDocument(text, format) : encodeDocument(box.utf8(), format, kept);
    if (encoded.firstUnrepresentable >= 0 && !kept.empty())
        encoded = encodeDocument(text, format);
    QStringList points;
    bool losesData = false;
    if (changedOnDisk) {
        points << (onDisk.exists ? messages::overwriteChangedPoint(path)
                                 : messages::recreateDeletedPoint(path));
        losesData = onDisk.exists;
    }
    if (!loss.lossless()) {
        points << messages::undecodedBytesPoint(before.encoding, loss);
        losesData = true;
    }
    if (encoded.firstUnrepresentable >= 0) {
        points << messages::unrepresentablePoint(text, encoded.firstUnrepresentable,
                                                 before.encoding);
        // Only the encoding changes: the line ends that Enter writes and the
        // mark stay the document's.
        format.encoding = encodings::Utf8;
    }
    // The declaration as the file written will show it.
    const auto declared = format.encoding == before.encoding
                              ? declaration
                              : findPageDeclaration(box.utf8(), format.encoding);
    QByteArray rewriteLabel;
    bool rewritten = false;
    if (declared && declared->contradicts(format.encoding)) {
        points << messages::contradictingDeclarationPoint(declared->label, format.encoding);
        rewriteLabel = declared->labelFor(format.encoding);
    }
    if (!points.isEmpty()) {
        const int buttons = rewriteLabel.isEmpty() ? mb::OkCancel : mb::YesNoCancel;
        const int lossDefault = rewriteLabel.isEmpty() ? mb::DefaultButton2 : mb::DefaultButton3;
        const int answer = messages_.show(messages::saveConfirmation(points, rewriteLabel),
                                          buttons + mb::Exclamation + (losesData ? lossDefault : 0),
                                          messages::warningTitle());
        if (answer == mb::Cancel)
            return false;
        if (answer == mb::Yes) {
            // One undo takes back the declaration and the change to UTF-8.
            rewriteDeclaration(box, *declared, format.encoding,
                               format.encoding == before.encoding
                                   ? TextBox::JoinedChange{}
                                   : encodingChange(document_, before, format));
            text = box.text();
            rewritten = true;
        }
    }
    if (!keepBackup(path))
        return false;
    // In its own encoding, the document keeps the bytes of the file where
    // its text, the declaration rewritten or not, stands untouched.
    if (format.encoding == before.encoding)
        if (const auto written = writeWithKeptBytes(path, format))
            return *written;
    if (rewritten || format.encoding != before.encoding)
        encoded = encodeDocument(text, format);
    return saved(path, replaceFile(path, encoded.bytes), format);
}

std::optional<bool> FileCommands::writeWithKeptBytes(const QString& path,
                                                     const TextFormat& format) {
    const std::vector<KeptPiece> kept = document_.untouchedKeptBytes();
    if (kept.empty())
        return std::nullopt;
    const EncodedDocument encoded = encodeDocument(document_.box().utf8(), format, kept);
    if (encoded.firstUnrepresentable >= 0)
        return std::nullopt;
    const bool allKept = kept.size() == size_t(document_.keptBytes().size());
    return saved(path, replaceFile(path, encoded.bytes), format, allKept);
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
    if (refuseUndecodableName(dialog_.fileName))
        return;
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
    if (!writeFile(document_.path(), true))
        return false;
    document_.setModified(false);
    return true;
}

// The file read is what the document now holds, as after Open: reading it
// is no edit of the user's. Over an edited document it asks the save
// question first, as Open does.
void FileCommands::openDropped(const QStringList& files) {
    if (files.isEmpty() || refuseUndecodableName(files.first()) || !confirmClose())
        return;
    chosenPath_ = files.first();
    if (readChosenFile())
        document_.setModified(false);
}

bool FileCommands::openCommandLine(const QString& path) {
    if (path.isEmpty() || refuseUndecodableName(path))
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
    tellNotOpened(path, true);
    return false;
}

bool FileCommands::refuseUndecodableName(const QString& path) {
    if (!namesUndecodableFile(path))
        return false;
    messages::OpenFailure failure;
    failure.problem = messages::OpenProblem::UndecodableName;
    tell(messages::openFailure(path, failure));
    return true;
}

void FileCommands::tellNotOpened(const QString& path, bool newDocument) {
    tell(whyNotOpened(path, newDocument));
}

QString FileCommands::whyNotOpened(const QString& path, bool newDocument) {
    const QFileInfo info(path);
    messages::OpenFailure failure;
    failure.newDocument = newDocument;
    if (info.isDir()) {
        failure.problem = messages::OpenProblem::IsFolder;
    } else if (!info.isFile()) {
        failure.problem = messages::OpenProblem::NotAFile;
    } else if (info.size() > LargestDocumentFile) {
        failure.problem = messages::OpenProblem::TooLarge;
        failure.size = info.size();
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            failure.systemMessage = file.errorString();
            if (file.error() == QFileDevice::PermissionsError)
                failure.problem = messages::OpenProblem::NotPermitted;
        }
    }
    return messages::openFailure(path, failure);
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
        // The document stays as it was.
        tellNotOpened(chosenPath_, false);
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
