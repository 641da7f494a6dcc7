#pragma once

#include "document/RecoveryFile.h"
#include "platform/Controls.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <unordered_map>

namespace rilo {

// What the keeper reads of a document when it copies it, on the thread of
// the windows: the text in UTF-8 as it stands, valid until the next edit.
struct RecoverySource {
    QByteArrayView text;
    QString path; // empty for a document never saved
    TextFormat format;
};

// When a document's recovery file is written: after a pause in typing, and
// at the latest a while after the first edit it does not hold yet, so that
// typing that never pauses is kept too.
struct RecoveryTiming {
    qint64 pauseMs = 2000;
    qint64 longestMs = 30000;
    // How often the keeper looks while edits wait to be written.
    int tickMs = 250;
    // The text is copied this much at a time, a few pieces a tick, so that a
    // long text never holds the windows up for long.
    qsizetype piece = 1 << 20;
    qint64 copyBudgetMs = 4;
};

// Keeps one recovery file per document with unsaved edits, in the recovery
// folder. It is told of each edit, save and close; the text is copied on
// the thread of the windows a piece at a time between events, and written
// on a thread of its own through the safe writer, so that neither a key nor
// a long write waits for the disk. An edit while the text is being copied
// starts the copy again, so the file always holds a text the document had.
//
// A folder that cannot be written is said once through onProblem, and said
// again only after a write has succeeded since; editing goes on either way.
class RecoveryKeeper {
public:
    using Key = quint64;
    using Source = std::function<RecoverySource()>;
    using Clock = std::function<qint64()>; // milliseconds, never going back

    // The timer is the keeper's own; it runs only while there is work.
    RecoveryKeeper(QString folder, Timer& timer, RecoveryTiming timing = {}, Clock clock = {});
    // Waits for the write under way and makes the removals still waiting;
    // drops the writes still waiting.
    ~RecoveryKeeper();
    RecoveryKeeper(const RecoveryKeeper&) = delete;
    RecoveryKeeper& operator=(const RecoveryKeeper&) = delete;

    // The document's text changed; source gives it when it is copied, and
    // is called until the document is saved or closed (or the keeper ends).
    void noteEdited(Key document, Source source);
    // A document restored from the recovery file at `file`, which it takes
    // over: written again at the next tick, under this editor's name, and
    // removed when the document is saved or closed.
    void adopt(Key document, const QString& file, Source source);
    // The document was saved, or closed without saving: its recovery file
    // goes, once any write of it under way has ended.
    void noteSaved(Key document);
    void noteClosed(Key document) { noteSaved(document); }

    // The recovery file of the document, once one was written or is being.
    QString fileOf(Key document) const;
    // Whether nothing waits: no edit unwritten, no copy, no write.
    bool idle() const;
    // Waits until every write and removal handed to the writing thread has
    // ended, and takes their outcomes (at exit, and in tests).
    void waitForWrites();

    // Writes now, on this thread, every document whose edits are not in its
    // file yet: when the editor must end at once. The system's reason for
    // each file that could not be written.
    QStringList writeUnwrittenNow();

    std::function<void(const QString& message)> onProblem;

    // What the user is told when the folder cannot be written.
    static QString folderProblem(const QString& folder, const QString& systemMessage);

private:
    struct Entry {
        Source source;
        bool unwritten = false;
        qint64 firstUnwritten = 0;
        qint64 lastEdit = 0;
        QString file;
        // The copy under way.
        bool copying = false;
        QByteArray copy;
        qsizetype copied = 0;
        RecoveryHeader header;
    };
    class Writer;

    void tick();
    void takeOutcomes();
    Entry* dueEntry(qint64 now);
    void prepareHeader(Key key, Entry& entry, const RecoverySource& source);
    void startCopy(Key key, Entry& entry);
    // True when the copy is whole.
    bool copySome(Entry& entry, qint64 until);
    void handOver(Key key, Entry& entry);
    void updateTimer();

    QString folder_;
    Timer& timer_;
    RecoveryTiming timing_;
    Clock clock_;
    std::unordered_map<Key, Entry> entries_;
    Key copyingKey_ = 0;
    bool copyUnderWay_ = false;
    bool problemTold_ = false;
    std::unique_ptr<Writer> writer_;
};

} // namespace rilo
