#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace rilo {

// What a second start of the editor sends to the one already running: the
// files it was given, as absolute paths. The message is
//
//   "RILOHTML"            8 bytes, the mark of the message
//   version               2 bytes, little-endian, HandOverVersion
//   body length           4 bytes, little-endian, at most MaxHandOverBody
//   body                  each path in UTF-8 followed by one NUL byte
//
// The running editor answers a message it took with HandOverReceipt, and
// closes the connection on anything else without answering.
inline constexpr quint16 HandOverVersion = 1;
inline constexpr qsizetype MaxHandOverBody = 1 << 20;

QByteArray encodeHandOver(const QStringList& paths);

struct HandOverReading {
    enum class State {
        Incomplete, // a beginning of a message: wait for more bytes
        Rejected,   // not a message of this version: drop the connection
        Complete,   // `paths` holds the files
    };
    State state = State::Incomplete;
    QStringList paths;
};

// Reads the bytes received so far on a connection.
HandOverReading readHandOver(const QByteArray& bytes);

QByteArray handOverReceipt();

// The display a window shows on, as part of the hand-over socket's name:
// an X display without its screen number (":0.0" and "unix:0" are ":0"), or
// a Wayland display's name, with every character that could not stand in a
// file name replaced.
QString x11DisplayKey(const QString& display);
QString waylandDisplayKey(const QString& display);

// The file name of the socket of the editor of a user (by uid) on a display
// key as above; one editor runs for each.
QString handOverSocketName(uint uid, const QString& displayKey);

} // namespace rilo
