#pragma once

#include <QString>
#include <QStringView>

namespace rilo {

class TextBox;

// Indentation kept as the user types. Enter starts the new line with the
// indentation that stands before the caret on its line, one level more after
// a line that ends in "{"; "}" typed where only indentation stands before it
// on its line takes one level back. A level is the document's own: a tab
// where its lines are indented with tabs, else as many spaces as its least
// indented line has.
class AutoIndent {
public:
    bool on() const { return on_; }
    void setOn(bool on) { on_ = on; }

    // Called with each typed key before it goes in. Takes Enter over (the key
    // becomes 0) and puts in the line end and the indentation as one edit;
    // before "}" it takes a level out and leaves the key to go in.
    void keyTyped(int& key, TextBox& box) const;

private:
    bool on_ = true;
};

// One level of indentation, as the lines before `line` use it.
QString indentUnit(const TextBox& box, qint64 line);
// The spaces and tabs at the start of `line`.
QStringView leadingIndent(QStringView line);

} // namespace rilo
