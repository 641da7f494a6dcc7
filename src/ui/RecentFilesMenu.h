#pragma once

#include "files/RecentFiles.h"
#include "platform/Menu.h"
#include "platform/Services.h"

#include <functional>

namespace rilo {

// The submenu of recent files. It lists them afresh each time it opens; a
// file that is not there (on a drive not mounted, say) is listed disabled,
// and one that has gone by the time it is chosen is said to be gone and
// taken off the list.
class RecentFilesMenu {
public:
    // open reads the file into the editor; it returns false when the file
    // could not be read, and true when it was, or the user let it be.
    using Open = std::function<bool(const QString& path)>;

    RecentFilesMenu(Menu& menu, RecentFiles& recent, MessageBox& messages, Open open);

    void rebuild();
    void choose(const QString& path);

    static QString caption(int index, const QString& path);
    static QString emptyCaption();
    static QString fileGone(const QString& path);
    static QString unreadable(const QString& path);

private:
    Menu& menu_;
    RecentFiles& recent_;
    MessageBox& messages_;
    Open open_;
};

} // namespace rilo
