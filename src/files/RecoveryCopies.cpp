#include "files/RecoveryCopies.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace rilo {

namespace {

// Of a file's name, no more goes into its copy's name than leaves room for
// the rest within the longest name a folder takes.
constexpr qsizetype NameRoom = 100;

QString baseNameFor(const Document& document) {
    QString name = document.hasPath() ? QFileInfo(document.path()).fileName() : QString();
    if (name.isEmpty())
        return QStringLiteral("無題");
    if (name.size() > NameRoom) {
        name.truncate(NameRoom);
        if (name.back().isHighSurrogate())
            name.chop(1);
    }
    return name;
}

} // namespace

QString RecoveryCopies::copyPathFor(const Document& document) {
    const QString base = baseNameFor(document);
    const QString& known = copyPaths_[&document];
    if (!known.isEmpty() && QFileInfo(known).fileName().startsWith(base + u'.'))
        return known;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                          u'-' + QString::number(QCoreApplication::applicationPid());
    QString path = QDir(folder_).filePath(base + u'.' + stamp + recovery::Suffix);
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(folder_).filePath(base + u'.' + stamp + u'-' + QString::number(n) +
                                      recovery::Suffix);
    copyPaths_[&document] = path;
    return path;
}

RecoveryOutcome RecoveryCopies::keep(const Document& document) {
    if (!document.modified())
        return {};
    RecoveryOutcome outcome;
    outcome.kind = RecoveryOutcome::Kind::Failed;
    if (folder_.isEmpty())
        return outcome;
    if (const QString problem = makePrivateFolder(folder_); !problem.isEmpty()) {
        outcome.path = folder_;
        outcome.systemMessage = problem;
        return outcome;
    }
    outcome.path = copyPathFor(document);
    RecoveryHeader header;
    header.path = document.hasPath() ? document.path() : QString();
    header.format = document.format();
    header.time = QDateTime::currentDateTimeUtc();
    header.processId = QCoreApplication::applicationPid();
    const SaveResult written = writeRecoveryFile(outcome.path, header, document.box().utf8());
    if (!written.ok()) {
        outcome.systemMessage = written.systemMessage;
        return outcome;
    }
    outcome.kind = RecoveryOutcome::Kind::Written;
    return outcome;
}

std::vector<FoundRecoveryCopy> RecoveryCopies::find() const {
    std::vector<FoundRecoveryCopy> found;
    if (folder_.isEmpty())
        return found;
    const QDir folder(folder_);
    const QStringList names = folder.entryList(
        {u'*' + recovery::Suffix}, QDir::Files | QDir::Hidden, QDir::Time | QDir::Reversed);
    for (const QString& name : names)
        found.push_back({name, readRecoveryHeader(folder.filePath(name))});
    return found;
}

} // namespace rilo
