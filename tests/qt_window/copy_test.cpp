// Selecting the number on the display with the mouse and copying it from
// the display's context menu; none of it changes the calculator.
#include <QClipboard>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "system_library_leaks.h"
#include "window_rig.h"

using namespace window_test;

namespace {

QPoint middle_left(const QWidget* widget) { return {2, widget->height() / 2}; }
QPoint middle_right(const QWidget* widget) { return {widget->width() - 2, widget->height() / 2}; }

// Drags the mouse across the display from `from` to `to`.
void drag(QWidget* display, QPoint from, QPoint to) {
    QTest::mousePress(display, Qt::LeftButton, {}, from);
    QTest::mouseMove(display, (from + to) / 2);
    QTest::mouseMove(display, to);
    QTest::mouseRelease(display, Qt::LeftButton, {}, to);
}

// Right-clicks the display as a user does, through the window as the
// desktop delivers it, and once its menu is up, draws it into `drawn` (if
// given) and clicks `choice` on it (or presses Escape, if empty). Returns
// the menu's entries as shown; none if no menu came up and went.
//
// The pointer first comes onto the display: a real pointer is seen there
// before its button goes down, and Qt (6.11) gives a context menu made by
// the mouse to the widget the pointer was last seen over, not to the one
// under the press. A press where the pointer already stood, with no move
// (the last test's window was at the same place), would give the menu to
// whatever that was. Where the menu opens as the button goes down (X11),
// the button is let go while it is up, as a user's is; where it opens as
// the button comes up (Windows), the release opens it.
QStringList use_context_menu(CalculadoraFinanceira& window, const QString& choice, QImage* drawn = nullptr) {
    QWindow* handle = window.windowHandle();
    const QPoint at = window.display_label->mapTo(&window, QPoint(20, 20));
    bool held = false;
    QStringList entries;
    QTimer chooser;
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible()) return;
        chooser.stop();
        if (held) {
            held = false;
            QTest::mouseRelease(handle, Qt::RightButton, {}, at);
        }
        if (drawn) *drawn = menu->grab().toImage();
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            entries << action->text();
            if (action->text() == choice) chosen = action;
        }
        if (chosen) {
            const QPoint entry = menu->actionGeometry(chosen).center();
            QTest::mouseMove(menu->windowHandle(), entry);
            QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, entry);
        } else {
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    });
    chooser.start(10);
    for (const QPoint& step : {at + QPoint(10, 10), at}) QTest::mouseMove(handle, step);
    held = true;
    QTest::mousePress(handle, Qt::RightButton, {}, at);
    if (held) {
        held = false;
        QTest::mouseRelease(handle, Qt::RightButton, {}, at);
    }
    if (!QTest::qWaitFor([&] { return !chooser.isActive() && !QApplication::activePopupWidget(); })) return {};
    return entries;
}

// Clicks the keys on the window and presses them on its twin.
bool click_both(CalculadoraFinanceira& window, Twin& twin, const QString& spaced) {
    for (const auto& label : keys(spaced)) {
        if (!window_test::click_both(window, twin, label)) return false;
    }
    return true;
}

// The display as the screen holds it: what was last painted into the
// window's backing store and flushed. grab() would paint it afresh, and so
// could not see a highlight left standing because no repaint was asked for.
QImage on_screen(const QWidget* display) {
    const QPoint at = display->mapTo(display->window(), QPoint(0, 0));
    return display->screen()
        ->grabWindow(display->window()->winId(), at.x(), at.y(), display->width(), display->height())
        .toImage();
}

bool highlight_in(const QImage& face, const QWidget* display) {
    const QColor highlight = display->palette().color(QPalette::Highlight);
    for (int x = 0; x < face.width(); ++x) {
        if (face.pixelColor(x, face.height() / 2) == highlight) return true;
    }
    return false;
}

bool highlight_drawn(QWidget* display) { return highlight_in(display->grab().toImage(), display); }
bool highlight_on_screen(const QWidget* display) { return highlight_in(on_screen(display), display); }

}  // namespace

