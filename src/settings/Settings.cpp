#include "settings/Settings.h"

#include "platform/Placement.h"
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
void readFlaggedLine(SettingsReader& in, FlaggedPath& value) {
    assign(value.flag, whole<quint8>(leading(in.wholeLine())));
    if (value.isSet())
        assign(value.path, in.wholeLine());
}

void writeFlaggedLine(SettingsWriter& out, const FlaggedPath& value) {
    out.number(value.flag);
    if (value.isSet())
        out.wholeLine(value.path);
}

} // namespace

void Settings::loadSettings() {
    SettingsReader in(readSettingsText(filePath()));
    readCarriedValues(in);
    readWindowGeometry(in);
    readModes(in);
    readFont(in);
    readPalette(in);
}

void Settings::readCarriedValues(SettingsReader& in) {
    CarriedSettings& c = t_.carried;
    readFlaggedLine(in, c.javaCompilerFolder);
    readFlaggedLine(in, c.carriedPath);
    assign(c.reserved1, whole<qint16>(leading(in.field())));
    assign(c.reserved2, whole<qint16>(leading(in.field())));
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
        Rect r = t_.window.geometry();
        r.*item.member = *v;
        t_.window.setGeometry(r);
    }
    // A place kept from a larger screen, or from one no longer there, would
    // open the window where nobody sees it.
    const Rect stored = t_.window.geometry();
    const Rect onScreen = keptOn(t_.window.workArea(), stored);
    if (onScreen != stored)
        t_.window.setGeometry(onScreen);
}

// The window shows the modes once the file is read.
void Settings::readModes(SettingsReader& in) {
    assign(t_.tagCompletionOn, truth(in.field()));
    if (const auto box = whole<quint8>(number(in.field()), 0, 1))
        t_.workspace.setWrapOn(*box == 1);
}

void Settings::readFont(SettingsReader& in) {
    // Item 13 is the font as its name, item 14 the font name itself.
    for (int item = 0; item < 2; ++item) {
        if (const auto name = nonEmpty(in.field()))
            for (TextBox* box : t_.workspace.allBoxes())
                box->setFontName(*name);
    }
    if (const auto bold = truth(in.field()))
        for (TextBox* box : t_.workspace.allBoxes())
            box->setFontBold(*bold);
    if (const auto italic = truth(in.field()))
        for (TextBox* box : t_.workspace.allBoxes())
            box->setFontItalic(*italic);
    if (const auto size = within(number(in.field()), std::nextafter(0.0, 1.0), MaxFontSize))
        for (TextBox* box : t_.workspace.allBoxes())
            box->setFontSize(*size);
    if (const auto fore = whole<Color>(number(in.field()), 0, MaxColor))
        for (TextBox* box : t_.workspace.allBoxes())
            box->setForeColor(*fore);
    if (const auto back = whole<Color>(number(in.field()), 0, MaxColor))
        for (TextBox* box : t_.workspace.allBoxes())
            box->setBackColor(*back);
}

void Settings::readPalette(SettingsReader& in) {
    for (PaletteSlot& slot : t_.palette.entries) {
        assign(slot.opening, in.field());
        assign(slot.closing, in.field());
        assign(slot.label, in.field());
        assign(slot.caretBackoff, whole<Pos>(leading(in.field()), -MaxBackoff, MaxBackoff));
    }
}

void Settings::saveSettings() {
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
    const CarriedSettings& c = t_.carried;
    writeFlaggedLine(out, c.javaCompilerFolder);
    writeFlaggedLine(out, c.carriedPath);
    out.number(c.reserved1);
    out.number(c.reserved2);
}

void Settings::writeWindowGeometry(SettingsWriter& out) const {
    const Rect r = t_.window.geometry();
    out.single(r.width);
    out.single(r.height);
    out.single(r.top);
    out.single(r.left);
}

void Settings::writeModes(SettingsWriter& out) const {
    out.boolean(t_.tagCompletionOn);
    out.number((t_.workspace.wrapOn() ? 1 : 0));
}

void Settings::writeFont(SettingsWriter& out) const {
    const TextBox& box = t_.workspace.current().box();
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
    for (const PaletteSlot& slot : t_.palette.entries) {
        out.text(slot.opening);
        out.text(slot.closing);
        out.text(slot.label);
        out.number(slot.caretBackoff);
    }
}

void chooseJavaCompiler(FileDialogs& dialogs, CarriedSettings& carried) {
    const std::optional<QString> chosen = dialogs.chooseToOpen(QStringLiteral("javac|javac.exe"));
    if (!chosen)
        return;
    const QString& name = *chosen;
    // A path of this platform: the folder is the chosen file's folder.
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0) {
        carried.javaCompilerFolder = {1, slash == 0 ? QStringLiteral("/") : name.left(slash)};
        return;
    }
    // A Windows path: the folder is the name less a separator and
    // "javac.exe"; a shorter name names no compiler in a folder and changes
    // nothing.
    constexpr qsizetype CompilerNameLength = 10;
    if (name.size() < CompilerNameLength)
        return;
    carried.javaCompilerFolder = {1, name.left(name.size() - CompilerNameLength)};
}

} // namespace rilo
