/*
 * Builds each platform window from a FormWidget, a QMainWindow, with a ClientArea as its central
 * widget, and turns their Qt events into the window's on... callbacks. Controls are made as
 * children of the client area or of a frame and are owned by the window through keep; buttons are
 * also listed for Enter and Escape. One event filter on the whole application sends this window's
 * key presses to previewKey. Sizes come in twips and are converted to pixels, and as the client
 * area has no layout, dock places the toolbar at its top and the status bar at its bottom.
 */
#include "platform/qt/QtWindow.h"

#include "platform/qt/Convert.h"
#include "platform/qt/Pictures.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtEditBox.h"
#include "platform/qt/QtLineEdit.h"
#include "platform/qt/QtMenu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace rilo::qt {

void FormWidget::closeEvent(QCloseEvent* e) {
    // When closing returns false the close is refused and closed is not called.
    if (closing && !closing()) {
        e->ignore();
        return;
    }
    e->accept();
    if (closed)
        closed();
}

void FormWidget::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && stateChanged)
        stateChanged();
    // ActivationChange also comes when the window loses activation; only gaining it is passed on.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && activated)
        activated();
}

void ClientArea::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (resized)
        resized();
}

// With no layout of its own, the client area is told of a child's new size
// hint by a layout request.
bool ClientArea::event(QEvent* e) {
    const bool handled = QWidget::event(e);
    if (e->type() == QEvent::LayoutRequest && childHintChanged)
        childHintChanged();
    return handled;
}

namespace {

Qt::WindowFlags flagsFor(WindowKind kind) {
    switch (kind) {
    case WindowKind::Main: return Qt::Window;
    case WindowKind::Splash: return Qt::Tool | Qt::FramelessWindowHint;
    case WindowKind::Tool:
    case WindowKind::Dialog:
        // Tool and dialog windows have a title and a close button only, with no minimise or
        // maximise.
        return Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    }
    return Qt::Window;
}

class KeyFilter : public QObject {
public:
    KeyFilter(QtWindow* window, QObject* parent) : QObject(parent), window_(window) {}
    bool eventFilter(QObject* target, QEvent* e) override {
        // Returning true swallows the key, so no widget receives it.
        if (e->type() == QEvent::KeyPress)
            return window_->previewKey(target, static_cast<QKeyEvent*>(e));
        return false;
    }

private:
    QtWindow* window_;
};

} // namespace

QtWindow::QtWindow(WindowKind kind)
    : kind_(kind), form_(new FormWidget(nullptr, flagsFor(kind))), client_(new ClientArea(form_)) {
    form_->setCentralWidget(client_);
    form_->setWindowIcon(QIcon(picture(QStringLiteral("app"), QSize(32, 32))));
    form_->closing = [this] {
        int cancel = 0;
        if (onUnload)
            onUnload(cancel);
        // An onUnload handler sets cancel to a nonzero value to keep the window open.
        return cancel == 0;
    };
    form_->closed = [this] {
        if (onClosed)
            onClosed();
    };
    form_->stateChanged = [this] {
        if (onResize)
            onResize();
    };
    // A question asked on activation opens its own event loop: not from
    // inside the event that told of the activation.
    form_->activated = [this] {
        QTimer::singleShot(0, form_, [this] {
            if (onActivate)
                onActivate();
        });
    };
    client_->resized = [this] {
        // The bars are docked before onResize runs, so it sees them already in place.
        dock();
        if (onResize)
            onResize();
    };
    client_->childHintChanged = [this] { followStatusBarHeight(); };
    keyFilter_ = new KeyFilter(this, form_);
    // The filter sees keys for every widget of the application, so previewKey has to pick out
    // those of this window.
    qApp->installEventFilter(keyFilter_);
}

QtWindow::~QtWindow() {
    // Removed before the form is deleted, because deleting the form also deletes the filter, its
    // child.
    qApp->removeEventFilter(keyFilter_);
    delete form_;
}

