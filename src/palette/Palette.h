#pragma once

#include "platform/Types.h"

#include <QString>
#include <memory>

namespace rilo {

class Form1;
class Form2;
class Form3;

// The palette window and the palette entry editor, working on the palette
// store of the editor window. Each window is created when first needed and
// destroyed when it closes, so every new one starts from its initial state.
class Palette {
public:
    explicit Palette(Form1& form);
    ~Palette();

    void showtool();
    void tsaku();
    void tcha();
    void inser(int oin);
    void btin(const QString& btxs, const QString& btxe, const QString& btb, Pos btp, int oin);
    void chaq(int oin);
    // Closes the palette window and then the entry editor, storing nothing.
    void closeWindows();

    // The windows while they exist, or null.
    Form2* paletteWindow() const { return form2_.get(); }
    Form3* entryEditor() const { return form3_.get(); }

private:
    Form2& ensurePaletteWindow();
    template <class W> void watchClosing(std::unique_ptr<W>& owner);
    template <class W> void dismiss(std::unique_ptr<W>& owner);

    Form1& f;
    std::unique_ptr<Form2> form2_;
    std::unique_ptr<Form3> form3_;
};

} // namespace rilo
