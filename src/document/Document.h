#pragma once

#include "document/DocumentFile.h"
#include "document/EditingBoxes.h"

#include <functional>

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

// The document being edited: the file it came from, the format it is read
// and written in, whether it changed since, and its text, which the active
// editing box holds.
class Document {
public:
    explicit Document(EditingBoxes& boxes) : boxes_(boxes) {}

    // The box that holds the text and takes the user's edits.
    TextBox& box() const { return boxes_.active(); }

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

    bool modified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }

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

    // Called with the new path whenever the document gets a file.
    std::function<void(const QString&)> onPathChanged;
    // Called whenever the format is set.
    std::function<void()> onFormatChanged;

private:
    void setKeptBytes(KeptBytes kept);

    EditingBoxes& boxes_;
    QString path_;
    bool hasPath_ = false;
    bool modified_ = false;
    TextFormat format_;
    DecodeLoss readLoss_;
    KeptBytes kept_;
    std::optional<TextFormat> chosenFormat_;
    FileStamp fileStamp_;
};

} // namespace rilo
