#pragma once

#include "platform/Services.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

namespace rilo {

// A common dialog whose answers the test queues: each dialog shown takes the
// next answer, a choice of its own kind or std::nullopt for Cancel. With no
// answer left the dialog is cancelled; an answer of another kind is a fault
// of the test, and throws. Every dialog shown is recorded with what it was
// opened with.
class ModelCommonDialog : public CommonDialog {
public:
    using Choice = std::variant<QString, Color, FontSpec, PrintChoice>;
    using Answer = std::optional<Choice>;
    std::deque<Answer> answers;

    struct Shown {
        QString kind; // "open", "save", "folder", "color", "font", "printer"
        FileDialogOptions file;
        Color color = 0;
        FontSpec font;
        bool selectionOffered = false;
    };
    std::vector<Shown> shown;
    QStringList kinds() const {
        QStringList out;
        for (const Shown& s : shown)
            out << s.kind;
        return out;
    }

    static Answer choose(const QString& file) { return file; }
    static Answer cancel() { return std::nullopt; }

    std::optional<QString> chooseFileToOpen(const FileDialogOptions& options) override {
        record(QStringLiteral("open")).file = options;
        return next<QString>();
    }
    std::optional<QString> chooseFileToSave(const FileDialogOptions& options) override {
        record(QStringLiteral("save")).file = options;
        return next<QString>();
    }
    std::optional<QString> chooseFolder(const QString& start) override {
        record(QStringLiteral("folder")).file.startFile = start;
        return next<QString>();
    }
    std::optional<Color> chooseColor(Color start) override {
        record(QStringLiteral("color")).color = start;
        return next<Color>();
    }
    std::optional<FontSpec> chooseFont(const FontSpec& start) override {
        record(QStringLiteral("font")).font = start;
        return next<FontSpec>();
    }
    std::optional<PrintChoice> choosePrinter(bool selectionOffered) override {
        record(QStringLiteral("printer")).selectionOffered = selectionOffered;
        return next<PrintChoice>();
    }

private:
    Shown& record(const QString& kind) {
        shown.emplace_back();
        shown.back().kind = kind;
        return shown.back();
    }
    template <typename T> std::optional<T> next() {
        if (answers.empty())
            return std::nullopt;
        const Answer a = std::move(answers.front());
        answers.pop_front();
        if (!a)
            return std::nullopt;
        if (const T* chosen = std::get_if<T>(&*a))
            return *chosen;
        throw std::logic_error("the next answer is for another dialog than " +
                               shown.back().kind.toStdString());
    }
};

class ModelMessageBox : public MessageBox {
public:
    struct Style {
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
        DefaultButton defaultButton = DefaultButton::First;
        bool operator==(const Style&) const = default;
    };
    struct Shown {
        QString text;
        Style style;
        QString title;
    };
    // The buttons the user will press; Cancel when none is left.
    std::deque<Answer> answers;
    std::vector<Shown> shown;
    // Runs while the box is up, before it answers.
    std::function<void()> whileShown;

    Answer show(const QString& text, Buttons buttons, Icon icon, const QString& title,
                DefaultButton defaultButton = DefaultButton::First) override {
        shown.push_back({text, {buttons, icon, defaultButton}, title});
        if (whileShown)
            whileShown();
        if (answers.empty())
            return Answer::Cancel;
        const Answer a = answers.front();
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