class CopyTest : public QObject {
    Q_OBJECT

private slots:
    void dragged_across_the_number_copies_it_exactly_data() {
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("shown");
        QTest::newRow("fresh") << "" << "0,00";
        QTest::newRow("grouped") << "1 2 3 4 . 5 6 7 8" << "1.234,57";
        QTest::newRow("negative, four digits") << "f 4 2 ENTER 3 / CHS" << "-0,6667";
        QTest::newRow("failed solve") << "PMT" << "Error";
        // Cut at the right: dragged past the mark, the hidden digits come too.
        QTest::newRow("cut at the right") << "1 " + QString("0 ").repeated(19) + "CHS"
                                          << "-10.000.000.000.000.000.000,00";
    }
    void dragged_across_the_number_copies_it_exactly() {
        QFETCH(QString, clicked);
        QFETCH(QString, shown);
        CalculadoraFinanceira window;
        QVERIFY(show_and_click(window, clicked));
        QCOMPARE(window.display_label->text(), shown);

        drag(window.display_label, middle_left(window.display_label), middle_right(window.display_label));
        QCOMPARE(window.display_label->selected_text(), shown);
        QVERIFY(highlight_drawn(window.display_label));

        QGuiApplication::clipboard()->setText("antes");
        QCOMPARE(use_context_menu(window, "Copiar"), QStringList{"Copiar"});
        QCOMPARE(QGuiApplication::clipboard()->text(), shown);

        // A click selects nothing; a double click the same whole number,
        // hidden digits too.
        QTest::mouseClick(window.display_label, Qt::LeftButton, {}, middle_left(window.display_label));
        QCOMPARE(window.display_label->selected_text(), QString());
        QTest::mouseDClick(window.display_label, Qt::LeftButton, {}, middle_left(window.display_label));
        QCOMPARE(window.display_label->selected_text(), shown);
    }

    // A drag over the last characters copies those alone; a double click
    // takes the whole number again, and the button held down after it and
    // moved leaves it so.
    void part_of_the_number_copies_that_part() {
        CalculadoraFinanceira window;
        QVERIFY(show_and_click(window, "9 8 7 6 5 4 3 2 1"));
        const QString shown = window.display_label->text();
        QCOMPARE(shown, QString("987.654.321,00"));

        const QFontMetricsF metrics(window.display_label->font());
        const qreal three = metrics.horizontalAdvance(",00");
        const QPoint end = middle_right(window.display_label);
        drag(window.display_label, end, end - QPoint(qRound(three), 0));
        QCOMPARE(window.display_label->selected_text(), QString(",00"));
        QCOMPARE(use_context_menu(window, "Copiar"), QStringList{"Copiar"});
        QCOMPARE(QGuiApplication::clipboard()->text(), QString(",00"));

        QTest::mouseDClick(window.display_label, Qt::LeftButton, {}, middle_right(window.display_label));
        QCOMPARE(window.display_label->selected_text(), shown);
        const QPoint start = middle_left(window.display_label);
        QMouseEvent held(QEvent::MouseMove, start, window.display_label->mapToGlobal(start), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.display_label, &held);
        QCOMPARE(window.display_label->selected_text(), shown);
    }

    // Where the desktop has a primary selection (X11), what a drag or a
    // double click selects is offered to the middle button; a click that
    // selects nothing leaves what was offered before.
    void selecting_offers_the_characters_to_the_middle_button() {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard->supportsSelection()) QSKIP("this platform has no primary selection");
        CalculadoraFinanceira window;
        QVERIFY(show_and_click(window, "9 8 7 6 5 4 3 2 1"));
        DisplayLabel* display = window.display_label;
        clipboard->setText("antes", QClipboard::Selection);

        const qreal three = QFontMetricsF(display->font()).horizontalAdvance(",00");
        const QPoint end = middle_right(display);
        drag(display, end, end - QPoint(qRound(three), 0));
        QTRY_COMPARE(clipboard->text(QClipboard::Selection), QString(",00"));

        QTest::mouseClick(display, Qt::LeftButton, {}, end);
        QCOMPARE(display->selected_text(), QString());
        QTest::qWait(20);
        QCOMPARE(clipboard->text(QClipboard::Selection), QString(",00"));

