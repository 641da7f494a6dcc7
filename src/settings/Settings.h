#pragma once

namespace rilo {

class Form1;

// The settings file, read while the editor window loads and written when it closes.
class Settings {
public:
    explicit Settings(Form1& form) : f(form) {}

    void loadsettings();
    void savesettings();
    void javasel();

private:
    Form1& f;
};

} // namespace rilo
