#pragma once

#include <QByteArray>
#include <QString>

namespace rilo {

namespace reg {
using Key = quint32;
constexpr Key HKEY_CLASSES_ROOT = 0x80000000;
constexpr Key HKEY_CURRENT_USER = 0x80000001;
constexpr Key HKEY_LOCAL_MACHINE = 0x80000002;
constexpr Key HKEY_USERS = 0x80000003;
constexpr Key HKEY_CURRENT_CONFIG = 0x80000005;

// Query value, set value, create subkey, enumerate subkeys, notify, create
// link, read control.
constexpr quint32 KEY_ALL_ACCESS_BUT_DELETE = 0x2003F;

constexpr quint32 REG_NONE = 0;
constexpr quint32 REG_SZ = 1;
constexpr quint32 REG_EXPAND_SZ = 2;
constexpr quint32 REG_BINARY = 3;
constexpr quint32 REG_DWORD = 4;
constexpr quint32 REG_MULTI_SZ = 7;
constexpr quint32 REG_QWORD = 11;
} // namespace reg

// The system registry, read only, in the terms of its ANSI interface: key
// and value names are texts, a value is its type and its bytes, with string
// values in the system's code page.
class Registry {
public:
    virtual ~Registry() = default;

    // Opens subKey below an open key or a root key. False when there is no
    // such key or it may not be opened with that access.
    virtual bool openKey(reg::Key parent, const QString& subKey, quint32 access,
                         reg::Key& opened) = 0;
    // Copies the value's bytes to the start of buffer and gives its type.
    // False when there is no such value, or when it is longer than buffer:
    // then buffer is left as it was.
    virtual bool queryValue(reg::Key key, const QString& name, quint32& type,
                            QByteArray& buffer) = 0;
    virtual void closeKey(reg::Key key) = 0;
};

} // namespace rilo
