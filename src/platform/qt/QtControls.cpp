/*
 * Builds each platform control on a Qt widget that it creates under the given parent, and passes
 * the widget's Qt signals on to the control's callbacks, calling each one only when it is set.
 * Setters change the widget directly, and where a size or a picture depends on content they redo
 * the geometry or the pixmap afterwards. The tab bar and the list box add their own event
 * handling: closing tabs with a middle click, hiding tab changes the program makes, copying from
 * the list, and noticing a click on the row already selected.
 */
#include "platform/qt/QtControls.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/qt/Pictures.h"

namespace rilo::qt {

QtLabel::QtLabel(QWidget* parent) : QtControl(new QLabel(parent)) {
    // With a translucent background and no auto-fill, the parent's background shows through around
    // the caption.
    w->setAttribute(Qt::WA_TranslucentBackground);
    w->setAutoFillBackground(false);
    // A label of fixed size breaks its caption into lines from the top, as
    // many as its height holds; one sized to its caption keeps it on one line.
    w->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Wrapping is the default; setAutoSize(true) turns it off so that a self-sized label stays on
    // one line.
    w->setWordWrap(true);
    w->show();
}

void QtLabel::setCaption(const QString& text) {
    w->setText(text);
    // fit does nothing unless auto-size is on; when it is on, the label takes the size of the new
    // caption.
    fit();
}

void QtLabel::setFont(const FontSpec& f) {
    w->setFont(toQFont(f));
    fit();
}

void QtLabel::setForeColor(Color c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, toQColor(c));
    w->setPalette(p);
}

void QtLabel::setAlignment(Alignment a) {
    const Qt::Alignment h = a == Alignment::Right    ? Qt::AlignRight
                            : a == Alignment::Center ? Qt::AlignHCenter
                                                     : Qt::AlignLeft;
    // Only the horizontal part comes from the setting; the caption always stays at the top, as the
    // constructor set it.
    w->setAlignment(h | Qt::AlignTop);
}

void QtLabel::setAutoSize(bool on) {
    autoSize_ = on;
    // Auto-size and word wrap are kept opposite, so a label sized to its caption measures it as
    // one line.
    w->setWordWrap(!on);
    fit();
}

void QtLabel::fit() {
    if (!autoSize_)
        return;
    const QSize hint = w->sizeHint();
    Rect r = geometry();
    const Twips width = toTwips(hint.width());
    // A right-aligned label keeps its right edge: with left 100 and width 500, a new width of 300
    // moves left to 300, so the right edge stays at 600.
    if (w->alignment() & Qt::AlignRight)
        r.left += r.width - width;
    r.width = width;
    r.height = toTwips(hint.height());
    // The base setter stores the twips and applies pixels; fit is not called again from here.
    QtControl::setGeometry(r);
}

QtButton::QtButton(QWidget* parent) : QtControl(new QPushButton(parent)) {
    // Without auto-default, a button in a dialog does not become the default by taking focus; only
    // setDefault makes it one.
    w->setAutoDefault(false);
    QObject::connect(w, &QPushButton::clicked, [this] {
        if (onClick)
            onClick();
    });
    w->show();
}

void QtButton::setDefault(bool on) {
    default_ = on;
    w->setDefault(on);
}

// This flag is only recorded here and is read back through isCancel.
void QtButton::setCancel(bool on) { cancel_ = on; }

QtCheckBox::QtCheckBox(QWidget* parent) : QtControl(new QCheckBox(parent)) {
    // Qt emits clicked for a user click or click(), not for setChecked, so a change the program
    // makes raises no onClick.
    QObject::connect(w, &QCheckBox::clicked, [this] {
        if (onClick)
            onClick();
    });
    w->show();
}

namespace {
// Parented to the tab bar, the filter is deleted along with it.
class MiddleClickCloser : public QObject {
public:
    MiddleClickCloser(QTabBar* bar, std::function<void(int)> close)
        : QObject(bar), bar_(bar), close_(std::move(close)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(e);
            if (me->button() == Qt::MiddleButton) {
                if (const int index = bar_->tabAt(me->position().toPoint()); index >= 0)
                    close_(index);
                // A middle release is consumed even when it lands on no tab, so the bar itself
                // never sees it.
                return true;
            }
        }
        return QObject::eventFilter(watched, e);
    }

private:
    QTabBar* bar_;
    std::function<void(int)> close_;
};
} // namespace

QtTabBar::QtTabBar(QWidget* parent) : QtControl(new QTabBar(parent)) {
    w->setTabsClosable(true);
    w->setMovable(false);
    w->setDocumentMode(true);
    w->setExpanding(false);
    w->setElideMode(Qt::ElideMiddle);
    w->setUsesScrollButtons(true);
    // The editing box keeps the keyboard; the tabs are chosen by pointer or shortcut.
    w->setFocusPolicy(Qt::NoFocus);
    QObject::connect(w, &QTabBar::currentChanged, [this](int index) {
        // Index -1 arrives when the last tab goes; it is not passed on.
        if (!programChange_ && index >= 0 && onTabChosen)
            onTabChosen(index);
    });
    QObject::connect(w, &QTabBar::tabCloseRequested, [this](int index) {
        if (onCloseAsked)
            onCloseAsked(index);
    });
    // A middle click closes, as in every tabbed program of the desktop.
    w->installEventFilter(new MiddleClickCloser(w, [this](int index) {
        if (onCloseAsked)
            onCloseAsked(index);
    }));
}

