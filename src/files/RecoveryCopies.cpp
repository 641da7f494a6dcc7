/*
 * Finds, reads, sets aside, discards and names the recovery copies kept in a folder. A scan reads
 * each copy's header, oldest first. Readable copies whose writer no longer runs become offers;
 * damaged ones are moved into a "damaged" subfolder so later scans skip them. recoverDocument
 * reads one copy whole. newRecoveryFilePath builds names from the document's file name, a time
 * stamp, the process id and a document number.
 */
#include "files/RecoveryCopies.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace rilo {

namespace {

// Of a file's name, no more goes into its copy's name than leaves room for
// the rest within the longest name a folder takes.
constexpr qsizetype NameRoom = 100;

// A document with no file name gets a fixed name.
QString baseNameFor(const QString& documentPath) {
    QString name = QFileInfo(documentPath).fileName();
    if (name.isEmpty())
        return QStringLiteral("無題");
    // Truncation that would split a surrogate pair drops its lone high half too.
    if (name.size() > NameRoom) {
        name.truncate(NameRoom);
        if (name.back().isHighSurrogate())
            name.chop(1);
    }
    return name;
}

// Unreadable files stay where they are; every other problem counts as damage.
bool isDamage(RecoveryProblem problem) {
    return problem != RecoveryProblem::None && problem != RecoveryProblem::Unreadable;
}

// Moves a damaged file out of the way of the next scan, keeping its name
// unless one there already has it.
void setAside(const QString& path) {
    const QString folder = damagedRecoveryFolder(QFileInfo(path).path());
    // A non-empty result from makePrivateFolder leaves the file in place.
    if (!makePrivateFolder(folder).isEmpty())
        return;
    QString target = QDir(folder).filePath(QFileInfo(path).fileName());
    // Clashes get ".2", ".3" and so on after the file name.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = QDir(folder).filePath(QFileInfo(path).fileName() + u'.' + QString::number(n));
    QFile::rename(path, target);
}

} // namespace

QString damagedRecoveryFolder(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("damaged"));
}

// The recovery files in the folder, oldest first, their text left unread.
static std::vector<FoundRecoveryCopy> findRecoveryFiles(const QString& folderPath) {
    std::vector<FoundRecoveryCopy> found;
    if (folderPath.isEmpty())
        return found;
    const QDir folder(folderPath);
    // Time sorts newest first, so Reversed yields oldest first.
    const QStringList names = folder.entryList(
        {u'*' + recovery::Suffix}, QDir::Files | QDir::Hidden, QDir::Time | QDir::Reversed);
    for (const QString& name : names)
        found.push_back({name, readRecoveryHeader(folder.filePath(name))});
    return found;
}

RecoveryScan scanRecoveryFolder(const QString& folder) {
    RecoveryScan scan;
    for (FoundRecoveryCopy& found : findRecoveryFiles(folder)) {
        const QString path = QDir(folder).filePath(found.fileName);
        if (found.read.ok()) {
            // A copy whose writer still runs is neither offered nor set aside.
            if (!writerStillRuns(found.read.header))
                scan.offers.push_back({path, found.read.header, found.read.textSize});
            continue;
        }
        // Both damaged and unreadable copies are reported, but only damaged ones are moved.
        if (isDamage(found.read.problem))
            setAside(path);
        scan.setAside.push_back(std::move(found));
    }
    return scan;
}

std::optional<RecoveredDocument> recoverDocument(const QString& path, RecoveryRead* read) {
    RecoveryRead whole = readRecoveryFile(path);
    if (isDamage(whole.problem))
        setAside(path);
    std::optional<RecoveredDocument> document;
    if (whole.ok())
        document = RecoveredDocument{whole.text, whole.header.path, whole.header.format};
    // The caller may take the full read, including its problem, even when nothing was recovered.
    if (read)
        *read = std::move(whole);
    return document;
}

QStringList discardRecoveryFiles(const std::vector<RecoveryOffer>& offers) {
    QStringList failures;
    for (const RecoveryOffer& offer : offers) {
        QFile file(offer.file);
        // A file already gone is not a failure.
        if (file.exists() && !file.remove())
            failures << QStringLiteral("%1（%2）").arg(offer.file, file.errorString());
    }
    return failures;
}

QString newRecoveryFilePath(const QString& folder, const QString& documentPath, quint64 document) {
    // The process id and document number keep names apart for copies made in the same second.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                          u'-' + QString::number(QCoreApplication::applicationPid()) + u'-' +
                          QString::number(document);
    return QDir(folder).filePath(baseNameFor(documentPath) + u'.' + stamp + recovery::Suffix);
}

} // namespace rilo
