// The message a later start sends the running editor, and the name of the
// socket it goes through.
#include "platform/HandOver.h"

#include <gtest/gtest.h>

namespace rilo {
namespace {

using State = HandOverReading::State;

// Builds the 8-byte magic, then the version as 2 bytes low byte first, then the body length as 4
// bytes low byte first. For example, header(1, 5) is the magic followed by 01 00 05 00 00 00,
// which is 14 bytes.
QByteArray header(quint16 version, quint32 length) {
    QByteArray bytes("RILOHTML");
    bytes.append(char(version & 0xff)).append(char(version >> 8));
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char((length >> shift) & 0xff));
    return bytes;
}

// The bytes of a literal, NULs included.
template <size_t N> QByteArray raw(const char (&text)[N]) { return QByteArray(text, N - 1); }

// A version 1 message with a body written by hand, so the tests can build malformed bodies.
QByteArray message(const QByteArray& body) { return header(1, quint32(body.size())) + body; }

// Covers a non-ASCII path, a path containing a newline and one starting with a dash. An empty list
// must still encode a complete message.
TEST(HandOverTest, PathsComeBackAsTheyWereSent) {
    const QStringList paths = {QStringLiteral("/home/u/日本語 の.html"),
                               QStringLiteral("/tmp/line\nbreak.css"), QStringLiteral("/-x")};
    const HandOverReading reading = readHandOver(encodeHandOver(paths));
    EXPECT_EQ(reading.state, State::Complete);
    EXPECT_EQ(reading.paths, paths);

    const HandOverReading none = readHandOver(encodeHandOver({}));
    EXPECT_EQ(none.state, State::Complete);
    EXPECT_TRUE(none.paths.isEmpty());
}

// A socket delivers a message in any number of pieces.
TEST(HandOverTest, EveryBeginningOfAMessageWaitsForTheRest) {
    const QByteArray whole = encodeHandOver({QStringLiteral("/a.html"), QStringLiteral("/b.css")});
    // Every proper prefix, the empty one included, must read as incomplete rather than as
    // rejected.
    for (qsizetype n = 0; n < whole.size(); ++n)
        EXPECT_EQ(readHandOver(whole.first(n)).state, State::Incomplete) << n;
}

TEST(HandOverTest, AnythingButAMessageOfThisVersionIsRejected) {
    // The bodies end each path with a NUL. raw() keeps the embedded NULs, so "/a.html\0\0" holds
    // an empty second path.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"a foreign client's first bytes", "GET / HTTP/1.1\r\n"},
        {"one foreign byte", "X"},
        {"a later version", header(2, 0)},
        {"a body over the limit, told in the header alone", header(1, (1u << 20) + 1)},
        {"a path without its NUL", message("/a.html")},
        {"a relative path", message(raw("a.html\0"))},
        {"an empty path", message(raw("/a.html\0\0"))},
        {"a path that is no UTF-8", message(raw("/\xff\xfe.html\0"))},
        {"bytes after the message", encodeHandOver({QStringLiteral("/a")}) + "RILO"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readHandOver(c.bytes).state, State::Rejected) << c.what;
}

TEST(HandOverTest, DisplaysNameTheSocketWithoutTheirScreenNumber) {
    const struct {
        QString display, key;
    } x11[] = {
        {":0", "x-:0"},
        {":0.0", "x-:0"},
        {"unix:0.1", "x-:0"},
        {":12", "x-:12"},
        {"localhost:10.0", "x-localhost:10"},
        {"a/b:1", "x-a_b:1"},
    };
    // Per these cases, the screen number after the dot is dropped, "unix" before the colon gives
    // the same key as no host, and a slash becomes an underscore.
    for (const auto& c : x11)
        EXPECT_EQ(x11DisplayKey(c.display), c.key) << c.display.toStdString();
    EXPECT_EQ(waylandDisplayKey(QStringLiteral("wayland-0")), "wl-wayland-0");
    EXPECT_EQ(waylandDisplayKey(QStringLiteral("/run/user/1000/wayland-1")),
              "wl-_run_user_1000_wayland-1");
    // However long, the name fits a socket's path beside the runtime folder.
    EXPECT_LE(x11DisplayKey(QString(500, u'h') + QStringLiteral(":0")).size(), 50);
}

TEST(HandOverTest, EachUserAndDisplayHasASocketOfItsOwn) {
    // The name joins a fixed prefix, the user id and the display key with dashes.
    EXPECT_EQ(handOverSocketName(1000, QStringLiteral("x-:0")), "rilo-html-1000-x-:0");
    EXPECT_NE(handOverSocketName(1000, QStringLiteral("x-:0")),
              handOverSocketName(1001, QStringLiteral("x-:0")));
    EXPECT_NE(handOverSocketName(1000, QStringLiteral("x-:0")),
              handOverSocketName(1000, QStringLiteral("x-:1")));
}

} // namespace
} // namespace rilo
