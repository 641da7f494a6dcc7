#include "platform/qt/QtEditBox.h"

#include "platform/qt/SyntaxStyles.h"
#include "text/MatchingPairs.h"
#include "text/Utf8.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace rilo::qt {

namespace {

using B = QsciScintillaBase;

// An unwrapped box's scroll width follows the longest line it has shown and
// never shrinks: after the text changed under it, it measures anew.
void measureWidthAfresh(ScintillaBox& box) {
    if (box.send(B::SCI_GETSCROLLWIDTHTRACKING))
        box.send(B::SCI_SETSCROLLWIDTH, 1);
}

// The indicator that holds the marks: the document's, never drawn.
constexpr long MarkIndicator = 31;
// The indicators of the pair at the caret: both halves, or a half alone.
constexpr long PairIndicator = 30;
constexpr long UnpairedIndicator = 29;
// How far from the caret the other half of a pair is looked for, in bytes.
constexpr long PairReach = 1L << 20;
constexpr int FoldMargin = 2;

// Whether a pair may stand at the caret, read without moving the text's gap:
// a bracket or quote beside it, or the start of a tag name before it.
bool maybePairAt(const ScintillaBox& box, long caret) {
    auto charAt = [&](long at) { return char(box.send(B::SCI_GETCHARAT, at)); };
    static const QByteArrayView marks = "()[]{}\"'`<";
    if (marks.contains(charAt(caret)) || (caret > 0 && marks.contains(charAt(caret - 1))))
        return true;
    for (long at = caret - 1; at >= 0 && caret - at <= 64; --at) {
        const char c = charAt(at);
        if (c == '<')
            return true;
        if (!pairs_detail::isNameChar(char16_t(uchar(c))) && c != '/')
            return false;
    }
    return false;
}
constexpr long FoundIndicator = 28;

} // namespace

QtEditBox::QtEditBox(QWidget* parent, bool wrap)
    : QtControl(new ScintillaBox(parent)), wrap_(wrap) {
    if (wrap) {
        w->setWrapMode(QsciScintilla::WrapWord);
        // QScintilla's word wrap keeps the layout of every line it wraps,
        // which comes to some ten times the bytes of the text once a large
        // document is wrapped to the end; the lines on the page are enough.
        w->send(QsciScintillaBase::SCI_SETLAYOUTCACHE, QsciScintillaBase::SC_CACHE_PAGE);
        w->send(QsciScintillaBase::SCI_SETHSCROLLBAR, 0);
    } else {
        w->setWrapMode(QsciScintilla::WrapNone);
        // The layouts of the lines on the page stay while the caret is on
        // another line: by default only the caret line's does, and a long
        // line on the screen is measured again, whole, at every repaint.
        w->send(QsciScintillaBase::SCI_SETLAYOUTCACHE, QsciScintillaBase::SC_CACHE_PAGE);
        w->send(QsciScintillaBase::SCI_SETSCROLLWIDTHTRACKING, 1);
        w->send(QsciScintillaBase::SCI_SETSCROLLWIDTH, 1);
    }
    w->send(B::SCI_INDICSETSTYLE, MarkIndicator, B::INDIC_HIDDEN);
    for (const long indicator : {PairIndicator, UnpairedIndicator}) {
        w->send(B::SCI_INDICSETSTYLE, indicator, B::INDIC_STRAIGHTBOX);
        w->send(B::SCI_INDICSETUNDER, indicator, 1);
        w->send(B::SCI_INDICSETALPHA, indicator, 60);
        w->send(B::SCI_INDICSETOUTLINEALPHA, indicator, 220);
    }
    w->send(B::SCI_INDICSETFORE, UnpairedIndicator, 0x0000E0);
    QObject::connect(w, &QsciScintillaBase::SCN_UPDATEUI, w, [this](int updated) {
        if (updated & (B::SC_UPDATE_SELECTION | B::SC_UPDATE_CONTENT))
            markPair();
        if ((updated & B::SC_UPDATE_V_SCROLL) && onViewMoved)
            onViewMoved();
    });
    QObject::connect(w, &QsciScintillaBase::SCN_ZOOM, w, [this] {
        lineNumberDigits_ = 0;
        fitLineNumbers();
        if (onViewMoved)
            onViewMoved();
    });
    w->resized = [this] {
        if (onViewMoved)
            onViewMoved();
    };
    w->send(B::SCI_INDICSETSTYLE, FoundIndicator, B::INDIC_ROUNDBOX);
    w->send(B::SCI_INDICSETFORE, FoundIndicator, 0x00C0FF); // amber, as BGR
    w->send(B::SCI_INDICSETALPHA, FoundIndicator, 90);
    w->send(B::SCI_INDICSETOUTLINEALPHA, FoundIndicator, 200);
    w->keyPress = [this](int& key) {
        if (onKeyPress)
            onKeyPress(key);
    };
    w->change = [this] {
        fitLineNumbers();
        if (onChange)
            onChange();
    };
    w->filesDropped = [this](const QStringList& files) {
        if (onFilesDropped)
            onFilesDropped(files);
    };
    w->show();
}

