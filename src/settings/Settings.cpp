#include "settings/Settings.h"

#include "editor/FileCommands.h"
#include "editor/Form1.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsFormat.h"

#include <cmath>
#include <limits>

namespace rilo {

namespace {

// Window places and sizes beyond these come from a damaged file, not from a
// screen; they would only build a window nobody can see or afford.
constexpr double MaxWindowExtent = 100000;
constexpr double MaxFontSize = 2048;
constexpr double MaxColor = 0x00FFFFFF;
// Back-offs are as wide as the text; this keeps them exact in a double.
constexpr double MaxBackoff = 9007199254740992.0; // 2^53

// The value rounded to the nearest whole number, when T holds it.
template <class T> std::optional<T> whole(std::optional<double> v, double lo, double hi) {
    if (!v)
        return std::nullopt;
    const double r = std::round(*v);
    if (r < lo || r > hi)
        return std::nullopt;
    return T(r);
}

template <class T> std::optional<T> whole(std::optional<double> v) {
    return whole<T>(v, double(std::numeric_limits<T>::min()),
                    double(std::numeric_limits<T>::max()));
}

std::optional<double> within(std::optional<double> v, double lo, double hi) {
    if (!v || *v < lo || *v > hi)
        return std::nullopt;
    return v;
}

std::optional<double> leading(const std::optional<QString>& field) {
    return field ? leadingNumber(*field) : std::nullopt;
}

std::optional<double> number(const std::optional<QString>& field) {
    return field ? wholeNumber(*field) : std::nullopt;
}

std::optional<bool> truth(const std::optional<QString>& field) {
    return field ? boolean(*field) : std::nullopt;
}

std::optional<QString> nonEmpty(const std::optional<QString>& field) {
    return field && !field->isEmpty() ? field : std::nullopt;
}

template <class T> void assign(T& target, const std::optional<T>& value) {
    if (value)
        target = *value;
}

// An 8-bit flag with the whole line that follows it when the flag is set. A
// flag that does not read takes its design value, 0, and so has no line.
void readFlaggedLine(SettingsReader& in, quint8& flag, QString& text) {
    assign(flag, whole<quint8>(leading(in.wholeLine())));
    if (flag != 0)
        assign(text, in.wholeLine());
}

} // namespace

QString Settings::filePath() const {
    return settingsFilePath(f.startup.programFolder, f.startup.userConfigFolder);
}

void Settings::loadsettings() {
    SettingsReader in(readSettingsText(filePath()));
    readCarriedValues(in);
    readWindowGeometry(in);
    readModes(in);
    readFont(in);
    readPalette(in);
}

void Settings::readCarriedValues(SettingsReader& in) {
    EditorState& st = f.st;
    readFlaggedLine(in, st.javaflag, st.javadir);
    readFlaggedLine(in, st.path2flag, st.path2);
    assign(st.resv1, whole<qint16>(leading(in.field())));
    assign(st.resv2, whole<qint16>(leading(in.field())));
}

void Settings::readWindowGeometry(SettingsReader& in) {
    struct Item {
        Twips Rect::*member;
        double lo;
    };
    // Width, Height, Top, Left, each applied as soon as it is read.
    const Item items[] = {{&Rect::width, 1},
                          {&Rect::height, 1},
                          {&Rect::top, -MaxWindowExtent},
                          {&Rect::left, -MaxWindowExtent}};
    for (const Item& item : items) {
        const auto v = whole<Twips>(leading(in.field()), item.lo, MaxWindowExtent);
        if (!v)
            continue;
        Rect r = f.window->geometry();
        r.*item.member = *v;
        f.window->setGeometry(r);
    }
}

void Settings::readModes(SettingsReader& in) {
    EditorState& st = f.st;
    const std::optional<bool> tabkin = truth(in.field());
    if (tabkin)
        st.tabkin = *tabkin ? -1 : 0;
    f.tab_kin->setChecked(st.tabkin != 0);

    assign(st.actbox, whole<quint8>(number(in.field()), 0, 1));
    f.selectStartupBox();
    f.files->carryCommandLineDocument();
}

void Settings::readFont(SettingsReader& in) {
    // Item 13 is the font as its name, item 14 the font name itself.
    for (int item = 0; item < 2; ++item) {
        if (const auto name = nonEmpty(in.field()))
            for (TextBox* box : f.Text1)
                box->setFontName(*name);
    }
    if (const auto bold = truth(in.field()))
        for (TextBox* box : f.Text1)
            box->setFontBold(*bold);
    if (const auto italic = truth(in.field()))
        for (TextBox* box : f.Text1)
            box->setFontItalic(*italic);
    if (const auto size = within(number(in.field()), std::nextafter(0.0, 1.0), MaxFontSize))
        for (TextBox* box : f.Text1)
            box->setFontSize(*size);
    if (const auto fore = whole<Color>(number(in.field()), 0, MaxColor))
        for (TextBox* box : f.Text1)
            box->setForeColor(*fore);
    if (const auto back = whole<Color>(number(in.field()), 0, MaxColor))
        for (TextBox* box : f.Text1)
            box->setBackColor(*back);
}

void Settings::readPalette(SettingsReader& in) {
    EditorState& st = f.st;
    for (int i = 0; i < EditorState::Slots; ++i) {
        assign(st.btxsa[i], in.field());
        assign(st.btxea[i], in.field());
        assign(st.btba[i], in.field());
        assign(st.btpa[i], whole<Pos>(leading(in.field()), -MaxBackoff, MaxBackoff));
    }
}

void Settings::savesettings() {
    SettingsWriter out;
    writeCarriedValues(out);
    writeWindowGeometry(out);
    writeModes(out);
    writeFont(out);
    writePalette(out);
    // A folder that cannot be written costs this run's settings and nothing else.
    writeSettingsFile(filePath(), out.bytes());
}

void Settings::writeCarriedValues(SettingsWriter& out) const {
    const EditorState& st = f.st;
    out.number(st.javaflag);
    if (st.javaflag != 0)
        out.wholeLine(st.javadir);
    out.number(st.path2flag);
    if (st.path2flag != 0)
        out.wholeLine(st.path2);
    out.number(st.resv1);
    out.number(st.resv2);
}

void Settings::writeWindowGeometry(SettingsWriter& out) const {
    const Rect r = f.window->geometry();
    out.single(r.width);
    out.single(r.height);
    out.single(r.top);
    out.single(r.left);
}

void Settings::writeModes(SettingsWriter& out) const {
    out.boolean(f.st.tabkin != 0);
    out.number(f.st.actbox);
}

void Settings::writeFont(SettingsWriter& out) const {
    const TextBox& box = f.activeBox();
    const FontSpec font = box.font();
    out.text(font.name);
    out.text(font.name);
    out.boolean(font.bold);
    out.boolean(font.italic);
    out.single(font.size);
    out.number(qint32(box.foreColor()));
    out.number(qint32(box.backColor()));
}

void Settings::writePalette(SettingsWriter& out) const {
    const EditorState& st = f.st;
    for (int i = 0; i < EditorState::Slots; ++i) {
        out.text(st.btxsa[i]);
        out.text(st.btxea[i]);
        out.text(st.btba[i]);
        out.number(st.btpa[i]);
    }
}

void Settings::javasel() {
    CommonDialog& dialog = *f.CommonDialog1;
    dialog.filter = QStringLiteral("javac|javac.exe");
    dialog.cancelError = true;
    try {
        dialog.showOpen();
    } catch (const CancelError&) {
        return;
    }
    f.st.fname = dialog.fileName;
    // The folder is the name less a separator and "javac.exe"; a shorter
    // name names no compiler in a folder and changes nothing.
    constexpr qsizetype CompilerNameLength = 10;
    const QString& fname = f.st.fname;
    if (fname.size() < CompilerNameLength)
        return;
    f.st.javadir = fname.left(fname.size() - CompilerNameLength);
    f.st.javaflag = 1;
}

} // namespace rilo
