// A user's whole session on one window, as the program runs it: the window
// opens, a few dozen keys are clicked (numbers, the stack, the f prefix, a
// store and a solve), the donation notice is opened and closed, and closing
// the window ends the event loop. Short enough to run under a memory
// checker (desktop/valgrind.sh).
#include <QLabel>
#include <QTimer>
#include <QWindow>

#include "window_rig.h"

using namespace window_test;

class SessionTest : public QObject {
    Q_OBJECT

private slots:
    void open_click_donate_close() {
        const QStringList road = keys(
            "1 2 . 5 ENTER 3 * f 4 CHS 7 / CLX 9 8 . 0 1 - "
            "3 6 0 n 1 i 1 0 0 0 0 0 CHS PV PMT f 2 "
            "2 4 n 8 i 5 0 0 PMT 2 0 0 0 FV PV ENTER +");

        CalculadoraFinanceira window;
        QVERIFY(show(window));
        Twin twin;
        for (const auto& label : road) {
            QVERIFY2(click_both(window, twin, label), qPrintable("no key " + label));
            QCoreApplication::processEvents();  // the display is drawn, as on screen
        }
        QVERIFY(in_step(window, twin));

        QCOMPARE(with_donation_notice(window), 1);
        QVERIFY(in_step(window, twin));

        QTimer::singleShot(0, &window, [&window] { window.windowHandle()->close(); });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!window.isVisible());
    }
};

QTEST_MAIN(SessionTest)
#include "session_test.moc"
