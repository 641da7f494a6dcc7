/*
 * Ties a file's path, format and save state to the document's two editing boxes. A revision count,
 * set against the revision last saved, drives modifiedChanged, and each edit in either box raises
 * the count. read sets the text, format, kept bytes and path in that order. The kept bytes are
 * marked in the active box, so that at save time untouchedKeptBytes can find runs whose text is
 * intact and lossAtSave can tell which undecodable bytes would be lost. FileStamp records a file's
 * size, change time and identity.
 */
#include "document/Document.h"

#include <QFile>
#include <algorithm>
#include <sys/stat.h>

namespace rilo {

FileStamp FileStamp::of(const QString& path) {
    struct stat st {};
    // An empty path or a failed stat gives the default stamp.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    // The time is in nanoseconds: 2 s and 5 ns give 2000000005. Inode and device tell a replaced
    // file from one rewritten in place.
    return {true, qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            quint64(st.st_ino), quint64(st.st_dev)};
}

Document::Document(EditingBoxes boxes, QObject* parent) : QObject(parent), boxes_(boxes) {
    // Both boxes report to the one document, so an edit in either raises the same revision.
    for (TextBox* box : boxes_.both()) {
        box->onChange = [this] {
            setRevisions(revision_ + 1, savedRevision_);
            emit edited();
        };
        box->onKeyPress = [this](int& key) { emit keyTyped(key); };
        box->onFilesDropped = [this](const QStringList& files) { emit filesDropped(files); };
        box->onViewMoved = [this] { emit viewMoved(); };
    }
}

void Document::noteChange() { setRevisions(revision_ + 1, savedRevision_); }

// The saved revision becomes the current one, so the document counts as unmodified until the next
// change.
void Document::markSaved() { setRevisions(revision_, revision_); }

void Document::setRevisions(quint64 revision, quint64 saved) {
    const bool was = modified();
    revision_ = revision;
    savedRevision_ = saved;
    // The signal is sent only when modified() flips, not on every edit.
    if (modified() != was)
        emit modifiedChanged(modified());
}

void Document::setPath(const QString& path) {
    path_ = path;
    hasPath_ = true;
    emit pathChanged(path);
}

void Document::forgetPath() {
    path_.clear();
    hasPath_ = false;
    readLoss_ = {};
    if (!kept_.isEmpty())
        setKeptBytes({});
    chosenFormat_.reset();
    fileStamp_ = {};
}

void Document::setFormat(const TextFormat& format) {
    // Kept bytes are the file's encoding's; in another they mean nothing.
    if (format.encoding != format_.encoding && !kept_.isEmpty())
        setKeptBytes({});
    format_ = format;
    for (TextBox* box : boxes_.both())
        box->setLineEnd(format.lineEnd);
    emit formatChanged();
}

bool Document::read(const QString& path, const std::optional<TextFormat>& in) {
    if (path.isEmpty())
        return false;
    std::optional<LoadedDocument> loaded = readDocument(path, in);
    if (!loaded)
        return false;
    readLoss_ = loaded->loss;
    // The text is set before setFormat, and the kept bytes after it, because setFormat drops kept
    // bytes when the encoding changes and would otherwise clear the new ones. setPath comes last,
    // so that listeners to pathChanged see the new text.
    chosenFormat_ = in;
    box().setUtf8(loaded->utf8);
    setFormat(loaded->format);
    setKeptBytes(std::move(loaded->kept));
    setPath(path);
    noteFileStamp();
    return true;
}

void Document::setKeptBytes(KeptBytes kept) {
    kept_ = std::move(kept);
    std::vector<TextBox::Mark> marks;
    marks.reserve(size_t(kept_.size()));
    for (qsizetype i = 0; i < kept_.size(); ++i)
        marks.push_back({kept_.run(i).textFrom, kept_.run(i).textTo, int(i + 1)});
    box().setMarks(marks);
}

std::vector<KeptPiece> Document::untouchedKeptBytes() const {
    std::vector<KeptPiece> pieces;
    if (kept_.isEmpty())
        return pieces;
    const std::vector<TextBox::Mark> marks = box().marks();
    const QByteArrayView text = box().utf8();
    auto index = [&](const TextBox::Mark& m) {
        return m.value >= 1 && m.value <= kept_.size() ? m.value - 1 : -1;
    };
    // A mark met in two places was split, which no edit of the boxes does
    // but nothing here relies on: neither half counts.
    std::vector<int> count(size_t(kept_.size()), 0);
    for (const TextBox::Mark& m : marks)
        if (index(m) >= 0)
            ++count[size_t(index(m))];
    // A mark whose text is no longer what its bytes were read as takes the
    // encoding's own form.
    for (const TextBox::Mark& m : marks) {
        const qsizetype i = index(m);
        // A run is skipped when its mark is unknown, split, or covers text that no longer equals
        // what its bytes decoded to.
        if (i < 0 || count[size_t(i)] != 1 || text.sliced(m.from, m.to - m.from) != kept_.text(i))
            continue;
        const KeptBytes::Run& run = kept_.run(i);
        pieces.push_back({m.from, m.to, kept_.bytes(i), run.setBefore, run.setAfter});
    }
    return pieces;
}

DecodeLoss Document::lossAtSave(const std::vector<KeptPiece>& untouched) const {
    if (readLoss_.lossless())
        return {};
    // U+FFFD as UTF-8.
    static constexpr QByteArrayView Replacement("\xEF\xBF\xBD");
    const QByteArrayView text = box().utf8();
    auto inPiece = [&](qsizetype at) {
        // The search assumes untouched is ordered by from and does not overlap: with pieces
        // [10,13) and [40,43), position 41 finds [40,43) and lies inside it.
        const auto it =
            std::upper_bound(untouched.begin(), untouched.end(), at,
                             [](qsizetype a, const KeptPiece& p) { return a < p.from; });
        return it != untouched.begin() && at < std::prev(it)->to;
    };
    bool stray = false;
    // The search stops at the first U+FFFD outside every untouched piece.
    for (qsizetype at = text.indexOf(Replacement); at >= 0 && !stray;
         at = text.indexOf(Replacement, at + 1))
        stray = !inPiece(at);
    if (!stray)
        return {};
    // The bytes lost are those of the stretches read as U+FFFD that are not
    // written back; without kept bytes, all that did not decode.
    DecodeLoss loss = readLoss_;
    if (kept_.isEmpty())
        return loss;
    loss.bytes = 0;
    // Looked up by where their bytes lie: a page may hold tens of thousands.
    std::vector<const char*> written;
    written.reserve(untouched.size());
    for (const KeptPiece& p : untouched)
        written.push_back(p.bytes.data());
    std::sort(written.begin(), written.end());
    for (qsizetype i = 0; i < kept_.size(); ++i) {
        if (!std::binary_search(written.begin(), written.end(), kept_.bytes(i).data()) &&
            kept_.text(i).contains(Replacement))
            loss.bytes += kept_.bytes(i).size();
    }
    // A stray U+FFFD means some bytes are lost, so when no run accounts for any, the read's own
    // count stands.
    if (loss.bytes == 0)
        loss.bytes = readLoss_.bytes;
    return loss;
}

} // namespace rilo
