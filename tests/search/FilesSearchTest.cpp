/*
 * Tests the search across a folder's files. Each test fills a temporary folder with pages in
 * several encodings, a binary file and a file of another kind. A FilesSearch is then started and
 * polled until it reports finished, and the lines it collected are checked. Other tests check the
 * file list that patterns and the subfolder switch give, per-line matching on raw bytes, an
 * invalid expression, and replacing text inside files.
 */
#include "search/FilesSearch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

namespace rilo::test {
namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

const QString JapanesePage = u("<html>\r\n<body>\r\n<p>このページでは、サイトの検索の使い方を"
                               "説明します。</p>\r\n<p>日本語の文章を書くときの注意。</p>\r\n"
                               "</body>\r\n</html>\r\n");

// Builds the file bytes with encodeDocument, the same encoder whose output the replace test
// compares against, so the expected and written bytes come from one source.
QByteArray encoded(const QString& text, const QString& encoding, bool bom = false) {
    TextFormat f;
    f.encoding = encoding;
    f.bom = bom;
    return encodeDocument(text, f).bytes;
}

class FilesSearchTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) {
        // mkpath creates the parent folder first, so names like "sub/euc.html" can be written. A
        // failed ASSERT here returns only from this helper.
        QDir(dir.path()).mkpath(QFileInfo(path(name)).path());
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read(const QString& name) const {
        QFile f(path(name));
        // Gives an empty array when the file cannot be opened, so a missing file never equals
        // nonempty expected content.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A site: pages in three encodings, one in a subfolder, a file of
    // another kind, and a binary file with the name of a page.
    void makeSite() {
        write(u("a.html"), u("<b>検索</b>\n<b>x</b> <b>y</b>\n").toUtf8());
        write(u("sjis.htm"), encoded(JapanesePage, encodings::Cp932));
        write(u("sub/euc.html"), encoded(JapanesePage, encodings::EucJp));
        write(u("notes.txt"), "検索");
        // The size is given because the literal holds NUL bytes, where a C-string constructor
        // would stop: "GIF89a" is 6 bytes, two NULs make 8, and "検索" in UTF-8 adds 6, for 14.
        write(u("image.html"), QByteArray("GIF89a\0\0検索", 14));
    }
    // take() hands over only what came in since the last call, so lines and skipped files are
    // appended, while the counters are copied as running totals. A search that never reports
    // finished keeps this loop polling every 2 ms.
    FilesProgress runToEnd(const FilesQuery& q) {
        FilesSearch search;
        EXPECT_TRUE(search.start(q));
        FilesProgress all;
        for (;;) {
            FilesProgress p = search.take();
            all.lines.insert(all.lines.end(), p.lines.begin(), p.lines.end());
            all.skipped << p.skipped;
            all.matches = p.matches;
            all.filesDone = p.filesDone;
            all.filesMatched = p.filesMatched;
            if (p.finished)
                return all;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Subfolders and patterns stay at the FilesQuery defaults.
    FilesQuery query(const char* what, SearchOptions options = {}) const {
        FilesQuery q;
        q.folder = dir.path();
        q.searchText = u(what);
        q.options = options;
        return q;
    }

    // QTemporaryDir removes the folder and its files when the fixture is destroyed, so no test
    // sees another's files.
    QTemporaryDir dir;
};

TEST_F(FilesSearchTest, FindsAWordInEachEncodingOfTheSite) {
    makeSite();
    const FilesProgress p = runToEnd(query("検索"));
    // Columns are zero-based UTF-16 offsets. "<b>" is 3 characters, so the match in a.html is at
    // 3. In sjis.htm, "<p>" (3), "このページでは、" (8) and "サイトの" (4) put the match at 15.
    ASSERT_EQ(p.lines.size(), 3u);
    EXPECT_EQ(p.lines[0].path, path(u("a.html")));
    EXPECT_EQ(p.lines[0].line, 1);
    EXPECT_EQ(p.lines[0].column, 3);
    EXPECT_EQ(p.lines[1].path, path(u("sjis.htm")));
    EXPECT_EQ(p.lines[1].line, 3);
    EXPECT_EQ(p.lines[1].lineText, u("<p>このページでは、サイトの検索の使い方を説明します。</p>"));
    EXPECT_EQ(p.lines[1].column, 15);
    EXPECT_EQ(p.lines[2].path, path(u("sub/euc.html")));
    EXPECT_EQ(p.lines[2].lineText, p.lines[1].lineText);
    // The default patterns leave out notes.txt, so four files are done. image.html is read but
    // gives no line, and nothing lands in skipped.
    EXPECT_EQ(p.filesDone, 4) << "the binary file is read, and skipped";
    EXPECT_TRUE(p.skipped.isEmpty());
}

TEST_F(FilesSearchTest, PatternsAndSubfolders) {
    makeSite();
    FilesQuery q = query("検索");
    q.subfolders = false;
    // With subfolders off, sub/euc.html is left out, and notes.txt does not match the default
    // patterns. The list comes back sorted by name.
    EXPECT_EQ(filesToSearch(q),
              (QStringList{path(u("a.html")), path(u("image.html")), path(u("sjis.htm"))}));
    q.patterns = u("*.txt; *.htm");
    q.subfolders = true;
    // "*.htm" does not match ".html" names, so only sjis.htm and notes.txt remain, even with
    // subfolders on.
    EXPECT_EQ(filesToSearch(q), (QStringList{path(u("notes.txt")), path(u("sjis.htm"))}));
}

TEST_F(FilesSearchTest, EachLineListedOnceWithEveryMatchCounted) {
    const auto p = SearchPattern::compile(u("<b>(.*?)</b>"), {false, true, false});
    const QByteArray text = "<b>a</b><b>b</b>\r\nno\rx<b>c</b>\n\n<b>d</b>";
    const TextMatches m = matchLines(*p, u("f"), text);
    EXPECT_EQ(m.count, 4);
    ASSERT_EQ(m.lines.size(), 3u);
    EXPECT_EQ(m.lines[0].line, 1);
    EXPECT_EQ(m.lines[1].line, 3);
    EXPECT_EQ(m.lines[1].column, 1);
    EXPECT_EQ(m.lines[1].lineText, u("x<b>c</b>"));
    EXPECT_EQ(m.lines[2].line, 5);
}

TEST_F(FilesSearchTest, AWrongExpressionDoesNotStart) {
    FilesSearch search;
    QString error;
    // The expected position is the third character, just past the end of "(a", where the missing
    // close parenthesis shows.
    EXPECT_FALSE(search.start(query("(a", {false, true, false}), &error));
    EXPECT_TRUE(error.contains(u("3 文字目"))) << error.toStdString();
}

TEST_F(FilesSearchTest, ReplaceKeepsEachFilesEncodingLineEndsAndMark) {
    const QString before = u("<b>検索</b>\r\n<b>置換</b>\r\n");
    const QString after = u("<strong>検索</strong>\r\n<strong>置換</strong>\r\n");
    struct {
        const char* name;
        QString encoding;
        bool bom;
    } files[] = {{"sjis.html", encodings::Cp932, false},
                 {"euc.html", encodings::EucJp, false},
                 {"bom.html", encodings::Utf8, true}};
    const auto p = SearchPattern::compile(u("<b>(.*?)</b>"), {false, true, false});
    for (const auto& f : files) {
        // Enough Japanese text that the encoding shows.
        write(u(f.name), encoded(JapanesePage + before, f.encoding, f.bom));
        // $1 carries the text of the group. The file must come back in its own encoding, with its
        // CRLF line ends and any byte order mark.
        const FileReplaced r = replaceInFile(*p, path(u(f.name)), u("<strong>$1</strong>"));
        EXPECT_EQ(r.count, 2) << f.name;
        EXPECT_TRUE(r.failure.isEmpty()) << r.failure.toStdString();
        EXPECT_EQ(read(u(f.name)), encoded(JapanesePage + after, f.encoding, f.bom)) << f.name;
    }
}

TEST_F(FilesSearchTest, ReplaceThatCannotBeWrittenLeavesTheFile) {
    const QByteArray sjis = encoded(JapanesePage, encodings::Cp932);
    write(u("sjis.html"), sjis);
    const auto p = SearchPattern::compile(u("検索"), {});
    // The emoji has no form in CP932, so the replacement fails as a whole: no count, a failure
    // message, and the bytes on disk unchanged.
    const FileReplaced r = replaceInFile(*p, path(u("sjis.html")), u("😀"));
    EXPECT_EQ(r.count, 0);
    EXPECT_FALSE(r.failure.isEmpty());
    EXPECT_EQ(read(u("sjis.html")), sjis);
}

} // namespace
} // namespace rilo::test
