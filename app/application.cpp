#include "application.h"

#include <QApplication>
#include <QByteArray>

#include "calculadora_financeira.h"
#include "desktop_integration.h"
#include "startup_trace.h"

int run_calculator(int argc, char* argv[]) {
    startup_trace::begin();
    // Nothing in the calculator takes typed text (the keypad is clicked, the
    // donation notice only shows text), so it asks Qt for no input method.
    // On X11 Qt then loads no input-method plugin, where it would load its
    // compose plugin: one library less before the window shows (about 0.6
    // million instructions of some 70). Qt's Wayland client loads the
    // compose plugin all the same.
    qputenv("QT_IM_MODULE", QByteArray("none"));

    // The calculator's look is its own (Fusion, its dark palette, its fonts),
    // so a desktop's theme plugin (GTK's on GNOME or XFCE) would be loaded,
    // with its toolkit, only to be overridden: Qt takes its built-in generic
    // theme instead. Scale, DPI, platform and accessibility are unaffected.
    QGuiApplication::setDesktopSettingsAware(false);

    char fallback_name[] = "calculadora-financeira";
    char* program_name = argc > 0 && argv[0] ? argv[0] : fallback_name;
    int toolkit_argc = 1;
    char* toolkit_argv[] = {program_name, nullptr};
    QApplication application(toolkit_argc, toolkit_argv);
    startup_trace::mark("toolkit started");

    integrate_with_desktop();
    startup_trace::mark("desktop integration");
    CalculadoraFinanceira window;
    startup_trace::mark("window built");
    startup_trace::watch_first_frame(window);
    window.show();
    startup_trace::mark("window shown");
    return QApplication::exec();
}
