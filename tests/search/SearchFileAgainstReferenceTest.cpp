// The search in files takes shortcuts: a file whose raw bytes lack the
// literal that every match holds is not read as a document, and lines are
// found only around matches. Held here to a plain reading: every file
// decoded, every line searched on its own.
#include "search/FilesSearch.h"
#include "search/PatternReplace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rilo::test {
namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// literal is the expected run of bytes, or nullptr where no literal can be promised.
struct LiteralCase {
    const char* text;
    SearchOptions options;
    const char* literal; // nullptr: none
};

TEST(RequiredLiteral, IsWhatEveryMatchHolds) {
    const SearchOptions plain{}, regex{false, true, false}, caseless{true, false, false},
        caselessRegex{true, true, false};
    // Only the plain ASCII part of a literal is kept, so "検索" alone gives none. Optional or
    // repeated parts cut the run: "colou?r" keeps "colo". Top-level alternatives, inline flags,
    // \Q…\E and (*UCP) give none. Ignoring case, the literal is lower-cased and stops at k or s,
    // so "KELVIN" gives "elvin" and "Task" gives "ta".
    const LiteralCase cases[] = {
        {"class=", plain, "class="},
        {"a.b*c", plain, "a.b*c"},
        {"検索 in <b>", plain, " in <b>"},
        {"検索", plain, nullptr},
        {"", plain, nullptr},
        {"class=\"(note|warn)\"", regex, "class=\""},
        {"<b>(.*?)</b>", regex, "</b>"},
        {"colou?r", regex, "colo"},
        {"ab*cd", regex, "cd"},
        {"xy{2,3}z", regex, "x"},
        {"ab+c", regex, "ab"},
        {"\\.html\\b", regex, ".html"},
        {"\\d+px", regex, "px"},
        {"[[:alpha:]]x", regex, "x"},
        {"[]a]bc[^]d]", regex, "bc"},
        {"(?:a|b)\\(cd\\)", regex, "(cd)"},
        {"note|warn", regex, nullptr},
        {"(?i)note", regex, nullptr},
        {"\\Qa.b\\E", regex, nullptr},
        {"(*UCP)abc", regex, nullptr},
        // Case ignored: k and s have forms outside ASCII (U+212A, U+017F).
        {"KELVIN", caseless, "elvin"},
        {"Task", caseless, "ta"},
        {"class=\"Note\"", caselessRegex, "=\"note\""},
    };
    for (const LiteralCase& c : cases) {
        const auto literal = requiredLiteral(u(c.text), c.options);
        EXPECT_EQ(literal ? literal->bytes : QByteArray("<none>"),
                  QByteArray(c.literal ? c.literal : "<none>"))
            << c.text;
    }
}

TEST(RequiredLiteral, CaselessLookupInRawBytes) {
    // The second field marks the literal as caseless. foundIn then folds ASCII case but still
    // needs the bytes to be adjacent, so "no te" fails.
    const RequiredLiteral literal{"note", true};
    EXPECT_TRUE(literal.foundIn("<div class=\"NoTe\">"));
    EXPECT_TRUE(literal.foundIn("note"));
    EXPECT_FALSE(literal.foundIn("not"));
    EXPECT_FALSE(literal.foundIn("no te"));
}

const QString JapanesePage = u("<html>\r\n<body>\r\n<p>このページでは、サイトの検索の使い方を"
                               "説明します。</p>\r\n<p>日本語の文章を書くときの注意。</p>\r\n");

QByteArray encoded(const QString& text, const QString& encoding, bool bom = false) {
    TextFormat f;
    f.encoding = encoding;
    f.bom = bom;
    return encodeDocument(text, f).bytes;
}

// Every CRLF in the encoded bytes becomes the given end, which builds LF-only and CR-only files
// from the same pages.
QByteArray withLineEnds(QByteArray bytes, const char* end) { return bytes.replace("\r\n", end); }

// What a line holds by the plain reading.
struct LineFound {
    // line counts from 1; column and length are those of the line's first match in UTF-16 units;
    // count is the number of matches on the line.
    qint64 line, column, length, count;
    QString text;
    bool operator==(const LineFound&) const = default;
};

// Lets gtest print a LineFound when a comparison of vectors fails.
void PrintTo(const LineFound& l, std::ostream* os) {
    *os << "line " << l.line << " column " << l.column << " length " << l.length << " \""
        << l.text.toStdString() << '"';
}

