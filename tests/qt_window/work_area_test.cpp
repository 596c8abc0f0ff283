// The window on a desktop whose panel keeps a strip of the screen, as a
// taskbar does, at any size and scale (run by on_a_desktop.sh, and under
// Wine by windows/tests/short_screen.sh, there on Wine's own desktop too):
// it opens whole inside the work area, at 400x710 with 60-high keys where
// there is room; real clicks on its lowest keys work them; dragged by its
// bottom edge it goes down to its least height and up again with every key
// inside it; moved onto a smaller monitor it is whole there too. Clicks and
// drags are asked of the desktop through the file named by
// CALC_DESKTOP_REQUESTS (see desktop_requests.sh); without one, the clicks
// and drags are skipped, and the window is moved and resized as a window
// manager would.
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "system_library_leaks.h"
#include "window_rig.h"

using namespace window_test;

namespace {

QRect on_screen(const QWidget* widget) {
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// Whether the window's frame and every key lie in its screen's work area,
// and every key inside the window; the first one that does not, if not.
QString whole_in_work_area(const CalculadoraFinanceira& window) {
    const QRect area = window.screen()->availableGeometry();
    const QRect frame = window.frameGeometry();
    auto text = [](const QRect& r) {
        return QString("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
    };
    if (!area.contains(frame)) return QString("the frame %1 is not in the work area %2").arg(text(frame), text(area));
    for (auto* button : window.findChildren<QPushButton*>()) {
        if (!on_screen(&window).contains(on_screen(button))) return button->text() + " is not whole in the window";
        if (button->height() < 32) return button->text() + QString(" is %1 high").arg(button->height());
    }
    return {};
}

// Shows the window and waits until it is whole in the work area and the
// window manager has placed it; false, with what is not whole, if not.
bool shown_placed(CalculadoraFinanceira& window) {
    if (!show(window)) return false;
    if (!QTest::qWaitFor([&window] { return whole_in_work_area(window).isEmpty(); })) {
        qWarning("%s", qPrintable(whole_in_work_area(window)));
        return false;
    }
    QTest::qWait(300);  // the window manager has placed it
    return true;
}

// The desktop's driver (on_a_desktop.sh) does what the test asks with the
// mouse, in the screen's own pixels.
class Desktop {
public:
    Desktop() : requests_(qEnvironmentVariable("CALC_DESKTOP_REQUESTS")) {}
    bool present() const { return !requests_.isEmpty(); }

    // Where a point on a screen is in the screen's pixels: Qt's
    // coordinates are scaled about the screen's origin.
    static QPoint native(const QScreen& screen, QPoint global) {
        const QPoint origin = screen.geometry().topLeft();
        return origin + QPointF(QPointF(global - origin) * screen.devicePixelRatio()).toPoint();
    }
    static QPoint native(const QWidget& window, QPoint global) { return native(*window.screen(), global); }

    // Asks for the lines and waits, with the event loop running, until
    // they are done.
    bool ask(const QStringList& lines) const {
        QFile file(requests_ + ".new");
        if (!file.open(QIODevice::WriteOnly)) return false;
        file.write((lines.join('\n') + '\n').toUtf8());
        file.close();
        if (!QFile::rename(file.fileName(), requests_)) return false;
        for (int waited = 0; QFile::exists(requests_) && waited < 30000; waited += 50) QTest::qWait(50);
        QTest::qWait(200);  // the last events arrive
        return !QFile::exists(requests_);
    }

    static QString click(const QWidget& window, const QWidget& target) {
        const QPoint centre = native(window, target.mapToGlobal(target.rect().center()));
        return QString("click %1 %2").arg(centre.x()).arg(centre.y());
    }

    static QString drag(QPoint from, QPoint to) {
        return QString("drag %1 %2 %3 %4").arg(from.x()).arg(from.y()).arg(to.x()).arg(to.y());
    }

    // The window's frame as the window manager draws it, title bar and
    // edges included, and the work area, in the screen's pixels; empty if
    // the desktop does not tell.
    std::pair<QRect, QRect> frame_and_area() const {
        const QString file = requests_ + ".frame";
        QFile::remove(file);
        QFile told(file);
        if (!ask({"frame " + file}) || !told.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
        const QString line = QString::fromUtf8(told.readAll()).trimmed();
        const QStringList f = line.split(' ');
        if (f.size() != 10 || f[0] != "frame" || f[5] != "area") return {};
        qInfo("in pixels: %s", qPrintable(line));
        return {QRect(f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt()),
                QRect(f[6].toInt(), f[7].toInt(), f[8].toInt(), f[9].toInt())};
    }

    // Whether that frame lies in the work area to the screen's pixel (Qt's
    // sizes, rounded at a fractional scale, can be a pixel out, and under
    // Wine Qt is not told the window manager's edges); what is out, if not.
    QString frame_out_of_work_area() const {
        const auto [frame, area] = frame_and_area();
        if (frame.isEmpty()) return "the desktop did not tell the frame";
        if (area.contains(frame)) return {};
        return QString("in pixels, the frame %1x%2+%3+%4 is not in the work area %5x%6+%7+%8")
            .arg(frame.width()).arg(frame.height()).arg(frame.x()).arg(frame.y())
            .arg(area.width()).arg(area.height()).arg(area.x()).arg(area.y());
    }

private:
    QString requests_;
};

// The middle of the frame's bottom edge, in the screen's pixels: where the
// window manager's handle is grabbed to make the window shorter or taller.
// The frame the window manager tells, where it does: Qt's can lack the
// window manager's edges (under Wine).
QPoint bottom_edge(const Desktop& desktop, const CalculadoraFinanceira& window) {
    const QRect told = desktop.present() ? desktop.frame_and_area().first : QRect();
    if (!told.isEmpty()) return QPoint(told.center().x(), told.bottom() - 1);
    const QRect frame = window.frameGeometry();
    const QPoint bottom = Desktop::native(window, QPoint(frame.center().x(), frame.bottom() + 1));
    return bottom - QPoint(0, 2);
}

// The window's size as its window system first asks it to draw: the
// first frame the user sees.
class FirstDrawn : public QObject {
public:
    explicit FirstDrawn(const QWidget& window) : window_(window) { qApp->installEventFilter(this); }
    std::optional<QSize> size;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!size && event->type() == QEvent::Expose && watched == window_.windowHandle() &&
            window_.windowHandle()->isExposed()) {
            size = window_.size();
        }
        return false;
    }

private:
    const QWidget& window_;
};

// Where the program's own move() of its window lands to the pixel and
// stands for the user's: on a screen without a window manager, which on a
// desktop places a window asked for as it likes (openbox puts the window,
// not its frame, where asked before it is shown, and holds a drag at the
// screen's edges), and on Wayland leaves it to the compositor.
const char* no_own_placing() {
    if (QGuiApplication::platformName() != "offscreen") return "the window manager places the window";
    if (QGuiApplication::screens().size() > 1) return "a window past an edge may go onto the other screen";
    return nullptr;
}

QString text(const QRect& r) { return QString("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()); }

}  // namespace

class WorkAreaTest : public QObject {
    Q_OBJECT

private slots:
    // Whole inside the work area, and as large as it fits: 400x710 with
    // 60-high keys and the 110-high display where the work area has room.
    void opens_whole_in_the_work_area() {
        CalculadoraFinanceira window;
        QVERIFY(show(window));
        QTRY_VERIFY2(whole_in_work_area(window).isEmpty(), qPrintable(whole_in_work_area(window)));
        const QRect area = window.screen()->availableGeometry();
        const int room = area.height() - (window.frameGeometry().height() - window.height());
        qInfo() << "work area" << area << "frame" << window.frameGeometry() << "window" << window.geometry()
                << "at" << window.windowHandle()->devicePixelRatio() << "keys" << key(window, "ENTER")->height();
        // Where the window manager's frame is not the one Qt is told of
        // (Wine's under an X window manager), the window keeps room for the
        // difference: whole, but not as tall as Qt's frame would allow.
        bool frame_as_told = true;
        if (const Desktop desktop; desktop.present()) {
            QTest::qWait(300);  // the window manager has placed it
            const QString out = desktop.frame_out_of_work_area();
            QVERIFY2(out.isEmpty(), qPrintable(out));
            const QRect drawn = desktop.frame_and_area().first;
            frame_as_told = qAbs(drawn.height() - window.frameGeometry().height() * window.devicePixelRatioF()) <= 2;
        }
        if (!frame_as_told && room < 710) {
            QVERIFY(window.height() >= window.minimumHeight());
        } else if (room >= 710) {
            QCOMPARE(window.size(), QSize(400, 710));
            QCOMPARE(window.display_label->height(), 110);
            for (auto* button : window.findChildren<QPushButton*>()) QCOMPARE(button->height(), 60);
        } else {
            // As tall as fits: at a fractional scale the window keeps a pixel
            // of its own at the top and one at the bottom, for the frame's
            // edges drawn in the screen's pixels, and Qt's size read back from
            // the screen's pixels may be rounded one short.
            const qreal scale = window.devicePixelRatioF();
            const int least = std::max(room - (scale == std::floor(scale) ? 0 : 3), window.minimumHeight());
            QVERIFY2(window.height() >= least && window.height() <= std::max(room, window.minimumHeight()),
                     qPrintable(QString("%1 high where %2 fits").arg(window.height()).arg(room)));
        }
        for (const char* label : {"ENTER", "$ Doação"}) {
            const QPushButton* button = key(window, QString(label));
            const QPoint centre = button->mapToGlobal(button->rect().center());
            QVERIFY2(area.contains(centre), label);
            QCOMPARE(QApplication::widgetAt(centre), button);
        }
    }

    // No larger than the work area from the moment it is shown: its first
    // frame on the screen is already short enough, not a window taller
    // than the screen made shorter after (the frame around it is known,
    // and fitted too, once the window is on the screen).
    void fits_from_the_moment_it_is_shown() {
        CalculadoraFinanceira window;
        const FirstDrawn first(window);
        window.show();
        const QSize shown = window.size();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(first.size.has_value());
        const QSize room = window.screen()->availableGeometry().size();
        qInfo() << "work area" << room << "shown at" << shown << "first drawn at" << *first.size;
        QVERIFY2(shown.height() <= room.height() && shown.width() <= room.width(),
                 qPrintable(QString("shown at %1x%2").arg(shown.width()).arg(shown.height())));
        QVERIFY2(first.size->height() <= room.height() && first.size->width() <= room.width(),
                 qPrintable(QString("first drawn at %1x%2").arg(first.size->width()).arg(first.size->height())));
    }

    // Placed by the program partly outside the work area, the window is
    // moved the least way in: its frame against the edge it crossed, to
    // the pixel, the other way where it was put.
    void moved_the_least_way_into_the_work_area_data() {
        QTest::addColumn<QString>("where");
        for (const char* where : {"past the bottom", "past the right", "past the top left", "inside"}) {
            QTest::newRow(where) << QString(where);
        }
    }
    void moved_the_least_way_into_the_work_area() {
        if (no_own_placing()) QSKIP(no_own_placing());
        QFETCH(QString, where);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QPoint asked = where == "past the bottom"  ? QPoint(area.left() + 100, area.bottom() - 100)
                             : where == "past the right" ? QPoint(area.right() - 100, area.top())
                             : where == "inside"         ? QPoint(area.left() + 10, area.top())
                                                         : area.topLeft() - QPoint(50, 50);
        CalculadoraFinanceira window;
        window.move(asked);
        QVERIFY(shown_placed(window));
        const QRect frame = window.frameGeometry();
        const QString seen = "the frame at " + text(frame) + " in the work area " + text(area);
        if (where == "past the bottom") {
            QVERIFY2(frame.bottom() == area.bottom() && frame.left() == asked.x(), qPrintable(seen));
        } else if (where == "past the right") {
            QVERIFY2(frame.right() == area.right() && frame.top() == asked.y(), qPrintable(seen));
        } else {
            QVERIFY2(frame.topLeft() == (where == "inside" ? asked : area.topLeft()), qPrintable(seen));
        }
    }

    // Once the window is on the screen, where the user then puts it, even
    // partly off the work area, it stays: it is not snapped back in.
    void stays_where_the_user_moves_it() {
        if (no_own_placing()) QSKIP(no_own_placing());
        CalculadoraFinanceira window;
        QVERIFY(shown_placed(window));
        const QRect area = window.screen()->availableGeometry();
        const QPoint to(area.left() + 20, area.bottom() - 200);
        window.move(to);
        QTRY_COMPARE(window.frameGeometry().topLeft(), to);
        // Drawn again, as when uncovered: still there.
        window.hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(300);
        QCOMPARE(window.frameGeometry().topLeft(), to);
    }

    // The lowest rows, clicked where they are on the screen: 1 ENTER 2 +
    // gives 3, and the donation key brings up its notice.
    void lowest_keys_work_by_real_clicks() {
        const Desktop desktop;
        if (!desktop.present()) QSKIP("no desktop to click on");
        CalculadoraFinanceira window;
        QVERIFY(shown_placed(window));
        QStringList clicks;
        for (const char* label : {"1", "ENTER", "2", "+"}) clicks << Desktop::click(window, *key(window, label));
        QVERIFY(desktop.ask(clicks));
        QTRY_COMPARE(window.display_label->text(), QString("3,00"));

        int notices = 0;
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
                ++notices;
                box->done(0);
            }
        });
        watcher.start(20);
        QVERIFY(desktop.ask({Desktop::click(window, *key(window, "$ Doação"))}));
        QTRY_COMPARE(notices, 1);
    }

