// What the display draws, compared pixel for pixel with a drawing made
// here: the whole text where it fits, and where it does not, its start,
// sign and leading digits first, cut at the right with "…"; either way
// standing clear of the face's rounded right edge. A test that only read
// the label's text could not tell a number from its tail.
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QToolTip>

#include <cmath>
#include <utility>

#include "window_rig.h"

using namespace window_test;

namespace {

// The face's corner radius; the text keeps that far from its right edge.
constexpr int corner_radius = 10;

// The width the text has in the display.
qreal text_width(const QWidget* display) { return display->width() - corner_radius; }

// What a reader must see of `text` in `width`: all of it, or the longest
// start that leaves room for the mark.
QString expected_visible(const QString& text, const QFont& font, qreal width) {
    const QFontMetricsF metrics(font);
    if (metrics.horizontalAdvance(text) <= width) return text;
    QString start = text;
    while (!start.isEmpty() && metrics.horizontalAdvance(start + QChar(0x2026)) > width) start.chop(1);
    return start + QChar(0x2026);
}

// The display as it should look showing `visible`: the window's colour in
// the corners, the dark rounded face, and the text against the right edge,
// centred in height, in the display's font and text colour, inside the
// face by its corner radius on the right.
QImage reference_drawing(const QLabel* display, const QString& visible) {
    const qreal ratio = display->devicePixelRatioF();
    QImage image(display->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(display->palette().color(QPalette::Window));
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor("#1a1a1a"));
        painter.drawRoundedRect(display->rect(), corner_radius, corner_radius);
    }
    QPainter painter(&image);
    painter.setFont(display->font());
    painter.setPen(display->palette().color(QPalette::WindowText));
    painter.drawText(display->rect().adjusted(0, 0, -corner_radius, 0), Qt::AlignRight | Qt::AlignVCenter, visible);
    return image;
}

// As reference_drawing, with the characters of `visible` from `from` to
// `to` selected: a band in the theme's highlight colour, the text's height,
// behind exactly those characters, which are drawn again on it in the
// highlighted text colour.
QImage reference_drawing(const QLabel* display, const QString& visible, qsizetype from, qsizetype to) {
    QImage image = reference_drawing(display, visible);
    const QFontMetricsF metrics(display->font());
    const qreal start = text_width(display) - metrics.horizontalAdvance(visible);
    const QRectF band(start + metrics.horizontalAdvance(visible.left(from)),
                      (display->height() - metrics.height()) / 2,
                      metrics.horizontalAdvance(visible.mid(from, to - from)), metrics.height());
    QPainter painter(&image);
    painter.fillRect(band, display->palette().color(QPalette::Highlight));
    painter.setClipRect(band);
    painter.setFont(display->font());
    painter.setPen(display->palette().color(QPalette::HighlightedText));
    painter.drawText(display->rect().adjusted(0, 0, -corner_radius, 0), Qt::AlignRight | Qt::AlignVCenter, visible);
    return image;
}

