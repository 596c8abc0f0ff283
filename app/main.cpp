// The program: one calculator window and its event loop, which ends when
// the window is closed.
#include <QApplication>
#include <QByteArray>

#include "calculadora_financeira.h"
#include "desktop_integration.h"

int main(int argc, char* argv[]) {
    // Nothing in the calculator takes typed text (the keypad is clicked, the
    // donation notice only shows text), so no input method is loaded: one
    // plugin less to find and load before the window shows.
    qputenv("QT_IM_MODULE", QByteArray("none"));
    QApplication application(argc, argv);
    integrate_with_desktop();
    CalculadoraFinanceira window;
    window.show();
    return QApplication::exec();
}