    // Dragged by its bottom edge as far up as it goes, the window stops at
    // its least height with every key inside it; dragged down again, it is
    // as tall again, its keys as high as it opened with (a pixel may be
    // lost to rounding at a fractional scale).
    void drags_to_its_least_height_and_back() {
        const Desktop desktop;
        if (!desktop.present()) QSKIP("no desktop to drag on");
        CalculadoraFinanceira window;
        QVERIFY(shown_placed(window));
        const int opened = window.height();
        const int opened_keys = key(window, "ENTER")->height();
        const QPoint edge = bottom_edge(desktop, window);
        QVERIFY(desktop.ask({Desktop::drag(edge, QPoint(edge.x(), Desktop::native(window, window.pos()).y()))}));
        // Within a pixel: at a fractional scale the screen's pixels come
        // back to Qt's sizes rounded.
        QCOMPARE(window.minimumHeight(), 434);
        QTRY_VERIFY2(qAbs(window.height() - 434) <= 1, qPrintable(QString::number(window.height())));
        QVERIFY2(whole_in_work_area(window).isEmpty(), qPrintable(whole_in_work_area(window)));
        const QString out = desktop.frame_out_of_work_area();
        QVERIFY2(out.isEmpty(), qPrintable(out));
        QCOMPARE(window.display_label->height(), 64);

        const QPoint shorter_edge = bottom_edge(desktop, window);
        const int down = Desktop::native(window, QPoint(0, opened - window.height())).y() -
                         Desktop::native(window, QPoint(0, 0)).y();
        QVERIFY(desktop.ask({Desktop::drag(shorter_edge, shorter_edge + QPoint(0, down))}));
        QTRY_VERIFY(window.height() >= opened - 2);
        QVERIFY2(whole_in_work_area(window).isEmpty(), qPrintable(whole_in_work_area(window)));
        QVERIFY2(key(window, "ENTER")->height() >= opened_keys - 1,
                 qPrintable(QString("keys %1 high, opened %2").arg(key(window, "ENTER")->height()).arg(opened_keys)));
    }