QString QtEditBox::text() const { return utf8::decode(utf8()); }

void QtEditBox::setText(const QString& text) {
    replaceContent(long(utf8::utf8Length(text)), [&] { appendInPieces(text); });
}

void QtEditBox::setUtf8(QByteArrayView text) {
    // Bytes of this very document, handed over from a box that shows it,
    // would go with the text they replace.
    // (Asked where the buffer begins and ends, Scintilla moves no bytes.)
    QByteArray own;
    const auto* first = reinterpret_cast<const char*>(w->send(B::SCI_GETRANGEPOINTER, 0, 0));
    const auto* last = reinterpret_cast<const char*>(
        w->send(B::SCI_GETRANGEPOINTER, w->send(B::SCI_GETLENGTH), 0));
    const std::less_equal<const char*> atOrBefore;
    if (!text.isEmpty() && atOrBefore(first, text.data()) && atOrBefore(text.data(), last)) {
        own = text.toByteArray();
        text = own;
    }
    replaceContent(long(text.size()), [&] {
        w->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, text.size(), utf8::nonNull(text));
    });
}

constexpr long SpareRoomAtLeast = 4096;
constexpr long LargeText = 4L << 20;

constexpr long spareRoomFor(long bytes) {
    return bytes > LargeText ? bytes / 16 : SpareRoomAtLeast;
}

// Puts in a new text of `bytes` UTF-8 bytes, appended by `append`.
template <class Append> void QtEditBox::replaceContent(long bytes, Append&& append) {
    w->programEdit([&] {
        w->prepareDocumentFor(bytes);
        // With wrapping on, Scintilla lays out every line of an insertion at
        // once, in every box that shows the document; switched on
        // afterwards, it wraps what is shown and the rest in the background.
        std::vector<std::pair<ScintillaBox*, long>> wrapping;
        for (ScintillaBox* view : w->documentViews()) {
            const long mode = view->send(B::SCI_GETWRAPMODE);
            if (mode != B::SC_WRAP_NONE) {
                wrapping.emplace_back(view, mode);
                view->send(B::SCI_SETWRAPMODE, B::SC_WRAP_NONE);
            }
        }
        w->send(B::SCI_SETUNDOCOLLECTION, 0);
        w->send(B::SCI_CLEARALL);
        // Room for all of it at once, and some to spare: grown piece by
        // piece, the buffer would be copied over and over, and without spare
        // room the first typed key in a large text would copy it once more.
        // Every open document keeps its spare room (and its style bytes have
        // as much): a text of a few megabytes, which is copied in a moment,
        // keeps only a little.
        w->send(B::SCI_ALLOCATE, bytes + spareRoomFor(bytes));
        append();
        for (auto [view, mode] : wrapping)
            view->send(B::SCI_SETWRAPMODE, mode);
        w->send(B::SCI_SETUNDOCOLLECTION, 1);
        w->send(B::SCI_EMPTYUNDOBUFFER);
        w->select(0, 0);
        for (ScintillaBox* view : w->documentViews())
            measureWidthAfresh(*view);
    });
}

bool QtEditBox::shareDocumentWith(TextBox& other) {
    auto* box = dynamic_cast<QtEditBox*>(&other);
    if (!box)
        return false;
    if (std::ranges::find(w->documentViews(), box->w) == w->documentViews().end()) {
        w->shareDocumentWith(*box->w);
        measureWidthAfresh(*w);
    }
    return true;
}

// A wrapped box lays out its lines only while it is shown: hidden behind the
// box that shares its document, it would wrap a large text in the background
// after every load, for no one to see.
// Wrapping measures every line; HTML repeats the same tags and words, whose
// widths a large cache keeps while the box is shown. A hidden box gives it
// back: it takes some 1.5 MB, which every open document would pay.
constexpr long WrappingPositionCache = 1 << 16;
constexpr long HiddenPositionCache = 16;

