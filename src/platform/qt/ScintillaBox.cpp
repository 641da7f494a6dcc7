#include "platform/qt/ScintillaBox.h"

#include "platform/Syntax.h"
#include "platform/qt/Convert.h"
#include "platform/qt/EditBoxAccessible.h"
#include "text/LineEnds.h"
#include "text/Utf8.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <utility>

namespace rilo::qt {

ScintillaBox::ScintillaBox(QWidget* parent)
    : QsciScintilla(parent),
      sharing_(std::make_shared<Sharing>(Sharing{{this}, nullptr, this, {}, 0})),
      positions_([this](qint64 from, qint64 to) { return bytes(long(from), long(to)); },
                 [this] { return qint64(send(SCI_GETLENGTH)); }) {
    setAttribute(Qt::WA_KeyCompression, false);
    // The document keeps a style byte for each byte of text, which colouring
    // needs; Scintilla styles only what is shown, as it is shown. A text too
    // large to be coloured goes into one without (prepareDocumentFor).
    setUtf8(true);
    send(SCI_SETEOLMODE, SC_EOL_CRLF);
    send(SCI_SETPASTECONVERTENDINGS, 1);
    for (int m = 0; m < 5; ++m)
        setMarginWidth(m, 0);
    send(SCI_SETMARGINLEFT, 0, 2);
    // Only the notifications that say an edit is coming; the ones after an
    // edit make the accessibility layer count the whole text each time.
    // And the undo and redo of the changes joined to edits.
    send(SCI_SETMODEVENTMASK, SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE | SC_MOD_CONTAINER);
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char*, int length, int, int, int, int, int token,
                   int) {
                if (type & SC_MOD_CONTAINER) {
                    runJoinedChange(token, (type & SC_PERFORMED_UNDO) != 0);
                    return;
                }
                // Told while this box's positions still describe the text
                // before the edit.
                const bool told = !isPreedit(type);
                // An operation of a box tells at its end; an edit from
                // elsewhere is told from the event loop.
                const bool toldLater = sharing_->editing == nullptr;
                if (type & SC_MOD_BEFOREINSERT) {
                    if (told)
                        accessibleEdits_.beforeInsert(position, length, toldLater);
                    positions_.beforeInsert(position, length);
                } else if (type & SC_MOD_BEFOREDELETE) {
                    if (told)
                        accessibleEdits_.beforeDelete(position, length, toldLater);
                    positions_.beforeDelete(position, length);
                } else {
                    return;
                }
                ++edits_;
                if (reportsEdit())
                    noteModification();
            });
    // Scintilla's word of a moved caret or selection, and of a repaint.
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this,
            [this](int) { accessibleEdits_.raise(); });
    // Zoomed by the user (Ctrl and the wheel) or by the program, every box
    // that shows the document shows it alike.
    connect(this, &QsciScintillaBase::SCN_ZOOM, this, [this] {
        const long zoom = send(SCI_GETZOOM);
        for (ScintillaBox* view : sharing_->views)
            if (view != this && view->send(SCI_GETZOOM) != zoom)
                view->send(SCI_SETZOOM, zoom);
    });
    allowColumnSelection();
    setTextBoxKeys();
    EditBoxAccessible::install();
}

// A column is selected with Alt and the mouse, or Alt+Shift and the arrows;
// what is typed, deleted or pasted then goes to each of its lines, and past
// the end of a short line as well.
void ScintillaBox::allowColumnSelection() {
    send(SCI_SETMOUSESELECTIONRECTANGULARSWITCH, 1);
    send(SCI_SETADDITIONALSELECTIONTYPING, 1);
    send(SCI_SETMULTIPASTE, SC_MULTIPASTE_EACH);
    send(SCI_SETVIRTUALSPACEOPTIONS, SCVS_RECTANGULARSELECTION);
}

// Scintilla's views count their references to a document: each box holds
// one, given up when the box goes, so the last box frees the document.
ScintillaBox::~ScintillaBox() { leaveSharing(); }

void ScintillaBox::leaveSharing() {
    std::erase(sharing_->views, this);
    if (sharing_->active == this)
        sharing_->active = sharing_->views.empty() ? nullptr : sharing_->views.front();
}

void ScintillaBox::shareDocumentWith(ScintillaBox& other) {
    if (other.sharing_ == sharing_)
        return;
    leaveSharing();
    // Takes a reference to the other document and gives up this box's own.
    send(SCI_SETDOCPOINTER, 0, other.send(SCI_GETDOCPOINTER));
    sharing_ = other.sharing_;
    sharing_->views.push_back(this);
    forgetText();
    changed_ = false;
}

