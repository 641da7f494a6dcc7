#pragma once

#include "platform/Services.h"

#include <QString>
#include <optional>

namespace rilo {

// The open and save dialogs of one window. Each opens at the file last
// chosen in any of them, whichever command showed it, so the user goes on in
// the folder they last worked in.
class FileDialogs {
public:
    explicit FileDialogs(CommonDialog& dialog) : dialog_(dialog) {}

    std::optional<QString> chooseToOpen(const QString& filter) {
        return remember(dialog_.chooseFileToOpen({filter, lastChosen_}));
    }
    std::optional<QString> chooseToSave(const QString& filter) {
        return remember(dialog_.chooseFileToSave({filter, lastChosen_}));
    }
    // A folder, from `start`; from the folder of the file last chosen when
    // `start` is empty.
    std::optional<QString> chooseFolder(const QString& start) {
        const qsizetype slash = lastChosen_.lastIndexOf(u'/');
        return dialog_.chooseFolder(start.isEmpty() && slash > 0 ? lastChosen_.first(slash)
                                                                 : start);
    }

private:
    std::optional<QString> remember(std::optional<QString> chosen) {
        if (chosen)
            lastChosen_ = *chosen;
        return chosen;
    }

    CommonDialog& dialog_;
    QString lastChosen_;
};

} // namespace rilo
