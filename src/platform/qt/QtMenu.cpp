/*
 * Wraps Qt menus, toolbar actions and a status bar behind the program's menu interfaces. Each
 * added item or submenu gets a wrapper held by its menu. A trigger of an item's QAction runs
 * onItemRun up through the parent menus and then the item's onClick. Toolbar buttons report clicks
 * by the name they were added with. Status bar panels are frames found again by object name, and a
 * one-second timer rewrites the date and time panels.
 */
#include "platform/qt/QtMenu.h"

#include "platform/qt/Convert.h"
#include "platform/qt/Pictures.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QIcon>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace rilo::qt {

QtMenuItem::QtMenuItem(QAction* action, QtMenu& menu) : a(action) {
    // Qt has already toggled a checkable action when triggered fires, so toggling it again
    // restores the old mark. The menus above hear of the run before onClick.
    QObject::connect(a, &QAction::triggered, [this, &menu] {
        // A checkable item's mark belongs to its command, not to the click.
        if (a->isCheckable())
            a->setChecked(!a->isChecked());
        menu.raiseItemRun();
        if (onClick)
            onClick();
    });
}

void QtMenuItem::setChecked(bool on) {
    // QAction ignores setChecked on an action that is not checkable, so any item becomes checkable
    // the first time its mark is set.
    a->setCheckable(true);
    a->setChecked(on);
}

QtMenu::QtMenu(QMenu* menu, QtMenu* parent) : m(menu), parent_(parent) {
    QObject::connect(m, &QMenu::aboutToShow, [this] {
        if (onAboutToShow)
            onAboutToShow();
    });
}

// The actions go first: an item's handler is connected to its action.
void QtMenu::clear() {
    m->clear();
    items_.clear();
    submenus_.clear();
}

Menu& QtMenu::addSubmenu(const QString& name, const QString& caption) {
    // The submenu's wrapper points back to this menu, so a run inside it reaches this menu's
    // onItemRun too. unique_ptr keeps the returned reference valid as more submenus are added.
    QMenu* sub = m->addMenu(caption);
    sub->setObjectName(name);
    submenus_.push_back(std::make_unique<QtMenu>(sub, this));
    return *submenus_.back();
}

