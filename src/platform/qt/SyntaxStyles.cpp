/*
 * Builds the QScintilla lexer for each supported syntax and gives every style number it can
 * produce a colour. Each lexer's style numbers are first sorted into a small set of token kinds
 * (tag, attribute, string and so on), and each kind takes one colour from SyntaxColours. The page
 * lexer places the CSS of style elements and style attributes at PageCssStyles and up, so page
 * styles go either to the HTML mapping or, after the offset is taken off, to the CSS mapping.
 * createLexer makes the lexer, and styleLexer then sets its font, background and per-style
 * colours.
 */
#include "platform/qt/SyntaxStyles.h"

#include "platform/qt/Convert.h"

#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjava.h>
#include <Qsci/qscilexerjavascript.h>

namespace rilo::qt {

namespace {

// The kinds of token that get a colour of their own; each maps to exactly one field of
// SyntaxColours in colourOf.
enum class Token { Text, Tag, Attribute, String, Comment, Keyword, Number, Entity };

Color colourOf(Token token, const SyntaxColours& c) {
    switch (token) {
    case Token::Text: return c.text;
    case Token::Tag: return c.tag;
    case Token::Attribute: return c.attribute;
    case Token::String: return c.string;
    case Token::Comment: return c.comment;
    case Token::Keyword: return c.keyword;
    case Token::Number: return c.number;
    case Token::Entity: return c.entity;
    }
    // Reached only for a value outside the enumerators, which then gets the plain text colour.
    return c.text;
}

// The script languages inside a page share one layout of styles, from the
// start of each block: default, comment, number, keyword, string...
Token htmlScriptToken(int style) {
    using L = QsciLexerHTML;
    // Script blocks in a page: their start markers are coloured as tags, and class, function and
    // PHP variable names as attributes, so they stand out from keywords.
    switch (style) {
    case L::JavaScriptStart:
    case L::ASPJavaScriptStart:
    case L::VBScriptStart:
    case L::ASPVBScriptStart:
    case L::PythonStart:
    case L::ASPPythonStart: return Token::Tag;
    case L::JavaScriptComment:
    case L::JavaScriptCommentLine:
    case L::JavaScriptCommentDoc:
    case L::ASPJavaScriptComment:
    case L::ASPJavaScriptCommentLine:
    case L::ASPJavaScriptCommentDoc:
    case L::VBScriptComment:
    case L::ASPVBScriptComment:
    case L::PythonComment:
    case L::ASPPythonComment:
    case L::PHPComment:
    case L::PHPCommentLine: return Token::Comment;
    case L::JavaScriptNumber:
    case L::ASPJavaScriptNumber:
    case L::VBScriptNumber:
    case L::ASPVBScriptNumber:
    case L::PythonNumber:
    case L::ASPPythonNumber:
    case L::PHPNumber: return Token::Number;
    case L::JavaScriptKeyword:
    case L::ASPJavaScriptKeyword:
    case L::VBScriptKeyword:
    case L::ASPVBScriptKeyword:
    case L::PythonKeyword:
    case L::ASPPythonKeyword:
    case L::PHPKeyword: return Token::Keyword;
    case L::JavaScriptDoubleQuotedString:
    case L::JavaScriptSingleQuotedString:
    case L::JavaScriptUnclosedString:
    case L::JavaScriptRegex:
    case L::ASPJavaScriptDoubleQuotedString:
    case L::ASPJavaScriptSingleQuotedString:
    case L::ASPJavaScriptUnclosedString:
    case L::ASPJavaScriptRegex:
    case L::VBScriptString:
    case L::VBScriptUnclosedString:
    case L::ASPVBScriptString:
    case L::ASPVBScriptUnclosedString:
    case L::PythonDoubleQuotedString:
    case L::PythonSingleQuotedString:
    case L::PythonTripleSingleQuotedString:
    case L::PythonTripleDoubleQuotedString:
    case L::ASPPythonDoubleQuotedString:
    case L::ASPPythonSingleQuotedString:
    case L::ASPPythonTripleSingleQuotedString:
    case L::ASPPythonTripleDoubleQuotedString:
    case L::PHPDoubleQuotedString:
    case L::PHPSingleQuotedString: return Token::String;
    case L::PythonClassName:
    case L::ASPPythonClassName:
    case L::PythonFunctionMethodName:
    case L::ASPPythonFunctionMethodName:
    case L::PHPVariable:
    case L::PHPDoubleQuotedVariable: return Token::Attribute;
    default: return Token::Text;
    }
}

// Markup styles are matched here, and every other style falls through to htmlScriptToken, so one
// call covers the whole HTML lexer range; any style neither knows becomes Text.
Token htmlToken(int style) {
    using L = QsciLexerHTML;
    switch (style) {
    case L::Tag:
    case L::UnknownTag:
    case L::XMLTagEnd:
    case L::XMLStart:
    case L::XMLEnd:
    case L::Script:
    case L::ASPAtStart:
    case L::ASPStart:
    case L::PHPStart:
    case L::SGMLDefault: return Token::Tag;
    case L::Attribute:
    case L::UnknownAttribute: return Token::Attribute;
    case L::HTMLNumber: return Token::Number;
    case L::HTMLDoubleQuotedString:
    case L::HTMLSingleQuotedString:
    case L::HTMLValue:
    case L::CDATA:
    case L::SGMLParameter:
    case L::SGMLDoubleQuotedString:
    case L::SGMLSingleQuotedString: return Token::String;
    case L::HTMLComment:
    case L::ASPXCComment:
    case L::SGMLComment:
    case L::SGMLParameterComment: return Token::Comment;
    case L::Entity:
    case L::SGMLEntity: return Token::Entity;
    case L::SGMLCommand:
    case L::SGMLSpecial: return Token::Keyword;
    default: return htmlScriptToken(style);
    }
}

// A style sheet: its selectors as tags, its properties as attributes, their
// values as strings.
Token cssToken(int style) {
    using L = QsciLexerCSS;
    // Also used for a page's embedded CSS once PageCssStyles has been subtracted, so the numbers
    // here are the plain CSS lexer's own.
    switch (style) {
    case L::Tag:
    case L::ClassSelector:
    case L::IDSelector:
    case L::PseudoClass:
    case L::UnknownPseudoClass:
    case L::PseudoElement:
    case L::ExtendedPseudoClass:
    case L::ExtendedPseudoElement:
    case L::Attribute: return Token::Tag;
    case L::CSS1Property:
    case L::UnknownProperty:
    case L::CSS2Property:
    case L::CSS3Property:
    case L::ExtendedCSSProperty:
    case L::Variable: return Token::Attribute;
    case L::Value:
    case L::DoubleQuotedString:
    case L::SingleQuotedString: return Token::String;
    case L::Comment: return Token::Comment;
    case L::Important:
    case L::AtRule:
    case L::MediaRule: return Token::Keyword;
    default: return Token::Text;
    }
}

// The page lexer puts the styles of the style sheets inside a page from here on.
constexpr int PageCssStyles = 128;
// Styles from PageCssStyles to PageCssStyles + CssStyleCount - 1 are the page's CSS styles; this
// bound is also where styleLexer stops colouring.
constexpr int CssStyleCount = 24;

// The page lexer: Scintilla's HTML lexer with the CSS of the page's style
// elements and style attributes.
class PageLexer : public QsciLexerHTML {
public:
    using QsciLexerHTML::QsciLexerHTML;
    // QScintilla picks the Scintilla lexer by this name, so it has to match the name the rilo-page
    // lexer module is registered under.
    const char* lexer() const override { return "rilo-page"; }
    QString description(int style) const override {
        // For example, style 130 is described as "CSS 2", while style 12 keeps the HTML lexer's
        // own description.
        if (style >= PageCssStyles && style < PageCssStyles + CssStyleCount)
            return QStringLiteral("CSS %1").arg(style - PageCssStyles);
        return QsciLexerHTML::description(style);
    }
};

// Java's literals are its keywords' colour, true and false as null.
class JavaLexer : public QsciLexerJava {
public:
    using QsciLexerJava::QsciLexerJava;
    // Only keyword set 1 is extended; every other set comes unchanged from QsciLexerJava.
    const char* keywords(int set) const override {
        if (set != 1)
            return QsciLexerJava::keywords(set);
        // The list is rebuilt on each call, so repeated calls never stack the added words twice.
        words_ = QByteArray(QsciLexerJava::keywords(1)) + " true false enum strictfp";
        return words_.constData();
    }

private:
    // Owns the bytes behind the pointer keywords returns; mutable because keywords is const. The
    // pointer stays valid until the next call or until the lexer is destroyed.
    mutable QByteArray words_;
};

Token pageToken(int style) {
    // Example: style 130 gives cssToken(2), and style 5 gives htmlToken(5).
    return style >= PageCssStyles ? cssToken(style - PageCssStyles) : htmlToken(style);
}

// Java and JavaScript both use QsciLexerCPP's style numbers, as both QScintilla lexers derive from
// it.
Token javaToken(int style) {
    using L = QsciLexerCPP;
    // Styles from 64 up are the same kinds in code switched off by the
    // preprocessor, which Java does not have.
    switch (style & 63) {
    case L::Comment:
    case L::CommentLine:
    case L::CommentDoc:
    case L::CommentLineDoc:
    case L::CommentDocKeyword:
    case L::CommentDocKeywordError:
    case L::PreProcessorComment:
    case L::PreProcessorCommentLineDoc:
    case L::TaskMarker: return Token::Comment;
    case L::Number: return Token::Number;
    case L::Keyword: return Token::Keyword;
    case L::KeywordSet2:
    case L::GlobalClass: return Token::Tag;
    case L::DoubleQuotedString:
    case L::SingleQuotedString:
    case L::UnclosedString:
    case L::VerbatimString:
    case L::RawString:
    case L::TripleQuotedVerbatimString:
    case L::HashQuotedString:
    case L::Regex: return Token::String;
    case L::EscapeSequence: return Token::Entity;
    case L::PreProcessor:
    case L::UUID: return Token::Attribute;
    default: return Token::Text;
    }
}

// Java and JavaScript share one mapping; Syntax::None has no lexer, so every style there is plain
// text.
Token tokenOf(Syntax syntax, int style) {
    switch (syntax) {
    case Syntax::Html: return pageToken(style);
    case Syntax::Css: return cssToken(style);
    case Syntax::Java:
    case Syntax::JavaScript: return javaToken(style);
    case Syntax::None: break;
    }
    return Token::Text;
}

} // namespace

// Returns nullptr for Syntax::None, so callers must check the result before calling styleLexer.
std::unique_ptr<QsciLexer> createLexer(Syntax syntax, QObject* parent) {
    switch (syntax) {
    case Syntax::Html: {
        auto lexer = std::make_unique<PageLexer>(parent);
        // Folding is set non-compact for HTML and CSS only; Java and JavaScript keep their lexers'
        // default.
        lexer->setFoldCompact(false);
        return lexer;
    }
    case Syntax::Java: return std::make_unique<JavaLexer>(parent);
    case Syntax::Css: {
        auto lexer = std::make_unique<QsciLexerCSS>(parent);
        lexer->setFoldCompact(false);
        return lexer;
    }
    case Syntax::JavaScript: return std::make_unique<QsciLexerJavaScript>(parent);
    case Syntax::None: break;
    }
    return nullptr;
}

void styleLexer(QsciLexer& lexer, Syntax syntax, const FontSpec& font,
                const SyntaxColours& colours) {
    // The same font and background go to every style, so only the foreground colour tells token
    // kinds apart.
    const QFont qfont = toTextFont(font);
    const QColor back = toQColor(colours.back);
    lexer.setDefaultFont(qfont);
    lexer.setDefaultColor(toQColor(colours.text));
    lexer.setDefaultPaper(back);
    // -1: every style at once.
    lexer.setFont(qfont, -1);
    lexer.setPaper(back, -1);
    lexer.setEolFill(false, -1);
    // The loop runs up to the page lexer's highest CSS style whatever the syntax; for other
    // syntaxes the numbers beyond their own styles map to Text through the default branches.
    for (int style = 0; style < PageCssStyles + CssStyleCount; ++style)
        lexer.setColor(toQColor(colourOf(tokenOf(syntax, style), colours)), style);
}

} // namespace rilo::qt