void QtTabBar::addTab(const QString& caption) {
    // Qt emits currentChanged when the first tab is added or the current one is removed; the flag
    // keeps that from reaching onTabChosen as a user choice.
    programChange_ = true;
    w->addTab(caption);
    programChange_ = false;
}

void QtTabBar::removeTab(int index) {
    programChange_ = true;
    w->removeTab(index);
    programChange_ = false;
}

void QtTabBar::setCurrentIndex(int index) {
    programChange_ = true;
    w->setCurrentIndex(index);
    programChange_ = false;
}

Twips QtTabBar::preferredHeight() const { return toTwips(w->sizeHint().height()); }

namespace {
// A list whose Ctrl+C copies the selected line: the key goes to the list
// before the window's own Copy command. A click on the line already
// selected is told apart, as it changes no row.
class ListWidget : public QListWidget {
public:
    using QListWidget::QListWidget;
    std::function<void()> clickedSelected;

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ShortcutOverride &&
            static_cast<QKeyEvent*>(e)->matches(QKeySequence::Copy)) {
            // Accepting the override makes Ctrl+C arrive as a key press here, ahead of the
            // window's Copy shortcut.
            e->accept();
            return true;
        }
        return QListWidget::event(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (e->matches(QKeySequence::Copy)) {
            if (const QListWidgetItem* it = currentItem())
                QGuiApplication::clipboard()->setText(it->text());
            return;
        }
        QListWidget::keyPressEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override {
        // The row is remembered before the press, since the press itself may move the current row.
        rowBeforePress_ = currentRow();
        QListWidget::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const int row = indexAt(e->position().toPoint()).row();
        // A click that moves the selection to a new row fails the rowBeforePress_ test, so only a
        // click on a row already selected counts.
        const bool onSelected = e->button() == Qt::LeftButton && row >= 0 &&
                                row == rowBeforePress_ && row == currentRow();
        QListWidget::mouseReleaseEvent(e);
        if (onSelected && clickedSelected)
            clickedSelected();
    }

private:
    int rowBeforePress_ = -1;
};
} // namespace

QtListBox::QtListBox(QWidget* parent) : QtControl(new ListWidget(parent)) {
    // w was created as a ListWidget in the initializer, so the cast reaches its clickedSelected.
    static_cast<ListWidget*>(w)->clickedSelected = [this] {
        if (onClickSelected)
            onClickSelected();
    };
    w->setSelectionMode(QAbstractItemView::SingleSelection);
    // currentRowChanged also fires for setListIndex and clear, so onClick follows changes the
    // program makes too.
    QObject::connect(w, &QListWidget::currentRowChanged, [this](int) {
        if (onClick)
            onClick();
    });
    QObject::connect(w, &QListWidget::itemActivated, [this](QListWidgetItem*) {
        if (onActivate)
            onActivate();
    });
    w->show();
}

void QtListBox::removeFirst(int count) {
    // A count larger than the list takes everything; zero or a negative count removes nothing.
    count = std::min(count, w->count());
    // Many removals from the front redraw once.
    w->setUpdatesEnabled(false);
    for (int i = 0; i < count; ++i)
        delete w->takeItem(0);
    w->setUpdatesEnabled(true);
}

QString QtListBox::item(int index) const {
    const QListWidgetItem* it = w->item(index);
    // An index out of range gives an empty string.
    return it ? it->text() : QString();
}

QtFrame::QtFrame(QWidget* parent) : QtControl(new QFrame(parent)) {
    w->setFrameShape(QFrame::NoFrame);
    // Auto-fill is needed for the Window colour from setBackColor to be painted.
    w->setAutoFillBackground(true);
    w->show();
}

void QtFrame::setBackColor(Color c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, toQColor(c));
    w->setPalette(p);
}

QtPicture::QtPicture(QWidget* parent) : QtControl(new QLabel(parent)) {
    // Scaling stretches the pixmap to the label; render makes it at device pixels, so a 100×50
    // label at ratio 2 gets a 200×100 pixmap.
    w->setScaledContents(true);
    w->show();
}

void QtPicture::setPicture(const QString& key) {
    key_ = key;
    render();
}

void QtPicture::setGeometry(const Rect& r) {
    QtControl::setGeometry(r);
    // The picture is drawn again after every geometry change so that it matches the new size.
    render();
}

void QtPicture::render() {
    if (!key_.isEmpty())
        w->setPixmap(qt::picture(key_, w->size() * w->devicePixelRatioF()));
}

// The QTimer belongs to the given Qt parent.
QtTimer::QtTimer(QObject* parent) : t_(new QTimer(parent)) {
    QObject::connect(t_, &QTimer::timeout, [this] {
        if (onTimer)
            onTimer();
    });
}

void QtTimer::setInterval(int ms) {
    t_->setInterval(ms);
    apply();
}

void QtTimer::setEnabled(bool on) {
    enabled_ = on;
    apply();
}

void QtTimer::apply() {
    // An interval of zero or less keeps the timer stopped even when enabled; since enabled_ starts
    // out true, setting a positive interval alone starts it.
    if (enabled_ && t_->interval() > 0)
        t_->start();
    else
        t_->stop();
}

} // namespace rilo::qt
