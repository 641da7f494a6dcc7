#pragma once

namespace rilo {

class Form1;

// Font and colours of the editing boxes, and printing the document.
class Appearance {
public:
    explicit Appearance(Form1& form) : f(form) {}

    void ffont();
    void fcor();
    void fcolo();
    void printdoc();

private:
    Form1& f;
};

} // namespace rilo
