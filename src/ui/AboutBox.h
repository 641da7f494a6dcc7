#pragma once

#include "platform/Toolkit.h"

#include <array>
#include <memory>
#include <stdexcept>

namespace rilo {

// A registry value that fills its whole buffer with no zero byte to end it.
class UnterminatedValue : public std::runtime_error {
public:
    UnterminatedValue() : std::runtime_error("registry value without an end") {}
};

// The about box: title, version and credits over a picture, and a button
// that starts the system-information program found through the registry.
// It holds no data; the application owns it so that it can outlive the
// editor window.
class AboutBox {
public:
    static constexpr int ValueBufferSize = 1024;

    explicit AboutBox(Toolkit& toolkit);

    void load();
    // Shows the box and brings it to the front.
    void show();
    void onOk();
    void onSystemInfo();

    // Starts the system-information program, or says that it cannot.
    void startSystemInfo();
    // Reads the value valueName of the key keyName below root into value:
    // a REG_SZ value as its text, a REG_DWORD as its number in decimal; a value
    // of another type leaves value as it was. False, with value empty, when
    // the key or the value cannot be read or the value does not fit the
    // buffer. Throws UnterminatedValue for a value that fills the buffer
    // without a zero byte.
    bool readRegistryValue(reg::Key root, const QString& keyName, const QString& valueName,
                           QString& value);

    std::unique_ptr<Window> window;
    Picture* picture = nullptr;
    Label* versionLabel = nullptr;
    std::array<Label*, 2> descriptionLabels{};
    Label* noteLabel = nullptr;
    Button* okButton = nullptr;
    Button* systemInfoButton = nullptr;

private:
    void createControls();
    Label& addLabel(const Rect& where, const QString& caption, Color color);
    // The system-information program in the folder that the registry names,
    // when it is an ordinary file there.
    QString programInFolder(const QString& folder) const;

    Toolkit& toolkit_;
};

} // namespace rilo
