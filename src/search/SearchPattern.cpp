/*
 * Compiles a user's search text into a PCRE2 pattern over UTF-8, runs it under limits, and builds
 * replacement text from a match. A regular expression first passes through translateExpression and
 * a literal text through literalExpression. Both record, for each translated unit, the user's
 * character it came from, so a compile error is reported at the user's own position. compile hands
 * the code, match data, match context and JIT stack to an Engine, which frees them with the
 * pattern. match writes the one shared match data block on each call and copies the offsets out;
 * appendReplacement reads those offsets back against the same text.
 */
#include "search/SearchPattern.h"

#include "text/Utf8.h"

// PCRE2 needs the code unit width before its header; 8 selects the functions that take UTF-8
// bytes.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace rilo {

namespace {

// Each unit of the translated expression, with the character of the user's
// expression it came from, so that an error points into what the user wrote.
struct Translated {
    QString text;
    // One entry per UTF-16 unit of text, so origin.size() always equals text.size();
    // compileTranslated relies on this to look up an error's unit.
    std::vector<qsizetype> origin;
    void add(QStringView s, qsizetype from) {
        text.append(s);
        // Every unit of s gets the same origin, so all four units of `\r\n` point at the backslash
        // of the user's `\n`.
        origin.insert(origin.end(), s.size(), from);
    }
};

// `\n` stands for every line end: `\R` (CR LF, LF or CR) outside a class of
// characters, CR and LF inside one. The rest is copied as it stands.
Translated translateExpression(QStringView e) {
    Translated out;
    bool inClass = false;
    bool quoting = false;
    for (qsizetype i = 0; i < e.size(); ++i) {
        const QChar c = e[i];
        // Inside \Q…\E every character is copied unchanged, so a quoted `\n` is not translated.
        if (quoting) {
            if (c == u'\\' && i + 1 < e.size() && e[i + 1] == u'E') {
                quoting = false;
                out.add(e.sliced(i, 2), i);
                ++i;
            } else {
                out.add(e.sliced(i, 1), i);
            }
            continue;
        }
        // An escape is always taken with its following character, so an escaped `[` or `]` never
        // opens or closes a class. A lone backslash at the very end falls through and is copied by
        // itself.
        if (c == u'\\' && i + 1 < e.size()) {
            const QChar next = e[i + 1];
            if (next == u'n')
                out.add(inClass ? u"\\r\\n" : u"\\R", i);
            else
                out.add(e.sliced(i, 2), i);
            quoting = next == u'Q';
            ++i;
            continue;
        }
        // Example: `[^]a\n]` copies `[^]` at once, so that `]` is a member; then `a` is copied,
        // `\n` becomes `\r\n`, and the last `]` closes the class.
        if (!inClass && c == u'[') {
            inClass = true;
            out.add(e.sliced(i, 1), i);
            // A `]` first in the class (after a `^`) is one of its characters.
            qsizetype j = i + 1;
            if (j < e.size() && e[j] == u'^')
                ++j;
            if (j < e.size() && e[j] == u']')
                ++j;
            out.add(e.sliced(i + 1, j - i - 1), i + 1);
            i = j - 1;
            continue;
        }
        // A POSIX class such as `[:alpha:]` is copied whole, so its `]` does not end the enclosing
        // class. With no closing `:]`, the `[` is copied as an ordinary member.
        if (inClass && c == u'[' && i + 1 < e.size() && e[i + 1] == u':') {
            const qsizetype close = e.indexOf(u":]", i + 2);
            if (close > 0) {
                out.add(e.sliced(i, close + 2 - i), i);
                i = close + 1;
                continue;
            }
        }
        if (inClass && c == u']')
            inClass = false;
        out.add(e.sliced(i, 1), i);
    }
    return out;
}

// A literal text as an expression that matches exactly it.
Translated literalExpression(QStringView text) {
    Translated out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Control characters become `\x{hex}`, ASCII punctuation and spaces get a backslash, which
        // PCRE2 reads as the character itself, and letters, digits and non-ASCII units are copied.
        // So `a.b` becomes `a\.b` and a tab becomes `\x{9}`.
        const char16_t c = text[i].unicode();
        if (c < 0x20)
            out.add(QStringLiteral("\\x{%1}").arg(int(c), 0, 16), i);
        else if (c < 0x80 && !QChar::isLetterOrNumber(c))
            out.add(QStringLiteral("\\") + QChar(c), i);
        else
            out.add(text.sliced(i, 1), i);
    }
    return out;
}

