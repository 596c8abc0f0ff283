// The calculator on the desktop: its windows belong to its desktop entry,
// they carry no icon of their own, and what the toolkit writes of its own
// is in Portuguese, down to what a screen reader says of a key.

#include <QAccessible>
#include <QAccessibleActionInterface>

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

    // What a screen reader says of a key comes from the toolkit: its one
    // action is "Pressionar", not "Press". (The donation notice's one
    // button reads "OK" in either language, so it cannot show it.)
    void keys_name_their_action_in_portuguese() {
        CalculadoraFinanceira window;
        QVERIFY(show(window));
        QAccessibleInterface* enter = QAccessible::queryAccessibleInterface(key(window, "ENTER"));
        QVERIFY(enter && enter->actionInterface());
        QAccessibleActionInterface* actions = enter->actionInterface();
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        QCOMPARE(actions->localizedActionName(QAccessibleActionInterface::pressAction()), QString("Pressionar"));
    }
};

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
