#pragma once

#include "platform/Types.h"
#include "search/Form4.h"

#include <QString>
#include <memory>
#include <vector>

namespace rilo {

class Form1;

// The search dialog and the find, step-wise replace and replace-all engine,
// working on the editor window's active box and its search state.
class Search {
public:
    explicit Search(Form1& form);
    ~Search();

    // Opens the dialog in Find mode (kenns) or Replace mode (chikan).
    void kenns();
    void chikan();
    void tann(const QString& mir, qint16 che);
    void chika(const QString& chi, const QString& kae, qint16 che);
    void alchi(const QString& chi, const QString& kae, qint16 che);
    // One step: replaces the match that the previous step of a step-wise
    // replace selected, then selects the next match.
    void sagasi();
    void closeDialog();

    // The open dialog, or null.
    Form4* dialog() const { return dialog_.get(); }

private:
    // Where a step of a step-wise replace left its selected match.
    struct SelectedMatch {
        int box = -1;
        Pos start = 0;
        Pos length = 0;
    };

    void openDialog(Form4::Mode mode);
    void retireDialog();
    bool selectionIsPendingMatch() const;

    Form1& f;
    std::unique_ptr<Form4> dialog_;
    // Closed dialogs wait here until control is back in the event loop, since
    // they close from inside their own event handlers.
    std::vector<std::unique_ptr<Form4>> retired_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    SelectedMatch pending_;
};

} // namespace rilo
