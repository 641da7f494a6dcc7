// The pair at the caret: brackets, quotes and HTML tags.
#include "text/MatchingPairs.h"

#include <QString>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace rilo {
namespace {

// The text with « » around the half at the caret and around its partner.
QString drawnPair(const char* drawn, qint64 reach = 1 << 20) {
    QString text = QString::fromUtf8(drawn);
    const qint64 caret = text.indexOf(u'|');
    text.remove(caret, 1);
    const auto pair = matchedPairAt(reinterpret_cast<const char16_t*>(text.constData()),
                                    text.size(), caret, reach);
    if (!pair)
        return text;
    std::vector<PairSpan> spans{pair->at};
    if (pair->partner)
        spans.push_back(*pair->partner);
    std::sort(spans.begin(), spans.end(), [](auto a, auto b) { return a.from > b.from; });
    for (const PairSpan& s : spans) {
        text.insert(s.to, u'»');
        text.insert(s.from, u'«');
    }
    return text;
}

TEST(MatchingPairs, AtTheCaret) {
    const struct {
        const char* drawn;
        const char* marked;
    } cases[] = {
        // Brackets, the one after the caret first, nested ones of their kind skipped.
        {"|(a(b)c)", "«(»a(b)c«)»"},
        {"(a(b)c)|", "«(»a(b)c«)»"},
        {"(a|(b)c)", "(a«(»b«)»c)"},
        {"{[(|)]}", "{[«(»«)»]}"},
        {"f() {\n  if (x) {\n  }\n}|", "f() «{»\n  if (x) {\n  }\n«}»"},
        {"(a[b}|", "(a[b«}»"},
        {"|{ {", "«{» {"},
        {"ab|cd", "abcd"},
        // Quotes, on their line, by how many stand before them there.
        {"x = |\"ab\" + 'c'", "x = «\"»ab«\"» + 'c'"},
        {"\"ab\"| + \"c\"", "«\"»ab«\"» + \"c\""},
        {"a \"b\" |\"c\"", "a \"b\" «\"»c«\"»"},
        {"x = 'a\"|b'", "x = 'a«\"»b'"},
        {"|\"a\nb\"", "«\"»a\nb\""},
        {"\"a\"\n|\"b\"", "\"a\"\n«\"»b«\"»"},
        // Tags: the caret at the "<" or in the name.
        {"|<div><div></div></div>", "«<div»><div></div>«</div»>"},
        {"<div><p>x</p></di|v>", "«<div»><p>x</p>«</div»>"},
        {"<DIV class=a>x</d|iv>", "«<DIV» class=a>x«</div»>"},
        {"<p>a<|/p>", "«<p»>a«</p»>"},
        {"<ul>\n  <li>a</li>\n  <l|i>b</li>\n</ul>", "<ul>\n  <li>a</li>\n  «<li»>b«</li»>\n</ul>"},
        {"|<p>a", "«<p»>a"},
        {"|<br><p></p>", "<br><p></p>"},
        {"<p>a|</p>", "«<p»>a«</p»>"},
        {"<p>ab|c</p>", "<p>abc</p>"},
        {"a |< b", "a < b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(drawnPair(c.drawn).toStdString(), c.marked) << c.drawn;
}

TEST(MatchingPairs, NoFurtherThanTheReach) {
    EXPECT_EQ(drawnPair("|(abcdef)", 8), QStringLiteral("«(»abcdef«)»"));
    EXPECT_EQ(drawnPair("|(abcdefg)", 8), QStringLiteral("«(»abcdefg)"));
    EXPECT_EQ(drawnPair("(abcdefg)|", 8), QStringLiteral("(abcdefg«)»"));
}

// In UTF-8, offsets count bytes, and no byte of a longer character is taken
// for a bracket.
TEST(MatchingPairs, OverUtf8Bytes) {
    const QByteArray text = QStringLiteral("(「あ」)").toUtf8();
    const auto pair = matchedPairAt(text.constData(), text.size(), text.size(), 1 << 20);
    ASSERT_TRUE(pair && pair->partner);
    EXPECT_EQ(pair->at, (PairSpan{text.size() - 1, text.size()}));
    EXPECT_EQ(*pair->partner, (PairSpan{0, 1}));
}

} // namespace
} // namespace rilo
