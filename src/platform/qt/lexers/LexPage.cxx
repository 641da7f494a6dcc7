// The lexer of a page: Scintilla's HTML lexer, and its CSS lexer over the
// style sheets inside the page (the content of each <style> element and the
// value of each style attribute), whose styles it moves to CssStyleBase and
// up. Built with QScintilla, whose lexer catalogue names it "rilo-page".
//
// The CSS lexer sees the document through a view that moves its styles and
// keeps it from the HTML lexer's line states; the HTML lexer never starts
// inside a style sheet or a tag that holds one, as it cannot tell where
// either began.

#include <ILexer.h>
#include <SciLexer.h>
#include <Scintilla.h>

// The catalogue names lexer modules.
#include <LexerModule.h>

#include <Catalogue.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Scintilla;

namespace {

constexpr int CssStyleBase = 128;
constexpr int PageLexerId = 200;

int styleOf(IDocument* doc, Sci_Position at) {
    return static_cast<unsigned char>(doc->StyleAt(at));
}
bool isCss(int style) { return style >= CssStyleBase; }

bool inTag(int style) {
    switch (style) {
    case SCE_H_TAG:
    case SCE_H_TAGUNKNOWN:
    case SCE_H_SCRIPT:
    case SCE_H_ATTRIBUTE:
    case SCE_H_ATTRIBUTEUNKNOWN:
    case SCE_H_NUMBER:
    case SCE_H_OTHER:
    case SCE_H_DOUBLESTRING:
    case SCE_H_SINGLESTRING: return true;
    default: return false;
    }
}

// The document as the CSS lexer sees it.
class CssView : public IDocumentWithLineEnd {
public:
    explicit CssView(IDocument* doc)
        : doc_(doc),
          withLineEnd_(doc->Version() >= dvLineEnd ? static_cast<IDocumentWithLineEnd*>(doc)
                                                   : nullptr) {}

