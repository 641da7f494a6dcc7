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
