// On a Wayland desktop with no X server, the calculator's window is a
// native Wayland window. Two modes:
//
//   wayland_window_test
//       under a compositor (run_under_weston.sh): runs the program's own
//       start, as main does; once the window is up, checks that Qt runs on
//       Wayland, the window is exposed and drawn at its opening size with
//       its title and its desktop file name (which Wayland passes to the
//       compositor as the window's app id), then closes it; the program
//       must end with status 0.
//
//   wayland_window_test compositor-log FILE
//       reads the Wayland messages that Weston logged during that run
//       (run_under_weston.sh --protocol-log FILE): one top-level window
//       took the calculator's app id and title, was mapped onto an output
//       and was taken down by the program when it closed.
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdio>

#include "program_run.h"
#include "system_library_leaks.h"

using program_run::expect;

namespace {

const QString title = "Calculadora Financeira estilo Krelvo";
const QString app_id = CALC_DESKTOP_ID;
const QSize opening_size(400, 710);

// Bounds on waiting for the compositor; a slow machine only waits longer.
constexpr int compositor_wait_ms = 20000;

QString size_text(const QSize& size) { return QString("%1x%2").arg(size.width()).arg(size.height()); }

// Counts the paint events of the widget it watches.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// The compositor reads a client's requests when it next runs, and drops
// those it has not read once the client has gone: on a busy machine the
// program's last frame and its window's end could reach it only after the
// program had ended, and never be seen. So the program, as it quits, waits
// (running events, so that Qt sends what it holds) until the compositor has
// logged a window's end, which it reads after everything the program sent
// before. The check of that log comes after, as a test of its own.
void wait_for_the_compositor_to_read_all() {
    const QString log = qEnvironmentVariable("CALC_COMPOSITOR_LOG");
    if (log.isEmpty()) return;
    static const QRegularExpression taken_down(R"( rq xdg_toplevel@\d+\.destroy\(\)$)",
                                               QRegularExpression::MultilineOption);
    const bool read = QTest::qWaitFor(
        [&] {
            QFile file(log);
            return file.open(QIODevice::ReadOnly) && taken_down.match(QString::fromUtf8(file.readAll())).hasMatch();
        },
        compositor_wait_ms);
    if (!read) std::fprintf(stderr, "the compositor logged no window's end within %d ms\n", compositor_wait_ms);
}

// The window as the program opened it on Wayland.
void look_at_the_window(CalculadoraFinanceira& window) {
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, wait_for_the_compositor_to_read_all);

    expect(QGuiApplication::platformName() == "wayland",
           "Qt runs on '" + QGuiApplication::platformName() + "', not on Wayland");

    // A frame drawn now is handed to the compositor before the window goes,
    // so the compositor maps it even on a machine quick enough to close the
    // window before its first frame.
    PaintCounter counter;
    window.installEventFilter(&counter);
    window.repaint();
    window.removeEventFilter(&counter);
    expect(counter.paints > 0, "the window did not draw itself");

    expect(window.size() == opening_size,
           "the window is " + size_text(window.size()) + ", not " + size_text(opening_size));
    const QWindow* native = window.windowHandle();
    expect(native && native->size() == opening_size,
           "the native window is " + (native ? size_text(native->size()) : QString("missing")) + ", not " +
               size_text(opening_size));
    expect(window.windowTitle() == title, "the window's title is '" + window.windowTitle() + "', not '" + title + "'");
    expect(QGuiApplication::desktopFileName() == app_id,
           "the desktop file name is '" + QGuiApplication::desktopFileName() + "', not '" + app_id + "'");
}

// One top-level window as the compositor saw it.
struct Toplevel {
    QString client;
    int surface = 0;  // the wl_surface it shows
    QString title;
    QString app_id;
    bool mapped = false;     // the compositor put it on an output
    bool destroyed = false;  // the client took it down
};

