/*
 * Builds the about dialog and handles its two buttons. The constructor makes the window and its
 * picture, labels and buttons. Form_Load sets the caption, sets lblVersion from versionText and
 * fixes the outer size, and show brings the window forward with focus on OK. cmdSysInfo reads a
 * program path from the registry through GetKeyValue, which closes each key it opens through
 * OpenKey, and starts that program. When no path is found, the start fails or a value is
 * unterminated, it shows the NotAvailable message.
 */
#include "shell/frmAbout.h"

#include "shell/frmSplash.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

namespace rilo {

namespace {
const QString AppTitle = QStringLiteral("Rilo HTML");
const QString NotAvailable = QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません");
const QString MsinfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString ToolsLocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QString ProgramName = QStringLiteral("MSINFO32.EXE");

constexpr Color Black = 0x00000000;
constexpr Color White = 0x00FFFFFF;
const FontSpec UiFont{QStringLiteral("ＭＳ Ｐゴシック"), 10.2};

// Closes an opened key on every way out, a thrown error included.
class OpenKey {
public:
    OpenKey(Registry& registry, reg::Key key) : registry_(registry), key_(key) {}
    ~OpenKey() { registry_.closeKey(key_); }
    // Not copyable, so each opened key is closed exactly once.
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

private:
    Registry& registry_;
    reg::Key key_;
};
} // namespace

frmAbout::frmAbout(Toolkit& toolkit)
    : window(toolkit.createWindow(WindowKind::Dialog)), toolkit_(toolkit) {
    window->setCaption(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    window->setBackColor(Black);
    window->setClientGeometry({2340, 1932, 6600, 3900});
    createControls();
}

void frmAbout::createControls() {
    // The picture first: the labels lie on it.
    Image1 = &window->addPicture();
    Image1->setGeometry({240, 240, 6144, 3072});
    Image1->setPicture(QStringLiteral("about"));

    // The version label starts empty until Form_Load sets its text, and it alone is bold.
    lblVersion = &addLabel({2160, 1080, 3012, 228}, {}, Black);
    FontSpec bold = UiFont;
    bold.bold = true;
    lblVersion->setFont(bold);
    lblDescription[0] =
        &addLabel({2160, 1440, 3888, 216}, QStringLiteral("制作：Rilo HTML 開発者一同"), Black);
    lblDescription[1] = &addLabel({2160, 1800, 3888, 216},
                                  QStringLiteral("著作：2026年 Rilo HTML 開発者一同"), Black);
    // Wider than on Windows, up to the OK button: this platform's fonts need
    // it for the note to keep to two lines.
    Label1 = &addLabel({240, 3360, 2820, 492},
                       QStringLiteral("　ご使用時は付属のReadMeをよくお読みください。"), White);

    cmdOK = &window->addButton();
    cmdOK->setGeometry({3120, 3360, 1548, 345});
    cmdOK->setCaption(QStringLiteral("OK"));
    cmdOK->setFont(UiFont);
    // OK is both the default and the cancel button, and either way it runs cmdOK_Click.
    cmdOK->setDefault(true);
    cmdOK->setCancel(true);
    cmdOK->onClick = [this] { cmdOK_Click(); };

    cmdSysInfo = &window->addButton();
    cmdSysInfo->setGeometry({4800, 3360, 1548, 345});
    cmdSysInfo->setCaption(QStringLiteral("ｼｽﾃﾑ情報."));
    cmdSysInfo->setFont(UiFont);
    cmdSysInfo->onClick = [this] { cmdSysInfo_Click(); };
}

// Each label gets UiFont; the caller sets its place, text and colour.
Label& frmAbout::addLabel(const Rect& where, const QString& caption, Color color) {
    Label& label = window->addLabel();
    label.setGeometry(where);
    label.setFont(UiFont);
    label.setForeColor(color);
    label.setCaption(caption);
    return label;
}

void frmAbout::Form_Load() {
    window->setCaption(AppTitle + QStringLiteral("のﾊﾞｰｼﾞｮﾝ情報"));
    lblVersion->setCaption(versionText());
    // Only width and height are replaced, so the window keeps its place.
    Rect outer = window->geometry();
    outer.height = 4200;
    outer.width = 6672;
    window->setGeometry(outer);
}

void frmAbout::show() {
    // The window is activated before OK takes focus, so the focus lands in this window.
    window->show();
    window->activate();
    cmdOK->setFocus();
}

void frmAbout::cmdOK_Click() { window->close(); }

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

void frmAbout::StartSysInfo() {
    ProgramStarter& programs = toolkit_.programs();
    try {
        QString path;
        // The second key is read only when the first cannot be. A path from the first key that
        // fails to start goes straight to the message, and so does an empty result from
        // programInFolder.
        if (GetKeyValue(reg::HKEY_LOCAL_MACHINE, MsinfoKey, QStringLiteral("PATH"), path)) {
            if (programs.start(path))
                return;
        } else if (GetKeyValue(reg::HKEY_LOCAL_MACHINE, ToolsLocationKey, QStringLiteral("MSINFO"),
                               path)) {
            const QString program = programInFolder(path);
            if (!program.isEmpty() && programs.start(program))
                return;
        }
    } catch (const UnterminatedValue&) {
    }
    // Reached on every path that did not return after a successful start, an UnterminatedValue
    // from either key included.
    toolkit_.messageBox().show(NotAvailable, mb::OkOnly, AppTitle);
}

// The folder and the program's name are joined by this system's separator.
QString frmAbout::programInFolder(const QString& folder) const {
    // An empty result means there is no visible regular file by that name, which StartSysInfo
    // treats as not found.
    const QString path = folder + QDir::separator() + ProgramName;
    const QFileInfo file(path);
    return file.isFile() && !file.isHidden() ? path : QString();
}

bool frmAbout::GetKeyValue(reg::Key KeyRoot, const QString& KeyName, const QString& SubKeyRef,
                           QString& KeyVal) {
    Registry& registry = toolkit_.registry();
    reg::Key key = 0;
    // On either failure KeyVal is cleared, so false never comes with a stale value.
    if (!registry.openKey(KeyRoot, KeyName, reg::KEY_ALL_ACCESS_BUT_DELETE, key)) {
        KeyVal.clear();
        return false;
    }
    const OpenKey closeWhenDone(registry, key);
    // The buffer starts zero-filled. A value counts only when a NUL ends it inside the buffer;
    // otherwise UnterminatedValue is thrown for StartSysInfo to catch, and OpenKey still closes
    // the key.
    QByteArray buffer(ValueBufferSize, '\0');
    quint32 type = 0;
    if (!registry.queryValue(key, SubKeyRef, type, buffer)) {
        KeyVal.clear();
        return false;
    }
    const qsizetype end = buffer.indexOf('\0');
    if (end < 0)
        throw UnterminatedValue();
    // A string is the bytes before the first NUL, in the local 8-bit encoding. A DWORD is the
    // first four bytes read little-endian and given in decimal: bytes 0x10 0x27 0 0 give 10000.
    // Any other type still returns true with KeyVal as it was.
    if (type == reg::REG_SZ)
        KeyVal = QString::fromLocal8Bit(buffer.left(end));
    else if (type == reg::REG_DWORD)
        KeyVal = QString::number(qFromLittleEndian<quint32>(buffer.constData()));
    return true;
}

} // namespace rilo
