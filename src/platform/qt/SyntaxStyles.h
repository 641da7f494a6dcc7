#pragma once

#include "platform/Control.h"
#include "platform/Syntax.h"

#include <Qsci/qscilexer.h>

#include <QObject>
#include <memory>

namespace rilo::qt {

// QScintilla's lexer for a language, or none.
std::unique_ptr<QsciLexer> createLexer(Syntax syntax, QObject* parent);

// Sets every style of the lexer to the box's font and background, and each
// style's colour to the colour of its kind of token.
void styleLexer(QsciLexer& lexer, Syntax syntax, const FontSpec& font,
                const SyntaxColours& colours);

} // namespace rilo::qt
