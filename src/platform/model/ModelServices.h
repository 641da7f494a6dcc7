#pragma once

#include "platform/Services.h"

#include <QStringList>
#include <deque>
#include <functional>

namespace rilo {

// A common dialog whose answers the test scripts. Each show...() takes the
// next answer: a function that may set the dialog's properties (as the user's
// choice) and returns true for OK, false for Cancel. With no answer left, the
// dialog is cancelled. Every call is recorded by its kind.
class ModelCommonDialog : public CommonDialog {
public:
    using Answer = std::function<bool(CommonDialog&)>;
    std::deque<Answer> answers;
    QStringList shown; // "open", "save", "color", "font", "printer"

    // An answer that confirms with the given file name.
    static Answer choose(const QString& file) {
        return [file](CommonDialog& d) {
            d.fileName = file;
            return true;
        };
    }
    static Answer cancel() {
        return [](CommonDialog&) { return false; };
    }

    bool showOpen() override { return answer("open"); }
    bool showSave() override { return answer("save"); }
    bool showColor() override { return answer("color"); }
    bool showFont() override { return answer("font"); }
    bool showPrinter() override { return answer("printer"); }

private:
    bool answer(const QString& kind) {
        shown << kind;
        bool ok = false;
        if (!answers.empty()) {
            Answer a = std::move(answers.front());
            answers.pop_front();
            ok = a(*this);
        }
        return ok ? true : cancelled();
    }
};

class ModelMessageBox : public MessageBox {
public:
    struct Shown {
        QString text;
        int style;
        QString title;
    };
    std::deque<int> answers; // the buttons the user will press; mb::Cancel when none is left
    std::vector<Shown> shown;
    // Runs while the box is up, before it answers.
    std::function<void()> whileShown;

    int show(const QString& text, int style, const QString& title) override {
        shown.push_back({text, style, title});
        if (whileShown)
            whileShown();
        if (answers.empty())
            return mb::Cancel;
        int a = answers.front();
        answers.pop_front();
        return a;
    }
};

class ModelClipboard : public Clipboard {
public:
    void clear() override {
        text_.clear();
        ++clears;
    }
    void setText(const QString& text) override { text_ = text; }
    QString text() const override { return text_; }
    int clears = 0;

private:
    QString text_;
};

} // namespace rilo
