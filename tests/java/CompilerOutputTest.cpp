// The compiler's output, as javac 17 writes it in English and (run with
// -J-Duser.language=ja) in Japanese.
#include "java/CompilerOutput.h"

#include <gtest/gtest.h>

namespace rilo {
namespace {

struct Case {
    const char* line;
    std::optional<Diagnostic> expected;
};

TEST(CompilerOutputTest, MessageLinesNameTheirFileLineAndKind) {
    const Case cases[] = {
        {"Hello.java:3: error: ';' expected", Diagnostic{"Hello.java", 3, true}},
        {"Hello.java:3: エラー: ';'がありません", Diagnostic{"Hello.java", 3, true}},
        {"Hello.java:5: エラー: シンボルを見つけられません", Diagnostic{"Hello.java", 5, true}},
        {"W.java:2: warning: [rawtypes] found raw type: List", Diagnostic{"W.java", 2, false}},
        {"W.java:2: 警告:[rawtypes] raw型が見つかりました: List", Diagnostic{"W.java", 2, false}},
        {"my file.java:12: error: class, interface, enum, or record expected",
         Diagnostic{"my file.java", 12, true}},
        {"テスト.java:1: エラー: クラス Aはpublicであり、ファイルA.javaで宣言する必要があります",
         Diagnostic{"テスト.java", 1, true}},
        {"src/a/B.java:40: error: cannot find symbol", Diagnostic{"src/a/B.java", 40, true}},
        // Lines that lead nowhere.
        {"1 error", std::nullopt},
        {"エラー1個", std::nullopt},
        {"警告4個", std::nullopt},
        {"Note: Hello.java uses unchecked or unsafe operations.", std::nullopt},
        {"  シンボル:   変数 undefinedVar", std::nullopt},
        {"        System.out.println(\"a.java:3: error: x\");", std::nullopt},
        {"Hello.java:0: error: no line", std::nullopt},
        {"error: file not found: Nope.java", std::nullopt},
    };
    // The failing line is streamed with the assertion so a failure names the case it came from.
    for (const Case& c : cases)
        EXPECT_EQ(parseDiagnostic(QString::fromUtf8(c.line)), c.expected) << c.line;
}

// The column is one-based and each character before the caret counts as one, tabs included. For
// example, "\t         ^" is a tab, nine spaces and the caret, so it gives 11.
TEST(CompilerOutputTest, CaretLinePointsAtItsColumnCountingTabsAsOne) {
    EXPECT_EQ(caretColumn(QStringLiteral("\t         ^")), 11);
    EXPECT_EQ(caretColumn(QStringLiteral("        ^")), 9);
    EXPECT_EQ(caretColumn(QStringLiteral("^")), 1);
    // Anything but blanks before the caret, or an empty string, means the line is no caret line,
    // and 0 is returned.
    EXPECT_EQ(caretColumn(QStringLiteral("   x ^")), 0);
    EXPECT_EQ(caretColumn(QString()), 0);
}

// The detail line under the warning is not counted. The expected totals of two errors and one
// warning agree with both the message lines and the summary lines, in both languages.
TEST(CompilerOutputTest, CountsErrorsAndWarningsOfAWholeOutput) {
    const QStringList output =
        QString::fromUtf8("W.java:2: 警告:[rawtypes] raw型が見つかりました: List\n"
                          "  汎用クラスList<E>の型引数がありません\n"
                          "W.java:3: エラー: ';'がありません\n"
                          "W.java:4: error: cannot find symbol\n"
                          "エラー2個\n警告1個")
            .split(QLatin1Char('\n'));
    const DiagnosticCount count = countDiagnostics(output);
    EXPECT_EQ(count.errors, 2);
    EXPECT_EQ(count.warnings, 1);
}

// `pending` carries an unfinished line from one call to the next, and only complete lines are
// returned. "\r\n", a lone "\r" and "\n" each end one line.
TEST(CompilerOutputTest, PiecesBecomeWholeLinesWhateverTheirLineEnds) {
    QString pending;
    // A trailing "\r" is held back, because the next piece may start with "\n" and make one CRLF
    // ending.
    EXPECT_EQ(takeLines(pending, QStringLiteral("A.java:1: error: x\r")), QStringList());
    // The "\n" pairs with the held "\r" as a single ending, and the unfinished "1 err" stays
    // pending.
    EXPECT_EQ(takeLines(pending, QStringLiteral("\n  ^\r\n1 err")),
              QStringList({QStringLiteral("A.java:1: error: x"), QStringLiteral("  ^")}));
    EXPECT_EQ(pending, QStringLiteral("1 err"));
    // "or" completes "1 error". The "\r" followed by "c" ends "lone". The final "\n\n" ends "cr"
    // and then an empty line, leaving nothing pending.
    EXPECT_EQ(takeLines(pending, QStringLiteral("or\nlone\rcr\n\n")),
              QStringList({QStringLiteral("1 error"), QStringLiteral("lone"), QStringLiteral("cr"),
                           QString()}));
    EXPECT_TRUE(pending.isEmpty());
}

} // namespace
} // namespace rilo
