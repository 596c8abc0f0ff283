#include "desktop_integration.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool integrate_with_desktop() {
    QGuiApplication::setDesktopFileName(desktop_id);

    // Every text of the calculator is Portuguese, so the toolkit's own
    // (a dialog's button, a menu it makes) is too, whatever the desktop's
    // language. Without the translations they stay in English.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Portuguese, QLocale::Brazil), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
