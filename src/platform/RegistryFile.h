#pragma once

#include "platform/MemoryRegistry.h"

namespace rilo {

// Reads the text of a registry export file ("REGEDIT4" or "Windows Registry
// Editor Version 5.00": [HKEY_...\key] sections with "name"="text",
// "name"=dword:0000abcd, "name"=hex(n):.. and @ for the default value) into
// registry. Lines that are not understood are passed over; a text without
// the header adds nothing and gives false.
bool readRegistryExport(const QByteArray& bytes, MemoryRegistry& registry);

// The registry of a platform that has none: the export file at path, read
// again each time a key is opened so that an edit of the file counts at once.
// A missing or unreadable file is an empty registry.
class RegistryFile : public MemoryRegistry {
public:
    explicit RegistryFile(QString path) : path_(std::move(path)) {}

    const QString& path() const { return path_; }

    bool openKey(reg::Key parent, const QString& subKey, quint32 access, reg::Key& opened) override;

private:
    void reload();
    QString path_;
};

} // namespace rilo
