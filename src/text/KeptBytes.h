#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

namespace rilo {

struct TextFormat;

// Stretches of a file whose text, written back in the file's format, would
// not give the bytes they came from: bytes that did not decode, a character
// that the encoding holds in more than one form written in another form
// than the one the format writes, an escape that a stateful encoding's
// writer would choose otherwise. Each keeps the bytes and the text they were
// read as, so that a save can write the bytes again wherever that text
// still stands untouched.
class KeptBytes {
public:
    struct Run {
        qint64 textFrom = 0; // UTF-8 offsets in the text read
        qint64 textTo = 0;
        qint64 bytesFrom = 0; // in the pool of bytes
        qint64 bytesTo = 0;
        qint64 textAt = 0; // where the text it was read as starts in the pool of texts
        // For ISO-2022-JP: the set (iso2022jp::Set) the bytes start in and
        // the one they leave the text in.
        quint8 setBefore = 0;
        quint8 setAfter = 0;
    };

    bool isEmpty() const { return runs_.empty(); }
    qsizetype size() const { return qsizetype(runs_.size()); }
    const Run& run(qsizetype i) const { return runs_[size_t(i)]; }
    QByteArrayView bytes(qsizetype i) const;
    QByteArrayView text(qsizetype i) const;

    // Adds the stretch of text at textFrom, after every one added so far; a
    // stretch that starts where the last one ends joins it.
    void add(qint64 textFrom, QByteArrayView text, QByteArrayView bytes, quint8 setBefore = 0,
             quint8 setAfter = 0);
    // The bytes of the last stretch go on with these, and its set after them
    // is setAfter.
    void extendLast(QByteArrayView bytes, quint8 setAfter);

    // Memory held, for measurements.
    qsizetype memoryUse() const;

    bool operator==(const KeptBytes&) const;

private:
    std::vector<Run> runs_;
    QByteArray bytes_;
    QByteArray texts_;
};

// What the bytes of a file's body (after any byte-order mark), read in the
// format as `text`, hold that writing the text back would not give.
// Nothing for the common file that comes back whole; nothing either when the
// walk over the bytes does not meet the text as the decoder gave it.
KeptBytes keptBytesOf(QByteArrayView body, QByteArrayView text, const TextFormat& format);

} // namespace rilo
