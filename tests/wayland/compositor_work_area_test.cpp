// The window on a Wayland desktop with a panel (run by on_a_compositor.sh,
// on KWin and on Weston): whole inside the area the compositor places
// windows in, title bar included, as large as it fits there (400x710 with
// 60-high keys where there is room), and worked by real clicks.
//
// A Wayland client is not told where its window is: the test finds it on
// a photograph of the screen, by the ENTER key's green, and takes its
// frame from the compositor where it tells (KWin), or from the window and
// the title bar Qt draws for it (Weston).
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <optional>

#include "system_library_leaks.h"
#include "window_rig.h"

using namespace window_test;

namespace {

QString text(const QRect& r) { return QString("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()); }

// The desktop's driver (on_a_compositor.sh) does what the test asks.
bool ask(const QStringList& lines) {
    const QString requests = qEnvironmentVariable("CALC_DESKTOP_REQUESTS");
    QFile file(requests + ".new");
    if (requests.isEmpty() || !file.open(QIODevice::WriteOnly)) return false;
    file.write((lines.join('\n') + '\n').toUtf8());
    file.close();
    if (!QFile::rename(file.fileName(), requests)) return false;
    for (int waited = 0; QFile::exists(requests) && waited < 30000; waited += 50) QTest::qWait(50);
    QTest::qWait(200);  // the last events arrive
    return !QFile::exists(requests);
}

// The smallest rectangle holding every run of `colour` at least `least`
// pixels long along a row: a key's face, not the few pixels of that colour
// in the window's icon.
QRect pixels_of(const QImage& shot, QRgb colour, int least) {
    QRect found;
    for (int y = 0; y < shot.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        for (int x = 0; x < shot.width();) {
            int end = x;
            while (end < shot.width() && (line[end] & 0xffffff) == (colour & 0xffffff)) ++end;
            if (end - x >= least) found |= QRect(x, y, end - x, 1);
            x = std::max(end, x + 1);
        }
    }
    return found;
}

QRect scaled(const QRect& r, qreal scale) {
    return QRectF(QPointF(r.topLeft()) * scale, QSizeF(r.size()) * scale).toRect();
}

// What the compositor said of the calculator's frame and work area, in its
// coordinates before the scale; nothing where it tells no one.
struct Told {
    QRect frame;
    QRect area;
};
std::optional<Told> told_frame(const QString& file) {
    QFile frames(file);
    if (!frames.open(QIODevice::ReadOnly | QIODevice::Text) || frames.size() == 0) return std::nullopt;
    while (!frames.atEnd()) {
        const QStringList f = QString::fromUtf8(frames.readLine()).split(' ', Qt::SkipEmptyParts);
        if (f.size() == 11 && f[0] == "frame" && f[1] == CALC_DESKTOP_ID && f[6] == "area") {
            return Told{QRect(f[2].toInt(), f[3].toInt(), f[4].toInt(), f[5].toInt()),
                        QRect(f[7].toInt(), f[8].toInt(), f[9].toInt(), f[10].toInt())};
        }
    }
    QTest::qFail("the compositor tells the frames of its windows, but not the calculator's", __FILE__, __LINE__);
    return std::nullopt;
}

}  // namespace

class CompositorWorkAreaTest : public QObject {
    Q_OBJECT

private slots:
    void whole_in_the_work_area_and_worked_by_clicks() {
        // The app id the compositor knows the window by, as the program's.
        QGuiApplication::setDesktopFileName(CALC_DESKTOP_ID);
        CalculadoraFinanceira window;
        QVERIFY(show(window));
        QTest::qWait(1000);  // placed and drawn by the compositor

        QTemporaryDir dir;
        const QString shots = qEnvironmentVariable("CALC_DESKTOP_SHOTS", dir.path());
        const QString shot_file = shots + "/" + qEnvironmentVariable("CALC_DESKTOP_CASE", "screen") + ".png";
        const QString frames_file = dir.path() + "/frames";
        QVERIFY(ask({"shot " + shot_file, "frames " + frames_file}));
        QImage shot(shot_file);
        QVERIFY2(!shot.isNull(), qPrintable("no photograph in " + shot_file));
        shot = shot.convertToFormat(QImage::Format_RGB32);

        const qreal scale = window.windowHandle()->devicePixelRatio();
        const QRect screen = shot.rect();
        // The window found on the screen by its ENTER key.
        const QPushButton* enter = key(window, "ENTER");
        const QRect enter_seen = pixels_of(shot, QColor("#27ae60").rgb(), qRound(enter->width() * scale / 2));
        QVERIFY2(!enter_seen.isEmpty(), "no ENTER key on the screen");
        QVERIFY2(qAbs(enter_seen.height() - enter->height() * scale) <= 2,
                 qPrintable("the ENTER key shows " + text(enter_seen)));
        const QPoint origin = enter_seen.topLeft() - (QPointF(enter->mapTo(&window, QPoint(0, 0))) * scale).toPoint();
        const QRect window_seen(origin, (QSizeF(window.size()) * scale).toSize());

        QRect frame;
        QRect area;
        const std::optional<Told> told = told_frame(frames_file);
        if (QTest::currentTestFailed()) return;
        if (told) {
            frame = scaled(told->frame, scale);
            area = scaled(told->area, scale);
            QVERIFY2(frame.contains(window_seen), qPrintable("the window " + text(window_seen) +
                                                             " is not inside the frame KWin has, " + text(frame)));
        } else {
            // Weston: Qt draws the title bar and the border; the work area is
            // the screen less the shell's panel along the top.
            const QMargins margins = window.windowHandle()->frameMargins();
            frame = window_seen.marginsAdded(QMarginsF(margins.toMarginsF() * scale).toMargins());
            area = screen.adjusted(0, qRound(qEnvironmentVariableIntValue("CALC_TOP_PANEL") * scale), 0, 0);
        }
        qInfo() << "screen" << screen << "work area" << area << "frame" << frame << "window" << window_seen
                << "at" << scale << "keys" << enter->height();
        QVERIFY2(area.contains(frame), qPrintable("the frame " + text(frame) + " is not in the work area " + text(area)));
        // The lowest key seen whole.
        const QPushButton* donation = key(window, "$ Doação");
        const QRect donation_seen = pixels_of(shot, QColor("#333300").rgb(), qRound(donation->width() * scale / 2));
        QVERIFY2(qAbs(donation_seen.height() - donation->height() * scale) <= 2 && area.contains(donation_seen),
                 qPrintable("the donation key shows " + text(donation_seen)));

        const int room = qFloor(area.height() / scale) - (qRound(frame.height() / scale) - window.height());
        if (room >= 710) {
            QCOMPARE(window.size(), QSize(400, 710));
            for (auto* button : window.findChildren<QPushButton*>()) QCOMPARE(button->height(), 60);
        } else {
            QVERIFY2(window.height() >= window.minimumHeight(), qPrintable(QString::number(window.height())));
            QVERIFY(enter->height() >= 32);
        }

        // Clicked where they are seen.
        QStringList clicks;
        for (const char* label : {"CLX", "1", "ENTER", "2", "+"}) {
            const QPushButton* button = key(window, label);
            const QPoint centre = origin + (QPointF(button->mapTo(&window, button->rect().center())) * scale).toPoint();
            clicks << QString("click %1 %2").arg(centre.x()).arg(centre.y());
        }
        QVERIFY(ask(clicks));
        QTRY_COMPARE(window.display_label->text(), QString("3,00"));
    }
};

QTEST_MAIN(CompositorWorkAreaTest)
#include "compositor_work_area_test.moc"
