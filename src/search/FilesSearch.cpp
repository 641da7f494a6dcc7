/*
 * Searches and replaces text across a folder's files on a background thread, and publishes
 * progress under a mutex for the caller to collect. start and startReplacing each stop any running
 * work and reset pending_ under the lock. They then run searchFiles or replaceFiles on thread_,
 * and both spread the files over one to four workers. searchFiles hands each file's matched lines
 * to pending_ in file order. replaceFiles plans new contents batch by batch, and writeBatch writes
 * them and records the outcome. take returns a copy of pending_ and clears its lists, so lines,
 * skipped files and failures arrive once each while the counts keep growing.
 */
#include "search/FilesSearch.h"

#include "search/PatternReplace.h"
#include "text/Utf8.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <algorithm>
#include <bitset>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rilo {

namespace {

// Splits on runs of semicolons, commas and whitespace and drops empty pieces, so "*.html; *.css"
// gives "*.html" and "*.css". A blank string yields "*", which lets every file name through.
QStringList namePatterns(const QString& patterns) {
    QStringList out;
    for (const QString& p :
         patterns.split(QRegularExpression(QStringLiteral("[;,\\s]+")), Qt::SkipEmptyParts))
        out << p;
    if (out.isEmpty())
        out << QStringLiteral("*");
    return out;
}

bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

// How many of the bytes in [p, end) are `c`, sixteen at a time.
qint64 countByte(const char* p, const char* const end, char c) {
    qint64 n = 0;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(c);
    while (end - p >= 16) {
        // Each lane counts to at most 255 before the lanes are summed.
        __m128i lanes = _mm_setzero_si128();
        for (int i = 0; i < 255 && end - p >= 16; ++i, p += 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            // A lane that equals c compares to 0xFF, which is -1, so subtracting the compare
            // result adds one to that lane's count.
            lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(block, wanted));
        }
        // Summing absolute differences against zero adds each group of eight lane counts into its
        // own 64-bit half, and the two halves are then added.
        const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
        n += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
    }
#endif
    // Handles the final bytes that fill less than a block, or every byte when SSE2 is unavailable.
    for (; p < end; ++p)
        n += *p == c;
    return n;
}

// How many CRs in [from, to) of the text no LF follows: those that end a
// line on their own. The byte after `to` is looked at.
qint64 countLoneCrs(QByteArrayView text, qint64 from, qint64 to) {
    const char* const base = text.data();
    // Text that uses only LF has no CR to inspect, so it returns at once.
    if (!std::memchr(base + from, '\r', std::size_t(to - from)))
        return 0;
    qint64 n = 0;
    qint64 i = from;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    // Each block also reads the byte after it, so the last byte of the text is left to the scalar
    // loop, which treats a CR at the very end as lone.
    for (; i + 16 <= to && i + 17 <= text.size(); i += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i + 1));
        const int lone =
            _mm_movemask_epi8(_mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(here, cr)));
        n += std::bitset<16>(unsigned(lone)).count();
    }
#endif
    for (; i < to; ++i)
        n += base[i] == '\r' && (i + 1 >= text.size() || base[i + 1] != '\n');
    return n;
}

// Walks a text's lines forward, keeping the number of the line it stands
// on. A line ends at LF, at CR LF, and at a CR that no LF follows.
class LineCursor {
public:
    explicit LineCursor(QByteArrayView text) : text_(text) {}