// The group is non-capturing, so group numbers stay as the user wrote them. Under PCRE2_UCP, any
// Unicode letter, digit or underscore counts for `\w`. The prefix takes the user's first character
// as origin and the suffix the last one, so an error in either lands inside the user's text.
void wrapInWordEdges(Translated& t) {
    Translated wrapped;
    wrapped.add(u"(?<!\\w)(?:", 0);
    wrapped.text.append(t.text);
    wrapped.origin.insert(wrapped.origin.end(), t.origin.begin(), t.origin.end());
    // An empty text has no last origin, so the suffix points at 0.
    wrapped.add(u")(?!\\w)", t.origin.empty() ? 0 : t.origin.back());
    t = std::move(wrapped);
}

// pcre2_get_error_message returns a negative value for an unknown code or a message that does not
// fit; the bare number is shown then.
QString engineMessage(int code) {
    PCRE2_UCHAR buffer[256];
    if (pcre2_get_error_message(code, buffer, sizeof buffer) < 0)
        return QString::number(code);
    return QString::fromUtf8(reinterpret_cast<const char*>(buffer));
}

// The limits on one match: far beyond any sensible expression on any line,
// reached by a runaway one in well under a second.
constexpr uint32_t MatchLimit = 20'000'000;
constexpr uint32_t DepthLimit = 1'000'000;
// The JIT stack starts at 32 KiB and may grow to 16 MiB. A match that passes a limit fails with an
// error code, which match reports as RunAway.
constexpr size_t JitStackStart = 32 * 1024;
constexpr size_t JitStackMost = 16 * 1024 * 1024;

} // namespace

// Each PCRE2 free function ignores a null pointer, which covers a JIT stack that was never
// created.
struct SearchPattern::Engine {
    pcre2_code* code = nullptr;
    pcre2_match_data* data = nullptr;
    pcre2_match_context* context = nullptr;
    pcre2_jit_stack* jitStack = nullptr;
    ~Engine() {
        pcre2_match_data_free(data);
        pcre2_match_context_free(context);
        pcre2_jit_stack_free(jitStack);
        pcre2_code_free(code);
    }
};

// Defined here, where Engine is complete, because unique_ptr needs the full type to delete it.
SearchPattern::~SearchPattern() = default;

namespace {

// The expression compiled, or nothing with the message that names the place
// of its error in the user's text.
pcre2_code* compileTranslated(const Translated& t, const QString& text, SearchOptions options,
                              QString* error) {
    // PCRE2 reads UTF-8, so the error offset it returns counts bytes of this array, not UTF-16
    // units.
    const QByteArray expression = t.text.toUtf8();

    pcre2_compile_context* cc = pcre2_compile_context_create(nullptr);
    // ANYCRLF makes `^`, `$` and `.` treat CR, LF and CR LF as line ends, and limits `\R` to the
    // same three, so a translated `\n` matches exactly these.
    pcre2_set_newline(cc, PCRE2_NEWLINE_ANYCRLF);
    pcre2_set_bsr(cc, PCRE2_BSR_ANYCRLF);
    // PCRE2_UTF reads pattern and subject as UTF-8; PCRE2_UCP gives `\w`, `\d`, `\b` and caseless
    // matching their Unicode meaning; PCRE2_MULTILINE puts `^` and `$` at each line.
    uint32_t flags = PCRE2_UTF | PCRE2_UCP | PCRE2_MULTILINE;
    if (options.ignoreCase)
        flags |= PCRE2_CASELESS;
    int code = 0;
    PCRE2_SIZE at = 0;
    pcre2_code* compiled = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(expression.constData()),
                                         expression.size(), flags, &code, &at, cc);
    pcre2_compile_context_free(cc);
    if (!compiled) {
        if (error) {
            const qsizetype unit = utf8::utf16Length(
                QByteArrayView(expression)
                    .first(qsizetype(std::min<PCRE2_SIZE>(at, expression.size()))));
            // The byte offset is turned into a unit of the translated text, then through origin
            // into the user's character. An error past the last unit, such as an unclosed group,
            // is placed just after the user's text. Example: `a\nb(` translates to `a\Rb(` with
            // origins 0, 1, 1, 3, 4; an error at byte 5 gives place 5, and the message says
            // character 6, counting from 1.
            const qsizetype place =
                unit < qsizetype(t.origin.size()) ? t.origin[unit] : text.size();
            *error = QStringLiteral("正規表現に誤りがあります（%1 文字目）：%2")
                         .arg(place + 1)
                         .arg(engineMessage(code));
        }
    }
    return compiled;
}

} // namespace