void QtEditBox::setVisible(bool on) {
    if (wrap_) {
        w->send(B::SCI_SETWRAPMODE, on ? B::SC_WRAP_WORD : B::SC_WRAP_NONE);
        w->send(B::SCI_SETPOSITIONCACHE, on ? WrappingPositionCache : HiddenPositionCache);
    }
    QtControl::setVisible(on);
    w->followShownViews();
}

void QtEditBox::takeSharedDocument() {
    // The other box may have marked another pair meanwhile.
    pairMarksUnknown_ = true;
    w->programEdit([&] {
        w->becomeActiveView();
        w->select(0, 0);
        // Lines may have grown or gone through the other box meanwhile.
        measureWidthAfresh(*w);
    });
}

Pos QtEditBox::lineCount() const { return w->send(B::SCI_GETLINECOUNT); }

Pos QtEditBox::lineStart(Pos line) const {
    if (line <= 0)
        return 0;
    if (line >= lineCount())
        return length();
    return w->toUtf16(w->send(B::SCI_POSITIONFROMLINE, line));
}

Pos QtEditBox::lineOf(Pos pos) const {
    return w->send(B::SCI_LINEFROMPOSITION, w->toByte(std::clamp<Pos>(pos, 0, length())));
}

void QtEditBox::setSyntax(Syntax syntax, const SyntaxColours& colours) {
    const bool same = syntax == this->syntax() && colours == syntaxColours_;
    TextBox::setSyntax(syntax, colours);
    syntaxColours_ = colours;
    if (!same)
        applyStyle();
}

void QtEditBox::setLineNumbersShown(bool on) {
    TextBox::setLineNumbersShown(on);
    lineNumberDigits_ = 0;
    fitLineNumbers();
}

// The margin is as wide as the number of the last line, and grows or shrinks
// only when that number gains or loses a digit.
void QtEditBox::fitLineNumbers() {
    if (!lineNumbersShown()) {
        if (lineNumberDigits_ != 0 || w->send(B::SCI_GETMARGINWIDTHN, 0) != 0)
            w->send(B::SCI_SETMARGINWIDTHN, 0, 0);
        lineNumberDigits_ = 0;
        return;
    }
    const int digits = std::max<int>(2, int(QString::number(lineCount()).size()));
    if (digits == lineNumberDigits_)
        return;
    lineNumberDigits_ = digits;
    const QByteArray widest = " " + QByteArray(digits, '9');
    w->send(B::SCI_SETMARGINTYPEN, 0, B::SC_MARGIN_NUMBER);
    w->send(B::SCI_SETMARGINWIDTHN, 0,
            w->SendScintilla(B::SCI_TEXTWIDTH, B::STYLE_LINENUMBER, widest.constData()));
}

void QtEditBox::setFoldingShown(bool on) {
    TextBox::setFoldingShown(on);
    applyFolding();
}

void QtEditBox::applyFolding() {
    if (!foldingShown()) {
        // Nothing stays hidden once the margin that shows it is gone.
        if (w->folding() != QsciScintilla::NoFoldStyle)
            w->send(B::SCI_FOLDALL, B::SC_FOLDACTION_EXPAND);
        w->setFolding(QsciScintilla::NoFoldStyle, FoldMargin);
        return;
    }
    w->setFolding(QsciScintilla::BoxedTreeFoldStyle, FoldMargin);
    const QColor fore = toQColor(fore_), back = toQColor(back_);
    w->setFoldMarginColors(back, back);
    w->setMarkerForegroundColor(back, -1);
    w->setMarkerBackgroundColor(fore, -1);
}

// Lines of the document, not of the display: a wrapped line shows as several.
Pos QtEditBox::firstVisibleLine() const {
    return w->send(B::SCI_DOCLINEFROMVISIBLE, w->send(B::SCI_GETFIRSTVISIBLELINE));
}

void QtEditBox::setFirstVisibleLine(Pos line) {
    const long last = std::max(0L, w->send(B::SCI_GETLINECOUNT) - 1);
    w->send(B::SCI_SETFIRSTVISIBLELINE,
            w->send(B::SCI_VISIBLEFROMDOCLINE, std::clamp<long>(long(line), 0, last)));
}

int QtEditBox::zoom() const { return int(w->send(B::SCI_GETZOOM)); }

void QtEditBox::setZoom(int points) {
    const int zoom = std::clamp(points, SmallestZoom, LargestZoom);
    TextBox::setZoom(zoom);
    if (zoom != this->zoom())
        w->send(B::SCI_SETZOOM, zoom);
}

