/*
 * Loads Qt's own Japanese translation and installs it for the whole application.
 */
#include "platform/qt/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace rilo::qt {

QTranslator* installJapaneseTranslations(QCoreApplication& application) {
    // Japanese whatever the user's locale: the program speaks only Japanese.
    auto* translator = new QTranslator(&application);
    // Looks in Qt's translations folder for a file named "qtbase_" followed by a form of the
    // Japanese locale's name, such as qtbase_ja.qm.
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // When nothing is found, nothing is installed and null is returned.
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

} // namespace rilo::qt