std::shared_ptr<const SearchPattern> SearchPattern::compile(const QString& text,
                                                            SearchOptions options, QString* error) {
    Translated t = options.regex ? translateExpression(text) : literalExpression(text);
    if (options.wholeWord && options.regex) {
        // Checked alone first: the group around it could close a parenthesis
        // the user left open, or take an error to its own place.
        pcre2_code* alone = compileTranslated(t, text, options, error);
        if (!alone)
            return nullptr;
        pcre2_code_free(alone);
    }
    if (options.wholeWord)
        wrapInWordEdges(t);
    pcre2_code* compiled = compileTranslated(t, text, options, error);
    if (!compiled)
        return nullptr;
    // The result is not needed: pcre2_match interprets the pattern when no JIT code was made.
    pcre2_jit_compile(compiled, PCRE2_JIT_COMPLETE);

    // Plain `new`, since the constructor is private and make_shared could not reach it.
    std::shared_ptr<SearchPattern> p(new SearchPattern);
    p->engine_ = std::make_unique<Engine>();
    Engine& e = *p->engine_;
    e.code = compiled;
    // Sized from the pattern, the ovector has a pair for the whole match and one for each group,
    // so every group fits.
    e.data = pcre2_match_data_create_from_pattern(compiled, nullptr);
    e.context = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(e.context, MatchLimit);
    pcre2_set_depth_limit(e.context, DepthLimit);
    e.jitStack = pcre2_jit_stack_create(JitStackStart, JitStackMost, nullptr);
    // Without its own JIT stack the context keeps the library's default.
    if (e.jitStack)
        pcre2_jit_stack_assign(e.context, nullptr, e.jitStack);
    uint32_t groups = 0;
    // The count leaves out group 0; groups_ is the highest number `$n` may name.
    pcre2_pattern_info(compiled, PCRE2_INFO_CAPTURECOUNT, &groups);
    p->groups_ = int(groups);
    p->regex_ = options.regex;
    return p;
}