        QTest::mouseDClick(display, Qt::LeftButton, {}, end);
        QTRY_COMPARE(clipboard->text(QClipboard::Selection), QString("987.654.321,00"));
    }

    // The menu is drawn in the dark theme, its entry light on dark.
    void menu_entry_is_light_on_dark() {
        CalculadoraFinanceira window;
        QVERIFY(show(window));
        QImage menu;
        QCOMPARE(use_context_menu(window, "", &menu), QStringList{"Copiar"});
        QVERIFY(!menu.isNull());
        int light = 0;
        int dark = 0;
        for (int y = 0; y < menu.height(); ++y) {
            for (int x = 0; x < menu.width(); ++x) {
                const int lightness = menu.pixelColor(x, y).lightness();
                light += lightness > 180;
                dark += lightness < 60;
            }
        }
        QVERIFY2(dark > menu.width() * menu.height() / 2, "the menu is not dark");
        QVERIFY2(light > 30, "no light text on the menu");
    }

    // Only the left button selects: a move with another button held extends
    // nothing, and a double click of another button selects nothing.
    void only_the_left_button_selects() {
        CalculadoraFinanceira window;
        QVERIFY(show_and_click(window, "9 8 7 6 5 4 3 2 1"));
        DisplayLabel* display = window.display_label;
        const QPoint end = middle_right(display);
        QTest::mousePress(display, Qt::LeftButton, {}, end);
        // The left button's release went elsewhere; the mouse moves on with
        // the right button held.
        QMouseEvent unheld(QEvent::MouseMove, middle_left(display), display->mapToGlobal(middle_left(display)),
                           Qt::NoButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(display, &unheld);
        QCOMPARE(display->selected_text(), QString());

        for (const auto button : {Qt::RightButton, Qt::MiddleButton}) {
            window.press_clx("CLX");  // a new text: nothing selected
            QTest::mouseDClick(display, button, {}, end);
            QCOMPARE(display->selected_text(), QString());
        }
    }

    // The pointer over the display is the text cursor: the number can be
    // selected.
    void pointer_shows_the_number_can_be_selected() {
        CalculadoraFinanceira window;
        QVERIFY(show(window));
        QCOMPARE(window.display_label->cursor().shape(), Qt::IBeamCursor);
    }

    // With nothing selected, "Copiar" takes the whole number shown.
    void nothing_selected_copies_the_whole_number() {
        CalculadoraFinanceira window;
        QVERIFY(show_and_click(window, "4 2 . 5"));
        QCOMPARE(window.display_label->selected_text(), QString());
        QGuiApplication::clipboard()->setText("antes");
        QCOMPARE(use_context_menu(window, "Copiar"), QStringList{"Copiar"});
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("42,50"));
    }

    // Selecting and copying in the middle of things leaves the calculator
    // where it was: the f prefix armed and its colour, a number half typed.
    void selecting_and_copying_change_nothing_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("shown_at_end");
        QTest::newRow("f armed") << "1 2 . 3 4 5 f" << "3" << "12,345";
        QTest::newRow("half typed") << "1 2 ." << "5" << "12,50";
        QTest::newRow("after a solve") << "1 2 n 1 i 1 0 0 0 CHS PV PMT" << "ENTER" << "88,85";
    }
    void selecting_and_copying_change_nothing() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, shown_at_end);
        CalculadoraFinanceira window;
        QVERIFY(show(window));
        Twin twin;
        QVERIFY(click_both(window, twin, before));
        const QString shown = window.display_label->text();
        const QColor color = window.display_label->palette().color(QPalette::WindowText);

        drag(window.display_label, middle_left(window.display_label), middle_right(window.display_label));
        QCOMPARE(use_context_menu(window, "Copiar"), QStringList{"Copiar"});
        // Through the window, as the menu's right click goes, so that both
        // reach Qt the same way. (On Windows a right click through the window
        // after a double click sent to the widget alone opened no menu,
        // though after a real mouse's double click it does.)
        QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {},
                           window.display_label->mapTo(&window, middle_left(window.display_label)));
        QCOMPARE(use_context_menu(window, ""), QStringList{"Copiar"});

        QVERIFY(in_step(window, twin));
        QCOMPARE(window.display_label->text(), shown);
        QCOMPARE(window.display_label->palette().color(QPalette::WindowText), color);

        QVERIFY(click_both(window, twin, after));
        QVERIFY(in_step(window, twin));
        QCOMPARE(window.display_label->text(), shown_at_end);
    }

    // A key that shows a number drops the selection, and the screen loses
    // its highlight, also when the number reads as before.
    void a_new_text_drops_the_selection_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the same text") << "0" << "CLX" << "0,00";
        QTest::newRow("a new text") << "5" << "3" << "53,00";
    }
    void a_new_text_drops_the_selection() {
        QFETCH(QString, before);
        QFETCH(QString, key);
        QFETCH(QString, shown);
        CalculadoraFinanceira window;
        QVERIFY(show(window));
        DisplayLabel* display = window.display_label;
        QVERIFY(click(window, keys(before)));
        QTest::mouseDClick(display, Qt::LeftButton, {}, middle_right(display));
        QVERIFY(!display->selected_text().isEmpty());
        QTRY_VERIFY(highlight_on_screen(display));

        QVERIFY(click(window, {key}));
        QCOMPARE(display->text(), shown);
        QCOMPARE(display->selected_text(), QString());
        QTRY_VERIFY2(!highlight_on_screen(display), "the screen still shows the dropped selection");
    }

    // The program binds no key of the computer's keyboard: the display takes
    // no focus and copying has no shortcut.
    void copying_has_no_keyboard_shortcut() {
        CalculadoraFinanceira window;
        QVERIFY(show_and_click(window, "5"));
        QCOMPARE(window.display_label->focusPolicy(), Qt::NoFocus);
        QTest::mouseDClick(window.display_label, Qt::LeftButton, {}, middle_right(window.display_label));
        QCOMPARE(window.display_label->focusPolicy(), Qt::NoFocus);
        QGuiApplication::clipboard()->setText("antes");
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("antes"));
    }
};

QTEST_MAIN(CopyTest)
#include "copy_test.moc"