MenuItem& QtMenu::addItem(const QString& name, const QString& caption, const QString& shortcut) {
    QAction* a = m->addAction(caption);
    a->setObjectName(name);
    QList<QKeySequence> keys;
    // Several keys are separated by '|', with empty parts skipped: "Ctrl+S|F12" gives two keys,
    // and an empty string gives none, so the action has no shortcut.
    for (const QString& one : shortcut.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        keys << QKeySequence(one, QKeySequence::PortableText);
    a->setShortcuts(keys);
    items_.push_back(std::make_unique<QtMenuItem>(a, *this));
    return *items_.back();
}

void QtMenu::raiseItemRun() {
    if (parent_)
        parent_->raiseItemRun();
    if (onItemRun)
        onItemRun();
}

void QtMenu::addSeparator(const QString& name) { m->addSeparator()->setObjectName(name); }

Menu& QtMenuBar::addMenu(const QString& name, const QString& caption) {
    QMenu* menu = b->addMenu(caption);
    menu->setObjectName(name);
    // A top menu has no parent, so the item-run chain stops at it.
    menus_.push_back(std::make_unique<QtMenu>(menu));
    return *menus_.back();
}

namespace {
// The desktop's icon for a picture key, if its theme has one.
QString themeName(const QString& key) {
    if (key == QLatin1String("new"))
        return QStringLiteral("document-new");
    if (key == QLatin1String("open"))
        return QStringLiteral("document-open");
    if (key == QLatin1String("save"))
        return QStringLiteral("document-save");
    if (key == QLatin1String("print"))
        return QStringLiteral("document-print");
    if (key == QLatin1String("copyAll"))
        return QStringLiteral("edit-copy");
    return {};
}
} // namespace

void QtToolbar::addButton(const QString& name, const QString& toolTip, const QString& pictureKey) {
    const QIcon own(picture(pictureKey, QSize(16, 16)));
    const QString theme = themeName(pictureKey);
    // With a theme name, the desktop's icon is used when the theme has it and the program's own
    // picture otherwise. The action has no text, only a tooltip.
    QAction* a = t->addAction(theme.isEmpty() ? own : QIcon::fromTheme(theme, own), QString());
    a->setObjectName(name);
    a->setToolTip(toolTip);
    // A button that shows only its picture is named by its tooltip.
    if (QWidget* button = t->widgetForAction(a))
        button->setAccessibleName(toolTip);
    QObject::connect(a, &QAction::triggered, [this, name] {
        if (onButtonClick)
            onButtonClick(name);
    });
    buttons_.push_back(a);
}

void QtToolbar::addSeparator() { t->addSeparator(); }

void QtToolbar::click(const QString& name) {
    // Only the first button with that name is triggered, and an unknown name does nothing.
    for (QAction* a : buttons_)
        if (a->objectName() == name) {
            a->trigger();
            return;
        }
}

QtStatusBar::QtStatusBar(QStatusBar* bar) : s(bar) {
    s->setSizeGripEnabled(false);
    // The timer is a child of the status bar, so Qt deletes it with the bar.
    auto* timer = new QTimer(s);
    QObject::connect(timer, &QTimer::timeout, [this] { refresh(); });
    timer->start(1000);
}

void QtStatusBar::addPanel(PanelKind kind, int minWidthTwips, const QString& name) {
    auto* frame = new QFrame(s);
    frame->setObjectName(name);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The minimum width is a strut under the text rather than the frame's
    // own minimum, which would let the status bar cut a longer text.
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Example: a width that comes to 100 pixels in a frame 1 pixel wide gives a 98-pixel strut, so
    // the frame is at least 100 wide outside. A width under the two borders gives 0.
    column->addSpacerItem(
        new QSpacerItem(std::max(0, toPx(minWidthTwips) - 2 * frame->frameWidth()), 0,
                        QSizePolicy::Minimum, QSizePolicy::Fixed));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(3, 0, 3, 0);
    row->setSpacing(3);
    column->addLayout(row);
    if (kind == PanelKind::Time) {
        auto* clock = new QLabel(frame);
        clock->setPixmap(picture(QStringLiteral("clock"), QSize(14, 14)));
        row->addWidget(clock);
    }
    auto* label = new QLabel(frame);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(label, 1);
    // Only the last panel takes the room that is left: the one before it
    // goes back to its own width.
    if (!panels_.empty()) {
        QFrame* before = panels_.back().frame;
        // The previous last panel sits at index panels_.size() - 1. It is put back there with
        // stretch 0 and shown again, because removing it from the bar hides it.
        s->removeWidget(before);
        s->insertWidget(int(panels_.size()) - 1, before, 0);
        before->show();
    }
    s->addWidget(frame, 1);
    panels_.push_back({kind, frame, label});
    // Fills a new date or time panel at once rather than at the next tick.
    refresh();
}

const QtStatusBar::Panel* QtStatusBar::panel(const QString& name) const {
    // The first panel whose frame has the name wins. The pointer is into panels_ and is not kept
    // past the next addPanel.
    for (const Panel& p : panels_)
        if (p.frame->objectName() == name)
            return &p;
    return nullptr;
}

QString QtStatusBar::panelText(const QString& name) const {
    const Panel* p = panel(name);
    return p ? p->label->text() : QString();
}

void QtStatusBar::setPanelText(const QString& name, const QString& text) {
    const Panel* p = panel(name);
    // Date and time panels keep their own text, and an unknown name is ignored.
    if (p && p->kind == PanelKind::Text)
        p->label->setText(text);
}

Twips QtStatusBar::height() const { return toTwips(s->sizeHint().height()); }

void QtStatusBar::refresh() {
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    for (const Panel& p : panels_) {
        if (p.kind == PanelKind::Date)
            p.label->setText(locale.toString(now.date(), QLocale::ShortFormat));
        else if (p.kind == PanelKind::Time)
            p.label->setText(locale.toString(now.time(), QLocale::ShortFormat));
    }
}

} // namespace rilo::qt
