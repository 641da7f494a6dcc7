#include "settings/Settings.h"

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
// flag that does not read keeps its value: as the editor starts, 0, so that
// no line is taken for its path.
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

// The items in the file's order, each read into its value.
class ItemReader {
public:
    ItemReader(const QString& text, EditorSettings& values) : in_(text), v_(values) {}

    void readAll() {
        readCarriedValues();
        readWindowPlace();
        readModes();
        readLook();
        readPalette();
    }

private:
    void readCarriedValues() {
        CarriedSettings& c = v_.carried;
        readFlaggedLine(in_, c.javaCompilerFolder);
        readFlaggedLine(in_, c.carriedPath);
        assign(c.reserved1, whole<qint16>(leading(in_.field())));
        assign(c.reserved2, whole<qint16>(leading(in_.field())));
    }

    // Width, Height, Top, Left.
    void readWindowPlace() {
        Rect& r = v_.windowPlace;
        assign(r.width, whole<Twips>(leading(in_.field()), 1, MaxWindowExtent));
        assign(r.height, whole<Twips>(leading(in_.field()), 1, MaxWindowExtent));
        assign(r.top, whole<Twips>(leading(in_.field()), -MaxWindowExtent, MaxWindowExtent));
        assign(r.left, whole<Twips>(leading(in_.field()), -MaxWindowExtent, MaxWindowExtent));
    }

    void readModes() {
        assign(v_.tagCompletionOn, truth(in_.field()));
        if (const auto box = whole<quint8>(number(in_.field()), 0, 1))
            v_.wrapOn = *box == 1;
    }

    void readLook() {
        TextLook& look = v_.look;
        // Item 13 is the font as its name, item 14 the font name itself.
        assign(look.font.name, nonEmpty(in_.field()));
        assign(look.font.name, nonEmpty(in_.field()));
        assign(look.font.bold, truth(in_.field()));
        assign(look.font.italic, truth(in_.field()));
        assign(look.font.size, within(number(in_.field()), std::nextafter(0.0, 1.0), MaxFontSize));
        assign(look.foreColor, whole<Color>(number(in_.field()), 0, MaxColor));
        assign(look.backColor, whole<Color>(number(in_.field()), 0, MaxColor));
    }

    void readPalette() {
        for (PaletteSlot& slot : v_.palette) {
            assign(slot.opening, in_.field());
            assign(slot.closing, in_.field());
            assign(slot.label, in_.field());
            assign(slot.caretBackoff, whole<Pos>(leading(in_.field()), -MaxBackoff, MaxBackoff));
        }
    }

    SettingsReader in_;
    EditorSettings& v_;
};

void writeCarriedValues(SettingsWriter& out, const CarriedSettings& c) {
    writeFlaggedLine(out, c.javaCompilerFolder);
    writeFlaggedLine(out, c.carriedPath);
    out.number(c.reserved1);
    out.number(c.reserved2);
}

void writeWindowPlace(SettingsWriter& out, const Rect& r) {
    out.single(r.width);
    out.single(r.height);
    out.single(r.top);
    out.single(r.left);
}

void writeModes(SettingsWriter& out, const EditorSettings& v) {
    out.boolean(v.tagCompletionOn);
    out.number(v.wrapOn ? 1 : 0);
}

void writeLook(SettingsWriter& out, const TextLook& look) {
    out.text(look.font.name);
    out.text(look.font.name);
    out.boolean(look.font.bold);
    out.boolean(look.font.italic);
    out.single(look.font.size);
    out.number(qint32(look.foreColor));
    out.number(qint32(look.backColor));
}

void writePalette(SettingsWriter& out, const EditorSettings& v) {
    for (const PaletteSlot& slot : v.palette) {
        out.text(slot.opening);
        out.text(slot.closing);
        out.text(slot.label);
        out.number(slot.caretBackoff);
    }
}

} // namespace

void readSettingsItems(const QString& text, EditorSettings& values) {
    ItemReader(text, values).readAll();
}

QByteArray settingsItemsBytes(const EditorSettings& values) {
    SettingsWriter out;
    writeCarriedValues(out, values.carried);
    writeWindowPlace(out, values.windowPlace);
    writeModes(out, values);
    writeLook(out, values.look);
    writePalette(out, values);
    return out.bytes();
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
