/*
 * Checks two message helpers: lineColumnAt turns a text position into the line and column the user
 * sees, and saveFailure builds the text of a failed save.
 */
#include "files/DocumentMessages.h"

#include <gtest/gtest.h>

namespace rilo {
namespace {

TEST(Messages, LineAndColumnAsTheUserSeesThem) {
    const std::tuple<QString, Pos, qsizetype, qsizetype> cases[] = {
        {u"abc"_qs, 2, 1, 3},  {u"ab\r\ncd"_qs, 5, 2, 2}, {u"a\rb"_qs, 2, 2, 1},
        {u"a\nb"_qs, 2, 2, 1}, {u"😀x"_qs, 2, 1, 2},
    };
    for (const auto& [text, at, line, column] : cases) {
        const messages::LineColumn where = messages::lineColumnAt(text, at);
        EXPECT_EQ(where.line, line) << text.toStdString();
        EXPECT_EQ(where.column, column) << text.toStdString();
    }
}

TEST(Messages, ASaveFailureNamesTheFileAndTheSystemsReason) {
    const QString text = messages::saveFailure(u"/web/a.html"_qs,
                                               {SaveProblem::WriteFailed, u"No space left"_qs, {}});
    EXPECT_TRUE(text.contains(u"/web/a.html"_qs));
    EXPECT_TRUE(text.endsWith(u"（No space left）"_qs)) << text.toStdString();
}

} // namespace
} // namespace rilo
