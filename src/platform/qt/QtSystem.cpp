#include "platform/qt/QtSystem.h"

#include "platform/RegistryFile.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <QHash>
#include <windows.h>
#endif

namespace rilo::qt {

bool QtProgramStarter::start(const QString& path, const QStringList& arguments) {
    if (path.isEmpty())
        return false;
    return QProcess::startDetached(path, arguments);
}

// QDesktopServices starts the desktop's opener (xdg-open on a free desktop)
// as a program with the URL as its argument, through no shell.
bool QtProgramStarter::openUrl(const QUrl& url) {
    return url.isValid() && QDesktopServices::openUrl(url);
}

QString registryFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/registry.reg");
}

#ifdef Q_OS_WIN
namespace {

// The registry of Windows. Keys are opened for reading whatever rights the
// caller names, so that an ordinary user is not refused rights never used.
class WinRegistry : public Registry {
public:
    ~WinRegistry() override {
        for (HKEY h : open_)
            RegCloseKey(h);
    }

    bool openKey(reg::Key parent, const QString& subKey, quint32, reg::Key& opened) override {
        HKEY base = handle(parent);
        HKEY h = nullptr;
        if (!base ||
            RegOpenKeyExA(base, subKey.toLocal8Bit().constData(), 0, KEY_READ, &h) != ERROR_SUCCESS)
            return false;
        opened = next_++;
        open_.insert(opened, h);
        return true;
    }

    bool queryValue(reg::Key key, const QString& name, quint32& type, QByteArray& buffer) override {
        HKEY h = open_.value(key);
        if (!h)
            return false;
        QByteArray data(buffer.size(), '\0');
        DWORD size = DWORD(data.size());
        DWORD t = 0;
        if (RegQueryValueExA(h, name.toLocal8Bit().constData(), nullptr, &t,
                             reinterpret_cast<LPBYTE>(data.data()), &size) != ERROR_SUCCESS)
            return false;
        std::copy(data.begin(), data.begin() + size, buffer.begin());
        type = t;
        return true;
    }

    void closeKey(reg::Key key) override {
        if (HKEY h = open_.take(key))
            RegCloseKey(h);
    }

private:
    HKEY handle(reg::Key key) const {
        if (key >= reg::HKEY_CLASSES_ROOT && key <= 0x80000006)
            return reinterpret_cast<HKEY>(ULONG_PTR(LONG(key)));
        return open_.value(key);
    }

    QHash<reg::Key, HKEY> open_;
    reg::Key next_ = 1;
};

} // namespace

std::unique_ptr<Registry> systemRegistry() { return std::make_unique<WinRegistry>(); }
#else
std::unique_ptr<Registry> systemRegistry() {
    return std::make_unique<RegistryFile>(registryFilePath());
}
#endif

} // namespace rilo::qt
