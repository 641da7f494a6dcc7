#pragma once

#include "document/DocumentFile.h"
#include "document/EditingBoxes.h"

#include <QObject>
#include <QStringList>

namespace rilo {

// What a file on disk looked like when the document last read or wrote it,
// so that a change by another program can be told from none.
struct FileStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    quint64 inode = 0;
    quint64 device = 0;
    static FileStamp of(const QString& path);
    bool operator==(const FileStamp&) const = default;
};

// A document: its text, held by its two editing boxes (the plain and the
// wrapped view of one text and one undo history), the file it came from, the
// format it is read and written in, and whether it changed since.
//
// Every change of the text, an undo included, and every change that is no
// edit of the text but makes the document differ from its file (another
// encoding chosen, the file gone from the disk) raises its revision; reading
// or writing the file records the revision saved. The document is modified
// while the two differ: an undo back to the text saved still counts as a
// change, as it always has.
class Document : public QObject {
    Q_OBJECT
public:
    // The document takes the boxes' events: their edits, typed keys and
    // drops reach listeners through its signals.
    explicit Document(EditingBoxes boxes, QObject* parent = nullptr);

    // The box that holds the text and takes the user's edits.
    TextBox& box() const { return boxes_.active(); }
    EditingBoxes& boxes() { return boxes_; }
    const EditingBoxes& boxes() const { return boxes_; }

    // The file the document is saved to; empty for a document never saved.
    const QString& path() const { return path_; }
    bool hasPath() const { return hasPath_; }
    // A document read from or saved to path now belongs to it.
    void setPath(const QString& path);
    // New documents have no file.
    void forgetPath();

    // The format the document is written in; its line end is what both
    // boxes give new lines.
    const TextFormat& format() const { return format_; }
    void setFormat(const TextFormat& format);

    quint64 revision() const { return revision_; }
    bool modified() const { return revision_ != savedRevision_; }
    // A change that is no edit of the text counts as one.
    void noteChange();
    // What the document holds is now what its file holds.
    void markSaved();
    // Never edited since it was made, and no file: a new document that a
    // file may take the place of.
    bool untouched() const { return revision_ == 0 && !hasPath_; }

    // What the file last read held that the text does not (bytes that did
    // not decode, now U+FFFD); nothing once the text has been saved.
    const DecodeLoss& readLoss() const { return readLoss_; }
    void clearReadLoss() { readLoss_ = {}; }

    // The bytes kept from the file last read for the stretches of its text
    // that writing would not give back, on the box's text as marks; gone
    // when the encoding changes.
    const KeptBytes& keptBytes() const { return kept_; }
    // Of those, the ones whose text stands in the box as it was read.
    std::vector<KeptPiece> untouchedKeptBytes() const;
    // What a save with only those kept would lose of the file read: bytes
    // that did not decode and whose U+FFFD stands in the text without its
    // bytes; nothing when every such U+FFFD has them.
    DecodeLoss lossAtSave(const std::vector<KeptPiece>& untouched) const;

    // Reads the regular file at path into the box, in the format its bytes
    // show or in the one given, and makes it the document's file. False when
    // it cannot be read; nothing changes then.
    bool read(const QString& path, const std::optional<TextFormat>& in = std::nullopt);

    // The encoding the user chose to read the file in, when detection was
    // not to be trusted; reading the file again keeps to it.
    const std::optional<TextFormat>& chosenFormat() const { return chosenFormat_; }

    // The file as it was when last read or written, and noting it now.
    const FileStamp& fileStamp() const { return fileStamp_; }
    void noteFileStamp() { fileStamp_ = FileStamp::of(path_); }
    void setFileStamp(const FileStamp& stamp) { fileStamp_ = stamp; }

signals:
    // After each change of the text, whichever box it went through.
    void edited();
    void modifiedChanged(bool modified);
    // Whenever the document gets a file, or loses it.
    void pathChanged(const QString& path);
    // Whenever the format is set.
    void formatChanged();
    // A character typed in one of its boxes, before it goes in; a listener
    // may set the code to 0 to swallow the key.
    void keyTyped(int& keyAscii);
    // Local files dropped on one of its boxes, in the order of the drop.
    void filesDropped(const QStringList& files);
    // Its box in view shows other lines (TextBox::onViewMoved).
    void viewMoved();

private:
    void setKeptBytes(KeptBytes kept);
    void setRevisions(quint64 revision, quint64 saved);

    EditingBoxes boxes_;
    QString path_;
    bool hasPath_ = false;
    quint64 revision_ = 0;
    quint64 savedRevision_ = 0;
    TextFormat format_;
    DecodeLoss readLoss_;
    KeptBytes kept_;
    std::optional<TextFormat> chosenFormat_;
    FileStamp fileStamp_;
};

} // namespace rilo
