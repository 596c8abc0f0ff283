// The window at other sizes: the display follows the width, the columns
// stay equal, and from the height the window opens at up the display and
// the rows keep their heights at the top, with the surplus height left
// empty below the last row; a shorter window shrinks them, in order.
#include <QLabel>

#include <algorithm>

#include "window_rig.h"

using namespace window_test;

namespace {

QRect in_window(const QWidget* widget, const QWidget* window) {
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

}  // namespace

class ResizeTest : public QObject {
    Q_OBJECT

private slots:
    void layout_at_size_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("as opened") << QSize(400, 710);
        QTest::newRow("wider") << QSize(640, 710);
        QTest::newRow("narrower") << QSize(360, 710);
        QTest::newRow("taller") << QSize(400, 1000);
        QTest::newRow("wider and taller") << QSize(900, 900);
    }
    void layout_at_size() {
        QFETCH(QSize, size);
        CalculadoraFinanceira window;
        QVERIFY(show(window));
        window.resize(size);
        QCOMPARE(window.size(), size);

        // 20 around the display.
        QCOMPARE(in_window(window.display_label, &window), QRect(20, 20, size.width() - 40, 110));

        // Below it 10, then each row 60 high with 4 above and 4 below.
        const int keypad_top = 20 + 110 + 20 + 10;
        const QStringList rows[] = {{"n", "i", "PV", "PMT"}, {"FV", "CHS", "f", "CLX"}, {"7", "8", "9", "/"},
                                    {"4", "5", "6", "*"},     {"1", "2", "3", "-"},       {"0", ".", "+"},
                                    {"ENTER"},                {"$ Doação"}};
        for (int row = 0; row < 8; ++row) {
            for (const auto& label : rows[row]) {
                QPushButton* button = key(window, label);
                QVERIFY(button);
                const QRect place = in_window(button, &window);
                QCOMPARE(place.top(), keypad_top + 4 + row * 68);
                QCOMPARE(place.height(), 60);
            }
        }

        // Four equal columns across the keypad, 15 in from either side and 4
        // inside each cell; a span covers its columns and the gaps between.
        const double cell = (size.width() - 30) / 4.0;
        for (const auto& [label, column, span] : {std::tuple{"7", 0, 1}, {"8", 1, 1}, {"9", 2, 1}, {"/", 3, 1},
                                                  {"+", 2, 2}, {"ENTER", 0, 4}}) {
            const QRect place = in_window(key(window, label), &window);
            QVERIFY2(qAbs(place.left() - (15 + column * cell + 4)) <= 1.0, label);
            QVERIFY2(qAbs(place.width() - (span * cell - 8)) <= 1.0, label);
        }
    }

    // However narrow the window is made, down to the narrowest it can be,
    // the four key columns stay equal and every label fits its key.
    void columns_stay_equal_when_narrow_data() {
        QTest::addColumn<int>("wider_than_narrowest");
        for (const int extra : {0, 1, 2, 3, 17, 60, 110}) {
            QTest::addRow("narrowest + %d", extra) << extra;
        }
    }
    void columns_stay_equal_when_narrow() {
        QFETCH(int, wider_than_narrowest);
        CalculadoraFinanceira window;
        QVERIFY(show(window));
        window.resize(1, 710);  // as narrow as it goes
        const int narrowest = window.width();
        QVERIFY(narrowest > 1 && narrowest < 400 - 110);
        window.resize(narrowest + wider_than_narrowest, 710);
        QTRY_COMPARE(window.width(), narrowest + wider_than_narrowest);

        const QStringList rows[] = {{"n", "i", "PV", "PMT"}, {"FV", "CHS", "f", "CLX"}, {"7", "8", "9", "/"},
                                    {"4", "5", "6", "*"},     {"1", "2", "3", "-"}};
        for (const auto& row : rows) {
            QList<int> widths;
            for (const auto& label : row) {
                const QPushButton* button = key(window, label);
                QVERIFY(button);
                widths << button->width();
                QVERIFY2(button->fontMetrics().horizontalAdvance(label) <= button->width(), qPrintable(label));
            }
            const auto [thinnest, widest] = std::minmax_element(widths.begin(), widths.end());
            QVERIFY2(*widest - *thinnest <= 1, qPrintable(row.join(' ') + QString(": %1 to %2 wide")
                                                                         .arg(*thinnest).arg(*widest)));
        }
    }

