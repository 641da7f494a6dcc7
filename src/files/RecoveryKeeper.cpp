/*
 * Keeps recovery files for documents with unsaved edits. Each edit marks an entry unwritten. A
 * timer tick picks an entry whose pause or longest wait has run out and copies its text, a piece
 * at a time within a time budget, on the windows' thread. The whole copy then goes to the Writer
 * thread, which writes and removes files in the order handed over. copyUnderWay_ and copyingKey_
 * name the one entry being copied; an edit, save or close of it drops that copy. Outcomes come
 * back at each tick and each wait, so a folder problem is told only once.
 */
#include "files/RecoveryKeeper.h"

#include "files/RecoveryCopies.h"

#include <QCoreApplication>
#include <QFile>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace rilo {

namespace {

// The default clock, and always the clock for the copy budget in tick and copySome, even when
// another clock was given.
qint64 steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

// The thread that writes and removes recovery files, one at a time in the
// order they were handed over. A write still waiting when a newer text of
// the same document comes is replaced by it.
class RecoveryKeeper::Writer {
public:
    // A removal deletes file; otherwise header and text are written to it. key lets a newer job
    // take the place of a waiting one of the same document.
    struct Job {
        bool remove = false;
        Key key = 0;
        QString file;
        RecoveryHeader header;
        QByteArray text;
    };
    struct Outcome {
        Key key = 0;
        bool remove = false;
        QString problem; // the system's reason, empty when it went well
    };

    // thread_ is declared last, so the mutex, conditions and queue are built before run() starts
    // on the new thread.
    explicit Writer(QString folder) : folder_(std::move(folder)), thread_([this] { run(); }) {}

    // Writes still waiting are dropped; removals are made, so that a
    // document closed without saving leaves nothing behind at exit.
    ~Writer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            // Only removals remain, and run() does them all before it sees the empty queue and
            // returns; join waits for that and for the job under way.
            std::erase_if(jobs_, [](const Job& job) { return !job.remove; });
        }
        wake_.notify_all();
        thread_.join();
    }

    // A removal first drops every waiting job of its key, then goes to the end of the queue. A
    // write replaces the waiting write of its key in place and keeps its turn. Example: queue
    // [write A, write B] and a new write A gives [write A', write B].
    void hand(Job job) {
        {
            std::lock_guard lock(mutex_);
            if (job.remove)
                std::erase_if(jobs_, [&](const Job& j) { return j.key == job.key; });
            auto waiting = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) {
                // Never true for a removal, so a removal is always appended.
                return j.key == job.key && !j.remove && !job.remove;
            });
            if (waiting != jobs_.end())
                *waiting = std::move(job);
            else
                jobs_.push_back(std::move(job));
        }
        wake_.notify_all();
    }

    std::vector<Outcome> takeOutcomes() {
        std::lock_guard lock(mutex_);
        return std::exchange(outcomes_, {});
    }

    // Outcomes not yet taken count as work, so the keeper stays busy and its timer runs until tick
    // has read them.
    bool busy() const {
        std::lock_guard lock(mutex_);
        return working_ || !jobs_.empty() || !outcomes_.empty();
    }

    void waitUntilDone() {
        std::unique_lock lock(mutex_);
        // run() notifies done_ after each job; outcomes left untaken do not keep this waiting.
        done_.wait(lock, [this] { return !working_ && jobs_.empty(); });
    }

private:
    void run() {
        // Below the windows' thread: on a busy machine the keys come first,
        // the recovery file a little later.
        ::setpriority(PRIO_PROCESS, pid_t(::gettid()), 10);
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Woken with nothing queued means stopping_ is set, so the thread ends.
            if (jobs_.empty())
                return;
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            // Set before unlocking, so busy() and waitUntilDone() see the job while the queue is
            // already empty.
            working_ = true;
            lock.unlock();
            // perform runs unlocked, so hand() can queue and replace jobs during a long write.
            Outcome outcome{job.key, job.remove, perform(job)};
            // The text is let go of here, off the windows' thread.
            job = {};
            lock.lock();
            working_ = false;
            outcomes_.push_back(std::move(outcome));
            done_.notify_all();
        }
    }

    QString perform(const Job& job) const {
        if (job.remove) {
            QFile file(job.file);
            // A file already gone counts as removed; the outcome then has no problem.
            return !file.exists() || file.remove() ? QString() : file.errorString();
        }
        // The folder is made before each write, and any problem making it is the write's outcome.
        if (const QString problem = makePrivateFolder(folder_); !problem.isEmpty())
            return problem;
        const SaveResult written = writeRecoveryFile(job.file, job.header, job.text);
        return written.ok() ? QString() : written.systemMessage;
    }

    const QString folder_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Job> jobs_;
    std::vector<Outcome> outcomes_;
    bool working_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

