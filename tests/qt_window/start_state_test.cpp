// The window as it opens, before any key is clicked; the computer's
// keyboard; and closing the window.
#include <QAccessible>
#include <QLabel>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include "window_rig.h"

using namespace window_test;

class StartStateTest : public QObject {
    Q_OBJECT

private slots:
    void opens_titled_at_400_by_710() {
        CalculadoraFinanceira window;
        QVERIFY(show(window));
        QCOMPARE(window.windowTitle(), QString("Calculadora Financeira estilo Krelvo"));
        QCOMPARE(window.size(), QSize(400, 710));
    }

    void calculator_state_starts_at_initial_values() {
        CalculadoraFinanceira window;
        for (const auto& slot : window.stack) QVERIFY(slot.identical(calc::Number(0.0)));
        QVERIFY(window.fin.n.is_integer_zero());
        for (const auto* amount : {&window.fin.i, &window.fin.pv, &window.fin.pmt, &window.fin.fv}) {
            QVERIFY(amount->identical(calc::Number(0.0)));
        }
        QVERIFY(window.current_entry.empty());
        QCOMPARE(window.decimals, 2);
        QCOMPARE(window.f_active, false);
        QCOMPARE(window.waiting_for_new_number, true);
    }

    void display_shows_zero_in_the_themes_light_text() {
        CalculadoraFinanceira window;
        QVERIFY(show(window));
        QLabel* display = window.display_label;
        QVERIFY(display);
        QCOMPARE(display->text(), QString("0,00"));
        QCOMPARE(display->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        // Consolas where the desktop has it, otherwise the narrow stand-in
        // that fits a loan of millions with its sign, asked for by name;
        // drawn in the font asked for.
        const QString asked = display->font().family();
        QVERIFY2(asked == "Consolas" || asked == "Inconsolata", qPrintable(asked));
        if (desktop_has("Consolas")) QCOMPARE(asked, QString("Consolas"));
        QCOMPARE(drawn_family(display->font()), asked);
        QCOMPARE(display->font().pixelSize(), 45);
        QCOMPARE(display->font().weight(), QFont::Normal);
        QCOMPARE(display->height(), 110);

        // Drawn: the dark face and, in its text, the theme's light colour.
        const QImage face = display->grab().toImage();
        QCOMPARE(face.pixelColor(face.width() / 2, 5), QColor("#1a1a1a"));
        const QColor text = display->palette().color(QPalette::WindowText);
        QCOMPARE(text, QApplication::palette().color(QPalette::WindowText));
        QVERIFY(text.lightness() > 200);
        bool text_drawn = false;
        for (int x = face.width() / 2; x < face.width(); ++x) {
            text_drawn = text_drawn || face.pixelColor(x, face.height() / 2) == text;
        }
        QVERIFY(text_drawn);
    }

    void whole_application_is_dark_fusion() {
        CalculadoraFinanceira window;
        QCOMPARE(QApplication::style()->name(), QString("fusion"));
        QVERIFY(window.palette().color(QPalette::Window).lightness() < 80);
        QVERIFY(window.palette().color(QPalette::ButtonText).lightness() > 200);
    }

    void display_reads_its_number_to_a_screen_reader() {
        CalculadoraFinanceira window;
        QVERIFY(show_and_click(window, "4 2"));
        QAccessibleInterface* display = QAccessible::queryAccessibleInterface(window.display_label);
        QVERIFY(display);
        QCOMPARE(display->text(QAccessible::Name), QString("42,00"));
        QCOMPARE(display->text(QAccessible::Description), QString("Visor"));
    }

    // The calculator is worked by clicking: typing on the computer's
    // keyboard presses no key, whatever has the focus.
    void keyboard_presses_no_key() {
        CalculadoraFinanceira window;
        QVERIFY(show_and_click(window, "7"));  // a clicked key must not take the focus
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        QVERIFY(!qobject_cast<QPushButton*>(target));
        QTest::keyClicks(target, "123+*f.");
        for (const auto k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Tab, Qt::Key_Space}) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, k);
        }
        QCOMPARE(window.display_label->text(), QString("7,00"));
        QCOMPARE(window.current_entry, std::string("7"));
        QCOMPARE(window.f_active, false);
        QCOMPARE(window.stack[1].value(), 0.0);
    }

    // Closing the window through its close control ends the event loop
    // normally, whatever state the calculator is in.
    void closing_ends_the_loop_with_status_0_data() {
        QTest::addColumn<QString>("clicked");
        QTest::newRow("fresh") << "";
        QTest::newRow("f armed") << "5 f";
        QTest::newRow("number half typed") << "1 2 .";
    }
    void closing_ends_the_loop_with_status_0() {
        QFETCH(QString, clicked);
        CalculadoraFinanceira window;
        QVERIFY(show_and_click(window, clicked));
        QTimer::singleShot(0, &window, [&window] { window.windowHandle()->close(); });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!window.isVisible());
    }
};

QTEST_MAIN(StartStateTest)
#include "start_state_test.moc"
