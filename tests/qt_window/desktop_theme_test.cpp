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

#include "program_run.h"
#include "system_library_leaks.h"
#include "window_rig.h"

using program_run::expect;

namespace {

QString drawings;  // the folder of the calculator's drawings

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

// What the calculator loads and draws, its window up.
void look_at_the_calculator(CalculadoraFinanceira& window) {
    const QStringList loaded = theme_libraries();
    expect(loaded.isEmpty(), "loaded " + loaded.join(", "));
    // The pointer rests away from the window and the notice, so no key or
    // button is drawn lit under it.
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
    QCoreApplication::processEvents();
    drawn_as_on_a_bare_server(window.grab().toImage(), "window");
    window_test::with_donation_notice(window, [](QMessageBox& notice) {
        // Drawn once it is laid out and shown, whatever the machine's pace.
        expect(QTest::qWaitForWindowExposed(&notice), "the notice did not come up");
        QTest::qWait(50);
        drawn_as_on_a_bare_server(notice.grab().toImage(), "notice");
    });
}

}  // namespace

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
    program_run::run_and_look({}, look_at_the_calculator);
    return program_run::report(QString("on '%1' no desktop theme was loaded, and the window and notice look as drawn in %2")
                                   .arg(QString::fromLocal8Bit(qgetenv("XDG_CURRENT_DESKTOP")), drawings));
}
