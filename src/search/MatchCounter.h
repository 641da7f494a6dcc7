#pragma once

#include "platform/Controls.h"
#include "search/SearchPattern.h"
#include "workspace/Workspace.h"

#include <QString>
#include <atomic>
#include <functional>
#include <memory>

namespace rilo {

// Shows every match of the search text being typed: the matches on the lines
// in view are marked in the active box, and the count of all of them is told.
// A large document is counted on a thread of its own, on a copy of its text,
// so typing never waits for it; a newer search text drops the count under way.
class MatchCounter {
public:
    // Documents up to this many bytes are counted at once.
    static constexpr qint64 CountedAtOnce = qint64(1) << 20;
    // The marks cover at most this many bytes from the top of the view, so
    // that a page of one long line costs no more than a page of short ones.
    static constexpr qint64 MarkedAtMost = qint64(256) << 10;

    MatchCounter(Workspace& workspace, Timer& timer);
    ~MatchCounter();
    MatchCounter(const MatchCounter&) = delete;
    MatchCounter& operator=(const MatchCounter&) = delete;

    // Marks and counts the matches of this search; an empty text clears.
    void update(const QString& text, SearchOptions options);
    // Takes the marks away and forgets the count.
    void clear();
    // Whether a count is under way.
    bool counting() const { return job_ != nullptr; }
    // Takes the count of the thread when it is done.
    void poll();
    // Marks the matches of the search on the lines that came into view;
    // nothing to do without a search, or when the same lines are in view.
    void viewMoved();

    static QString countText(qint64 count);

    std::function<void(const QString&)> onStatus;

private:
    struct Job {
        std::atomic<bool> cancelled{false};
        std::atomic<bool> done{false};
        qint64 count = 0;
        MatchProblem problem = MatchProblem::None;
    };
    void markInView();
    void dropJob();
    void status(const QString& text);
    void finish(qint64 count, MatchProblem problem);

    TextBox& currentBox() const { return workspace_.current().box(); }

    Workspace& workspace_;
    Timer& timer_;
    std::shared_ptr<Job> job_;
    // The search whose matches are marked, and the box and bytes it marked
    // them in.
    std::shared_ptr<const SearchPattern> marking_;
    const TextBox* markedBox_ = nullptr;
    TextBox::ByteRange marked_;
};

} // namespace rilo
