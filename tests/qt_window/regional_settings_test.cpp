// The calculator's numbers do not follow the desktop's regional settings.
// The test runs with LC_ALL=pt_BR.UTF-8, so the application object sets the
// process locale to Brazilian Portuguese as it would on such a desktop;
// then also German. Both write the decimal comma and the group dot that the
// display uses, so any conversion that consulted the locale would show.
#include <QApplication>
#include <QTest>

#include <clocale>
#include <locale>
#include <string>
#include <vector>

#include "calculadora_financeira.h"
#include "keys.h"
#include "state_text.h"
#include "text_display.h"

namespace {

// Roads through the keys: number entry with a point, CHS (which writes the
// entry text), the fraction digits, arithmetic and a solve.
const char* const roads[] = {
    "1 2 3 4 . 5 6 ENTER",
    "0 . 1 CHS",
    "1 2 3 4 5 6 7 . 8 9 CHS ENTER 2 *",
    "f 9 2 ENTER 3 /",
    "3 6 0 n 1 i 1 0 0 0 0 0 CHS PV PMT",
    "2 4 n 8 i 5 0 0 CHS PMT 2 0 0 0 FV PV f 6",
};

// What the calculator shows and holds after a road.
std::string outcome(const char* road) {
    calc::TextCalculator session;
    for (const auto& label : QString(road).split(' ')) calc::press_key(session.calculator, label.toStdString());
    return calc::state_text(session.calculator, session.display.text, session.display.color);
}

std::vector<std::string> outcomes() {
    std::vector<std::string> all;
    for (const char* road : roads) all.push_back(outcome(road));
    return all;
}

// Sets both the C and the C++ locale of the process; false if the locale
// is not installed.
bool use_locale(const char* name) {
    if (!std::setlocale(LC_ALL, name)) return false;
    std::locale::global(std::locale(name));
    return true;
}

}  // namespace

class RegionalSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void application_took_the_brazilian_locale() {
        QVERIFY2(std::string(std::setlocale(LC_NUMERIC, nullptr)) == "pt_BR.UTF-8",
                 "the pt_BR.UTF-8 locale is missing (scripts/install-deps.sh generates it)");
        QCOMPARE(std::string(std::localeconv()->decimal_point), std::string(","));
    }

    void engine_texts_are_the_same_in_every_locale_data() {
        QTest::addColumn<QByteArray>("locale");
        QTest::newRow("pt_BR") << QByteArray("pt_BR.UTF-8");
        QTest::newRow("de_DE") << QByteArray("de_DE.UTF-8");
    }
    void engine_texts_are_the_same_in_every_locale() {
        QFETCH(QByteArray, locale);
        QVERIFY(use_locale("C"));
        const std::vector<std::string> in_c = outcomes();
        // Known answers, so that the comparison is not between two wrong runs.
        QCOMPARE(in_c[0], std::string("1.234,56\tdefault\t1234.56\t1234.56\t0.0\t0.0\t0\t0.0\t0.0\t0.0\t0.0\t\t2\t0\t1"));
        QCOMPARE(in_c[1], std::string("-0,10\tdefault\t-0.1\t0.0\t0.0\t0.0\t0\t0.0\t0.0\t0.0\t0.0\t-0.1\t2\t0\t0"));

        if (!use_locale(locale.constData())) {
            QVERIFY(use_locale("C"));
            if (locale.startsWith("pt_BR")) QFAIL("the pt_BR.UTF-8 locale is missing");
            QSKIP("this locale is not installed");
        }
        const std::vector<std::string> in_locale = outcomes();
        QVERIFY(use_locale("C"));
        for (std::size_t road = 0; road < in_c.size(); ++road) {
            QCOMPARE(QString::fromStdString(in_locale[road]), QString::fromStdString(in_c[road]));
        }
    }

    // The window shows the engine's texts, not the toolkit's idea of a number.
    void window_shows_the_same_text_in_the_brazilian_locale() {
        QVERIFY(use_locale("pt_BR.UTF-8"));
        CalculadoraFinanceira window;
        for (const char* label : {"1", "2", "3", "4", ".", "5"}) window.press_num(label);
        QCOMPARE(window.display_label->text(), QString("1.234,50"));
        QVERIFY(use_locale("C"));
    }
};

QTEST_MAIN(RegionalSettingsTest)
#include "regional_settings_test.moc"