void ScintillaBox::addJoinedChange(TextBox::JoinedChange change) {
    const int token = ++sharing_->lastToken;
    sharing_->joined[token] = {std::move(change), false};
    send(SCI_ADDUNDOACTION, token, 0);
}

void ScintillaBox::runJoinedChange(int token, bool undo) {
    const auto found = sharing_->joined.find(token);
    if (found == sharing_->joined.end() || found->second.undone == undo)
        return;
    found->second.undone = undo;
    const TextBox::JoinedChange& change = found->second.change;
    if (const auto& run = undo ? change.undone : change.redone)
        run();
}

// A UTF-8 text of more bytes than this has more code units than are ever
// coloured: a code unit takes three bytes at most.
constexpr long LargestStyledText = 3 * long(LargestColouredDocument);

bool ScintillaBox::keepsStyleBytes() const {
    return (send(SCI_GETDOCUMENTOPTIONS) & SC_DOCUMENTOPTION_STYLES_NONE) == 0;
}

// Messages that the editor's patch to Scintilla adds (0012).
constexpr unsigned SetStyleBytesKept = 2990;
constexpr unsigned GetStyleBytesKept = 2991;

void ScintillaBox::followShownViews() {
    const bool shown = std::any_of(sharing_->views.begin(), sharing_->views.end(),
                                   [](const ScintillaBox* view) { return !view->isHidden(); });
    send(SetStyleBytesKept, shown ? 1 : 0);
}

bool ScintillaBox::holdsStyleBytes() const { return send(GetStyleBytesKept) != 0; }

void ScintillaBox::prepareDocumentFor(long bytes) {
    const bool styled = bytes <= LargestStyledText;
    if (styled == keepsStyleBytes())
        return;
    // The code page and the line end belong to the document: the new one
    // takes them over. So does the lexer, set again where a box has one.
    const long codePage = send(SCI_GETCODEPAGE), eolMode = send(SCI_GETEOLMODE);
    const long doc = send(SCI_CREATEDOCUMENT, 0,
                          styled ? SC_DOCUMENTOPTION_DEFAULT : SC_DOCUMENTOPTION_STYLES_NONE);
    for (ScintillaBox* view : sharing_->views) {
        view->send(SCI_SETDOCPOINTER, 0, doc);
        view->forgetText();
        if (QsciLexer* lexer = view->lexer()) {
            view->setLexer(nullptr);
            view->setLexer(lexer);
        }
    }
    send(SCI_RELEASEDOCUMENT, 0, doc);
    send(SCI_SETCODEPAGE, codePage);
    send(SCI_SETEOLMODE, eolMode);
    followShownViews();
}

// What this box knew of its former text says nothing of another one.
void ScintillaBox::forgetText() {
    accessibleEdits_.forget();
    positions_.forgetAll();
    ++edits_;
}

// The text being composed goes in, and out again before what the input
// method commits (Scintilla takes it out as an undo): assistive technology
// hears of the committed text only.
bool ScintillaBox::isPreedit(int modification) const {
    return inInputMethod_ && ((modification & SC_PERFORMED_UNDO) ||
                              (preeditGoingIn_ && (modification & SC_MOD_BEFOREINSERT)));
}

void ScintillaBox::raiseAccessibleEvents() {
    for (ScintillaBox* view : sharing_->views)
        view->accessibleEdits_.raise();
}

// Every box showing the document hears of an edit; one of them reports it.
bool ScintillaBox::reportsEdit() const {
    return sharing_->editing ? sharing_->editing == this : sharing_->active == this;
}

qint64 ScintillaBox::length16() const { return positions_.length16(); }

long ScintillaBox::toByte(qint64 pos) const { return long(positions_.toByte(pos)); }

qint64 ScintillaBox::toUtf16(long byte) const { return positions_.toUtf16(byte); }

QByteArrayView ScintillaBox::bytes(long from, long to) const {
    if (to <= from)
        return {};
    return {reinterpret_cast<const char*>(send(SCI_GETRANGEPOINTER, from, to - from)), to - from};
}

QString ScintillaBox::bytesToString(long from, long to) const {
    const QByteArrayView b = bytes(from, to);
    return utf8::decode(b);
}

