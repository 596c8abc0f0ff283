// The calculator on the desktop: its windows belong to its desktop entry,
// they carry no icon of their own, and what the toolkit writes of its own
// is in Portuguese.

#include "desktop_integration.h"
#include "window_rig.h"

using namespace window_test;

class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(integrate_with_desktop(), "Qt's pt_BR translations are not installed"); }

    void windows_belong_to_the_desktop_entry() {
        QCOMPARE(QGuiApplication::desktopFileName(), QString(CALC_DESKTOP_ID));
        CalculadoraFinanceira window;
        QVERIFY(show(window));
        QVERIFY(window.windowIcon().isNull());
    }

    void toolkit_texts_are_portuguese() {
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancelar"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Close"), QString("Fechar"));
    }

    // The donation notice's one button speaks the toolkit's Portuguese.
    void notice_button_is_translated() {
        CalculadoraFinanceira window;
        QVERIFY(show(window));
        QStringList buttons;
        QCOMPARE(with_donation_notice(window, [&](QMessageBox& box) {
                     for (const auto* button : box.buttons()) buttons << button->text();
                 }),
                 1);
        QCOMPARE(buttons, QStringList{QCoreApplication::translate("QPlatformTheme", "OK")});
    }
};

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
