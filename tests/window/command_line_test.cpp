// The program takes no command line, and Qt's own options given to it
// change nothing: runs the program's own start, as main does, with some of
// them, looks at the window once it is up and closes it.
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

#include "application.h"
#include "calculadora_financeira.h"

namespace {

QStringList failures;
bool looked = false;

void expect(bool held, const char* what) {
    if (!held) failures << what;
}

int left_of(const QWidget& window, const QString& label) {
    for (const auto* key : window.findChildren<QPushButton*>()) {
        if (key->text() == label) return key->mapTo(&window, QPoint(0, 0)).x();
    }
    return -1;
}

// Runs as the application object is made: once the event loop is going,
// looks at the window the program made, then closes it.
void look_once_running() {
    QTimer::singleShot(0, [] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<CalculadoraFinanceira*>(top);
            if (!window) continue;
            looked = true;
            expect(QCoreApplication::arguments() == QStringList{"calculadora-financeira"},
                   "the toolkit was handed more than the program's name");
            expect(QGuiApplication::layoutDirection() == Qt::LeftToRight, "-reverse mirrored the window");
            expect(left_of(*window, "n") < left_of(*window, "i") && left_of(*window, "i") < left_of(*window, "PV"),
                   "the keys do not run left to right");
            expect(window->windowTitle() == "Calculadora Financeira estilo Krelvo", "-qwindowtitle renamed the window");
            window->close();
        }
    });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(look_once_running)

int main() {
    char program[] = "calculadora-financeira";
    char reverse[] = "-reverse";
    char title_option[] = "-qwindowtitle";
    char title[] = "Outro";
    char* argv[] = {program, reverse, title_option, title, nullptr};
    const int status = run_calculator(4, argv);
    expect(looked, "no calculator window was up");
    expect(status == 0, "the program did not end with status 0");
    for (const QString& failure : failures) std::fprintf(stderr, "FAIL: %s\n", qPrintable(failure));
    if (failures.isEmpty()) std::printf("PASS: Qt's options on the command line changed nothing\n");
    return failures.isEmpty() ? 0 : 1;
}
