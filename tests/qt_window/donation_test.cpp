// The donation key: its notice, and that opening and closing it leaves the
// calculator exactly where it was.
#include <QLabel>
#include <QMessageBox>

#include "window_rig.h"

using namespace window_test;

namespace {

struct Notice {
    QWidget* parent = nullptr;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttons = 0;
    QMessageBox::StandardButtons standard_buttons;
    bool modal = false;
};

// Opens the notice, reads it and closes it.
Notice open_and_close_notice(const CalculadoraFinanceira& window, int* notices_seen = nullptr) {
    Notice seen;
    const int count = with_donation_notice(window, [&](QMessageBox& box) {
        seen = {box.parentWidget(), box.windowTitle(), box.text(),        box.icon(),
                box.buttons().size(), box.standardButtons(), box.isModal()};
    });
    if (notices_seen) *notices_seen = count;
    return seen;
}

}  // namespace

class DonationTest : public QObject {
    Q_OBJECT

private slots:
    void notice_asks_for_a_pix() {
        CalculadoraFinanceira window;
        QVERIFY(show(window));
        int notices = 0;
        const Notice notice = open_and_close_notice(window, &notices);
        QCOMPARE(notices, 1);
        QCOMPARE(notice.parent, &window);
        QVERIFY(notice.modal);
        QCOMPARE(notice.title, QString("Doação"));
        QCOMPARE(notice.text, QString("Ajude a manter este app\n"
                                      "Envie um PIX de qualquer valor para\n"
                                      "CPF " CALC_DONATION_PIX_KEY " - " CALC_DONATION_RECIPIENT));
        QCOMPARE(notice.icon, QMessageBox::Warning);
        QCOMPARE(notice.buttons, 1);
        QCOMPARE(notice.standard_buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // A donor types the PIX key into a bank's app: the notice's text can be
    // selected with the mouse and the key copied from it.
    void notice_text_can_be_selected() {
        CalculadoraFinanceira window;
        QVERIFY(show(window));
        QString selected;
        const int notices = with_donation_notice(window, [&](QMessageBox& box) {
            auto* text = box.findChild<QLabel*>("qt_msgbox_label");
            if (!text) return;
            const QPoint start(1, 1);
            const QPoint end(text->width() - 1, text->height() - 1);
            QTest::mousePress(text, Qt::LeftButton, {}, start);
            QTest::mouseMove(text, (start + end) / 2);
            QTest::mouseMove(text, end);
            QTest::mouseRelease(text, Qt::LeftButton, {}, end);
            selected = text->selectedText();
        });
        QCOMPARE(notices, 1);
        QVERIFY2(selected.contains("CPF " CALC_DONATION_PIX_KEY), qPrintable(selected));
    }

    // Before the notice, part of a road; after it, the rest: the road ends
    // as it would without the notice.
    void notice_changes_nothing_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<std::string>("entry");
        QTest::newRow("f armed: the next digit sets the decimals") << "1 2 f" << "4" << "12,0000" << 4 << std::string("12");
        QTest::newRow("half-typed number continues") << "1 2 . 5" << "6" << "12,56" << 2 << std::string("12.56");
        QTest::newRow("after ENTER a digit starts a new number") << "7 ENTER" << "3 +" << "10,00" << 2 << std::string();
    }
    void notice_changes_nothing() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, display);
        QFETCH(int, decimals);
        QFETCH(std::string, entry);

        CalculadoraFinanceira window;
        QVERIFY(show_and_click(window, before));
        const QString text = window.display_label->text();
        const QColor color = window.display_label->palette().color(QPalette::WindowText);
        const bool f_armed = window.f_active;

        open_and_close_notice(window);
        QCOMPARE(window.display_label->text(), text);
        QCOMPARE(window.display_label->palette().color(QPalette::WindowText), color);
        QCOMPARE(window.f_active, f_armed);

        QVERIFY(click(window, keys(after)));
        QCOMPARE(window.display_label->text(), display);
        QCOMPARE(window.decimals, decimals);
        QCOMPARE(window.current_entry, entry);
    }
};

QTEST_MAIN(DonationTest)
#include "donation_test.moc"
