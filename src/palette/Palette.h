#pragma once

#include "platform/Types.h"

#include <QString>

namespace rilo {

class Form1;

// The palette window and the palette entry editor, working on the palette
// store of the editor window.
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

private:
    Form1& f;
};

} // namespace rilo