RecoveryKeeper::RecoveryKeeper(QString folder, Timer& timer, RecoveryTiming timing, Clock clock)
    : folder_(std::move(folder)), timer_(timer), timing_(timing),
      clock_(clock ? std::move(clock) : Clock(steadyMs)),
      writer_(std::make_unique<Writer>(folder_)) {
    // The timer stays off until the first edit gives work.
    timer_.setEnabled(false);
    timer_.setInterval(timing_.tickMs);
    timer_.onTimer = [this] { tick(); };
}

// Cleared first, so the timer cannot call tick() on a keeper being taken apart; writer_ is
// destroyed afterwards, making its waiting removals.
RecoveryKeeper::~RecoveryKeeper() { timer_.onTimer = nullptr; }

QString RecoveryKeeper::folderProblem(const QString& folder, const QString& systemMessage) {
    return QStringLiteral("復元用の写しを %1 に書けません。編集はこのまま続けられます。（%2）")
        .arg(folder, systemMessage);
}

void RecoveryKeeper::noteEdited(Key document, Source source) {
    // With no folder, the keeper keeps no entries, and adopt and noteSaved then find nothing.
    if (folder_.isEmpty())
        return;
    const qint64 now = clock_();
    Entry& entry = entries_[document];
    entry.source = std::move(source);
    entry.lastEdit = now;
    if (!entry.unwritten) {
        // firstUnwritten is kept from the first edit not yet written. Example: with pauseMs 2000
        // and longestMs 30000, edits every second from 0 never pause for two seconds, but the
        // entry is due at 30000.
        entry.unwritten = true;
        entry.firstUnwritten = now;
    }
    // The copy under way no longer stands for the text; the edits it was
    // to hold stay unwritten, as long as they have waited.
    if (entry.copying) {
        entry.copying = false;
        entry.copy = {};
        // The next tick looks for a due entry again instead of going on with this key's copy.
        copyUnderWay_ = false;
    }
    // While the timer runs, the tick's own updateTimer keeps it right.
    if (!timer_.enabled())
        updateTimer();
}

void RecoveryKeeper::adopt(Key document, const QString& file, Source source) {
    noteEdited(document, std::move(source));
    const auto found = entries_.find(document);
    if (found == entries_.end())
        return;
    found->second.file = file;
    // Until it is written again, another editor starting would offer it.
    found->second.firstUnwritten = clock_() - timing_.longestMs;
}

void RecoveryKeeper::noteSaved(Key document) {
    const auto found = entries_.find(document);
    if (found == entries_.end())
        return;
    // Cleared so tick does not go on with a copy whose entry is erased below; entries_.at would
    // not find the key.
    if (found->second.copying)
        copyUnderWay_ = false;
    if (!found->second.file.isEmpty())
        writer_->hand({true, document, found->second.file, {}, {}});
    entries_.erase(found);
    updateTimer();
}

QString RecoveryKeeper::fileOf(Key document) const {
    const auto found = entries_.find(document);
    return found == entries_.end() ? QString() : found->second.file;
}

bool RecoveryKeeper::idle() const {
    if (copyUnderWay_ || writer_->busy())
        return false;
    return std::none_of(entries_.begin(), entries_.end(),
                        [](const auto& e) { return e.second.unwritten; });
}

void RecoveryKeeper::waitForWrites() {
    writer_->waitUntilDone();
    takeOutcomes();
    updateTimer();
}

void RecoveryKeeper::tick() {
    takeOutcomes();
    // Every due entry is copied in turn until one cannot be finished within the budget. That copy
    // stays under way, and the next tick, 1 ms away, goes on with it.
    const qint64 until = steadyMs() + timing_.copyBudgetMs;
    for (;;) {
        if (!copyUnderWay_) {
            Entry* due = dueEntry(clock_());
            if (!due)
                break;
            startCopy(copyingKey_, *due);
        }
        Entry& entry = entries_.at(copyingKey_);
        // False when the budget ran out before the copy was whole.
        if (!copySome(entry, until))
            break;
        handOver(copyingKey_, entry);
    }
    updateTimer();
}