bool QtWindow::previewKey(QObject* target, QKeyEvent* e) {
    // The filter sees a key once for each widget it propagates through; take
    // it where it is delivered first.
    if (!target->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(target);
    QWidget* focus = QApplication::focusWidget();
    // The key is taken only at this window's focus widget, or at the form itself when nothing has
    // the focus.
    if (widget->window() != form_ || (focus ? widget != focus : widget != form_))
        return false;

    int code = keyAsciiOf(e);
    if (code != 0 && onKeyPress) {
        // The handler may set code to 0, which swallows the key.
        onKeyPress(code);
        if (code == 0)
            return true;
    }
    // The editor handles its own Enter and Escape.
    if (dynamic_cast<ScintillaBox*>(focus))
        return false;
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const bool esc = e->key() == Qt::Key_Escape;
    // Enter presses the button that has the focus, as in any dialog.
    if (auto* focused = qobject_cast<QPushButton*>(focus); enter && focused) {
        focused->click();
        return true;
    }
    // Buttons are tried in the order they were added; the first visible, enabled one that matches
    // is clicked.
    for (QtButton* b : buttons_) {
        if ((enter && b->isDefault()) || (esc && b->isCancel())) {
            if (b->w->isVisibleTo(form_) && b->w->isEnabled()) {
                b->click();
                return true;
            }
        }
    }
    return false;
}

QString QtWindow::caption() const { return form_->windowTitle(); }

void QtWindow::setCaption(const QString& text) { form_->setWindowTitle(text); }

Rect QtWindow::geometry() const {
    const QRect f = form_->frameGeometry();
    return {toTwips(f.x()), toTwips(f.y()), toTwips(f.width()), toTwips(f.height())};
}

void QtWindow::setGeometry(const Rect& r) {
    // Before the window manager has framed the window its frame is unknown;
    // the outer size is applied again once the frame is there.
    if (!form_->isVisible())
        pendingOuter_ = r;
    applyOuterGeometry(r);
}

void QtWindow::applyOuterGeometry(const Rect& r) {
    const QRect frame = form_->frameGeometry();
    // The frame's extra size, e.g. a frame of 820x640 px around a form of 800x600 px gives 20x40;
    // an outer request of 700x500 px then sizes the form to 680x460. Before the frame exists the
    // extra size is zero.
    const QSize extra(frame.width() - form_->width(), frame.height() - form_->height());
    const QSize size(std::max(1, toPx(r.width) - extra.width()),
                     std::max(1, toPx(r.height) - extra.height()));
    // Only the main window can be resized by the user; the others get a fixed size.
    if (kind_ == WindowKind::Main)
        form_->resize(size);
    else
        form_->setFixedSize(size);
    form_->move(toPx(r.left), toPx(r.top));
}

void QtWindow::settleOuterGeometry() {
    if (!pendingOuter_)
        return;
    const QRect frame = form_->frameGeometry();
    // The pending request is kept, so a later try can apply it.
    if (frame.size() == form_->size())
        return; // no frame yet, or none at all
    const Rect r = *pendingOuter_;
    pendingOuter_.reset();
    applyOuterGeometry(r);
}

void QtWindow::setClientGeometry(const Rect& r) {
    // The menu bar sits above the client area, so it is added to the height and the window moves
    // up by it, to leave the client area at exactly r.
    const int menuHeight = menuBar_ ? form_->menuBar()->sizeHint().height() : 0;
    const QSize size(toPx(r.width), toPx(r.height) + menuHeight);
    if (kind_ == WindowKind::Main)
        form_->resize(size);
    else
        form_->setFixedSize(size);
    form_->move(toPx(r.left), toPx(r.top) - menuHeight);
}

// A minimised window reports a client size of 0.
Twips QtWindow::scaleWidth() const { return isMinimized() ? 0 : toTwips(client_->width()); }

Twips QtWindow::scaleHeight() const { return isMinimized() ? 0 : toTwips(client_->height()); }

void QtWindow::centerOnScreen() {
    const QScreen* screen = form_->screen() ? form_->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = form_->frameGeometry().size();
    // The frame's size is used, so the whole window, title bar included, is centred in the
    // screen's available area.
    form_->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

void QtWindow::moveTo(Twips left, Twips top) {
    if (pendingOuter_) {
        // The pending request is moved too, so settling it later does not undo this move.
        pendingOuter_->left = left;
        pendingOuter_->top = top;
    }
    form_->move(toPx(left), toPx(top));
}

Rect QtWindow::workArea() const {
    // The screen is the one under the centre of the frame, falling back to the primary screen;
    // with no screen at all the area is empty.
    const QScreen* screen = QGuiApplication::screenAt(form_->frameGeometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect a = screen->availableGeometry();
    return {toTwips(a.x()), toTwips(a.y()), toTwips(a.width()), toTwips(a.height())};
}

void QtWindow::setBackColor(Color c) {
    QPalette p = form_->palette();
    p.setColor(QPalette::Window, toQColor(c));
    form_->setPalette(p);
    client_->setPalette(p);
    // Without auto-fill the client area would not paint the palette's colour.
    client_->setAutoFillBackground(true);
}

bool QtWindow::isMinimized() const { return form_->isMinimized(); }

void QtWindow::show() {
    form_->show();
    if (pendingOuter_) {
        // Tries at 0, 200 and 1000 ms; the first that finds the frame applies the request and
        // clears it, so the later tries return at once.
        for (int ms : {0, 200, 1000})
            QTimer::singleShot(ms, form_, [this] { settleOuterGeometry(); });
    }
}

void QtWindow::hide() { form_->hide(); }

bool QtWindow::isVisible() const { return form_->isVisible(); }

void QtWindow::activate() {
    // A minimised window comes back as it was before, maximised or not.
    if (form_->isMinimized())
        form_->setWindowState(form_->windowState() & ~Qt::WindowMinimized);
    form_->raise();
    form_->activateWindow();
}

bool QtWindow::isActive() const { return form_->isActiveWindow(); }

bool QtWindow::close() { return form_->close(); }

QWidget* QtWindow::parentFor(Frame* container) const {
    if (auto* frame = dynamic_cast<QtFrame*>(container))
        return frame->w;
    return client_;
}

TextBox& QtWindow::addTextBox(TextBoxKind kind, Frame* container) {
    QWidget* parent = parentFor(container);
    if (kind == TextBoxKind::SingleLine)
        return keep(std::make_unique<QtLineEdit>(parent));
    return keep(std::make_unique<QtEditBox>(parent, kind == TextBoxKind::Wrapping));
}

TabBar& QtWindow::addTabBar() { return keep(std::make_unique<QtTabBar>(client_)); }

void QtWindow::removeTextBox(TextBox& box) {
    QWidget* widget = nullptr;
    if (auto* edit = dynamic_cast<QtEditBox*>(&box))
        widget = edit->w;
    else if (auto* line = dynamic_cast<QtLineEdit*>(&box))
        widget = line->w;
    // The widget goes first: the box it calls back into, and the lexer it
    // holds, live until it is gone.
    delete widget;
    // The address of the most derived object, which matches the pointer that keep stored for this
    // box.
    void* const kept = dynamic_cast<void*>(&box);
    std::erase_if(owned_, [&](const std::shared_ptr<void>& p) { return p.get() == kept; });
}

Label& QtWindow::addLabel(Frame* container) {
    return keep(std::make_unique<QtLabel>(parentFor(container)));
}

Button& QtWindow::addButton(Frame* container) {
    QtButton& b = keep(std::make_unique<QtButton>(parentFor(container)));
    // Listed so that previewKey can press it for Enter or Escape.
    buttons_.push_back(&b);
    return b;
}

CheckBox& QtWindow::addCheckBox(Frame* container) {
    return keep(std::make_unique<QtCheckBox>(parentFor(container)));
}

ListBox& QtWindow::addListBox(Frame* container) {
    return keep(std::make_unique<QtListBox>(parentFor(container)));
}

Frame& QtWindow::addFrame(Frame* container) {
    return keep(std::make_unique<QtFrame>(parentFor(container)));
}

Picture& QtWindow::addPicture(Frame* container) {
    return keep(std::make_unique<QtPicture>(parentFor(container)));
}

Timer& QtWindow::addTimer() { return keep(std::make_unique<QtTimer>(form_)); }

MenuBar& QtWindow::menuBar() {
    if (!menuBar_)
        menuBar_ = std::make_unique<QtMenuBar>(form_->menuBar());
    return *menuBar_;
}

Toolbar& QtWindow::addToolbar(Twips height) {
    auto* bar = new QToolBar(client_);
    bar->setIconSize(QSize(16, 16));
    bar->setMovable(false);
    bar->setFloatable(false);
    toolbar_ = bar;
    toolbarHeight_ = height;
    dock();
    bar->show();
    return keep(std::make_unique<QtToolbar>(bar));
}

StatusBar& QtWindow::addStatusBar() {
    auto* bar = new QStatusBar(client_);
    statusBar_ = bar;
    auto& kept = keep(std::make_unique<QtStatusBar>(bar));
    dock();
    bar->show();
    return kept;
}

// As high as its panels need in its font, at any scale.
int QtWindow::statusBarHeightPx() const { return statusBar_->sizeHint().height(); }

void QtWindow::followStatusBarHeight() {
    // Docks only when the status bar's height differs from its hint, so an unchanged hint does not
    // lead to another resize.
    if (!statusBar_ || statusBar_->height() == statusBarHeightPx())
        return;
    dock();
    if (onResize)
        onResize();
}

void QtWindow::dock() {
    const int w = client_->width();
    // The toolbar spans the client width at the top, as high as the height given to addToolbar.
    if (toolbar_)
        toolbar_->setGeometry(0, 0, w, toPx(toolbarHeight_));
    if (statusBar_) {
        const int h = statusBarHeightPx();
        // The status bar spans the client width at the bottom, as high as its size hint.
        statusBar_->setGeometry(0, client_->height() - h, w, h);
    }
}

} // namespace rilo::qt