std::optional<ByteMatch> SearchPattern::match(QByteArrayView text, qint64 from,
                                              MatchProblem* problem) const {
    if (problem)
        *problem = MatchProblem::None;
    // A `from` equal to the size is allowed, so an empty match at the end of the text can be
    // found.
    if (from > text.size())
        return std::nullopt;
    const Engine& e = *engine_;
    // The whole text is the subject and `from` only the start offset, which lets look-behinds see
    // earlier bytes. PCRE2_NO_UTF_CHECK skips validating the whole subject on each call, so the
    // text must already be valid UTF-8.
    const int rc = pcre2_match(e.code, reinterpret_cast<PCRE2_SPTR>(utf8::nonNull(text)),
                               PCRE2_SIZE(text.size()), PCRE2_SIZE(from), PCRE2_NO_UTF_CHECK,
                               e.data, e.context);
    if (rc < 0) {
        // NOMATCH is a plain miss; any other negative code, such as a limit reached, is reported
        // as RunAway.
        if (rc != PCRE2_ERROR_NOMATCH && problem)
            *problem = MatchProblem::RunAway;
        return std::nullopt;
    }
    const PCRE2_SIZE* v = pcre2_get_ovector_pointer(e.data);
    ByteMatch m;
    m.start = qint64(v[0]);
    m.end = qint64(v[1]);
    m.groups.reserve(groups_ + 1);
    // rc is one more than the highest group that was set. Groups past it, and unset ones, get (-1,
    // -1), so m.groups always has groups_ + 1 entries.
    for (int g = 0; g <= groups_; ++g) {
        if (g < rc && v[2 * g] != PCRE2_UNSET)
            m.groups.emplace_back(qint64(v[2 * g]), qint64(v[2 * g + 1]));
        else
            m.groups.emplace_back(-1, -1);
    }
    // A match that \K or a look-ahead starts after its end is taken as empty.
    m.end = std::max(m.end, m.start);
    return m;
}

QByteArray SearchPattern::expand(QByteArrayView r, QByteArrayView text, const ByteMatch& m,
                                 LineEnd lineEnd) const {
    QByteArray out;
    appendReplacement(out, r, text, m, lineEnd);
    return out;
}

void SearchPattern::appendReplacement(QByteArray& out, QByteArrayView r, QByteArrayView text,
                                      const ByteMatch& m, LineEnd lineEnd) const {
    // A literal search copies the replacement unchanged, so `$` and backslashes are plain text.
    if (!regex_) {
        out.append(r);
        return;
    }
    auto group = [&](int g) {
        // A negative, out-of-range or unset group adds nothing.
        if (g < 0 || g >= int(m.groups.size()) || m.groups[g].first < 0)
            return;
        out.append(text.sliced(m.groups[g].first, m.groups[g].second - m.groups[g].first));
    };
    auto digit = [&](qsizetype i) { return i < r.size() && r[i] >= '0' && r[i] <= '9'; };
    for (qsizetype i = 0; i < r.size(); ++i) {
        const char c = r[i];
        // A `$` at the very end goes to the last branch below and is copied.
        if (c == '$' && i + 1 < r.size()) {
            if (r[i + 1] == '$') {
                out.append('$');
                ++i;
            } else if (digit(i + 1)) {
                int g = r[i + 1] - '0';
                ++i;
                // A second digit joins the first only while it names a group.
                if (digit(i + 1) && g * 10 + (r[i + 1] - '0') <= groups_)
                    g = g * 10 + (r[++i] - '0');
                group(g);
            } else if (r[i + 1] == '{') {
                // close counts from the `$`. Example: for `${10}`, close is 4, the digits at i+2
                // and i+3 read as 10, and i moves to the `}`. For `${}`, `${x}` or a missing `}`,
                // ok stays false, the `$` is copied, and the `{` is handled as ordinary text on
                // the next step.
                const qsizetype close = r.sliced(i).indexOf('}');
                bool ok = false;
                const int g = close > 2 ? r.sliced(i + 2, close - 2).toInt(&ok) : 0;
                if (!ok) {
                    out.append(c);
                    continue;
                }
                group(g);
                i += close;
            } else {
                out.append(c);
            }
        } else if (c == '\\' && i + 1 < r.size()) {
            const char next = r[++i];
            // Only one digit follows a backslash, so `\12` is group 1 followed by `2`.
            if (next >= '0' && next <= '9')
                group(next - '0');
            else if (next == 'n')
                out.append(lineEndChars(lineEnd).latin1(), lineEndChars(lineEnd).size());
            else if (next == 't')
                out.append('\t');
            else if (next == '\\' || next == '$')
                out.append(next);
            else
                out.append(c).append(next);
        } else {
            out.append(c);
        }
    }
}

QString searchMessages::runAway() {
    return QStringLiteral("正規表現の照合が限度を超えたため、検索を中止しました。"
                          "後戻りの少ない式に書き直してください。");
}

} // namespace rilo
