// On a GTK desktop (GNOME, XFCE, ...) Qt would load its GTK platform theme,
// and GTK with it, for settings the calculator overrides at once. Run on a
// real X server with XDG_CURRENT_DESKTOP set:
//
//   desktop_theme_test plain-qt         a bare Qt application loads the GTK
//                                       theme (so this desktop would tempt it)
//   desktop_theme_test calculator DIR   the calculator, started as the
//                                       program starts, loads none of it; its
//                                       window and notice are drawn into DIR,
//                                       or compared with the drawings there
//                                       (made on a bare X server)
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <cstdio>

#include "application.h"
#include "calculadora_financeira.h"
#include "window_rig.h"

namespace {

QStringList failures;
QString drawings;  // the folder of the calculator's drawings

void expect(bool held, const QString& what) {
    if (!held) failures << what;
}

// The desktop theme plugins and GTK libraries mapped into this process.
QStringList theme_libraries() {
    QFile maps("/proc/self/maps");
    if (!maps.open(QIODevice::ReadOnly)) return {"(no /proc/self/maps)"};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (!line.contains("/platformthemes/") && !line.contains("libgtk-3")) continue;
        const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        if (!found.contains(path)) found << path;
    }
    return found;
}

// Writes the drawing under `name`, or compares it with the one there.
void drawn_as_on_a_bare_server(const QImage& drawn, const QString& name) {
    const QString path = QDir(drawings).filePath(name + ".png");
    if (qEnvironmentVariableIsEmpty("XDG_CURRENT_DESKTOP")) {
        expect(drawn.save(path), "cannot write " + path);
        return;
    }
    const QImage bare(path);
    expect(!bare.isNull(), "no drawing made on a bare X server at " + path);
    expect(drawn.convertToFormat(QImage::Format_RGB32) == bare.convertToFormat(QImage::Format_RGB32),
           "the " + name + " is drawn otherwise than on a bare X server");
}

void look_at_the_calculator() {
    QTimer::singleShot(0, [] {
        CalculadoraFinanceira* window = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* calculator = qobject_cast<CalculadoraFinanceira*>(top)) window = calculator;
        }
        if (!window || !QTest::qWaitForWindowExposed(window)) {
            failures << "the calculator's window did not come up";
            QCoreApplication::exit(1);
            return;
        }
        const QStringList loaded = theme_libraries();
        expect(loaded.isEmpty(), "loaded " + loaded.join(", "));
        // The pointer rests away from the window and the notice, so no key
        // or button is drawn lit under it.
        QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
        QCoreApplication::processEvents();
        drawn_as_on_a_bare_server(window->grab().toImage(), "window");
        window_test::with_donation_notice(*window, [](QMessageBox& notice) {
            // Drawn once it is laid out and shown, whatever the machine's pace.
            expect(QTest::qWaitForWindowExposed(&notice), "the notice did not come up");
            QTest::qWait(50);
            drawn_as_on_a_bare_server(notice.grab().toImage(), "notice");
        });
        window->close();
    });
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// On an X server Qt's D-Bus thread (the accessibility bridge's connection)
// keeps a buffer of libdbus to the end, and GTK, which the bare Qt
// application loads, keeps its accessibility strings: neither library is
// ours, and nothing of the calculator's runs in them. Finding them takes
// full stacks: the fast unwinder stops inside the system's libraries.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libgtk-3.so\n";
}
#endif

int main(int argc, char* argv[]) {
    const QString mode = argc > 1 ? argv[1] : "";
    if (mode == "plain-qt") {
        QApplication application(argc, argv);
        const QStringList loaded = theme_libraries();
        std::printf("a bare Qt application on %s loaded: %s\n", qgetenv("XDG_CURRENT_DESKTOP").constData(),
                    qPrintable(loaded.join(", ")));
        return loaded.isEmpty() ? 1 : 0;
    }
    if (mode != "calculator" || argc < 3) {
        std::fprintf(stderr, "usage: desktop_theme_test plain-qt | calculator DIR\n");
        return 2;
    }
    drawings = argv[2];
    QDir().mkpath(drawings);
    qAddPreRoutine(look_at_the_calculator);
    char* program[] = {argv[0], nullptr};
    expect(run_calculator(1, program) == 0, "the program did not end with status 0");
    for (const QString& failure : failures) std::fprintf(stderr, "FAIL: %s\n", qPrintable(failure));
    if (failures.isEmpty()) {
        std::printf("PASS: on '%s' no desktop theme was loaded, and the window and notice look as drawn in %s\n",
                    qgetenv("XDG_CURRENT_DESKTOP").constData(), qPrintable(drawings));
    }
    return failures.isEmpty() ? 0 : 1;
}
