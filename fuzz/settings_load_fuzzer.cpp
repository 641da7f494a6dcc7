// A settings file of any bytes, loaded as the editor loads it: every item
// into the settings store's values. Beyond the sanitizers, it checks that
// what the store saves from any file it read, it reads back as the same
// settings, and saves again as the same bytes.
//
// Each load reads through a buffer of the reader's size limit, which the
// address sanitizer poisons whole; that, not the work on the items, bounds
// how many inputs a second this target runs.
#include "FuzzSupport.h"

#include "settings/SettingsStore.h"

namespace rilo::fuzz {
namespace {

// The font size is written in single precision and read back as written,
// so it is compared through the saved bytes only.
void checkSameSettings(EditorSettings a, EditorSettings b) {
    a.look.font.size = b.look.font.size = 0;
    FUZZ_CHECK(a == b);
}

void checkSavedSettings(const QByteArray& bytes) {
    const QString path = scratchFile("st.dat");
    writeFile(path, bytes);
    SettingsStore first(path);
    first.loadSettings();
    FUZZ_CHECK(first.saveSettings().empty());
    const QByteArray saved = readFile(path);

    SettingsStore second(path);
    second.loadSettings();
    checkSameSettings(first.values(), second.values());
    FUZZ_CHECK(second.saveSettings().empty());
    FUZZ_CHECK(readFile(path) == saved);
}

} // namespace
} // namespace rilo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rilo::fuzz::checkSavedSettings(rilo::fuzz::inputBytes(data, size));
    return 0;
}