    int SCI_METHOD Version() const override { return withLineEnd_ ? dvLineEnd : dvOriginal; }
    void SCI_METHOD SetErrorStatus(int status) override { doc_->SetErrorStatus(status); }
    Sci_Position SCI_METHOD Length() const override { return doc_->Length(); }
    void SCI_METHOD GetCharRange(char* buffer, Sci_Position position,
                                 Sci_Position length) const override {
        doc_->GetCharRange(buffer, position, length);
    }
    char SCI_METHOD StyleAt(Sci_Position position) const override {
        const int style = styleOf(doc_, position);
        return static_cast<char>(isCss(style) ? style - CssStyleBase : SCE_CSS_DEFAULT);
    }
    Sci_Position SCI_METHOD LineFromPosition(Sci_Position position) const override {
        return doc_->LineFromPosition(position);
    }
    Sci_Position SCI_METHOD LineStart(Sci_Position line) const override {
        return doc_->LineStart(line);
    }
    int SCI_METHOD GetLevel(Sci_Position line) const override { return doc_->GetLevel(line); }
    int SCI_METHOD SetLevel(Sci_Position line, int) override { return doc_->GetLevel(line); }
    int SCI_METHOD GetLineState(Sci_Position) const override { return 0; }
    int SCI_METHOD SetLineState(Sci_Position, int) override { return 0; }
    void SCI_METHOD StartStyling(Sci_Position position, char mask) override {
        doc_->StartStyling(position, mask);
    }
    bool SCI_METHOD SetStyleFor(Sci_Position length, char style) override {
        return doc_->SetStyleFor(length, moved(style));
    }
    bool SCI_METHOD SetStyles(Sci_Position length, const char* styles) override {
        moved_.resize(static_cast<size_t>(length));
        for (Sci_Position i = 0; i < length; ++i)
            moved_[static_cast<size_t>(i)] = moved(styles[i]);
        return doc_->SetStyles(length, moved_.data());
    }
    void SCI_METHOD DecorationSetCurrentIndicator(int indicator) override {
        doc_->DecorationSetCurrentIndicator(indicator);
    }
    void SCI_METHOD DecorationFillRange(Sci_Position position, int value,
                                        Sci_Position fillLength) override {
        doc_->DecorationFillRange(position, value, fillLength);
    }
    void SCI_METHOD ChangeLexerState(Sci_Position start, Sci_Position end) override {
        doc_->ChangeLexerState(start, end);
    }
    int SCI_METHOD CodePage() const override { return doc_->CodePage(); }
    bool SCI_METHOD IsDBCSLeadByte(char ch) const override { return doc_->IsDBCSLeadByte(ch); }
    const char* SCI_METHOD BufferPointer() override { return doc_->BufferPointer(); }
    int SCI_METHOD GetLineIndentation(Sci_Position line) override {
        return doc_->GetLineIndentation(line);
    }
    Sci_Position SCI_METHOD LineEnd(Sci_Position line) const override {
        return withLineEnd_ ? withLineEnd_->LineEnd(line) : doc_->LineStart(line + 1);
    }
    Sci_Position SCI_METHOD GetRelativePosition(Sci_Position start,
                                                Sci_Position offset) const override {
        return withLineEnd_ ? withLineEnd_->GetRelativePosition(start, offset) : start + offset;
    }
    int SCI_METHOD GetCharacterAndWidth(Sci_Position position, Sci_Position* width) const override {
        if (withLineEnd_)
            return withLineEnd_->GetCharacterAndWidth(position, width);
        char c = 0;
        doc_->GetCharRange(&c, position, 1);
        if (width)
            *width = 1;
        return static_cast<unsigned char>(c);
    }

private:
    static char moved(char style) {
        return static_cast<char>(static_cast<unsigned char>(style) + CssStyleBase);
    }
    IDocument* doc_;
    IDocumentWithLineEnd* withLineEnd_;
    std::vector<char> moved_;
};

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Whether `word` (lower case) stands at i in s, followed by no name character.
bool wordAt(const std::string& s, size_t i, const char* word) {
    const size_t n = std::strlen(word);
    if (i + n > s.size())
        return false;
    for (size_t k = 0; k < n; ++k)
        if (lower(s[i + k]) != word[k])
            return false;
    if (i + n == s.size())
        return true;
    const char next = s[i + n];
    return !((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') ||
             (next >= '0' && next <= '9') || next == '-' || next == ':' || next == '_');
}

class PageLexer : public ILexer {
public:
    PageLexer()
        : html_(Catalogue::Find(SCLEX_HTML)->Create()), css_(Catalogue::Find(SCLEX_CSS)->Create()) {
    }
    static ILexer* create() { return new PageLexer; }

    int SCI_METHOD Version() const override { return lvOriginal; }
    void SCI_METHOD Release() override {
        html_->Release();
        css_->Release();
        delete this;
    }
    const char* SCI_METHOD PropertyNames() override { return html_->PropertyNames(); }
    int SCI_METHOD PropertyType(const char* name) override { return html_->PropertyType(name); }
    const char* SCI_METHOD DescribeProperty(const char* name) override {
        return html_->DescribeProperty(name);
    }
    Sci_Position SCI_METHOD PropertySet(const char* key, const char* value) override {
        css_->PropertySet(key, value);
        return html_->PropertySet(key, value);
    }
    const char* SCI_METHOD DescribeWordListSets() override { return html_->DescribeWordListSets(); }
    Sci_Position SCI_METHOD WordListSet(int n, const char* words) override {
        return html_->WordListSet(n, words);
    }
    void SCI_METHOD Fold(Sci_PositionU start, Sci_Position length, int initStyle,
                         IDocument* doc) override {
        html_->Fold(start, length, initStyle, doc);
    }
    void* SCI_METHOD PrivateCall(int operation, void* pointer) override {
        return html_->PrivateCall(operation, pointer);
    }

    void SCI_METHOD Lex(Sci_PositionU startPos, Sci_Position length, int, IDocument* doc) override {
        const Sci_Position end = static_cast<Sci_Position>(startPos) + length;
        Sci_Position start = static_cast<Sci_Position>(startPos);
        // Back to the start of a line that begins outside any style sheet and
        // any tag: the HTML lexer goes on from the style before it.
        while (start > 0) {
            const int before = styleOf(doc, start - 1);
            if (!isCss(before) && !inTag(before))
                break;
            start = doc->LineStart(doc->LineFromPosition(start - 1));
        }
        const int initStyle = start > 0 ? styleOf(doc, start - 1) : SCE_H_DEFAULT;
        html_->Lex(static_cast<Sci_PositionU>(start), end - start, initStyle, doc);
        lexStyleSheets(start, end, doc);
        // Styled up to end, wherever the last style sheet stopped.
        doc->StartStyling(end, static_cast<char>(0xff));
    }

private:
    void lexCss(Sci_Position from, Sci_Position to, int initStyle, IDocument* doc) {
        if (to <= from)
            return;
        CssView view(doc);
        css_->Lex(static_cast<Sci_PositionU>(from), to - from, initStyle, &view);
    }

    // The style sheets that begin between start and end, styled up to end.
    void lexStyleSheets(Sci_Position start, Sci_Position end, IDocument* doc) {
        std::string text(static_cast<size_t>(end - start), '\0');
        doc->GetCharRange(&text[0], start, end - start);
        auto style = [&](size_t i) { return styleOf(doc, start + static_cast<Sci_Position>(i)); };
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '<' && style(i) == SCE_H_TAG && wordAt(text, i + 1, "style")) {
                i = styleElement(text, i, start, doc, style);
            } else if ((c == '"' || c == '\'') &&
                       (style(i) == SCE_H_DOUBLESTRING || style(i) == SCE_H_SINGLESTRING) &&
                       (i == 0 || style(i - 1) != style(i)) && isStyleAttribute(text, i, style)) {
                i = styleAttribute(text, i, start, doc, style);
            }
        }
    }

