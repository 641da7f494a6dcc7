#pragma once

#include "files/RecoveryCopies.h"
#include "platform/Toolkit.h"

#include <functional>
#include <memory>

namespace rilo {

enum class RecoveryChoice {
    Restore, // open each as a modified document
    Discard, // remove them, confirmed
    Later,   // keep them for the next start
};

// The window that offers, at start, the recovery files left by editors that
// no longer run: one line each (the file, the time of its last edit, the
// size of its text), and 復元, 破棄 and 後で. It only says what the user
// chose; 破棄 asks first, and closing the window is 後で.
class RecoveryDialog {
public:
    static const QString Title;

    RecoveryDialog(Toolkit& toolkit, Window& owner) : toolkit_(toolkit), owner_(owner) {}

    // Shows the offers; chosen is called once, with the user's choice.
    void open(const std::vector<RecoveryOffer>& offers, std::function<void(RecoveryChoice)> chosen);

    static QString lineFor(const RecoveryOffer& offer);
    static QString sizeText(qint64 bytes);
    static QString introFor(qsizetype count);
    static QString discardQuestion(qsizetype count);

    std::unique_ptr<Window> window;
    Label* intro = nullptr;
    ListBox* list = nullptr;
    Button* restoreButton = nullptr;
    Button* discardButton = nullptr;
    Button* laterButton = nullptr;

private:
    void create();
    void choose(RecoveryChoice choice);
    void confirmDiscard();

    Toolkit& toolkit_;
    Window& owner_;
    qsizetype count_ = 0;
    std::function<void(RecoveryChoice)> chosen_;
};

} // namespace rilo
