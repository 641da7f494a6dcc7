#pragma once

#include "platform/Syntax.h"
#include "workspace/Workspace.h"

#include <QString>

namespace rilo {

// The language a document is coloured as: by the extension of its file, and
// for any other file (or none) HTML when its text starts as a page does.
Syntax syntaxFor(const QString& path, QStringView head);

// The contrast of two colours as WCAG defines it, from 1 (the same
// lightness) to 21 (black on white).
double contrastRatio(Color a, Color b);

// The colour of each kind of token for the user's text and background
// colours: each stands out from the background at least as MinContrast asks,
// whether that is dark or light, and differs from the plain text's colour.
SyntaxColours syntaxColoursFor(Color text, Color back);
constexpr double MinContrast = 4.5;

// The longest line of a document that is coloured, in UTF-16 code units.
// Scintilla lays out a whole line whenever any of it is shown, and a coloured
// line piece by piece, token by token: a minified page of one 32 KB line took
// 0.2 s longer to appear coloured, one of 512 KB 2.4 s, and each key on such a
// line costs as much again.
constexpr Pos LongestColouredLine = 10000;

// Colouring and line numbers of the editing boxes of every document. Both are
// options the user turns on and off; the language follows each document's
// file, given again whenever a document opens or gets a file.
class SyntaxColouring {
public:
    explicit SyntaxColouring(Workspace& workspace);

    bool colouringOn() const { return colouringOn_; }
    void setColouringOn(bool on) { colouringOn_ = on; }
    bool lineNumbersOn() const { return lineNumbersOn_; }
    void setLineNumbersOn(bool on) { lineNumbersOn_ = on; }
    bool foldingOn() const { return foldingOn_; }
    void setFoldingOn(bool on) { foldingOn_ = on; }

    // Gives both boxes of the document the language of its file (with
    // colouring off, past LargestColouredDocument or with a line past
    // LongestColouredLine, none), the token colours for the active box's
    // colours, and the line numbers and the fold margin when they are on.
    void apply(Document& document);
    // The same for every open document, after a mode or a colour changed.
    void applyToAll();

private:
    Workspace& workspace_;
    bool colouringOn_ = true;
    bool lineNumbersOn_ = false;
    bool foldingOn_ = false;
};

} // namespace rilo