void RecoveryKeeper::takeOutcomes() {
    for (const Writer::Outcome& outcome : writer_->takeOutcomes()) {
        if (outcome.problem.isEmpty()) {
            // Any success makes the next failure be told again; a failed removal is never told.
            problemTold_ = false;
            continue;
        }
        if (!outcome.remove && !problemTold_) {
            problemTold_ = true;
            if (onProblem)
                onProblem(folderProblem(folder_, outcome.problem));
        }
    }
}

RecoveryKeeper::Entry* RecoveryKeeper::dueEntry(qint64 now) {
    // The first due entry in the map's order is taken; handOver clears unwritten, so an entry is
    // not picked twice for the same edits.
    for (auto& [key, entry] : entries_)
        if (entry.unwritten && (now - entry.lastEdit >= timing_.pauseMs ||
                                now - entry.firstUnwritten >= timing_.longestMs)) {
            copyingKey_ = key;
            return &entry;
        }
    return nullptr;
}

void RecoveryKeeper::prepareHeader(Key key, Entry& entry, const RecoverySource& source) {
    if (entry.file.isEmpty())
        entry.file = newRecoveryFilePath(folder_, source.path, key);
    entry.header = {};
    entry.header.path = source.path;
    entry.header.format = source.format;
    entry.header.processId = QCoreApplication::applicationPid();
    entry.header.processStart = processStartOf(entry.header.processId);
    // The wall time of the last edit, found from its age on clock_. Example: an edit 1500 ms ago
    // gives the current UTC time less 1500 ms.
    entry.header.edited = QDateTime::currentDateTimeUtc().addMSecs(-(clock_() - entry.lastEdit));
}

void RecoveryKeeper::startCopy(Key key, Entry& entry) {
    const RecoverySource source = entry.source();
    prepareHeader(key, entry, source);
    // Pages the copy will fill are touched a piece at a time, with the copy.
    entry.copy = QByteArray(source.text.size(), Qt::Uninitialized);
    entry.copied = 0;
    entry.copying = true;
    copyUnderWay_ = true;
}

QStringList RecoveryKeeper::writeUnwrittenNow() {
    // Nothing on the writing thread is under way while these files are written here.
    writer_->waitUntilDone();
    takeOutcomes();
    QStringList problems;
    for (auto& [key, entry] : entries_) {
        if (!entry.unwritten)
            continue;
        entry.copying = false;
        entry.copy = {};
        const RecoverySource source = entry.source();
        prepareHeader(key, entry, source);
        entry.header.time = QDateTime::currentDateTimeUtc();
        QString problem = makePrivateFolder(folder_);
        if (problem.isEmpty())
            problem = writeRecoveryFile(entry.file, entry.header, source.text).systemMessage;
        if (!problem.isEmpty())
            problems << problem;
        // Marked written even when the write failed; the failure is in the list returned.
        entry.unwritten = false;
    }
    // Every copy under way belonged to an unwritten entry, and each such copy was dropped above.
    copyUnderWay_ = false;
    updateTimer();
    return problems;
}

bool RecoveryKeeper::copySome(Entry& entry, qint64 until) {
    const QByteArrayView text = entry.source().text;
    if (text.size() != entry.copy.size()) {
        // Changed with no word of it: copied again from the start.
        entry.copy = QByteArray(text.size(), Qt::Uninitialized);
        entry.copied = 0;
    }
    // At least one piece is copied each call, even past the budget. Example: 2.5 MiB text with 1
    // MiB pieces takes pieces of 1, 1 and 0.5 MiB, and copied ends at the size exactly.
    do {
        const qsizetype n = std::min(timing_.piece, text.size() - entry.copied);
        std::memcpy(entry.copy.data() + entry.copied, text.data() + entry.copied, size_t(n));
        entry.copied += n;
    } while (entry.copied < text.size() && steadyMs() < until);
    return entry.copied == text.size();
}

void RecoveryKeeper::handOver(Key key, Entry& entry) {
    entry.header.time = QDateTime::currentDateTimeUtc();
    // The copy moves into the job, leaving the entry with none.
    writer_->hand({false, key, entry.file, entry.header, std::exchange(entry.copy, {})});
    entry.copying = false;
    entry.unwritten = false;
    copyUnderWay_ = false;
}

void RecoveryKeeper::updateTimer() {
    // The timer runs while anything waits, including writes on the thread and outcomes not taken
    // yet.
    const bool work = !idle();
    // While a copy is under way, its pieces follow each other as soon as
    // the windows have nothing else to do.
    const int interval = copyUnderWay_ ? 1 : timing_.tickMs;
    if (timer_.interval() != interval)
        timer_.setInterval(interval);
    if (timer_.enabled() != work)
        timer_.setEnabled(work);
}

} // namespace rilo
