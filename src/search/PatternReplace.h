#pragma once

#include "search/SearchPattern.h"

#include <functional>

namespace rilo {

// Calls `each` for every match in the UTF-8 text, left to right, each search
// resuming at the end of the previous match; after an empty match it resumes
// one character on. Stops when `each` returns false. Tells whether a match
// ran into the engine's limits.
MatchProblem forEachMatch(const SearchPattern& p, QByteArrayView text,
                          const std::function<bool(const ByteMatch&)>& each);

// Replace all as one edit, in UTF-8 bytes: the part of the text from the
// first match to the end of the last, and what it becomes.
struct PatternReplace {
    qint64 start = 0;
    qint64 end = 0;
    QByteArray with;
    qint64 count = 0;
    MatchProblem problem = MatchProblem::None;
};
PatternReplace planPatternReplace(const SearchPattern& p, QByteArrayView text,
                                  QByteArrayView replacement, LineEnd lineEnd);

} // namespace rilo
