// window-shot: photographs the calculator's window after a road of clicks.
//
//   window-shot [--centres] OUTPUT.png [KEY ...]
//
// Makes the real window, clicks the keys with the given labels in order
// (as the keypad's own buttons, so each reaches its handler as a mouse
// click does) and writes the window as drawn to OUTPUT.png, at the
// desktop's scale. Runs on any Qt platform: offscreen, or a real X server.
// With --centres it also prints, for each key, its label and its centre in
// the picture's pixels (label, x, y, separated by tabs), for a driver that
// clicks the real program's window on the screen.
#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QTextStream>

#include <algorithm>

#include "calculadora_financeira.h"
#include "desktop_integration.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    QTextStream errors(stderr);
    const bool print_centres = !arguments.isEmpty() && arguments.first() == "--centres";
    if (print_centres) arguments.removeFirst();
    if (arguments.isEmpty()) {
        errors << "usage: window-shot [--centres] OUTPUT.png [KEY ...]\n";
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
    const QPixmap picture = window.grab();
    if (!picture.save(output)) {
        errors << "window-shot: cannot write " << output << "\n";
        return 1;
    }
    if (print_centres) {
        QTextStream out(stdout);
        const qreal scale = picture.devicePixelRatio();
        for (const QPushButton* key : keys) {
            const QPoint centre = key->mapTo(&window, key->rect().center());
            out << key->text() << '\t' << qRound(centre.x() * scale) << '\t' << qRound(centre.y() * scale)
                << '\n';
        }
    }
    return 0;
}
