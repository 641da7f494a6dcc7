/*
 * Holds a shared, unchanging list of character choices sorted by character; code looks one up by
 * binary search, and equality checks the shared pointer before comparing contents.
 */
#include "text/Cp932Forms.h"

#include <algorithm>

namespace rilo::cp932 {

Forms::Forms(std::vector<Choice> choices) {
    if (!choices.empty())
        choices_ = std::make_shared<const std::vector<Choice>>(std::move(choices));
}

quint16 Forms::code(char16_t character) const {
    if (!choices_)
        return 0;
    // The binary search relies on the sorted order; an absent character gives 0.
    const auto at =
        std::lower_bound(choices_->begin(), choices_->end(), character,
                         [](const Choice& choice, char16_t c) { return choice.character < c; });
    return at != choices_->end() && at->character == character ? at->code : 0;
}

bool Forms::operator==(const Forms& other) const {
    if (choices_ == other.choices_)
        return true;
    // Two null lists already matched above, so a single null one is unequal.
    return choices_ && other.choices_ && *choices_ == *other.choices_;
}

} // namespace rilo::cp932