QImage as_drawn(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

class DisplayDrawingTest : public QObject {
    Q_OBJECT

private slots:
    void draws_the_number_from_its_start_data() {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("text");
        QTest::newRow("a loan's payments, solved")
            << "3 6 0 n . 5 i 1 5 0 0 PMT 0 FV PV" << "-250.187,42";
        QTest::newRow("negative millions") << "1 2 3 4 5 6 7 . 8 9 CHS" << "-1.234.567,89";
        QTest::newRow("15 characters") << "1 2 3 4 5 6 7 8 9 . 1 2 CHS" << "-123.456.789,12";
        QTest::newRow("17 characters") << "1 2 3 4 5 6 7 8 9 0 . 1 2 CHS" << "-1.234.567.890,12";
        QTest::newRow("nine fraction digits") << "1 2 3 4 . 5 6 f 9" << "1.234,560000000";
        QTest::newRow("1e40, 57 characters")
            << "1 " + QString("0 ").repeated(40)
            << "10.000.000.000.000.000.303.786.028.427.003.666.890.752,00";
        QTest::newRow("negative, 30 characters")
            << "1 " + QString("0 ").repeated(19) + "CHS" << "-10.000.000.000.000.000.000,00";
        QTest::newRow("failed solve") << "PMT" << "Error";
        QTest::newRow("negative zero") << "CHS" << "-0,00";
        QTest::newRow("zero") << "" << "0,00";
    }
    void draws_the_number_from_its_start() {
        QFETCH(QString, road);
        QFETCH(QString, text);
        CalculadoraFinanceira window;
        QVERIFY(show_and_click(window, road));
        DisplayLabel* display = window.display_label;
        QCOMPARE(display->text(), text);

        const QString visible = expected_visible(text, display->font(), text_width(display));
        // A loan of hundreds of millions with its sign and cents fits whole:
        // 15 characters in the stand-in font, 14 in the wider Consolas.
        const qsizetype fits_whole = drawn_family(display->font()) == "Consolas" ? 14 : 15;
        if (text.size() <= fits_whole) QCOMPARE(visible, text);
        if (text.size() > 16) QVERIFY(visible != text);
        if (visible != text) {
            QCOMPARE(visible.back(), QChar(0x2026));
            QVERIFY(text.startsWith(visible.chopped(1)));
        }
        QCOMPARE(as_drawn(display), reference_drawing(display, visible));

        // The whole text stays what is read out and copied, and a cut
        // text has it in its tooltip.
        QCOMPARE(display->toolTip(), visible == text ? QString() : text);
    }

    // A drag from one character boundary to another highlights exactly the
    // characters between them. A drag from left of the text takes its first
    // character, one past its end its last; on a cut number, the "…" stands
    // for the hidden characters it selects.
    void draws_the_selection_over_the_selected_characters_data() {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("dragged_over");  // characters as drawn
        QTest::addColumn<bool>("leftwards");
        QTest::newRow("the cents, leftwards") << "9 8 7 6 5 4 3 2 1" << ",00" << true;
        QTest::newRow("thousands in the middle") << "9 8 7 6 5 4 3 2 1" << "654" << false;
        QTest::newRow("the sign, from left of the text") << "1 2 3 4 5 6 7 . 8 9 CHS" << "-1" << false;
        QTest::newRow("a cut number's hidden digits")
            << "1 " + QString("0 ").repeated(19) + "CHS" << QString(QChar(0x2026)) << false;
    }
    void draws_the_selection_over_the_selected_characters() {
        QFETCH(QString, road);
        QFETCH(QString, dragged_over);
        QFETCH(bool, leftwards);
        CalculadoraFinanceira window;
        QVERIFY(show_and_click(window, road));
        DisplayLabel* display = window.display_label;
        const QString text = display->text();
        const QString visible = expected_visible(text, display->font(), text_width(display));
        const qsizetype from = visible.indexOf(dragged_over);
        QVERIFY(from >= 0);
        const qsizetype to = from + dragged_over.size();

        // Each end of the drag on its boundary, or 2 px inside the display
        // where the boundary is an end of the text.
        const QFontMetricsF metrics(display->font());
        const qreal start = text_width(display) - metrics.horizontalAdvance(visible);
        const auto x_of = [&](qsizetype boundary) {
            if (boundary == 0) return 2;
            if (boundary == visible.size()) return display->width() - 2;
            return qRound(start + metrics.horizontalAdvance(visible.left(boundary)));
        };
        if (from == 0) QVERIFY(x_of(0) < start);
        QPoint press(x_of(from), display->height() / 2);
        QPoint release(x_of(to), display->height() / 2);
        if (leftwards) std::swap(press, release);
        QTest::mousePress(display, Qt::LeftButton, {}, press);
        QTest::mouseMove(display, release);
        QTest::mouseRelease(display, Qt::LeftButton, {}, release);

        const bool hidden = dragged_over.endsWith(QChar(0x2026));
        QCOMPARE(display->selected_text(), hidden ? text.mid(from) : dragged_over);
        QCOMPARE(as_drawn(display), reference_drawing(display, visible, from, to));
    }

    // Hovering a cut number shows it whole; a number that fits has no tooltip.
    void tooltip_shows_a_cut_number_whole() {
        CalculadoraFinanceira window;
        QVERIFY(show(window));
        DisplayLabel* display = window.display_label;
        const auto hover = [display] {
            QHelpEvent help(QEvent::ToolTip, QPoint(30, 30), display->mapToGlobal(QPoint(30, 30)));
            QApplication::sendEvent(display, &help);
        };
        QVERIFY(click(window, keys("1 " + QString("0 ").repeated(19) + "CHS")));
        hover();
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QString("-10.000.000.000.000.000.000,00"));
        // Drawn in the dark theme's tooltip colours, like the rest.
        QWidget* tip = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == "qtooltip_label" && top->isVisible()) tip = top;
        }
        QVERIFY(tip);
        const QImage tip_drawn = tip->grab().toImage();
        QCOMPARE(tip_drawn.pixelColor(tip_drawn.width() / 2, 2), QApplication::palette().color(QPalette::ToolTipBase));

        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        QVERIFY(click(window, keys("CLX")));
        hover();
        QTest::qWait(50);
        QVERIFY(!QToolTip::isVisible());
    }

    // A number cut in a narrow window shows whole again when the window is
    // widened, and the tooltip follows.
    void widening_the_window_uncuts_the_number() {
        CalculadoraFinanceira window;
        QVERIFY(show_and_click(window, "1 2 3 4 5 6 7 . 8 9 CHS"));
        DisplayLabel* display = window.display_label;
        window.resize(260, 710);
        QTRY_COMPARE(display->width(), 220);
        QVERIFY(!display->toolTip().isEmpty());
        QCOMPARE(as_drawn(display),
                 reference_drawing(display, expected_visible(display->text(), display->font(), text_width(display))));
        window.resize(400, 710);
        QTRY_COMPARE(display->width(), 360);
        QCOMPARE(display->toolTip(), QString());
        QCOMPARE(as_drawn(display), reference_drawing(display, "-1.234.567,89"));
    }

    // In a display exactly as wide as a number, the number is shown whole;
    // one character more, and its start and the mark are shown where they
    // fit, also when they fill the width exactly.
    void a_number_exactly_as_wide_as_the_display_is_whole() {
        CalculadoraFinanceira window;
        QVERIFY(show_and_click(window, "1 2 3 4 5 6 7 . 8 9"));
        DisplayLabel* display = window.display_label;
        const QFontMetricsF metrics(display->font());
        const qreal needed = metrics.horizontalAdvance(display->text());
        if (needed != std::floor(needed)) QSKIP("the number's width is no whole number of pixels in this font");
        window.resize(int(needed) + corner_radius + 40, 710);
        QTRY_COMPARE(text_width(display), needed);
        QCOMPARE(as_drawn(display), reference_drawing(display, "1.234.567,89"));
        QCOMPARE(display->toolTip(), QString());

        QVERIFY(click(window, keys("CHS")));
        const QString visible = expected_visible(display->text(), display->font(), needed);
        QVERIFY(visible != display->text());
        QCOMPARE(as_drawn(display), reference_drawing(display, visible));
    }
};

QTEST_MAIN(DisplayDrawingTest)
#include "display_drawing_test.moc"