// The keys of a plain text box and nothing of a code editor's.
void ScintillaBox::setTextBoxKeys() {
    send(SCI_CLEARALLCMDKEYS);
    const int shift = SCMOD_SHIFT << 16, ctrl = SCMOD_CTRL << 16, alt = SCMOD_ALT << 16;
    const struct {
        int key;
        int command;
    } keys[] = {
        {SCK_DOWN, SCI_LINEDOWN},
        {SCK_DOWN | shift, SCI_LINEDOWNEXTEND},
        {SCK_UP, SCI_LINEUP},
        {SCK_UP | shift, SCI_LINEUPEXTEND},
        {SCK_LEFT, SCI_CHARLEFT},
        {SCK_LEFT | shift, SCI_CHARLEFTEXTEND},
        {SCK_LEFT | ctrl, SCI_WORDLEFT},
        {SCK_LEFT | ctrl | shift, SCI_WORDLEFTEXTEND},
        {SCK_RIGHT, SCI_CHARRIGHT},
        {SCK_RIGHT | shift, SCI_CHARRIGHTEXTEND},
        {SCK_RIGHT | ctrl, SCI_WORDRIGHT},
        {SCK_RIGHT | ctrl | shift, SCI_WORDRIGHTEXTEND},
        {SCK_HOME, SCI_HOMEDISPLAY},
        {SCK_HOME | shift, SCI_HOMEDISPLAYEXTEND},
        {SCK_HOME | ctrl, SCI_DOCUMENTSTART},
        {SCK_HOME | ctrl | shift, SCI_DOCUMENTSTARTEXTEND},
        {SCK_END, SCI_LINEENDDISPLAY},
        {SCK_END | shift, SCI_LINEENDDISPLAYEXTEND},
        {SCK_END | ctrl, SCI_DOCUMENTEND},
        {SCK_END | ctrl | shift, SCI_DOCUMENTENDEXTEND},
        {SCK_PRIOR, SCI_PAGEUP},
        {SCK_PRIOR | shift, SCI_PAGEUPEXTEND},
        {SCK_NEXT, SCI_PAGEDOWN},
        {SCK_NEXT | shift, SCI_PAGEDOWNEXTEND},
        {SCK_DELETE, SCI_CLEAR},
        {SCK_DELETE | shift, SCI_CUT},
        {SCK_DELETE | ctrl, SCI_DELWORDRIGHT},
        {SCK_INSERT, SCI_EDITTOGGLEOVERTYPE},
        {SCK_INSERT | ctrl, SCI_COPY},
        {SCK_INSERT | shift, SCI_PASTE},
        {SCK_BACK, SCI_DELETEBACK},
        {SCK_BACK | shift, SCI_DELETEBACK},
        {SCK_BACK | ctrl, SCI_DELWORDLEFT},
        {SCK_TAB, SCI_TAB},
        {SCK_RETURN, SCI_NEWLINE},
        {SCK_RETURN | shift, SCI_NEWLINE},
        {SCK_ESCAPE, SCI_CANCEL},
        {'Z' | ctrl, SCI_UNDO},
        {'Y' | ctrl, SCI_REDO},
        {'X' | ctrl, SCI_CUT},
        {'C' | ctrl, SCI_COPY},
        {'V' | ctrl, SCI_PASTE},
        {'A' | ctrl, SCI_SELECTALL},
        {SCK_DOWN | alt | shift, SCI_LINEDOWNRECTEXTEND},
        {SCK_UP | alt | shift, SCI_LINEUPRECTEXTEND},
        {SCK_LEFT | alt | shift, SCI_CHARLEFTRECTEXTEND},
        {SCK_RIGHT | alt | shift, SCI_CHARRIGHTRECTEXTEND},
        {SCK_HOME | alt | shift, SCI_VCHOMERECTEXTEND},
        {SCK_END | alt | shift, SCI_LINEENDRECTEXTEND},
    };
    for (const auto& k : keys) {
        send(SCI_ASSIGNCMDKEY, k.key, k.command);
        boundKeys_.insert(k.key);
    }
}

// Ctrl with a key that the text box does not use: Scintilla would insert the
// key's text, which a text box never does.
bool ScintillaBox::unboundControlKey(const QKeyEvent* e) const {
    const auto mods = e->modifiers();
    if (!(mods & Qt::ControlModifier) || (mods & Qt::AltModifier) || e->text().isEmpty())
        return false;
    const int key = e->key();
    if (key < Qt::Key_Space || key > Qt::Key_AsciiTilde)
        return false;
    int scintillaKey = key;
    if (mods & Qt::ShiftModifier)
        scintillaKey |= SCMOD_SHIFT << 16;
    scintillaKey |= SCMOD_CTRL << 16;
    return !boundKeys_.contains(scintillaKey);
}

