#pragma once

class QCoreApplication;
class QTranslator;

namespace rilo::qt {

// Makes Qt's own texts Japanese, as the rest of the program is: the buttons
// of message boxes, the file, colour and print dialogs, the context menus of
// single-line boxes. Qt's translations come from the system (Debian's
// qt6-translations-l10n); without them those texts stay in English. The
// translator belongs to the application; null when none was found.
QTranslator* installJapaneseTranslations(QCoreApplication& application);

} // namespace rilo::qt
