// The window on a desktop that doubles every size (run with
// QT_SCALE_FACTOR=2): twice as many pixels each way, drawn at that
// resolution rather than enlarged, with every label still inside its key.
#include <QLabel>
#include <QPainter>
#include <QWindow>

#include "window_rig.h"

using namespace window_test;

namespace {

// The widget drawn at one pixel per unit, as an undoubled desktop has it.
QImage at_single_scale(QWidget* widget) {
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1.0);
    image.fill(Qt::transparent);
    widget->render(&image);
    return image;
}

}  // namespace

class HighDpiTest : public QObject {
    Q_OBJECT

private slots:
    void window_is_twice_the_size_in_pixels() {
        CalculadoraFinanceira window;
        QVERIFY(show(window));
        QCOMPARE(window.windowHandle()->devicePixelRatio(), 2.0);
        QCOMPARE(window.size(), QSize(400, 710));
        const QImage shot = window.grab().toImage();
        QCOMPARE(shot.size(), QSize(800, 1420));

        // Each key's colour at the middle of where the key is, in pixels.
        for (const auto& [label, color] : {std::pair{"n", "#d4af37"}, {"f", "#f39c12"}, {"CLX", "#c0392b"},
                                          {"ENTER", "#27ae60"}, {"$ Doação", "#333300"}}) {
            const QPushButton* button = key(window, QString(label));
            QVERIFY(button);
            const QPoint corner = button->mapTo(&window, QPoint(4, 4)) * 2;
            QCOMPARE(shot.pixelColor(corner), QColor(color));
        }
    }

    // Finer than the same drawing enlarged: the digits' edges fall on the
    // doubled grid's own pixels.
    void display_text_is_drawn_at_the_doubled_resolution() {
        CalculadoraFinanceira window;
        QVERIFY(show(window));
        for (const char* label : {"8", "8", "8", "8"}) window.press_num(label);
        const QImage doubled = window.display_label->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage single = at_single_scale(window.display_label).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(doubled.size(), single.size() * 2);
        const QImage enlarged = single.scaled(doubled.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);

        int differing = 0;
        for (int y = 0; y < doubled.height(); ++y) {
            for (int x = 0; x < doubled.width(); ++x) differing += doubled.pixel(x, y) != enlarged.pixel(x, y);
        }
        QVERIFY2(differing > 1000, qPrintable(QString("only %1 pixels differ").arg(differing)));
    }

    // Nothing is cut off: every key's label and the display's first text
    // fit inside their widgets at this scale.
    void nothing_is_clipped() {
        CalculadoraFinanceira window;
        QVERIFY(show(window));
        for (auto* button : window.findChildren<QPushButton*>()) {
            const QRect needed = button->fontMetrics().boundingRect(button->text());
            QVERIFY2(needed.width() < button->width() && needed.height() < button->height(),
                     qPrintable(button->text()));
            QVERIFY(button->visibleRegion().boundingRect() == button->rect());
        }
        const QRect needed = window.display_label->fontMetrics().boundingRect("0,00");
        QVERIFY(needed.width() < window.display_label->width());
        QVERIFY(needed.height() < window.display_label->height());
    }
};

QTEST_MAIN(HighDpiTest)
#include "high_dpi_test.moc"
