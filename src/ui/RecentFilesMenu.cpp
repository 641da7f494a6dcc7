/*
 * Keeps the recent-files submenu in step with the list by building it again each time it is about
 * to show. A chosen path is opened through the open callback, with a warning when the file has
 * gone or cannot be read.
 */
#include "ui/RecentFilesMenu.h"

#include "files/DocumentMessages.h"
#include "files/FileCommands.h"

#include <QFileInfo>

namespace rilo {

RecentFilesMenu::RecentFilesMenu(Menu& menu, RecentFiles& recent, MessageBox& messages, Open open)
    : menu_(menu), recent_(recent), messages_(messages), open_(std::move(open)) {
    menu_.onAboutToShow = [this] { rebuild(); };
    rebuild();
}

// Numbered 1 to 9 and 0 for the keyboard; an "&" of the path is its own.
QString RecentFilesMenu::caption(int index, const QString& path) {
    QString escaped = path;
    escaped.replace(u'&', QStringLiteral("&&"));
    // The tenth entry gets the access key 0, and a path "a&b" shows as "a&&b" so its "&" is drawn
    // and not taken as a key.
    return QStringLiteral("&%1 %2").arg((index + 1) % 10).arg(escaped);
}

QString RecentFilesMenu::emptyCaption() { return QStringLiteral("（なし）"); }

QString RecentFilesMenu::fileGone(const QString& path) {
    return QStringLiteral("ファイルが見つかりません。最近使ったファイルの一覧から外します。\n%1")
        .arg(path);
}

QString RecentFilesMenu::unreadable(const QString& path) {
    // The document shown stays.
    return FileCommands::whyNotOpened(path, false);
}

void RecentFilesMenu::rebuild() {
    menu_.clear();
    const QStringList paths = recent_.paths();
    if (paths.isEmpty()) {
        // An empty list still shows one item, disabled.
        menu_.addItem(QStringLiteral("recentNone"), emptyCaption()).setEnabled(false);
        return;
    }
    for (int i = 0; i < paths.size(); ++i) {
        const QString path = paths.at(i);
        MenuItem& item =
            menu_.addItem(QStringLiteral("recent%1").arg(i + 1), caption(i, path), QString());
        item.setEnabled(QFileInfo(path).isFile());
        item.onClick = [this, path] { choose(path); };
    }
}

void RecentFilesMenu::choose(const QString& path) {
    // Checked again because the file may go between showing the menu and choosing it; a file that
    // has gone is taken off the list.
    if (!QFileInfo(path).isFile()) {
        recent_.remove(path);
        messages_.show(fileGone(path), MessageBox::Buttons::Ok, MessageBox::Icon::Exclamation,
                       messages::warningTitle());
        return;
    }
    // A file that could not be read stays on the list.
    if (!open_(path))
        messages_.show(unreadable(path), MessageBox::Buttons::Ok, MessageBox::Icon::Exclamation,
                       messages::warningTitle());
}

} // namespace rilo
