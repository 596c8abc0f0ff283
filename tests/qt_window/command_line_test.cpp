// The program takes no command line, and Qt's own options given to it
// change nothing: runs the program's own start, as main does, with some of
// them, looks at the window once it is up and closes it.
#include <QPushButton>

#include "program_run.h"

using program_run::expect;

namespace {

int left_of(const QWidget& window, const QString& label) {
    for (const auto* key : window.findChildren<QPushButton*>()) {
        if (key->text() == label) return key->mapTo(&window, QPoint(0, 0)).x();
    }
    return -1;
}

}  // namespace

int main() {
    program_run::run_and_look({"-reverse", "-qwindowtitle", "Outro"}, [](CalculadoraFinanceira& window) {
        expect(QCoreApplication::arguments() == QStringList{"calculadora-financeira"},
               "the toolkit was handed more than the program's name");
        expect(QGuiApplication::layoutDirection() == Qt::LeftToRight, "-reverse mirrored the window");
        expect(left_of(window, "n") < left_of(window, "i") && left_of(window, "i") < left_of(window, "PV"),
               "the keys do not run left to right");
        expect(window.windowTitle() == "Calculadora Financeira estilo Krelvo", "-qwindowtitle renamed the window");
    });
    return program_run::report("Qt's options on the command line changed nothing");
}
