// The calculator on the desktop: its windows belong to its desktop entry,
// they carry no icon of their own, and what the toolkit writes of its own
// is in Portuguese.
#include <QMessageBox>
#include <QTimer>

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
        QString button_text;
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box->buttons().size() != 1) return;
            button_text = box->buttons().first()->text();
            QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
        });
        watcher.start(10);
        QVERIFY(click(window, {QString("$ Doação")}));
        QCOMPARE(button_text, QCoreApplication::translate("QPlatformTheme", "OK"));
    }
};

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