// Ctrl and a character key that the box binds to no command of its own.
bool ScintillaBox::leftToMenus(const QKeyEvent* e) const {
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    const int key = e->key();
    if (!(mods & Qt::ControlModifier) || (mods & Qt::AltModifier) || key < Qt::Key_Space ||
        key > Qt::Key_AsciiTilde)
        return false;
    int scintillaKey = key | (SCMOD_CTRL << 16);
    if (mods & Qt::ShiftModifier)
        scintillaKey |= SCMOD_SHIFT << 16;
    return !boundKeys_.contains(scintillaKey);
}

// QScintilla claims the keys of its own table of commands before the menus
// see them (Ctrl+- zooms out there, Ctrl+] goes down a paragraph), though
// this box binds other keys: a key it does not bind goes to the menus.
bool ScintillaBox::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride && leftToMenus(static_cast<QKeyEvent*>(e)))
        return QsciScintillaBase::event(e);
    return QsciScintilla::event(e);
}

void ScintillaBox::recolor(int start, int) {
    send(SCI_STARTSTYLING, std::max(start, 0), 0);
    viewport()->update();
}

void ScintillaBox::select(long anchor, long caret) {
    commitComposition();
    // A column selected before gives way to one stretch: Scintilla would
    // keep it a column, which the next Alt+Shift+arrow would go on from.
    if (send(SCI_SELECTIONISRECTANGLE) != 0 || send(SCI_GETSELECTIONS) > 1)
        send(SCI_CLEARSELECTIONS);
    send(SCI_SETSELECTION, caret, anchor);
    // Which, unlike the user's moves, does not tell of itself in the next
    // SCN_UPDATEUI; making the one selection the main one does.
    send(SCI_SETMAINSELECTION, 0);
    accessibleEdits_.raise();
    scrollCaretLater();
}

void ScintillaBox::scrollCaretLater() {
    if (scrollQueued_)
        return;
    scrollQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        scrollQueued_ = false;
        send(SCI_SCROLLCARET);
    });
}

// Going to the end of a wrapped document that is still being wrapped in the
// background: Scintilla would first wrap every line left, which takes long on
// a large document. Placing the caret and scrolling to it does not need that.
bool ScintillaBox::goToEndUnwrapped(const QKeyEvent* e) {
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    if (e->key() != Qt::Key_End || !(mods & Qt::ControlModifier) || (mods & Qt::AltModifier) ||
        send(SCI_GETWRAPMODE) == SC_WRAP_NONE)
        return false;
    const long end = send(SCI_GETLENGTH);
    const long anchor = (mods & Qt::ShiftModifier) ? send(SCI_GETANCHOR) : end;
    send(SCI_SETCURRENTPOS, end);
    send(SCI_SETANCHOR, anchor);
    send(SCI_SCROLLCARET);
    return true;
}

void ScintillaBox::noteModification() {
    changed_ = true;
    // An edit from a path that no handler here wraps is reported from the
    // event loop, once.
    if (depth_ == 0 && !reportQueued_) {
        reportQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            reportQueued_ = false;
            if (changed_ && depth_ == 0) {
                changed_ = false;
                reportChange();
            }
        });
    }
}

void ScintillaBox::reportChange() {
    if (change)
        change();
}

void ScintillaBox::resizeEvent(QResizeEvent* e) {
    QsciScintilla::resizeEvent(e);
    if (resized)
        resized();
}

void ScintillaBox::keyPressEvent(QKeyEvent* e) {
    int code = keyAsciiOf(e);
    if (code != 0 && keyPress) {
        keyPress(code);
        if (code == 0) {
            e->accept();
            return;
        }
    }
    if (code == 14 || unboundControlKey(e) || goToEndUnwrapped(e)) {
        e->accept(); // Ctrl+N is a command, never a character
        return;
    }
    userEdit([&] { QsciScintilla::keyPressEvent(e); });
}