// Decodes the whole file with readDocument and gives up on any file whose text holds a NUL, which
// sets the binary file aside. Then every line is matched on its own.
std::vector<LineFound> referenceSearch(const SearchPattern& p, const QString& path) {
    std::vector<LineFound> out;
    const auto loaded = readDocument(path);
    if (!loaded || loaded->utf8.contains('\0'))
        return out;
    const QByteArray& text = loaded->utf8;
    qint64 number = 1;
    // start <= size lets the loop visit a last, empty line after a final line end. The break below
    // ends the loop once a line reaches the end of the text.
    for (qsizetype start = 0; start <= text.size(); ++number) {
        qsizetype end = start;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r')
            ++end;
        const QByteArrayView line = QByteArrayView(text).sliced(start, end - start);
        LineFound found{number, 0, 0, 0, QString::fromUtf8(line)};
        forEachMatch(p, line, [&](const ByteMatch& m) {
            if (found.count++ == 0) {
                found.column = QString::fromUtf8(line.first(m.start)).size();
                found.length = QString::fromUtf8(line.sliced(m.start, m.end - m.start)).size();
            }
            return true;
        });
        if (found.count > 0)
            out.push_back(found);
        if (end == text.size())
            break;
        // \r\n is skipped as one end and a lone \r or \n as one. In "a\rb\r\n", the \r at 1 steps
        // by one and the \r\n at 3 steps by two.
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    return out;
}

// The lines the shortcut gives; it counts the matches of the whole file only.
std::vector<LineFound> fastSearch(const SearchPattern& p, const QString& text,
                                  SearchOptions options, const QString& path) {
    // searchFile checks the required literal against the raw bytes before decoding. Its lines
    // carry no per-line count, so 0 is stored to line up with the reference after its counts are
    // cleared.
    const FileFound result = searchFile(p, requiredLiteral(text, options), path);
    EXPECT_FALSE(result.unreadable) << path.toStdString();
    std::vector<LineFound> out;
    for (const FileMatch& m : result.found.lines)
        out.push_back({m.line, m.column, m.length, 0, m.lineText});
    return out;
}

TEST(SearchFile, GivesWhatAPlainReadingOfEveryLineGives) {
    QTemporaryDir dir;
    const QString note = u("<div class=\"note\">注意</div> <b class=\"warn\">");
    struct File {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"sjis.html", encoded(JapanesePage + note, encodings::Cp932)},
        {"euc.html", encoded(JapanesePage + note + u("\r\n"), encodings::EucJp)},
        {"utf8.html", encoded(note + u("\r\n") + JapanesePage, encodings::Utf8)},
        {"bom.html", encoded(JapanesePage + note, encodings::Utf8, true)},
        {"utf16le.html", encoded(JapanesePage + note, encodings::Utf16Le, true)},
        {"utf16be.html", encoded(note + JapanesePage, encodings::Utf16Be, true)},
        {"lf.html", withLineEnds(encoded(JapanesePage + note, encodings::Utf8), "\n")},
        {"cr.html",
         withLineEnds(encoded(JapanesePage + note + u("\r\nx"), encodings::Cp932), "\r")},
        {"mixed.html", "a\rb\r\n<div class=\"note\">\n\r\nclass=\"warn\" class=\"note\"\r"},
        {"binary.html", QByteArray("GIF89a\0\0<div class=\"note\">", 30)},
        // The escape back to ASCII splits the literal in the raw bytes only.
        {"jis.html",
         encoded(JapanesePage, encodings::Iso2022Jp) + "<div cl\x1b(Bass=\"note\">\r\n"},
        {"kelvin.html", u("\u212Aelvin and \u017Fee\r\n").toUtf8()},
        {"none.html", "<p>nothing here</p>\n"},
    };
    for (const File& f : files) {
        QFile out(dir.filePath(u(f.name)));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(f.bytes);
    }
    struct Query {
        const char* text;
        SearchOptions options;
    } queries[] = {
        {"class=\"(note|warn)\"", {false, true, false}},
        {"注意", {}},
        {"kelvin", {true, false, false}},
        {"SEE", {true, true, true}},
        {"^<div", {false, true, false}},
        {"note", {false, false, true}},
    };
    int filesWithMatches = 0;
    for (const Query& q : queries) {
        const auto p = SearchPattern::compile(u(q.text), q.options);
        ASSERT_TRUE(p) << q.text;
        for (const File& f : files) {
            const QString path = dir.filePath(u(f.name));
            std::vector<LineFound> expected = referenceSearch(*p, path);
            // Counts pairs of query and file that have any match, for the check at the end.
            filesWithMatches += !expected.empty();
            qint64 total = 0;
            // The reference counts matches per line; their sum is compared to the file's total,
            // then the counts are zeroed so the line lists compare.
            for (LineFound& l : expected) {
                total += l.count;
                l.count = 0;
            }
            EXPECT_EQ(fastSearch(*p, u(q.text), q.options, path), expected)
                << q.text << " in " << f.name;
            EXPECT_EQ(searchFile(*p, requiredLiteral(u(q.text), q.options), path).found.count,
                      total)
                << q.text << " in " << f.name;
        }
    }
    // The table means something: most pairs hold matches, the tricky files too.
    EXPECT_GE(filesWithMatches, 30);
    // The JIS file and the Kelvin file must each hold one matching line by the plain reading, so
    // the comparison above really covers them.
    const auto jis = SearchPattern::compile(u("class=\"(note|warn)\""), {false, true, false});
    EXPECT_EQ(referenceSearch(*jis, dir.filePath(u("jis.html"))).size(), 1u);
    const auto kelvin = SearchPattern::compile(u("kelvin"), {true, false, false});
    EXPECT_EQ(referenceSearch(*kelvin, dir.filePath(u("kelvin.html"))).size(), 1u);
}

} // namespace
} // namespace rilo::test