// Reads Weston's protocol log, whose lines read
//   [date time][proto] client 0x5571... rq xdg_toplevel@13.set_app_id("...")
// ("rq" a client's request, "ev" an event sent to it); Weston 14 and later
// name the client's process too: "client 0x5571... (PID 820) rq ...".
// Object ids are per client and reused once freed, so each is followed as
// it is made and gone.
int check_compositor_log(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "FAIL: cannot read the compositor's log %s\n", qPrintable(path));
        return 1;
    }
    static const QRegularExpression message(R"(\]\[proto\] client (\S+)(?: \(PID \d+\))? )"
                                            R"((rq|ev) (\w+)@(\d+)\.(\w+)\((.*)\)$)");
    static const QRegularExpression new_xdg_surface(R"(^new id xdg_surface@(\d+), wl_surface@(\d+)$)");
    static const QRegularExpression new_toplevel(R"(^new id xdg_toplevel@(\d+)$)");
    static const QRegularExpression quoted(R"re(^"(.*)"$)re");

    QHash<QString, int> surface_of_xdg_surface;  // "client xdg_surface id" -> wl_surface id
    QHash<QString, int> live;                    // "client xdg_toplevel id" -> index in toplevels
    QList<Toplevel> toplevels;
    int messages = 0;
    const auto key = [](const QString& client, int id) { return client + ' ' + QString::number(id); };

    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const QRegularExpressionMatch m = message.match(line);
        if (!m.hasMatch()) continue;
        ++messages;
        const QString client = m.captured(1);
        const bool request = m.captured(2) == "rq";
        const QString interface = m.captured(3);
        const int id = m.captured(4).toInt();
        const QString name = m.captured(5);
        const QString arguments = m.captured(6);

        if (request && interface == "xdg_wm_base" && name == "get_xdg_surface") {
            const auto made = new_xdg_surface.match(arguments);
            if (made.hasMatch()) {
                surface_of_xdg_surface[key(client, made.captured(1).toInt())] = made.captured(2).toInt();
            }
        } else if (request && interface == "xdg_surface" && name == "get_toplevel") {
            const auto made = new_toplevel.match(arguments);
            if (made.hasMatch()) {
                live[key(client, made.captured(1).toInt())] = toplevels.size();
                Toplevel toplevel;
                toplevel.client = client;
                toplevel.surface = surface_of_xdg_surface.value(key(client, id));
                toplevels.append(toplevel);
            }
        } else if (request && interface == "xdg_toplevel" && live.contains(key(client, id))) {
            Toplevel& toplevel = toplevels[live[key(client, id)]];
            const QString text = quoted.match(arguments).captured(1);
            if (name == "set_title") toplevel.title = text;
            if (name == "set_app_id") toplevel.app_id = text;
            if (name == "destroy") {
                toplevel.destroyed = true;
                live.remove(key(client, id));
            }
        } else if (!request && interface == "wl_surface" && name == "enter") {
            for (const int index : live) {
                if (toplevels[index].client == client && toplevels[index].surface == id) toplevels[index].mapped = true;
            }
        }
    }

    QList<Toplevel> calculators;
    for (const Toplevel& toplevel : toplevels) {
        if (toplevel.app_id == app_id) calculators << toplevel;
    }
    if (messages == 0) program_run::failures << "the log holds no Wayland message (was Weston run with the proto log scope?)";
    if (calculators.size() != 1) {
        program_run::failures
            << QString("%1 top-level windows took the app id '%2', not one").arg(calculators.size()).arg(app_id);
    } else {
        const Toplevel& calculator = calculators.first();
        expect(calculator.title == title,
               "the compositor was given the title '" + calculator.title + "', not '" + title + "'");
        expect(calculator.mapped, "the compositor never mapped the window onto an output");
        expect(calculator.destroyed, "the program did not take its window down (it died, or never closed it)");
    }
    return program_run::report(QString("the compositor mapped one window with the app id '%1' and the title '%2', "
                                       "which the program took down as it closed")
                                   .arg(app_id, title));
}

}  // namespace

int main(int argc, char* argv[]) {
    const QString mode = argc > 1 ? argv[1] : "";
    if (mode == "compositor-log" && argc == 3) return check_compositor_log(QString::fromLocal8Bit(argv[2]));
    if (argc != 1) {
        std::fprintf(stderr, "usage: wayland_window_test | wayland_window_test compositor-log FILE\n");
        return 2;
    }
    program_run::run_and_look({}, look_at_the_window, compositor_wait_ms);
    return program_run::report(QString("on Wayland the window came up at %1, titled '%2', with the app id '%3', "
                                       "and closing it ended the program with status 0")
                                   .arg(size_text(opening_size), title, app_id));
}
