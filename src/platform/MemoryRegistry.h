#pragma once

#include "platform/Registry.h"

#include <QHash>

namespace rilo {

// A registry held in memory. Key and value names are matched without regard
// to case, as the system registry matches them.
class MemoryRegistry : public Registry {
public:
    struct Value {
        quint32 type = reg::REG_NONE;
        QByteArray data;
    };

    // Adds the key and every key above it.
    void addKey(reg::Key root, const QString& path);
    // Adds the value, and its key. An empty name is the key's default value.
    void setValue(reg::Key root, const QString& path, const QString& name, const Value& value);
    void clear() { keys_.clear(); }
    bool isEmpty() const { return keys_.isEmpty(); }
    // Keys opened and not yet closed.
    int openKeyCount() const { return int(open_.size()); }

    bool openKey(reg::Key parent, const QString& subKey, quint32 access, reg::Key& opened) override;
    bool queryValue(reg::Key key, const QString& name, quint32& type, QByteArray& buffer) override;
    void closeKey(reg::Key key) override { open_.remove(key); }

private:
    static QString keyId(reg::Key root, const QString& path);
    static QString join(const QString& id, const QString& subKey);

    QHash<QString, QHash<QString, Value>> keys_;
    QHash<reg::Key, QString> open_;
    reg::Key nextHandle_ = 1;
};

} // namespace rilo