    // The content of the <style> element whose tag begins at lt: from the
    // end of its tag to its end tag. Returns where the scan goes on.
    template <class Style>
    size_t styleElement(const std::string& text, size_t lt, Sci_Position start, IDocument* doc,
                        Style style) {
        size_t open = lt + 1;
        while (open < text.size() && !(text[open] == '>' && style(open) == SCE_H_TAG))
            ++open;
        if (open >= text.size())
            return open;
        size_t close = open + 1;
        while (close < text.size() && !(text[close] == '<' && close + 1 < text.size() &&
                                        text[close + 1] == '/' && wordAt(text, close + 2, "style")))
            ++close;
        lexCss(start + static_cast<Sci_Position>(open + 1),
               start + static_cast<Sci_Position>(close), SCE_CSS_DEFAULT, doc);
        return close;
    }

    // Whether the quoted value at i belongs to a style attribute.
    template <class Style>
    static bool isStyleAttribute(const std::string& text, size_t i, Style style) {
        size_t at = i;
        while (at > 0 && (text[at - 1] == '=' || text[at - 1] == ' ' || text[at - 1] == '\t' ||
                          text[at - 1] == '\r' || text[at - 1] == '\n'))
            --at;
        if (at < 5 || (style(at - 1) != SCE_H_ATTRIBUTE && style(at - 1) != SCE_H_ATTRIBUTEUNKNOWN))
            return false;
        return wordAt(text, at - 5, "style") &&
               (at == 5 || style(at - 6) != style(at - 1) || text[at - 6] == ' ' ||
                text[at - 6] == '\t' || text[at - 6] == '\n' || text[at - 6] == '\r');
    }

    // The declarations inside the quotes that begin at i.
    template <class Style>
    size_t styleAttribute(const std::string& text, size_t quote, Sci_Position start, IDocument* doc,
                          Style style) {
        const int stringStyle = style(quote);
        size_t close = quote + 1;
        while (close < text.size() && style(close) == stringStyle && text[close] != text[quote])
            ++close;
        lexCss(start + static_cast<Sci_Position>(quote + 1),
               start + static_cast<Sci_Position>(close), SCE_CSS_IDENTIFIER, doc);
        return close;
    }

    ILexer* html_;
    ILexer* css_;
};

} // namespace

LexerModule lmRiloPage(PageLexerId, PageLexer::create, "rilo-page");
