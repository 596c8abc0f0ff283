// window-shot: photographs the calculator's window after a road of clicks.
//
//   window-shot OUTPUT.png [KEY ...]
//
// Makes the real window, clicks the keys with the given labels in order
// (as the keypad's own buttons, so each reaches its handler as a mouse
// click does) and writes the window as drawn to OUTPUT.png, at the
// desktop's scale. Runs on any Qt platform: offscreen, or a real X server.
#include <QApplication>
#include <QPushButton>
#include <QTextStream>

#include <algorithm>

#include "calculadora_financeira.h"
#include "desktop_integration.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    QTextStream errors(stderr);
    if (arguments.isEmpty()) {
        errors << "usage: window-shot OUTPUT.png [KEY ...]\n";
        return 2;
    }
    const QString output = arguments.takeFirst();
    integrate_with_desktop();
    CalculadoraFinanceira window;
    window.show();
    QCoreApplication::processEvents();

    const auto keys = window.findChildren<QPushButton*>();
    for (const QString& label : arguments) {
        const auto found = std::find_if(keys.begin(), keys.end(), [&](auto* key) { return key->text() == label; });
        if (found == keys.end()) {
            errors << "window-shot: no key \"" << label << "\"\n";
            return 2;
        }
        (*found)->click();
        QCoreApplication::processEvents();
    }
    if (!window.grab().save(output)) {
        errors << "window-shot: cannot write " << output << "\n";
        return 1;
    }
    return 0;
}
