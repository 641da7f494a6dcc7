#pragma once

#include <QString>

namespace rilo {

class Form1;
class SettingsReader;
class SettingsWriter;

// The settings file, read while the editor window loads and written when it
// closes. An item that is missing or does not read as its kind leaves the
// value it stands for as the editor window was created with it.
class Settings {
public:
    explicit Settings(Form1& form) : f(form) {}

    void loadsettings();
    void savesettings();
    void javasel();

    // Where the file is read from and written to.
    QString filePath() const;

private:
    void readCarriedValues(SettingsReader& in);
    void readWindowGeometry(SettingsReader& in);
    void readModes(SettingsReader& in);
    void readFont(SettingsReader& in);
    void readPalette(SettingsReader& in);

    void writeCarriedValues(SettingsWriter& out) const;
    void writeWindowGeometry(SettingsWriter& out) const;
    void writeModes(SettingsWriter& out) const;
    void writeFont(SettingsWriter& out) const;
    void writePalette(SettingsWriter& out) const;

    Form1& f;
};

} // namespace rilo
