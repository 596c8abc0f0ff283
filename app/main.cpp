// The program: one calculator window and its event loop, which ends when
// the window is closed.
#include <QApplication>

#include "calculadora_financeira.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    CalculadoraFinanceira window;
    window.show();
    return QApplication::exec();
}