bool QtEditBox::columnSelected() const {
    return w->send(B::SCI_SELECTIONISRECTANGLE) != 0 || w->send(B::SCI_GETSELECTIONS) > 1;
}

// The document's: another box that shows it may have put them there. Where
// there are none, clearing costs nothing and draws nothing again.
void QtEditBox::clearPairMarks() {
    const long length = w->send(B::SCI_GETLENGTH);
    for (const long indicator : {PairIndicator, UnpairedIndicator}) {
        w->send(B::SCI_SETINDICATORCURRENT, indicator);
        w->send(B::SCI_INDICATORCLEARRANGE, 0, length);
    }
}

// The bracket, quote or tag at the caret and its other half are marked; a
// half without its other, in the colour of a fault. The marks change only
// when they are to be others: a change draws again, and tells of itself.
void QtEditBox::markPair() {
    const long caret = w->send(B::SCI_GETCURRENTPOS);
    std::optional<MatchedPair> pair;
    long from = 0;
    if (w->send(B::SCI_GETSELECTIONEMPTY) != 0 && !columnSelected() && maybePairAt(*w, caret)) {
        const long length = w->send(B::SCI_GETLENGTH);
        from = std::max(0L, caret - PairReach);
        const QByteArrayView window = w->bytes(from, std::min(length, caret + PairReach));
        pair = matchedPairAt(window.data(), window.size(), caret - from, PairReach);
    }
    std::vector<PairMark> marks;
    if (pair && pair->partner) {
        marks.push_back({PairIndicator, from + pair->at.from, from + pair->at.to});
        marks.push_back({PairIndicator, from + pair->partner->from, from + pair->partner->to});
    } else if (pair) {
        marks.push_back({UnpairedIndicator, from + pair->at.from, from + pair->at.to});
    }
    // Marks left where they were drawn move with the text an edit moves.
    if (marks == pairMarks_ && (marks.empty() || w->edits() == pairMarksAt_) && !pairMarksUnknown_)
        return;
    clearPairMarks();
    for (const PairMark& m : marks) {
        w->send(B::SCI_SETINDICATORCURRENT, m.indicator);
        w->send(B::SCI_INDICATORFILLRANGE, m.from, m.to - m.from);
    }
    pairMarks_ = std::move(marks);
    pairMarksAt_ = w->edits();
    pairMarksUnknown_ = false;
}

bool QtEditBox::canRun(EditCommand command) const {
    const bool selected = w->send(B::SCI_GETSELECTIONEMPTY) == 0;
    const bool writable = !w->isReadOnly();
    switch (command) {
    case EditCommand::Undo: return writable && w->send(B::SCI_CANUNDO) != 0;
    case EditCommand::Redo: return writable && w->send(B::SCI_CANREDO) != 0;
    case EditCommand::Cut: return writable && selected;
    case EditCommand::Copy: return selected;
    case EditCommand::Paste:
        return writable && w->send(B::SCI_CANPASTE) != 0 &&
               !QGuiApplication::clipboard()->text().isEmpty();
    case EditCommand::SelectAll: return w->send(B::SCI_GETLENGTH) > 0;
    }
    return false;
}

void QtEditBox::run(EditCommand command) {
    if (!canRun(command))
        return;
    switch (command) {
    case EditCommand::Undo: w->userCommand(B::SCI_UNDO); break;
    case EditCommand::Redo: w->userCommand(B::SCI_REDO); break;
    case EditCommand::Cut: w->userCommand(B::SCI_CUT); break;
    case EditCommand::Copy: w->userCommand(B::SCI_COPY); break;
    case EditCommand::Paste: w->userCommand(B::SCI_PASTE); break;
    case EditCommand::SelectAll: w->userCommand(B::SCI_SELECTALL); break;
    }
    w->send(B::SCI_SCROLLCARET);
}

// Converted a piece at a time, a large text never exists twice over as UTF-8.
void QtEditBox::appendInPieces(QStringView text) {
    constexpr qsizetype Piece = 1 << 20;
    while (!text.isEmpty()) {
        qsizetype n = std::min(Piece, text.size());
        if (n < text.size() && text.at(n - 1).isHighSurrogate())
            ++n;
        const QByteArray bytes = text.first(n).toUtf8();
        w->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, bytes.size(), bytes.constData());
        text = text.sliced(n);
    }
}

Pos QtEditBox::length() const { return w->length16(); }

