/*
 * Builds the about dialog on the toolkit's window and controls, and lets its second button start
 * the system-information program. The constructor sets up the window and creates the picture,
 * labels and buttons. load then fills in the caption and version text and sizes the outer frame,
 * and show raises the box with focus on OK, so load belongs before show. The program's location is
 * read from one of two registry keys through readRegistryValue, whose opened key an OpenKey guard
 * closes. When neither key leads to a program that starts, a message box says the information is
 * unavailable.
 */
#include "ui/AboutBox.h"

#include "ui/SplashWindow.h"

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
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

private:
    Registry& registry_;
    reg::Key key_;
};
} // namespace

AboutBox::AboutBox(Toolkit& toolkit)
    : window(toolkit.createWindow(WindowKind::Dialog)), toolkit_(toolkit) {
    window->setCaption(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    window->setBackColor(Black);
    window->setClientGeometry({2340, 1932, 6600, 3900});
    createControls();
}

void AboutBox::createControls() {
    // The picture first: the labels lie on it.
    picture = &window->addPicture();
    picture->setGeometry({240, 240, 6144, 3072});
    picture->setPicture(QStringLiteral("about"));

    // The version label starts with no caption until load fills it, and uses a bold copy of
    // UiFont.
    versionLabel = &addLabel({2160, 1080, 3012, 228}, {}, Black);
    FontSpec bold = UiFont;
    bold.bold = true;
    versionLabel->setFont(bold);
    descriptionLabels[0] =
        &addLabel({2160, 1440, 3888, 216}, QStringLiteral("制作：Rilo HTML 開発者一同"), Black);
    descriptionLabels[1] = &addLabel({2160, 1800, 3888, 216},
                                     QStringLiteral("著作：2026年 Rilo HTML 開発者一同"), Black);
    // Wider than on Windows, up to the OK button: this platform's fonts need
    // it for the note to keep to two lines.
    noteLabel = &addLabel({240, 3360, 2820, 492},
                          QStringLiteral("　ご使用時は付属のReadMeをよくお読みください。"), White);

    okButton = &window->addButton();
    okButton->setGeometry({3120, 3360, 1548, 345});
    okButton->setCaption(QStringLiteral("OK"));
    okButton->setFont(UiFont);
    // OK is both the default and the cancel button, so either way of dismissing the dialog runs
    // onOk and closes the window.
    okButton->setDefault(true);
    okButton->setCancel(true);
    okButton->onClick = [this] { onOk(); };

    systemInfoButton = &window->addButton();
    systemInfoButton->setGeometry({4800, 3360, 1548, 345});
    systemInfoButton->setCaption(QStringLiteral("ｼｽﾃﾑ情報."));
    systemInfoButton->setFont(UiFont);
    systemInfoButton->onClick = [this] { onSystemInfo(); };
}

// Every label gets UiFont; callers keep the returned reference as their pointer member.
Label& AboutBox::addLabel(const Rect& where, const QString& caption, Color color) {
    Label& label = window->addLabel();
    label.setGeometry(where);
    label.setFont(UiFont);
    label.setForeColor(color);
    label.setCaption(caption);
    return label;
}

void AboutBox::load() {
    window->setCaption(AppTitle + QStringLiteral("のﾊﾞｰｼﾞｮﾝ情報"));
    versionLabel->setCaption(versionText());
    // Only the outer size is fixed here; the position kept in the window's geometry stays as it
    // was.
    Rect outer = window->geometry();
    outer.height = 4200;
    outer.width = 6672;
    window->setGeometry(outer);
}

void AboutBox::show() {
    window->show();
    window->activate();
    okButton->setFocus();
}

void AboutBox::onOk() { window->close(); }

void AboutBox::onSystemInfo() { startSystemInfo(); }

void AboutBox::startSystemInfo() {
    ProgramStarter& programs = toolkit_.programs();
    try {
        QString path;
        // The first key's PATH value names the program itself. The second key's folder is tried
        // only when that value cannot be read, so a PATH that reads but fails to start goes
        // straight to the message.
        if (readRegistryValue(reg::HKEY_LOCAL_MACHINE, MsinfoKey, QStringLiteral("PATH"), path)) {
            if (programs.start(path))
                return;
        } else if (readRegistryValue(reg::HKEY_LOCAL_MACHINE, ToolsLocationKey,
                                     QStringLiteral("MSINFO"), path)) {
            const QString program = programInFolder(path);
            if (!program.isEmpty() && programs.start(program))
                return;
        }
    } catch (const UnterminatedValue&) {
    }
    toolkit_.messageBox().show(NotAvailable, MessageBox::Buttons::Ok, MessageBox::Icon::None,
                               AppTitle);
}

// The folder and the program's name are joined by this system's separator.
QString AboutBox::programInFolder(const QString& folder) const {
    const QString path = folder + QDir::separator() + ProgramName;
    const QFileInfo file(path);
    return file.isFile() && !file.isHidden() ? path : QString();
}

bool AboutBox::readRegistryValue(reg::Key root, const QString& keyName, const QString& valueName,
                                 QString& value) {
    Registry& registry = toolkit_.registry();
    reg::Key key = 0;
    if (!registry.openKey(root, keyName, reg::KEY_ALL_ACCESS_BUT_DELETE, key)) {
        value.clear();
        return false;
    }
    // The guard is made only after the open succeeded, so the key is closed on both false returns
    // below, on true, and when UnterminatedValue is thrown.
    const OpenKey closeWhenDone(registry, key);
    QByteArray buffer(ValueBufferSize, '\0');
    quint32 type = 0;
    if (!registry.queryValue(key, valueName, type, buffer)) {
        value.clear();
        return false;
    }
    // A value that filled all 1024 bytes without a zero byte has no end to cut at.
    const qsizetype end = buffer.indexOf('\0');
    if (end < 0)
        throw UnterminatedValue();
    if (type == reg::REG_SZ)
        value = QString::fromLocal8Bit(buffer.left(end));
    else if (type == reg::REG_DWORD)
        value = QString::number(qFromLittleEndian<quint32>(buffer.constData()));
    return true;
}

} // namespace rilo
