#pragma once

#include <QString>
#include <vector>

namespace rilo {

// A document open when the editor last ended, as it is reopened.
struct SessionDocument {
    QString path;
    qint64 caret = 0; // in the document's text
    qint64 firstVisibleLine = 0;
    bool operator==(const SessionDocument&) const = default;
};

struct Session {
    // In the order of their tabs.
    std::vector<SessionDocument> documents;
    int current = 0; // the index of the document shown
    bool operator==(const Session&) const = default;
};

// The session file in the user's state folder.
QString sessionFilePath();

// The session in the file at path: a line "rilo-session 1", a line
// "current N", then one line a document, "caret first-line path", the path
// percent-encoded. A missing file, or one that does not read so, gives no
// documents; a line that does not read is passed over.
Session readSession(const QString& path);
// False when the file could not be written.
bool writeSession(const QString& path, const Session& session);

} // namespace rilo