QChar QtEditBox::charAt(Pos pos) const {
    if (pos < 0 || pos >= length())
        return {};
    const long b = w->toByte(pos);
    const long e = w->send(QsciScintillaBase::SCI_POSITIONAFTER, b);
    const QString s = w->bytesToString(b, std::max(e, b + 1));
    return s.isEmpty() ? QChar() : s.at(0);
}

QString QtEditBox::textRange(Pos start, Pos count) const {
    const Pos n = length();
    start = std::clamp<Pos>(start, 0, n);
    const Pos end = std::clamp<Pos>(start + std::max<Pos>(count, 0), start, n);
    return w->bytesToString(w->toByte(start), w->toByte(end));
}

Pos QtEditBox::selStart() const {
    return w->toUtf16(w->send(QsciScintillaBase::SCI_GETSELECTIONSTART));
}

void QtEditBox::setSelStart(Pos pos) {
    const long b = w->toByte(pos);
    w->select(b, b);
}

Pos QtEditBox::selLength() const {
    return w->toUtf16(w->send(QsciScintillaBase::SCI_GETSELECTIONEND)) - selStart();
}

void QtEditBox::setSelLength(Pos count) {
    const Pos start = selStart();
    w->select(w->toByte(start), w->toByte(start + std::max<Pos>(count, 0)));
}

void QtEditBox::select(Pos start, Pos count) {
    const long b = w->toByte(start);
    w->select(b, w->toByte(w->toUtf16(b) + std::max<Pos>(count, 0)));
}

QString QtEditBox::selText() const {
    return w->bytesToString(w->send(QsciScintillaBase::SCI_GETSELECTIONSTART),
                            w->send(QsciScintillaBase::SCI_GETSELECTIONEND));
}

void QtEditBox::setSelText(const QString& text) {
    // The selection of the text as committed: the caret may stand inside
    // the composition, which ends before it.
    w->commitComposition();
    replaceUtf8(w->send(QsciScintillaBase::SCI_GETSELECTIONSTART),
                w->send(QsciScintillaBase::SCI_GETSELECTIONEND), text.toUtf8());
}

void QtEditBox::showFound(const std::vector<ByteRange>& found) {
    w->send(B::SCI_SETINDICATORCURRENT, FoundIndicator);
    w->send(B::SCI_INDICATORCLEARRANGE, 0, w->send(B::SCI_GETLENGTH));
    for (const ByteRange& r : found)
        w->send(B::SCI_INDICATORFILLRANGE, r.from, r.to - r.from);
}

TextBox::ByteRange QtEditBox::bytesInView() const {
    const long first = w->send(B::SCI_DOCLINEFROMVISIBLE, w->send(B::SCI_GETFIRSTVISIBLELINE));
    const long last = w->send(B::SCI_DOCLINEFROMVISIBLE,
                              w->send(B::SCI_GETFIRSTVISIBLELINE) + w->send(B::SCI_LINESONSCREEN));
    return {w->send(B::SCI_POSITIONFROMLINE, first), w->send(B::SCI_GETLINEENDPOSITION, last)};
}

void QtEditBox::setMarks(const std::vector<Mark>& marks) {
    w->send(B::SCI_SETINDICATORCURRENT, MarkIndicator);
    w->send(B::SCI_INDICATORCLEARRANGE, 0, w->send(B::SCI_GETLENGTH));
    for (const Mark& m : marks) {
        w->send(B::SCI_SETINDICATORVALUE, m.value);
        w->send(B::SCI_INDICATORFILLRANGE, m.from, m.to - m.from);
    }
}

std::vector<TextBox::Mark> QtEditBox::marks() const {
    std::vector<Mark> result;
    const long length = w->send(B::SCI_GETLENGTH);
    for (long at = 0; at < length;) {
        const long end = w->send(B::SCI_INDICATOREND, MarkIndicator, at);
        // No marks at all, or none from here on.
        if (end <= at)
            break;
        if (const long value = w->send(B::SCI_INDICATORVALUEAT, MarkIndicator, at))
            result.push_back({at, end, int(value)});
        at = end;
    }
    return result;
}

void QtEditBox::replaceUtf8(qint64 from, qint64 to, QByteArrayView with) {
    replaceUtf8Joined(from, to, with, {});
}

void QtEditBox::replaceUtf8Joined(qint64 from, qint64 to, QByteArrayView with,
                                  JoinedChange change) {
    w->programEdit([&] {
        w->send(B::SCI_BEGINUNDOACTION);
        if (change.undone || change.redone)
            w->addJoinedChange(std::move(change));
        w->send(B::SCI_SETTARGETRANGE, from, to);
        w->SendScintilla(B::SCI_REPLACETARGET, with.size(), utf8::nonNull(with));
        const long end = w->send(B::SCI_GETTARGETEND);
        w->select(end, end);
        w->send(B::SCI_ENDUNDOACTION);
    });
}