// QScintilla puts the text being composed into the document as a tentative
// edit, which it undoes at the next event of the input method; here each
// event is one step (a commit, a composition or its end), whatever QScintilla
// makes of it, and only a commit is an edit of the user's.
void ScintillaBox::inputMethodEvent(QInputMethodEvent* e) {
    if (isReadOnly()) {
        QsciScintilla::inputMethodEvent(e);
        return;
    }
    const QString commit = e->commitString(), preedit = e->preeditString();
    if (!commit.isEmpty())
        commitText(commit);
    if (!preedit.isEmpty())
        compose(preedit, e->attributes());
    else if (commit.isEmpty())
        cancelComposition();
    e->accept();
}

void ScintillaBox::commitText(const QString& text) {
    if (keyPress) {
        for (QChar c : text) {
            int code = c.unicode();
            keyPress(code);
        }
    }
    becomeActiveView();
    // Shown, the composition gives way to the text; set aside, the text goes
    // in at the caret, over a selection.
    composition_.reset();
    compositionShown_ = false;
    QInputMethodEvent event;
    event.setCommitString(text);
    inputMethodStep(event, false);
    changed_ = false;
    reportChange();
}

void ScintillaBox::compose(const QString& text,
                           const QList<QInputMethodEvent::Attribute>& attributes) {
    becomeActiveView();
    // A composition begun over a selection takes its place: QScintilla
    // deletes it unseen, which is an edit of the user's all the same.
    if (!compositionShown_ && send(SCI_GETSELECTIONEMPTY) == 0)
        userEdit([&] { send(SCI_CLEAR); });
    showComposition({text, attributes});
}

void ScintillaBox::showComposition(const Composition& composition) {
    QInputMethodEvent event(composition.text, composition.attributes);
    inputMethodStep(event, true);
    composition_ = composition;
    compositionShown_ = true;
    changed_ = false;
}

void ScintillaBox::cancelComposition() { takeCompositionOut(); }

// Takes the composition's text out of the document, undoing the tentative
// edit that put it there, and gives back what it was.
std::optional<ScintillaBox::Composition> ScintillaBox::takeCompositionOut() {
    std::optional<Composition> taken = std::exchange(composition_, std::nullopt);
    if (compositionShown_) {
        QInputMethodEvent none;
        inputMethodStep(none, false);
    }
    compositionShown_ = false;
    changed_ = false;
    return taken;
}

// Shows the composition again at the caret. Over a selection it waits for
// the input method's next event, which replaces the selection as a
// composition begun over it does: shown now, it would delete the selection
// that the edit just made.
void ScintillaBox::putCompositionBack(const Composition& composition) {
    if (send(SCI_GETSELECTIONEMPTY) != 0)
        showComposition(composition);
    else
        composition_ = composition;
}

// One of QScintilla's input-method steps. The composition's own edits,
// putting it in and taking it out, are not the text's for assistive
// technology: only a commit is.
void ScintillaBox::inputMethodStep(QInputMethodEvent& event, bool composing) {
    inInputMethod_ = true;
    preeditGoingIn_ = composing;
    {
        EditScope scope(*this);
        QsciScintilla::inputMethodEvent(&event);
    }
    inInputMethod_ = false;
    accessibleEdits_.setComposing(composing);
    raiseAccessibleEvents();
}

void ScintillaBox::commitComposition() {
    const std::vector<ScintillaBox*> views = sharing_->views;
    for (ScintillaBox* view : views)
        view->commitOwnComposition();
}

void ScintillaBox::commitOwnComposition() {
    if (!composition_)
        return;
    const bool focused = QGuiApplication::focusObject() == this;
    if (focused)
        QGuiApplication::inputMethod()->commit();
    if (!composition_)
        return;
    commitText(composition_->text);
    if (focused)
        QGuiApplication::inputMethod()->reset();
}

QStringList ScintillaBox::localFiles(const QMimeData* mime) {
    QStringList files;
    if (mime && mime->hasUrls())
        for (const QUrl& url : mime->urls())
            if (url.isLocalFile())
                files << url.toLocalFile();
    return files;
}

void ScintillaBox::dragEnterEvent(QDragEnterEvent* e) {
    if (!localFiles(e->mimeData()).isEmpty())
        e->acceptProposedAction();
    else
        QsciScintilla::dragEnterEvent(e);
}

void ScintillaBox::dragMoveEvent(QDragMoveEvent* e) {
    if (!localFiles(e->mimeData()).isEmpty())
        e->acceptProposedAction();
    else
        QsciScintilla::dragMoveEvent(e);
}

