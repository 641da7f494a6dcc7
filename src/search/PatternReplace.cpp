/*
 * Walks the matches of a pattern and builds replace all as a single edit. planPatternReplace hands
 * forEachMatch a callback that copies the unmatched bytes between matches and appends each
 * expansion.
 */
#include "search/PatternReplace.h"

#include "text/Utf8.h"

namespace rilo {

MatchProblem forEachMatch(const SearchPattern& p, QByteArrayView text,
                          const std::function<bool(const ByteMatch&)>& each) {
    MatchProblem problem = MatchProblem::None;
    qint64 from = 0;
    while (const auto m = p.match(text, from, &problem)) {
        if (!each(*m))
            break;
        // After an empty match, the search steps over a whole UTF-8 sequence; an empty match at
        // the text's end stops.
        if (m->end > m->start)
            from = m->end;
        else if (m->end < text.size())
            from = m->end + utf8::sequenceLength(uchar(text[m->end]));
        else
            break;
    }
    return problem;
}

PatternReplace planPatternReplace(const SearchPattern& p, QByteArrayView text,
                                  QByteArrayView replacement, LineEnd lineEnd) {
    PatternReplace plan;
    // A value of -1 means no match yet. For matches at 3..5 and 9..10, start is 3, end is 10, and
    // with is the first expansion, bytes 5..9, then the second.
    qint64 copied = -1;
    plan.problem = forEachMatch(p, text, [&](const ByteMatch& m) {
        if (copied < 0)
            copied = plan.start = m.start;
        plan.with.append(text.sliced(copied, m.start - copied));
        p.appendReplacement(plan.with, replacement, text, m, lineEnd);
        copied = plan.end = m.end;
        ++plan.count;
        return true;
    });
    return plan;
}

} // namespace rilo
