// The documents open at the last exit, kept for the next start.
#include "settings/SessionFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rilo {
namespace {

TEST(SessionFile, RoundTripsPathsCaretsAndFirstLines) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"state/session"_qs);
    Session session;
    // Each document is a path and two numbers; 1 << 33 checks values beyond 32 bits, and the
    // second path holds a "%20", a newline and a "%".
    session.documents = {{u"/d/日本語 page.html"_qs, 120, 3},
                         {u"/d/a%20b\nc 100%.css"_qs, 0, 0},
                         {u"/d/Big.java"_qs, qint64(1) << 33, 4000000}};
    session.current = 2;
    ASSERT_TRUE(writeSession(path, session)) << "the folder is made when missing";
    EXPECT_EQ(readSession(path), session);
    // A missing session file reads as an empty Session.
    EXPECT_EQ(readSession(dir.filePath(u"none"_qs)), Session{});
}

TEST(SessionFile, WhatDoesNotReadIsPassedOver) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"session"_qs);
    const struct {
        const char* bytes;
        Session session;
    } cases[] = {
        {"", {}},
        {"rilo-session 2\ncurrent 0\n0 0 /a\n", {}},
        {"rilo-session 1\ncurrent 5\n1 2 /a\n", {{{u"/a"_qs, 1, 2}}, 0}},
        {"rilo-session 1\ncurrent 1\n1 2 /a\n-1 0 /b\nx 0 /c\n0 0 relative\n3 4 /d\n\xff\n",
         {{{u"/a"_qs, 1, 2}, {u"/d"_qs, 3, 4}}, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        EXPECT_EQ(readSession(path), c.session);
    }
}

} // namespace
} // namespace rilo
