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
    if (!document().read(chosenPath_, in))
        return false;
    const DecodeLoss& loss = document().readLoss();
    if (!loss.lossless()) {
        const TextBox& box = document().box();
        const messages::LineColumn where =
            messages::lineColumnAt(box.textRange(0, loss.firstPosition), loss.firstPosition);
        tell(messages::undecodedBytesNotice(document().format().encoding, loss, where));
    }
    return true;
}

bool FileCommands::keepBackup(const QString& path) {
    if (std::exchange(backupKept_, true))
        return true;
    const BackupResult backup = backUpBeforeSave(path, backups_);
    return backup.ok() ||
           messages_.show(messages::backupFailureQuestion(backup.backupPath, backup.systemMessage),
                          MessageBox::Buttons::OkCancel, MessageBox::Icon::Exclamation,
                          messages::warningTitle(),
                          MessageBox::DefaultButton::Second) == MessageBox::Answer::Ok;
}

bool FileCommands::writeFile(const QString& path, bool overFileRead) {
    backupKept_ = false;
    TextBox& box = document().box();
    const FileStamp onDisk = overFileRead ? FileStamp::of(path) : document().fileStamp();
    const bool changedOnDisk = onDisk != document().fileStamp();
    const auto declaration = findPageDeclaration(box.utf8(), document().format().encoding);
    const bool contradicts = declaration && declaration->contradicts(document().format().encoding);
    // The bytes the file had where its text stands untouched go back as
    // they were; what the save would still lose of the file read is asked.
    const std::vector<KeptPiece> kept = document().untouchedKeptBytes();
    const DecodeLoss loss = document().lossAtSave(kept);
    // Most documents are written straight from the box's own bytes, when
    // there is nothing to ask.
    if (!changedOnDisk && !contradicts && loss.lossless()) {
        if (!keepBackup(path))
            return false;
        if (kept.empty()) {
            if (const auto result = saveHeldDocument(path, box.utf8(), document().format()))
                return saved(path, *result, document().format());
        } else if (const auto written = writeWithKeptBytes(path, document().format())) {
            return *written;
        }
    }

    QString text = box.text();
    const TextFormat before = document().format();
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
        using Box = MessageBox;
        const bool offersRewrite = !rewriteLabel.isEmpty();
        // Where the save loses data, Cancel is the default.
        const Box::DefaultButton defaultButton = !losesData      ? Box::DefaultButton::First
                                                 : offersRewrite ? Box::DefaultButton::Third
                                                                 : Box::DefaultButton::Second;
        const Box::Answer answer =
            messages_.show(messages::saveConfirmation(points, rewriteLabel),
                           offersRewrite ? Box::Buttons::YesNoCancel : Box::Buttons::OkCancel,
                           Box::Icon::Exclamation, messages::warningTitle(), defaultButton);
        if (answer == Box::Answer::Cancel)
            return false;
        if (answer == Box::Answer::Yes) {
            // One undo takes back the declaration and the change to UTF-8.
            rewriteDeclaration(box, *declared, format.encoding,
                               format.encoding == before.encoding
                                   ? TextBox::JoinedChange{}
                                   : encodingChange(document(), before, format));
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
    const std::vector<KeptPiece> kept = document().untouchedKeptBytes();
    if (kept.empty())
        return std::nullopt;
    const EncodedDocument encoded = encodeDocument(document().box().utf8(), format, kept);
    if (encoded.firstUnrepresentable >= 0)
        return std::nullopt;
    const bool allKept = kept.size() == size_t(document().keptBytes().size());
    return saved(path, replaceFile(path, encoded.bytes), format, allKept);
}

bool FileCommands::saved(const QString& path, const SaveResult& result, const TextFormat& format,
                         bool allBytesKept) {
    if (!result.ok()) {
        messages_.show(messages::saveFailure(path, result), MessageBox::Buttons::Ok,
                       MessageBox::Icon::Exclamation, messages::warningTitle());
        return false;
    }
    document().setFormat(format);
    // The file now holds the text as it stands, and, when every kept byte
    // went back, still the bytes that did not decode, which a later edit
    // may yet lose.
    if (!allBytesKept)
        document().clearReadLoss();
    // Of the file written, which Save As names only after this.
    document().setFileStamp(FileStamp::of(path));
    return true;
}

// A new document takes the place of an untouched one, as the editor's
// first document is until something is typed or read into it.
bool FileCommands::newDocument() {
    workspace_.documentForFile();
    TextBox& box = document().box();
    box.setText(Skeleton);
    chosenPath_.clear();
    box.setSelStart(SkeletonSelStart);
    box.setSelLength(SkeletonSelLength);
    document().setFormat(TextFormat{});
    return true;
}

void FileCommands::openDocument() {
    const std::optional<QString> chosen = dialogs_.chooseToOpen(Filter);
    if (!chosen || refuseUndecodableName(*chosen))
        return;
    openPath(*chosen);
}

bool FileCommands::openPath(const QString& path) {
    chosenPath_ = path;
    if (showOpenDocument(path))
        return true;
    return readIntoDocument();
}

bool FileCommands::showOpenDocument(const QString& path) {
    const QFileInfo wanted(path);
    for (int i = 0; i < workspace_.count(); ++i) {
        const Document& open = workspace_.at(i);
        if (open.hasPath() && QFileInfo(open.path()) == wanted) {
            workspace_.setCurrent(i);
            return true;
        }
    }
    return false;
}

// The file goes into a document of its own, or into the untouched new one;
// a file that cannot be read leaves no document behind for it.
bool FileCommands::readIntoDocument() {
    const bool reused = document().untouched();
    Document& target = workspace_.documentForFile();
    if (readChosenFile()) {
        target.markSaved();
        return true;
    }
    if (!reused)
        workspace_.close(target);
    return false;
}

bool FileCommands::saveAs() {
    const std::optional<QString> chosen = dialogs_.chooseToSave(Filter);
    if (!chosen)
        return false;
    chosenPath_ = *chosen;
    if (!writeFile(chosenPath_))
        return false;
    document().setPath(chosenPath_);
    document().markSaved();
    return true;
}

bool FileCommands::save() {
    if (!document().hasPath())
        return saveAs();
    if (!writeFile(document().path(), true))
        return false;
    document().markSaved();
    return true;
}

// Each file read is what its document holds, as after Open: reading it is
// no edit of the user's.
void FileCommands::openDropped(const QStringList& files) {
    for (const QString& file : files) {
        if (refuseUndecodableName(file))
            continue;
        chosenPath_ = file;
        if (!showOpenDocument(file) && !readIntoDocument())
            tellNotOpened(file, false);
    }
}

bool FileCommands::openCommandLine(const QString& path) {
    if (path.isEmpty() || refuseUndecodableName(path))
        return false;
    if (showOpenDocument(path))
        return true;
    // A name given for a file still to be made: Save writes there.
    if (!QFileInfo(path).exists()) {
        Document& named = workspace_.documentForFile();
        named.setPath(path);
        named.setFormat(TextFormat{});
        named.markSaved();
        return false;
    }
    chosenPath_ = path;
    if (readIntoDocument())
        return true;
    // The editor's first document stays, empty, when its file cannot be read.
    tellNotOpened(path, workspace_.count() == 1 && document().untouched());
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
        messages_.show(text, MessageBox::Buttons::Ok, MessageBox::Icon::Exclamation,
                       messages::warningTitle());
}

void FileCommands::showHeldNotices() {
    holding_ = false;
    for (const QString& text : std::exchange(held_, {}))
        tell(text);
}

bool FileCommands::closeDocument() {
    if (!confirmClose())
        return false;
    workspace_.close(document());
    return true;
}

bool FileCommands::confirmCloseAll() {
    for (int i = 0; i < workspace_.count(); ++i) {
        if (!workspace_.at(i).modified())
            continue;
        // The question is about the document shown.
        workspace_.setCurrent(i);
        if (!confirmClose())
            return false;
    }
    return true;
}

bool FileCommands::confirmClose() {
    if (!document().modified())
        return true;
    switch (messages_.show(messages::saveQuestion(), MessageBox::Buttons::YesNoCancel,
                           MessageBox::Icon::Exclamation, messages::warningTitle())) {
    case MessageBox::Answer::Yes: return save();
    case MessageBox::Answer::No: return true;
    default: return false;
    }
}

bool FileCommands::readAgain(const std::optional<TextFormat>& in) {
    TextBox& box = document().box();
    const Pos caret = box.selStart();
    chosenPath_ = document().path();
    if (!readChosenFile(in)) {
        // The document stays as it was.
        tellNotOpened(chosenPath_, false);
        return false;
    }
    document().markSaved();
    box.setSelStart(std::min(caret, box.length()));
    return true;
}

void FileCommands::reopen(const std::optional<TextFormat>& in) {
    if (!document().hasPath())
        return;
    if (document().modified()) {
        const QString encoding = in ? in->encoding : QStringLiteral("自動判別");
        if (messages_.show(messages::reopenQuestion(encoding), MessageBox::Buttons::OkCancel,
                           MessageBox::Icon::Exclamation, messages::warningTitle(),
                           MessageBox::DefaultButton::Second) != MessageBox::Answer::Ok)
            return;
    }
    readAgain(in);
}

void FileCommands::checkFileOnDisk() {
    if (!document().hasPath() || checkingDisk_)
        return;
    const FileStamp now = FileStamp::of(document().path());
    if (now == document().fileStamp())
        return;
    // Each change is told once, whatever the answer.
    document().setFileStamp(now);
    checkingDisk_ = true;
    if (!now.exists) {
        document().noteChange();
        tell(messages::deletedOnDiskNotice(document().path()));
    } else {
        const bool modified = document().modified();
        // Over edits, reading the file again loses them: No is the default.
        if (messages_.show(messages::changedOnDiskQuestion(document().path(), modified),
                           MessageBox::Buttons::YesNo, MessageBox::Icon::Exclamation,
                           messages::warningTitle(),
                           modified ? MessageBox::DefaultButton::Second
                                    : MessageBox::DefaultButton::First) == MessageBox::Answer::Yes)
            readAgain(document().chosenFormat());
    }
    checkingDisk_ = false;
}

} // namespace rilo
