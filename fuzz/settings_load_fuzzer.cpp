// A settings file of any bytes, loaded as the editor window loads it: every
// item into the model window, boxes and palette. Beyond the sanitizers, it
// checks that what the editor saves from any file it read, it reads back as
// the same settings, and saves again as the same bytes.
//
// Each load reads through a buffer of the reader's size limit, which the
// address sanitizer poisons whole; that, not the work on the items, bounds
// how many inputs a second this target runs.
#include "FuzzSupport.h"

#include "palette/PaletteStore.h"
#include "platform/model/ModelTextBox.h"
#include "platform/model/ModelToolkit.h"
#include "settings/Settings.h"
#include "workspace/Workspace.h"

#include <list>

namespace rilo::fuzz {
namespace {

// What the settings file reaches in an editor window, on the model toolkit.
struct Editor {
    explicit Editor(const QString& path)
        : settings({*window, workspace, palette, carried, tagCompletionOn}, path) {}

    ModelToolkit toolkit;
    std::unique_ptr<Window> window = toolkit.createWindow(WindowKind::Main);
    std::list<ModelTextBox> boxList;
    Workspace workspace{{[this] {
                             ModelTextBox& plain = boxList.emplace_back();
                             ModelTextBox& wrapped = boxList.emplace_back();
                             wrapped.shareDocumentWith(plain);
                             return EditingBoxes(plain, wrapped);
                         },
                         [](EditingBoxes&) {}}};
    const EditingBoxes& boxes = workspace.current().boxes();
    PaletteStore palette;
    CarriedSettings carried;
    bool tagCompletionOn = false;
    Settings settings;
};

// The font size is written in single precision and read back as written,
// so it is compared through the saved bytes only.
void checkSameSettings(const Editor& a, const Editor& b) {
    FUZZ_CHECK(a.carried.javaCompilerFolder == b.carried.javaCompilerFolder);
    FUZZ_CHECK(a.carried.carriedPath == b.carried.carriedPath);
    FUZZ_CHECK(a.carried.reserved1 == b.carried.reserved1);
    FUZZ_CHECK(a.carried.reserved2 == b.carried.reserved2);
    FUZZ_CHECK(a.window->geometry() == b.window->geometry());
    FUZZ_CHECK(a.tagCompletionOn == b.tagCompletionOn);
    FUZZ_CHECK(a.workspace.wrapOn() == b.workspace.wrapOn());
    for (int i = 0; i < 2; ++i) {
        FontSpec fa = a.boxes.both()[i]->font();
        FontSpec fb = b.boxes.both()[i]->font();
        fa.size = fb.size = 0;
        FUZZ_CHECK(fa == fb);
        FUZZ_CHECK(a.boxes.both()[i]->foreColor() == b.boxes.both()[i]->foreColor());
        FUZZ_CHECK(a.boxes.both()[i]->backColor() == b.boxes.both()[i]->backColor());
    }
    FUZZ_CHECK(a.palette.entries == b.palette.entries);
}

void checkSavedSettings(const QByteArray& bytes) {
    const QString path = scratchFile("st.dat");
    writeFile(path, bytes);
    Editor first(path);
    first.settings.loadSettings();
    first.settings.saveSettings();
    const QByteArray saved = readFile(path);

    Editor second(path);
    second.settings.loadSettings();
    checkSameSettings(first, second);
    second.settings.saveSettings();
    FUZZ_CHECK(readFile(path) == saved);
}

} // namespace
} // namespace rilo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rilo::fuzz::checkSavedSettings(rilo::fuzz::inputBytes(data, size));
    return 0;
}
