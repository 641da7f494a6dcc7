// A registry export file of any bytes, read into the registry that stands
// in for the system's on Linux, and the values that the about box asks for
// looked up in it. Beyond the sanitizers, it checks that
// - a text refused for its header adds nothing;
// - a key opened below an open key is the key opened from its root;
// - a value is copied whole into a buffer that holds it, and nothing is
//   written past it; a buffer one byte too small is left as it was;
// - the registry file gives what the reader gives for the same bytes.
#include "FuzzSupport.h"

#include "platform/RegistryFile.h"

#include <optional>
#include <vector>

namespace rilo::fuzz {
namespace {

struct Lookup {
    reg::Key root;
    const char* parent;
    const char* below;
    const char* value;
};

// The about box's values, under each root that a file may fill.
const Lookup Lookups[] = {
    {reg::HKEY_LOCAL_MACHINE, "SOFTWARE", "Microsoft\\Shared Tools\\MSINFO", "PATH"},
    {reg::HKEY_LOCAL_MACHINE, "SOFTWARE", "Microsoft\\Shared Tools Location", "MSINFO"},
    {reg::HKEY_CURRENT_USER, "Software", "Microsoft\\Shared Tools\\MSINFO", "path"},
    {reg::HKEY_CLASSES_ROOT, "", "", ""},
};

struct Found {
    quint32 type;
    QByteArray data;
    bool operator==(const Found&) const = default;
};

// The value's bytes, found by filling a buffer larger than any value of the
// file twice: what the two fills leave different was not written.
std::optional<Found> query(Registry& registry, reg::Key key, const QString& name,
                           qsizetype largest) {
    const QByteArray allZeros(largest + 1, '\0');
    const QByteArray allOnes(largest + 1, '\xff');
    QByteArray zeros = allZeros;
    QByteArray ones = allOnes;
    quint32 typeZeros = 0;
    quint32 typeOnes = 0;
    const bool found = registry.queryValue(key, name, typeZeros, zeros);
    FUZZ_CHECK(registry.queryValue(key, name, typeOnes, ones) == found);
    if (!found) {
        FUZZ_CHECK(zeros == allZeros && ones == allOnes);
        return std::nullopt;
    }
    FUZZ_CHECK(typeZeros == typeOnes);
    qsizetype size = 0;
    while (size < zeros.size() && zeros[size] == ones[size])
        ++size;
    FUZZ_CHECK(size < zeros.size());
    FUZZ_CHECK(zeros.sliced(size) == allZeros.sliced(size) &&
               ones.sliced(size) == allOnes.sliced(size));
    const Found value{typeZeros, zeros.first(size)};

    QByteArray exact(size, '\x7f');
    quint32 type = 0;
    FUZZ_CHECK(registry.queryValue(key, name, type, exact));
    FUZZ_CHECK(type == value.type && exact == value.data);
    if (size > 0) {
        QByteArray small(size - 1, '\x7f');
        type = 99;
        FUZZ_CHECK(!registry.queryValue(key, name, type, small));
        FUZZ_CHECK(type == 99 && small == QByteArray(size - 1, '\x7f'));
    }
    return value;
}

// Per lookup: none when the key is missing, else the value if any.
using Results = std::vector<std::optional<std::optional<Found>>>;

Results lookUp(Registry& registry, qsizetype largest) {
    Results results;
    for (const Lookup& l : Lookups) {
        const QString parent = QString::fromLatin1(l.parent);
        const QString below = QString::fromLatin1(l.below);
        reg::Key direct = 0;
        const bool opened = registry.openKey(l.root, parent + QLatin1Char('\\') + below,
                                             reg::KEY_ALL_ACCESS_BUT_DELETE, direct);
        reg::Key above = 0;
        reg::Key stepwise = 0;
        bool openedStepwise = false;
        if (registry.openKey(l.root, parent, reg::KEY_ALL_ACCESS_BUT_DELETE, above)) {
            openedStepwise =
                registry.openKey(above, below, reg::KEY_ALL_ACCESS_BUT_DELETE, stepwise);
            registry.closeKey(above);
        }
        FUZZ_CHECK(openedStepwise == opened);
        if (!opened) {
            results.emplace_back();
            continue;
        }
        const QString name = QString::fromLatin1(l.value);
        const std::optional<Found> value = query(registry, direct, name, largest);
        FUZZ_CHECK(query(registry, stepwise, name, largest) == value);
        results.emplace_back(value);
        registry.closeKey(stepwise);
        registry.closeKey(direct);
    }
    return results;
}

} // namespace
} // namespace rilo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace rilo;
    using namespace rilo::fuzz;
    const QByteArray bytes = inputBytes(data, size);

    MemoryRegistry registry;
    if (!readRegistryExport(bytes, registry))
        FUZZ_CHECK(registry.isEmpty());
    // No value is longer than three bytes for each byte of the file: that
    // is a single CP932 byte as UTF-8.
    const qsizetype largest = 3 * bytes.size() + 1;
    const Results results = lookUp(registry, largest);
    FUZZ_CHECK(registry.openKeyCount() == 0);

    const QString path = scratchFile("registry.reg");
    writeFile(path, bytes);
    RegistryFile file(path);
    FUZZ_CHECK(lookUp(file, largest) == results);
    FUZZ_CHECK(file.openKeyCount() == 0);
    return 0;
}
