/*
 * Checks that RecentFiles keeps paths newest first, drops empty and equal paths (/x/../a is /a),
 * and holds at most Limit.
 */
#include "files/RecentFiles.h"

#include <gtest/gtest.h>

namespace rilo {
namespace {

TEST(RecentFiles, NewestFirstEachOnceAtMostTen) {
    RecentFiles r;
    r.add(QStringLiteral("/a"));
    r.add(QStringLiteral("/b"));
    r.add(QStringLiteral("/x/../a"));
    r.add(QString());
    EXPECT_EQ(r.paths(), (QStringList{"/a", "/b"}));
    for (int i = 0; i < 12; ++i)
        r.add(QStringLiteral("/f%1").arg(i));
    EXPECT_EQ(r.paths().size(), RecentFiles::Limit);
    EXPECT_EQ(r.paths().first(), QStringLiteral("/f11"));
    r.remove(QStringLiteral("/f11"));
    EXPECT_EQ(r.paths().first(), QStringLiteral("/f10"));

    // setPaths keeps the same rules, keeping the first of two equal paths.
    r.setPaths({"/a", "", "/a", "/b"});
    EXPECT_EQ(r.paths(), (QStringList{"/a", "/b"}));
}

} // namespace
} // namespace rilo