void ScintillaBox::dropEvent(QDropEvent* e) {
    // As a click does, a drop ends the composition where it was.
    commitOwnComposition();
    const QStringList files = localFiles(e->mimeData());
    if (!files.isEmpty()) {
        e->acceptProposedAction();
        // After the drop has ended: opening may ask the save question, and
        // the program the files came from waits until the drop is answered.
        QMetaObject::invokeMethod(
            this,
            [this, files] {
                if (filesDropped)
                    filesDropped(files);
            },
            Qt::QueuedConnection);
        return;
    }
    // A text dragged from another program takes the document's line ends, as
    // a paste does; one moved or copied inside the document keeps its own.
    const auto* from = qobject_cast<const ScintillaBox*>(e->source());
    const bool ours = from && from->sharing_ == sharing_;
    if (ours || !e->mimeData() || !e->mimeData()->hasText()) {
        userEdit([&] { QsciScintilla::dropEvent(e); });
        return;
    }
    QMimeData converted;
    converted.setText(withLineEnds(e->mimeData()->text(), lineEndOfDocument()));
    QDropEvent drop(e->position(), e->possibleActions(), &converted, e->buttons(), e->modifiers(),
                    e->type());
    drop.setDropAction(e->proposedAction());
    userEdit([&] { QsciScintilla::dropEvent(&drop); });
    e->setDropAction(drop.dropAction());
    e->setAccepted(drop.isAccepted());
}

LineEnd ScintillaBox::lineEndOfDocument() const {
    switch (send(SCI_GETEOLMODE)) {
    case SC_EOL_LF: return LineEnd::Lf;
    case SC_EOL_CR: return LineEnd::Cr;
    default: return LineEnd::CrLf;
    }
}

void ScintillaBox::setLineEndOfDocument(LineEnd end) {
    const int modes[] = {SC_EOL_CRLF, SC_EOL_LF, SC_EOL_CR};
    send(SCI_SETEOLMODE, modes[int(end)]);
}

// The text being composed stays where it was, committed, as in Qt's own text
// boxes; the click then goes where it was aimed.
void ScintillaBox::mousePressEvent(QMouseEvent* e) {
    commitOwnComposition();
    // QScintilla starts a column selection on X11 with Ctrl held, not Alt,
    // which window managers there may take for themselves: Alt is the
    // modifier here as elsewhere, and Ctrl keeps working.
    const auto mods = e->modifiers();
    if (e->button() == Qt::LeftButton && (mods & Qt::AltModifier) &&
        !(mods & Qt::ControlModifier)) {
        QMouseEvent asCtrl(e->type(), e->position(), e->scenePosition(), e->globalPosition(),
                           e->button(), e->buttons(), mods | Qt::ControlModifier);
        asCtrl.setTimestamp(e->timestamp());
        userEdit([&] { QsciScintilla::mousePressEvent(&asCtrl); });
        e->setAccepted(asCtrl.isAccepted());
        return;
    }
    userEdit([&] { QsciScintilla::mousePressEvent(e); });
}

void ScintillaBox::mouseReleaseEvent(QMouseEvent* e) {
    userEdit([&] { QsciScintilla::mouseReleaseEvent(e); });
}

void ScintillaBox::contextMenuEvent(QContextMenuEvent* e) {
    QMenu menu(this);
    const bool hasSelection = send(SCI_GETSELECTIONEMPTY) == 0;
    const bool writable = !isReadOnly();
    auto add = [&](const QString& caption, unsigned int command, bool on) {
        QAction* a = menu.addAction(caption);
        a->setEnabled(on);
        connect(a, &QAction::triggered, this,
                [this, command] { userEdit([&] { send(command); }); });
    };
    add(QStringLiteral("元に戻す(&U)"), SCI_UNDO, writable && send(SCI_CANUNDO) != 0);
    menu.addSeparator();
    add(QStringLiteral("切り取り(&T)"), SCI_CUT, writable && hasSelection);
    add(QStringLiteral("コピー(&C)"), SCI_COPY, hasSelection);
    add(QStringLiteral("貼り付け(&P)"), SCI_PASTE, writable && send(SCI_CANPASTE) != 0);
    add(QStringLiteral("削除(&D)"), SCI_CLEAR, writable && hasSelection);
    menu.addSeparator();
    add(QStringLiteral("すべて選択(&A)"), SCI_SELECTALL, send(SCI_GETLENGTH) > 0);
    menu.exec(e->globalPos());
}

} // namespace rilo::qt