QByteArrayView QtEditBox::utf8() const {
    return w->bytes(0, w->send(QsciScintillaBase::SCI_GETLENGTH));
}

// Searches Scintilla's own bytes: a whole UTF-8 search text can only match
// where a character begins, so the first byte match is the first match.
// Ignoring case, that holds for an ASCII search text where no character
// beyond ASCII folds to its letters; other searches read the text in windows.
Pos QtEditBox::indexOf(const QString& what, Pos from, Qt::CaseSensitivity cs) const {
    if (what.isEmpty() || !what.isValidUtf16())
        return TextBox::indexOf(what, from, cs);
    if (cs == Qt::CaseInsensitive) {
        if (outsidersAt_ != w->edits()) {
            outsiders_ = AsciiFoldingOutsiders::in(utf8());
            outsidersAt_ = w->edits();
        }
        if (!foldsAsAscii(what, outsiders_))
            return TextBox::indexOf(what, from, cs);
    }
    const long start = w->toByte(std::max<Pos>(from, 0));
    const qsizetype hit = findBytes(what, start, cs);
    return hit < 0 ? -1 : w->toUtf16(long(hit));
}

qsizetype QtEditBox::findBytes(const QString& what, qsizetype from, Qt::CaseSensitivity cs) const {
    if (what != searched_) {
        searched_ = what;
        const QByteArray bytes = what.toUtf8();
        searchedBytes_.setPattern(bytes);
        searchedFolded_ = FoldedBytesMatcher(bytes);
    }
    const long end = w->send(QsciScintillaBase::SCI_GETLENGTH);
    const QByteArrayView rest = w->bytes(long(from), end);
    const qsizetype hit =
        cs == Qt::CaseSensitive ? searchedBytes_.indexIn(rest) : searchedFolded_.indexIn(rest);
    return hit < 0 ? -1 : from + hit;
}

void QtEditBox::setFont(const FontSpec& font) {
    font_ = font;
    applyStyle();
}

void QtEditBox::setForeColor(Color c) {
    fore_ = c;
    applyStyle();
}

void QtEditBox::setBackColor(Color c) {
    back_ = c;
    applyStyle();
}

void QtEditBox::applyStyle() {
    // Without a lexer QScintilla keeps the plain colours and font set below,
    // and puts them back when a lexer goes.
    if (w->lexer())
        w->setLexer(nullptr);
    lexer_.reset();
    // QScintilla restores its own colours when the box is enabled again.
    w->setColor(toQColor(fore_));
    w->setPaper(toQColor(back_));
    w->setFont(toTextFont(font_));
    w->send(B::SCI_STYLESETFORE, B::STYLE_DEFAULT, long(fore_));
    w->send(B::SCI_STYLESETBACK, B::STYLE_DEFAULT, long(back_));
    w->send(B::SCI_STYLECLEARALL);
    w->send(B::SCI_SETCARETFORE, long(fore_));
    applySyntax();
    lineNumberDigits_ = 0;
    fitLineNumbers();
}

// Every style gets the box's font and background; a token's colour is that
// of its kind.
void QtEditBox::applySyntax() {
    lexer_ = createLexer(syntax(), nullptr);
    if (lexer_) {
        SyntaxColours colours = syntaxColours_;
        colours.back = back_;
        styleLexer(*lexer_, syntax(), font_, colours);
        w->setLexer(lexer_.get());
    }
    // The line numbers stand on a shade between the text and its background.
    const QColor fore = toQColor(fore_), back = toQColor(back_);
    auto mix = [&](double f) {
        return QColor::fromRgbF(back.redF() + (fore.redF() - back.redF()) * f,
                                back.greenF() + (fore.greenF() - back.greenF()) * f,
                                back.blueF() + (fore.blueF() - back.blueF()) * f);
    };
    w->setMarginsForegroundColor(mix(0.6));
    w->setMarginsBackgroundColor(mix(0.08));
    w->setMarginsFont(toTextFont(font_));
    w->send(B::SCI_INDICSETFORE, PairIndicator, long(fore_));
    applyFolding();
}

void QtEditBox::setLineEnd(LineEnd end) {
    TextBox::setLineEnd(end);
    w->setLineEndOfDocument(end);
}

} // namespace rilo::qt
