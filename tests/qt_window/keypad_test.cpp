// The keypad as drawn: every key's label, cell, span, colour, font and
// height, against the table written out here.
#include <QFrame>
#include <QGridLayout>

#include "key_shades.h"
#include "keys.h"
#include "window_rig.h"

using namespace window_test;

class KeypadTest : public QObject {
    Q_OBJECT

    struct Expected {
        const char* label;
        int row;
        int column;
        int span;
        const char* color;
    };
    static constexpr Expected table[] = {
        {"n", 0, 0, 1, "#d4af37"},     {"i", 0, 1, 1, "#d4af37"},     {"PV", 0, 2, 1, "#d4af37"},
        {"PMT", 0, 3, 1, "#d4af37"},   {"FV", 1, 0, 1, "#d4af37"},    {"CHS", 1, 1, 1, "#34495e"},
        {"f", 1, 2, 1, "#f39c12"},     {"CLX", 1, 3, 1, "#c0392b"},   {"7", 2, 0, 1, "#3d3d3d"},
        {"8", 2, 1, 1, "#3d3d3d"},     {"9", 2, 2, 1, "#3d3d3d"},     {"/", 2, 3, 1, "#1f6aa5"},
        {"4", 3, 0, 1, "#3d3d3d"},     {"5", 3, 1, 1, "#3d3d3d"},     {"6", 3, 2, 1, "#3d3d3d"},
        {"*", 3, 3, 1, "#1f6aa5"},     {"1", 4, 0, 1, "#3d3d3d"},     {"2", 4, 1, 1, "#3d3d3d"},
        {"3", 4, 2, 1, "#3d3d3d"},     {"-", 4, 3, 1, "#1f6aa5"},     {"0", 5, 0, 1, "#3d3d3d"},
        {".", 5, 1, 1, "#3d3d3d"},     {"+", 5, 2, 2, "#1f6aa5"},     {"ENTER", 6, 0, 4, "#27ae60"},
        {"$ Doação", 7, 0, 4, "#333300"},
    };

    CalculadoraFinanceira window;
    QGridLayout* grid = nullptr;

private slots:
    void initTestCase() {
        QVERIFY(show(window));
        auto* frame = window.findChild<QFrame*>("grid_frame");
        QVERIFY(frame);
        grid = qobject_cast<QGridLayout*>(frame->layout());
        QVERIFY(grid);
    }

    void has_exactly_the_25_keys() {
        QCOMPARE(window.findChildren<QPushButton*>().size(), qsizetype(std::size(table)));
        QCOMPARE(grid->count(), int(std::size(table)));
    }

    // The keypad shows exactly the keys the engine handles and the
    // donation key, each once: the window and the engine list the same keys.
    void shows_the_engines_keys_and_the_donation_key() {
        const auto text = [](std::string_view label) { return QString::fromUtf8(label.data(), qsizetype(label.size())); };
        QStringList expected{text(calc::donation_label)};
        for (const calc::EngineKey& key : calc::engine_keys) expected << text(key.label);
        QStringList shown;
        for (const auto* button : window.findChildren<QPushButton*>()) shown << button->text();
        expected.sort();
        shown.sort();
        QCOMPARE(shown, expected);
    }

    void key_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("span");
        QTest::addColumn<QColor>("color");
        for (const auto& k : table) {
            QTest::newRow(k.label) << QString(k.label) << k.row << k.column << k.span << QColor(k.color);
        }
    }
    void key() {
        QFETCH(QString, label);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, span);
        QFETCH(QColor, color);

        QPushButton* button = window_test::key(window, label);
        QVERIFY(button);
        QCOMPARE(button->parentWidget(), grid->parentWidget());

        int r = -1, c = -1, row_span = 0, column_span = 0;
        grid->getItemPosition(grid->indexOf(button), &r, &c, &row_span, &column_span);
        QCOMPARE(r, row);
        QCOMPARE(c, column);
        QCOMPARE(row_span, 1);
        QCOMPARE(column_span, span);

        QCOMPARE(button->height(), 60);
        // Arial where the desktop has it, otherwise its stand-in asked for
        // by name; drawn in the font asked for.
        const QString asked = button->font().family();
        QVERIFY2(asked == "Arial" || asked == "Liberation Sans", qPrintable(asked));
        if (desktop_has("Arial")) QCOMPARE(asked, QString("Arial"));
        QCOMPARE(drawn_family(button->font()), asked);
        QCOMPARE(button->font().pixelSize(), 16);
        QCOMPARE(button->font().bold(), true);

        // The face is flat, in exactly the table's colour, corner to corner
        // beside the centred label; the label is light on it.
        const QImage face = button->grab().toImage();
        QCOMPARE(face.pixelColor(8, 8), color);
        QCOMPARE(face.pixelColor(face.width() - 9, face.height() - 9), color);
        QCOMPARE(face.pixelColor(8, face.height() / 2), color);
        QVERIFY(button->palette().color(QPalette::ButtonText).lightness() > 200);

        QCOMPARE(button->accessibleName(), QString());  // so Qt names it by its label
        QVERIFY(button->accessibleDescription().size() > 5);
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QVERIFY(button->shortcut().isEmpty());
    }

    // Under the mouse a key shows a lighter shade of its own colour, pressed
    // a darker one, and its own colour again once the mouse has left it.
    // Those faces, read from the window, are the shades that face/ gives the
    // web page's keys, so that both show the same colours.
    void shades_as_the_window_paints_them_data() { key_data(); }
    void shades_as_the_window_paints_them() {
        QFETCH(QString, label);
        QFETCH(QColor, color);
        QPushButton* button = window_test::key(window, label);
        QVERIFY(button);
        const auto face_now = [&] { return button->grab().toImage().pixelColor(8, 8); };
        const std::string rgb = color.name().toStdString();

        QTest::mouseMove(button);
        QTRY_VERIFY(button->underMouse());
        const QColor hovered = face_now();
        // Pressed, then let go off the key, so that nothing is clicked.
        QTest::mousePress(button, Qt::LeftButton);
        const QColor pressed = face_now();
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-10, -10));
        QVERIFY(!button->isDown());
        QTest::mouseMove(window.display_label);
        QTRY_VERIFY(!button->underMouse());
        const QColor rest = face_now();

        QCOMPARE(rest, color);
        QCOMPARE(hovered.name(), QString::fromStdString(face::lighter(rgb, face::hover_lighter)));
        QCOMPARE(pressed.name(), QString::fromStdString(face::darker(rgb, face::pressed_darker)));
        QVERIFY(hovered.value() > rest.value());
        QVERIFY(pressed.value() < rest.value());
        for (const QColor& shade : {hovered, pressed}) QVERIFY(qAbs(shade.hue() - rest.hue()) <= 3);
    }

    void descriptions_tell_keys_apart() {
        QSet<QString> descriptions;
        for (const auto* button : window.findChildren<QPushButton*>()) {
            descriptions.insert(button->accessibleDescription());
        }
        QCOMPARE(descriptions.size(), qsizetype(std::size(table)));
    }
};

QTEST_MAIN(KeypadTest)
#include "keypad_test.moc"
