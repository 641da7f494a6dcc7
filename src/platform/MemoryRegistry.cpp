/*
 * Holds each key under a lowercased id, the root's hex number followed by its path parts joined by
 * backslashes, which maps to the key's values by lowercased name. addKey and setValue build these
 * ids. openKey resolves a root or an open handle plus a subkey to an id and hands out a new handle
 * for it, which queryValue uses to copy a value into the caller's buffer until closeKey drops it.
 */
#include "platform/MemoryRegistry.h"

#include <QStringList>

namespace rilo {

namespace {
bool isRoot(reg::Key key) { return key >= reg::HKEY_CLASSES_ROOT && key <= 0x80000006; }

QStringList pathParts(const QString& path) {
    // SkipEmptyParts makes "A\\\\b\\" and "a\\b" the same key, and an empty path the parent
    // itself.
    return path.toLower().split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}
} // namespace

QString MemoryRegistry::keyId(reg::Key root, const QString& path) {
    return join(QString::number(root, 16), path);
}

QString MemoryRegistry::join(const QString& id, const QString& subKey) {
    QString out = id;
    for (const QString& part : pathParts(subKey))
        out += QLatin1Char('\\') + part;
    return out;
}

void MemoryRegistry::addKey(reg::Key root, const QString& path) {
    QString id = QString::number(root, 16);
    // operator[] adds an empty value table only where the key is absent, so the values of existing
    // keys stay.
    keys_[id];
    for (const QString& part : pathParts(path)) {
        id += QLatin1Char('\\') + part;
        keys_[id];
    }
}

void MemoryRegistry::setValue(reg::Key root, const QString& path, const QString& name,
                              const Value& value) {
    addKey(root, path);
    keys_[keyId(root, path)].insert(name.toLower(), value);
}

bool MemoryRegistry::openKey(reg::Key parent, const QString& subKey, quint32, reg::Key& opened) {
    QString base;
    if (isRoot(parent))
        base = QString::number(parent, 16);
    else if (open_.contains(parent))
        base = open_.value(parent);
    else
        return false;
    const QString id = join(base, subKey);
    if (!keys_.contains(id))
        return false;
    // Each open gets a fresh handle, even for a key already open; openKeyCount counts them until
    // closeKey.
    opened = nextHandle_++;
    open_.insert(opened, id);
    return true;
}

bool MemoryRegistry::queryValue(reg::Key key, const QString& name, quint32& type,
                                QByteArray& buffer) {
    const auto k = keys_.constFind(open_.value(key));
    // An unknown handle maps to an empty id, so the contains check is what rejects it.
    if (!open_.contains(key) || k == keys_.constEnd())
        return false;
    const auto v = k->constFind(name.toLower());
    // A buffer smaller than the data fails rather than being cut short; the buffer is never
    // resized, so its bytes past the data keep their old content.
    if (v == k->constEnd() || v->data.size() > buffer.size())
        return false;
    type = v->type;
    std::copy(v->data.begin(), v->data.end(), buffer.begin());
    return true;
}

} // namespace rilo