    // A window shorter than it wants gives up height in order: the space
    // under the keypad, then the rows' height, every row alike, then the
    // display's, down to its least height, where it stops. Rows that cannot
    // share the height alike leave the pixels over under the keypad.
    void short_window_gives_up_height_in_order_data() {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("display");
        QTest::addColumn<int>("key_height");
        QTest::addColumn<int>("under");  // below the last key's cell
        QTest::newRow("as wanted") << 714 << 714 << 110 << 60 << 10;
        QTest::newRow("as opened") << 710 << 710 << 110 << 60 << 6;
        QTest::newRow("no space under") << 704 << 704 << 110 << 60 << 0;
        QTest::newRow("one short") << 703 << 703 << 110 << 59 << 7;
        QTest::newRow("1024x600 less a panel") << 540 << 540 << 110 << 39 << 4;
        QTest::newRow("keys at their least") << 480 << 480 << 110 << 32 << 0;
        QTest::newRow("display shorter") << 470 << 470 << 100 << 32 << 0;
        QTest::newRow("as short as it goes") << 1 << 434 << 64 << 32 << 0;
    }
    void short_window_gives_up_height_in_order() {
        QFETCH(int, asked);
        QFETCH(int, height);
        QFETCH(int, display);
        QFETCH(int, key_height);
        QFETCH(int, under);
        CalculadoraFinanceira window;
        QVERIFY(show(window));
        window.resize(400, asked);
        QTRY_COMPARE(window.height(), height);

        QCOMPARE(in_window(window.display_label, &window), QRect(20, 20, 360, display));
        const int keypad_top = 20 + display + 20 + 10;
        const QStringList rows[] = {{"n", "i", "PV", "PMT"}, {"FV", "CHS", "f", "CLX"}, {"7", "8", "9", "/"},
                                    {"4", "5", "6", "*"},     {"1", "2", "3", "-"},       {"0", ".", "+"},
                                    {"ENTER"},                {"$ Doação"}};
        for (int row = 0; row < 8; ++row) {
            for (const auto& label : rows[row]) {
                const QRect place = in_window(key(window, label), &window);
                QVERIFY2(place.top() == keypad_top + 4 + row * (key_height + 8) && place.height() == key_height,
                         qPrintable(QString("%1 at %2, %3 high").arg(label).arg(place.top()).arg(place.height())));
            }
        }
        const QRect last = in_window(key(window, "$ Doação"), &window);
        QCOMPARE(window.height() - (last.bottom() + 1) - 4, under);
    }

    // Made as short as it goes and then taller again, the window is back
    // to 60-high keys and the 110-high display.
    void short_and_back_again() {
        CalculadoraFinanceira window;
        QVERIFY(show(window));
        window.resize(400, 1);
        QTRY_COMPARE(window.height(), 434);
        window.resize(400, 710);
        QTRY_COMPARE(window.height(), 710);
        QCOMPARE(window.display_label->height(), 110);
        for (auto* button : window.findChildren<QPushButton*>()) QCOMPARE(button->height(), 60);
    }

    // A number far wider than the display keeps every digit in the display
    // text, but neither the display nor the window grows for it.
    void long_number_keeps_the_window_width() {
        CalculadoraFinanceira window;
        QVERIFY(show_and_click(window, "1"));
        for (int digit = 0; digit < 300; ++digit) window.press_num("0");
        QTest::qWait(20);  // let the layout settle
        QVERIFY(window.display_label->text().size() > 300);
        QCOMPARE(window.size(), QSize(400, 710));
        QCOMPARE(in_window(window.display_label, &window), QRect(20, 20, 360, 110));
    }
};

QTEST_MAIN(ResizeTest)
#include "resize_test.moc"
