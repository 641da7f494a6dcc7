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
// only, is empty. Copies share one note that never changes.
class Forms {
public:
    struct Choice {
        char16_t character;
        quint16 code; // lead << 8 | trail
        bool operator==(const Choice&) const = default;
    };

    // Windows' preferred form for every character.
    Forms() = default;
    // choices sorted by character, one each, every one a form of a character
    // that CP932 holds more than once.
    explicit Forms(std::vector<Choice> choices);

    bool isEmpty() const { return !data_; }

    // By UTF-16 code unit above ASCII: the byte, or the pair as lead << 8 |
    // trail, that the document writes it in; 0 where CP932 has no such
    // character. Windows' own table with the noted forms in place, so that
    // writing with a note costs what writing without one does. Null when
    // the note is empty.
    const quint16* codes() const;

    bool operator==(const Forms& other) const;

private:
    struct Data;
    std::shared_ptr<const Data> data_;
};

} // namespace rilo::cp932
