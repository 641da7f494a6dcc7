#pragma once

#include "text/LineEnds.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace rilo {

// How a search text is matched, as the search dialogs' check boxes give it.
struct SearchOptions {
    bool ignoreCase = false;
    // The search text is a regular expression in Perl's syntax.
    bool regex = false;
    // A match may not have a letter, digit or underscore just before or after it.
    bool wholeWord = false;
    bool operator==(const SearchOptions&) const = default;
};

// A match in UTF-8 bytes, with the bytes of its groups (-1 for a group
// that took no part).
struct ByteMatch {
    qint64 start = 0;
    qint64 end = 0;
    std::vector<std::pair<qint64, qint64>> groups; // group 0 is the match
};

// Why a match could not be made.
enum class MatchProblem { None, RunAway };

// A search text compiled for matching UTF-8 text: a regular expression, or a
// literal text matched by the same engine where whole words are asked for.
// `^` and `$` stand at every line's start and end, `.` matches no line end,
// and `\n` in the expression matches every line end the document may hold
// (CR LF, LF or CR). Matching stops at the engine's limits instead of
// running away on an expression that backtracks without end.
class SearchPattern {
public:
    // The compiled pattern, or nothing and the message that tells where and
    // why the expression is wrong.
    static std::shared_ptr<const SearchPattern> compile(const QString& text, SearchOptions options,
                                                        QString* error = nullptr);
    ~SearchPattern();
    SearchPattern(const SearchPattern&) = delete;
    SearchPattern& operator=(const SearchPattern&) = delete;

    // The first match that begins at byte `from` or later in the valid UTF-8
    // `text`; the text before `from` is seen by look-behinds and word edges.
    // A match may be empty. Not thread-safe: each thread compiles its own.
    std::optional<ByteMatch> match(QByteArrayView text, qint64 from,
                                   MatchProblem* problem = nullptr) const;
    int groupCount() const { return groups_; }

    // The replacement for a match: `$0`, `$1`…`$99`, `${n}` and `\0`…`\9` give
    // the groups, `$$` a dollar sign, `\n` the line end given, `\t` a tab and
    // `\\` a backslash; other text stands as it is. A literal search takes
    // the replacement as it stands.
    QByteArray expand(QByteArrayView replacement, QByteArrayView text, const ByteMatch& m,
                      LineEnd lineEnd) const;
    void appendReplacement(QByteArray& out, QByteArrayView replacement, QByteArrayView text,
                           const ByteMatch& m, LineEnd lineEnd) const;

private:
    SearchPattern() = default;
    struct Engine;
    std::unique_ptr<Engine> engine_;
    int groups_ = 0;
    bool regex_ = false;
};

// Messages of the regular-expression search.
namespace searchMessages {
QString runAway();
} // namespace searchMessages

} // namespace rilo