    // Moves to the line that holds byte `at`, at or after the bytes read.
    void moveTo(qint64 at) {
        // The cursor only moves forward, so a position at or before read_ leaves the line
        // unchanged.
        if (at <= read_)
            return;
        const char* const base = text_.data();
        // Every LF and every lone CR in [read_, at) ends a line, and CR LF is counted once through
        // its LF. For "a\r\nb\rc", moveTo(5) counts one LF and one lone CR, so line is 3, the line
        // of "c".
        line_ += countByte(base + read_, base + at, '\n') + countLoneCrs(text_, read_, at);
        read_ = at;
    }
    qint64 line() const { return line_; }
    // Where the line of the byte last moved to starts and ends (before its
    // line end).
    qint64 start() const {
        // Scans back to the byte after the previous line end. A CR followed by LF is not an end
        // here, so a position on the LF of a CR LF still finds its own line's start.
        qint64 s = read_;
        while (s > 0 && !endsLineAt(s - 1))
            --s;
        return s;
    }
    qint64 end() const {
        // Stops at the first CR or LF, so the line text excludes both bytes of a CR LF.
        qint64 e = read_;
        while (e < text_.size() && !isLineEnd(text_[e]))
            ++e;
        return e;
    }

private:
    bool endsLineAt(qint64 i) const {
        return text_[i] == '\n' ||
               (text_[i] == '\r' && (i + 1 >= text_.size() || text_[i + 1] != '\n'));
    }

    QByteArrayView text_;
    qint64 line_ = 1;
    // Byte offset up to which line ends have been counted.
    qint64 read_ = 0;
};

// Builds a failure message from the path, in the platform's separators, and the reason.
QString unwritable(const QString& path, const QString& why) {
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why);
}

} // namespace

