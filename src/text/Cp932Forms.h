#pragma once

#include <QtGlobal>
#include <memory>
#include <vector>

namespace rilo::cp932 {

// Which of its byte forms a CP932 document writes each character in that
// CP932 holds more than once (NEC row 13 beside JIS row 2, the NEC-selected
// IBM rows 0xED/0xEE beside the IBM rows 0xFA-0xFC, ￢ and ∵ three times).
// Reading gives every form the same character, so without this note a file
// written in the forms Windows does not prefer would come back with other
// bytes.
//
// Only the characters whose chosen form is not the preferred one are held,
// so the note of a new document, and of a file that used the preferred forms
// only, is empty, and an empty note costs the writers nothing. Copies share
// one list that never changes.
class Forms {
public:
    struct Choice {
        char16_t character;
        quint16 code; // lead << 8 | trail
        bool operator==(const Choice&) const = default;
    };

    // Windows' preferred form for every character.
    Forms() = default;
    // choices sorted by character, one each.
    explicit Forms(std::vector<Choice> choices);

    bool isEmpty() const { return !choices_; }
    // The byte pair, as lead << 8 | trail, that the document writes the
    // character in; 0 when it takes the preferred form.
    quint16 code(char16_t character) const;

    bool operator==(const Forms& other) const;

private:
    std::shared_ptr<const std::vector<Choice>> choices_;
};

} // namespace rilo::cp932