    // Put onto a smaller monitor, by the user's drag of its title bar or
    // by the window manager, near the monitor's top, the window is made
    // short enough for that monitor's work area and is whole there; made
    // shorter and taller there, it stays whole.
    // A user's drag onto it runs only where a desktop has two monitors: an
    // Xvfb screen is one monitor (its RandR takes no monitor that xrandr
    // --setmonitor adds, and Xinerama puts a second screen over the first),
    // so under ctest the window is put there as a window manager would,
    // offscreen on two screens (work_area_on_two_screens); the drag is for
    // a desktop with two monitors, by hand (docs/testing.md).
    void moved_onto_a_smaller_monitor() {
        const Desktop desktop;
        if (QGuiApplication::screens().size() < 2) {
            QSKIP(desktop.present() ? "one monitor on this desktop, as on every Xvfb: the drag onto a smaller one "
                                      "is for two monitors, by hand; work_area_on_two_screens puts the window there"
                                    : "one screen: work_area_on_two_screens has two");
        }
        CalculadoraFinanceira window;
        QVERIFY(shown_placed(window));
        const QScreen* first = window.screen();
        QScreen* other = QGuiApplication::screens().at(first == QGuiApplication::screens().at(0) ? 1 : 0);
        const QRect there = other->availableGeometry();
        QVERIFY(there.height() < window.frameGeometry().height());

        if (desktop.present()) {
            // The title bar, between the frame's top and the window's.
            const QPoint title(window.frameGeometry().center().x(), (window.frameGeometry().top() + window.y()) / 2);
            const QPoint to(there.center().x(), there.top() + title.y() - window.frameGeometry().top() + 10);
            QVERIFY(desktop.ask({Desktop::drag(Desktop::native(window, title), Desktop::native(*other, to))}));
        } else {
            window.move(there.topLeft() + QPoint(10, 0));
        }
        QTRY_COMPARE(window.screen(), other);
        QTRY_VERIFY2(whole_in_work_area(window).isEmpty(), qPrintable(whole_in_work_area(window)));

        for (const int taller : {-100, 60}) {
            if (desktop.present()) {
                const QPoint edge = bottom_edge(desktop, window);
                QVERIFY(desktop.ask({Desktop::drag(edge, edge + QPoint(0, taller))}));
            } else {
                window.resize(window.width(), window.height() + taller);
            }
            QTRY_VERIFY2(whole_in_work_area(window).isEmpty(), qPrintable(whole_in_work_area(window)));
        }
    }
};

QTEST_MAIN(WorkAreaTest)
#include "work_area_test.moc"