QStringList filesToSearch(const FilesQuery& query) {
    QStringList files;
    // Lists files only, hidden ones included, and descends into subfolders only when the query
    // asks for it.
    QDirIterator it(query.folder, namePatterns(query.patterns), QDir::Files | QDir::Hidden,
                    query.subfolders ? QDirIterator::Subdirectories
                                     : QDirIterator::NoIteratorFlags);
    while (it.hasNext())
        files << it.next();
    // Sorting by full path makes the order of files, and so of results, independent of the order
    // the directory lists them in.
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<LoadedDocument> readTextFile(const QString& path, bool* binary) {
    // The flag is cleared first, so a file that cannot be read reports not binary.
    if (binary)
        *binary = false;
    auto loaded = readDocument(path);
    if (loaded && loaded->utf8.contains('\0')) {
        if (binary)
            *binary = true;
        return std::nullopt;
    }
    return loaded;
}

TextMatches matchLines(const SearchPattern& p, const QString& path, QByteArrayView text) {
    TextMatches found;
    LineCursor cursor(text);
    qint64 listedLine = 0;
    // Every match is counted, but a line is listed only for its first match. listedLine starts at
    // 0, which no line number equals.
    found.problem = forEachMatch(p, text, [&](const ByteMatch& m) {
        ++found.count;
        cursor.moveTo(m.start);
        if (cursor.line() == listedLine)
            return true;
        listedLine = cursor.line();
        const QByteArrayView line = text.sliced(cursor.start(), cursor.end() - cursor.start());
        const qint64 inLine = m.start - cursor.start();
        // Column and length are given in UTF-16 code units rather than UTF-8 bytes. A match after
        // "é" is at byte 2 but column 1.
        found.lines.push_back({path, cursor.line(), utf8::utf16Length(line.first(inLine)),
                               utf8::utf16Length(text.sliced(m.start, m.end - m.start)),
                               utf8::decode(line)});
        return true;
    });
    return found;
}

FileFound searchFile(const SearchPattern& p, const std::optional<RequiredLiteral>& literal,
                     const QString& path) {
    FileFound result;
    std::optional<QByteArray> bytes = readFileBytes(path);
    if (!bytes) {
        result.unreadable = true;
        return result;
    }
    // When the raw bytes already show that no match is possible, an empty result is returned
    // without decoding, and the file is not marked unreadable.
    if (literal && rawBytesRuleOutMatch(*bytes, *literal))
        return result;
    const auto loaded = decodeFileBytes(std::move(*bytes));
    if (!loaded) {
        result.unreadable = true;
        return result;
    }
    // A text holding NUL characters is a binary file, passed over.
    if (!loaded->utf8.contains('\0'))
        result.found = matchLines(p, path, loaded->utf8);
    return result;
}

PlannedReplace planReplaceInFile(const SearchPattern& p, const QString& path,
                                 const QString& replacement) {
    PlannedReplace result;
    bool binary = false;
    // binary separates a file holding NUL from one that could not be read, so each gets its own
    // message.
    const auto loaded = readTextFile(path, &binary);
    if (!loaded) {
        result.failure =
            unwritable(path, binary ? QStringLiteral("テキストのファイルではありません")
                                    : QStringLiteral("読み込めません"));
        return result;
    }
    // Bytes that did not decode, or that the text would not give back, would
    // be lost by writing the text back.
    if (!loaded->loss.lossless() || !loaded->kept.isEmpty()) {
        result.failure = unwritable(
            path, QStringLiteral("%1 として読めないバイトがあるため、書き換えませんでした")
                      .arg(loaded->format.encoding));
        return result;
    }
    // The replacement is given as UTF-8 together with the file's line end, so replacements stay
    // consistent with the file's format.
    const PatternReplace plan =
        planPatternReplace(p, loaded->utf8, replacement.toUtf8(), loaded->format.lineEnd);
    if (plan.problem != MatchProblem::None) {
        result.failure = unwritable(path, searchMessages::runAway());
        return result;
    }
    // With no match, the result has no failure and no bytes, so callers write nothing.
    if (plan.count == 0)
        return result;
    QByteArray text = loaded->utf8;
    // The plan is one span of the text, [start, end), swapped for plan.with, which carries every
    // replacement in that span.
    text.replace(plan.start, plan.end - plan.start, plan.with);
    EncodedDocument encoded = encodeDocument(utf8::decode(text), loaded->format);
    // A non-negative index marks a character the file's encoding cannot hold, so the file is left
    // unchanged.
    if (encoded.firstUnrepresentable >= 0) {
        result.failure = unwritable(
            path, QStringLiteral("置換後の文字が %1 で表せません").arg(loaded->format.encoding));
        return result;
    }
    // count is set only on success, so a count above zero means bytes holds the full new file.
    result.count = plan.count;
    result.bytes = std::move(encoded.bytes);
    return result;
}

QString writeFailure(const QString& path, const SaveResult& saved) {
    // Falls back to a generic message when the system gave none.
    return unwritable(path, saved.systemMessage.isEmpty() ? QStringLiteral("書き込めません")
                                                          : saved.systemMessage);
}

FileReplaced replaceInFile(const SearchPattern& p, const QString& path,
                           const QString& replacement) {
    PlannedReplace planned = planReplaceInFile(p, path, replacement);
    // A count of 0 covers both no match, with an empty failure, and a failed plan, which carries
    // its reason.
    if (planned.count == 0)
        return {0, planned.failure};
    const SaveResult saved = replaceFile(path, planned.bytes);
    if (!saved.ok())
        return {0, writeFailure(path, saved)};
    return {planned.count, {}};
}

FilesSearch::~FilesSearch() { stop(); }

bool FilesSearch::start(const FilesQuery& query, QString* error) {
    // The previous thread must be joined before thread_ is reassigned, because assigning to a
    // joinable std::thread terminates the program.
    stop();
    // This compile only validates the text and reports the error; each worker compiles its own
    // pattern.
    if (!SearchPattern::compile(query.searchText, query.options, error))
        return false;
    query_ = query;
    {
        const std::lock_guard lock(mutex_);
        pending_ = {};
        matchedFiles_.clear();
    }
    stopAsked_ = false;
    // Set before the thread starts, so running() is true as soon as start returns.
    running_ = true;
    thread_ = std::thread([this, text = query.searchText, options = query.options] {
        searchFiles(filesToSearch(query_), text, options);
        const std::lock_guard lock(mutex_);
        pending_.finished = true;
        // The flags are set and running_ cleared under the lock, so a take that sees finished also
        // sees the final counts.
        pending_.stopped = stopAsked_;
        running_ = false;
    });
    return true;
}

// The files are read and searched by a worker for each processor, and their
// lines handed over in the order of the files: a file's slot waits until
// those before it are handed over.
void FilesSearch::searchFiles(const QStringList& files, const QString& text,
                              SearchOptions options) {
    struct Slot {
        bool ready = false;
        bool unreadable = false;
        TextMatches found;
    };
    // The required literal is worked out once and shared read-only by all workers.
    const std::optional<RequiredLiteral> literal = requiredLiteral(text, options);
    std::vector<Slot> waiting(std::size_t(files.size()));
    std::atomic<qsizetype> next{0};
    // Index of the first slot not yet handed over; it is read and advanced only under mutex_.
    std::size_t handedOver = 0;
    {
        const std::lock_guard lock(mutex_);
        pending_.filesTotal = int(files.size());
    }
    // Runs under mutex_. An unreadable file or one whose match ran away is listed as skipped, and
    // a file's lines are moved out and its slot emptied to free the memory.
    auto handOver = [&](const QString& path, Slot& slot) {
        ++pending_.filesDone;
        if (slot.unreadable || slot.found.problem != MatchProblem::None)
            pending_.skipped << path;
        if (slot.found.count > 0) {
            ++pending_.filesMatched;
            pending_.matches += slot.found.count;
            matchedFiles_ << path;
            std::move(slot.found.lines.begin(), slot.found.lines.end(),
                      std::back_inserter(pending_.lines));
        }
        slot.found = {};
    };
    auto work = [&] {
        // Each worker matches with its own compiled pattern.
        const auto pattern = SearchPattern::compile(text, options);
        // Workers claim files through the atomic counter and check stopAsked_ before each one. A
        // worker whose pattern failed to compile claims nothing.
        for (qsizetype i = next++; i < files.size() && pattern && !stopAsked_; i = next++) {
            FileFound found = searchFile(*pattern, literal, files[i]);
            Slot done;
            done.unreadable = found.unreadable;
            done.found = std::move(found.found);
            done.ready = true;
            const std::lock_guard lock(mutex_);
            waiting[std::size_t(i)] = std::move(done);
            // Hands over the run of consecutive ready slots. If file 2 finishes before files 0 and
            // 1, it waits, and the call that stores file 1 hands over 1 and 2 together.
            for (; handedOver < waiting.size() && waiting[handedOver].ready; ++handedOver)
                handOver(files[qsizetype(handedOver)], waiting[handedOver]);
        }
    };
    // hardware_concurrency may return 0, so the clamp keeps at least one worker and allows at most
    // four.
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> others;
    for (unsigned w = 1; w < workers; ++w)
        others.emplace_back(work);
    // The calling thread acts as the first worker and joins the others afterwards.
    work();
    for (std::thread& t : others)
        t.join();
}

void FilesSearch::startReplacing(const QStringList& files) {
    stop();
    {
        const std::lock_guard lock(mutex_);
        // matchedFiles_ is not cleared here, so it keeps the last search's files.
        pending_ = {};
        pending_.filesTotal = int(files.size());
    }
    stopAsked_ = false;
    running_ = true;
    thread_ = std::thread([this, files] {
        replaceFiles(files);
        const std::lock_guard lock(mutex_);
        pending_.finished = true;
        pending_.stopped = stopAsked_;
        running_ = false;
    });
}

// The files are replaced a batch at a time: the new contents of a batch are
// made by a worker for each processor, then written together, so that the
// waits for the disk overlap (replaceFiles).
void FilesSearch::replaceFiles(const QStringList& files) {
    // A batch is capped at 256 files and at 256 MiB of planned output.
    constexpr qsizetype BatchFiles = 256;
    constexpr qint64 BatchBytes = qint64(256) << 20;
    const QString replacement = query_.replacement.value_or(QString());
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::shared_ptr<const SearchPattern>> patterns;
    for (unsigned w = 0; w < workers; ++w)
        patterns.push_back(SearchPattern::compile(query_.searchText, query_.options));
    // Only the first pattern is checked, and if it failed nothing is replaced.
    if (!patterns.front())
        return;

    for (qsizetype first = 0; first < files.size() && !stopAsked_;) {
        const qsizetype count = std::min(BatchFiles, files.size() - first);
        std::vector<PlannedReplace> planned(std::size_t(count), PlannedReplace{});
        std::vector<char> isPlanned(std::size_t(count), 0);
        std::atomic<qsizetype> next{0};
        std::atomic<qint64> bytes{0};
        auto plan = [&](const SearchPattern& pattern) {
            // A worker stops claiming once the batch's planned bytes reach the cap. The index it
            // claimed then stays unplanned, even if other workers planned higher indices.
            for (qsizetype i = next++; i < count && bytes < BatchBytes && !stopAsked_; i = next++) {
                planned[i] = planReplaceInFile(pattern, files[first + i], replacement);
                bytes += planned[i].bytes.size();
                isPlanned[i] = 1;
            }
        };
        std::vector<std::thread> others;
        for (unsigned w = 1; w < workers; ++w)
            others.emplace_back(plan, std::cref(*patterns[w]));
        plan(*patterns[0]);
        for (std::thread& t : others)
            t.join();
        // The batch is the files planned from the first on; a worker that
        // stopped at the limit of bytes leaves the rest to the next batch.
        qsizetype done = 0;
        while (done < count && isPlanned[done])
            ++done;
        planned.resize(std::size_t(done));
        // For example, with 256 files where file 100 went unplanned, files 0 to 99 are written and
        // the next batch starts at file 100, planning again any later files already done.
        writeBatch(files.mid(first, done), std::move(planned));
        first += done;
    }
}

void FilesSearch::writeBatch(const QStringList& files, std::vector<PlannedReplace> planned) {
    std::vector<FileReplacement> writes;
    std::vector<std::size_t> writeOf;
    // Only files with replacements are written, and writeOf maps each write back to its planned
    // index.
    for (std::size_t i = 0; i < planned.size(); ++i) {
        if (planned[i].count == 0)
            continue;
        writeOf.push_back(i);
        writes.push_back({files[qsizetype(i)], std::move(planned[i].bytes)});
    }
    // Qualified with the namespace so that the free function is called, not the member of the same
    // name.
    const std::vector<SaveResult> saved = rilo::replaceFiles(writes);
    for (std::size_t w = 0; w < saved.size(); ++w) {
        PlannedReplace& p = planned[writeOf[w]];
        if (!saved[w].ok()) {
            p.failure = writeFailure(writes[w].path, saved[w]);
            // A failed write reports no replacements, so the file is not counted as changed.
            p.count = 0;
        }
    }
    const std::lock_guard lock(mutex_);
    // Every planned file counts as done, including unmatched and failed ones.
    for (const PlannedReplace& p : planned) {
        ++pending_.filesDone;
        pending_.replaced += p.count;
        if (p.count > 0)
            ++pending_.filesChanged;
        if (!p.failure.isEmpty())
            pending_.failures << p.failure;
    }
}

void FilesSearch::stop() {
    // Workers check the flag between files, so the join waits for at most the files in progress.
    // The call does nothing further when no thread is running.
    stopAsked_ = true;
    if (thread_.joinable())
        thread_.join();
}

bool FilesSearch::running() const { return running_; }

FilesProgress FilesSearch::take() {
    const std::lock_guard lock(mutex_);
    // The counts and the finished and stopped flags are returned cumulatively; only the three
    // lists are emptied.
    FilesProgress out = pending_;
    pending_.lines.clear();
    pending_.skipped.clear();
    pending_.failures.clear();
    return out;
}

QStringList FilesSearch::matchedFiles() const {
    const std::lock_guard lock(mutex_);
    return matchedFiles_;
}

} // namespace rilo
