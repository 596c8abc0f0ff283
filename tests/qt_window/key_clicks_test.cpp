// Clicking the real keys: each reaches its handler with its own label, so
// a road of clicks leaves the window exactly where the same labels leave
// the engine; the typical road; the f key's display colours.
#include <QLabel>

#include "window_rig.h"

using namespace window_test;

class KeyClicksTest : public QObject {
    Q_OBJECT

private slots:
    void typical_road() {
        CalculadoraFinanceira window;
        QVERIFY(show_and_click(window, "1 0 0 ENTER 2 *"));
        QCOMPARE(window.display_label->text(), QString("200,00"));
        QCOMPARE(window.stack[0].value(), 200.0);
        QCOMPARE(window.stack[1].value(), 100.0);
    }

    // Between them the roads click every key but the donation key, each
    // where what it hands shows: a key wired to the wrong handler or
    // handing another key's label ends the road elsewhere.
    void each_key_hands_its_own_label_data() {
        QTest::addColumn<QString>("road");
        QTest::newRow("digits and point") << "1 2 . 5 CHS ENTER 3 4 *";
        QTest::newRow("operators") << "7 8 9 ENTER 4 / 5 6 - 0 . 6 + 3 *";
        QTest::newRow("store n i PV, solve PMT") << "3 6 0 n 1 i 1 0 0 0 0 0 CHS PV PMT";
        QTest::newRow("store PMT FV, solve PV") << "2 4 n 8 i 5 0 0 PMT 2 0 0 0 FV PV";
        QTest::newRow("solve FV") << "1 2 n 1 i 1 0 0 0 CHS PV 0 PMT FV";
        QTest::newRow("f and CLX") << "f 4 1 2 3 ENTER 9 CLX 8 + f 0";
    }
    void each_key_hands_its_own_label() {
        QFETCH(QString, road);
        const QStringList labels = keys(road);
        CalculadoraFinanceira window;
        QVERIFY(show(window));
        Twin twin;
        for (const auto& label : labels) {
            QVERIFY2(click_both(window, twin, label), qPrintable("no key " + label));
            QVERIFY2(in_step(window, twin), qPrintable("after " + label));
        }
    }

    void f_colours_the_display_orange_then_white() {
        CalculadoraFinanceira window;
        QVERIFY(show(window));
        const auto text_color = [&window] {
            return window.display_label->palette().color(QPalette::WindowText);
        };
        const auto background = [&window] {
            return window.display_label->grab().toImage().pixelColor(window.display_label->width() / 2, 5);
        };
        QVERIFY(click(window, keys("f")));
        QCOMPARE(text_color(), QColor("#f39c12"));
        QCOMPARE(background(), QColor("#1a1a1a"));
        QVERIFY(click(window, keys("3")));
        QCOMPARE(text_color(), QColor("white"));
        QCOMPARE(background(), QColor("#1a1a1a"));
        QCOMPARE(window.display_label->text(), QString("0,000"));
    }
};

QTEST_MAIN(KeyClicksTest)
#include "key_clicks_test.moc"
