#include "search/MatchCounter.h"

#include "search/PatternReplace.h"

#include <thread>

namespace rilo {

namespace {
constexpr int PollMilliseconds = 50;
} // namespace

MatchCounter::MatchCounter(Workspace& workspace, Timer& timer)
    : workspace_(workspace), timer_(timer) {
    timer_.setInterval(PollMilliseconds);
    timer_.setEnabled(false);
    timer_.onTimer = [this] { poll(); };
}

MatchCounter::~MatchCounter() { dropJob(); }

QString MatchCounter::countText(qint64 count) {
    return count == 0 ? QStringLiteral("見つかりません") : QStringLiteral("%1 件").arg(count);
}

void MatchCounter::update(const QString& text, SearchOptions options) {
    dropJob();
    if (text.isEmpty()) {
        clear();
        return;
    }
    QString error;
    auto pattern = SearchPattern::compile(text, options, &error);
    if (!pattern) {
        marking_.reset();
        currentBox().showFound({});
        status(error);
        return;
    }
    marking_ = pattern;
    markedBox_ = nullptr;
    markInView();
    const QByteArrayView bytes = currentBox().utf8();
    if (bytes.size() <= CountedAtOnce) {
        qint64 count = 0;
        const MatchProblem problem = forEachMatch(*pattern, bytes, [&](const ByteMatch&) {
            ++count;
            return true;
        });
        finish(count, problem);
        return;
    }
    status(QStringLiteral("数えています…"));
    job_ = std::make_shared<Job>();
    // The thread matches with a pattern of its own: the marks use this one.
    pattern = SearchPattern::compile(text, options);
    std::thread([job = job_, text = bytes.toByteArray(), pattern = std::move(pattern)] {
        job->problem = forEachMatch(*pattern, text, [&](const ByteMatch&) {
            ++job->count;
            return !job->cancelled;
        });
        job->done = true;
    }).detach();
    timer_.setEnabled(true);
}

void MatchCounter::viewMoved() {
    if (marking_)
        markInView();
}

void MatchCounter::markInView() {
    TextBox& box = currentBox();
    const TextBox::ByteRange view = box.bytesInView();
    if (&box == markedBox_ && view == marked_)
        return;
    markedBox_ = &box;
    marked_ = view;
    const SearchPattern& p = *marking_;
    const qint64 end = std::min(view.to, view.from + MarkedAtMost);
    // A match is looked for only a little past the view, not to the end.
    const QByteArrayView all = box.utf8();
    const QByteArrayView bytes = all.first(std::min<qint64>(all.size(), end + 4096));
    std::vector<TextBox::ByteRange> found;
    qint64 from = view.from;
    while (from <= end) {
        const auto m = p.match(bytes, from);
        if (!m || m->start > end)
            break;
        if (m->end > m->start)
            found.push_back({m->start, m->end});
        from = m->end > m->start ? m->end : m->end + 1;
        // An empty match steps to the next character, never inside one.
        while (from < bytes.size() && (uchar(bytes[from]) & 0xC0) == 0x80)
            ++from;
    }
    box.showFound(found);
}

void MatchCounter::clear() {
    dropJob();
    marking_.reset();
    for (TextBox* box : workspace_.allBoxes())
        box->showFound({});
    status(QString());
}

void MatchCounter::poll() {
    if (!job_ || !job_->done)
        return;
    const qint64 count = job_->count;
    const MatchProblem problem = job_->problem;
    dropJob();
    finish(count, problem);
}

void MatchCounter::finish(qint64 count, MatchProblem problem) {
    status(problem == MatchProblem::None ? countText(count) : searchMessages::runAway());
}

void MatchCounter::dropJob() {
    timer_.setEnabled(false);
    // The thread holds its own copy of the text and of the job: it is left
    // to end on its own, soon, instead of being waited for.
    if (job_)
        job_->cancelled = true;
    job_.reset();
}

void MatchCounter::status(const QString& text) {
    if (onStatus)
        onStatus(text);
}

} // namespace rilo
