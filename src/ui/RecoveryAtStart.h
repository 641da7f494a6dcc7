#pragma once

#include "ui/RecoveryDialog.h"

#include <functional>

namespace rilo {

// At start: tells of the recovery files that cannot be offered, offers the
// others in the recovery window, and does what the user chose there.
class RecoveryAtStart {
public:
    // Opens a restored document as a modified document of its own, which
    // takes over the recovery file it came from.
    using Open =
        std::function<void(const RecoveredDocument& document, const QString& recoveryFile)>;

    RecoveryAtStart(Toolkit& toolkit, Window& owner, QString folder, Open open)
        : dialog(toolkit, owner), toolkit_(toolkit), folder_(std::move(folder)),
          open_(std::move(open)) {}

    // False when there was nothing to offer.
    bool offer();

    RecoveryDialog dialog;

private:
    void chosen(RecoveryChoice choice);
    void restore();
    void tell(const QString& text);

    Toolkit& toolkit_;
    QString folder_;
    Open open_;
    std::vector<RecoveryOffer> offers_;
};

} // namespace rilo
