#include "typing/GoToPartner.h"

#include "platform/TextBox.h"
#include "text/MatchingPairs.h"

namespace rilo {

namespace {
// How far from the caret a partner is looked for, in code units each way.
constexpr Pos Reach = Pos(1) << 20;
} // namespace

bool goToPartner(TextBox& box) {
    const Pos caret = box.selStart();
    const Pos from = std::max<Pos>(0, caret - Reach);
    const QString window = box.textRange(from, 2 * Reach);
    const auto pair = matchedPairAt(reinterpret_cast<const char16_t*>(window.constData()),
                                    window.size(), caret - from, Reach);
    if (!pair || !pair->partner)
        return false;
    box.setSelStart(from + pair->partner->from);
    return true;
}

} // namespace rilo
