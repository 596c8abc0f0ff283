// Finding and clicking the window's keys by their labels, as a user sees
// them, opening and closing the donation notice, and comparing the
// window's calculator state with the engine's.
#pragma once

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>

#include "calculadora_financeira.h"
#include "keys.h"
#include "state_text.h"
#include "text_display.h"

namespace window_test {

// The key showing `label`, or nullptr unless exactly one does.
inline QPushButton* key(const CalculadoraFinanceira& window, const QString& label) {
    QPushButton* found = nullptr;
    for (auto* button : window.findChildren<QPushButton*>()) {
        if (button->text() != label) continue;
        if (found) return nullptr;
        found = button;
    }
    return found;
}

// Clicks the keys in order with the mouse; false if a label is no key's.
inline bool click(const CalculadoraFinanceira& window, const QStringList& labels) {
    for (const auto& label : labels) {
        QPushButton* button = key(window, label);
        if (!button) return false;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    return true;
}

// Whether the desktop has the font family, from any foundry.
inline bool desktop_has(const QString& family) {
    for (const QString& name : QFontDatabase::families()) {
        if (name.section(" [", 0, 0) == family) return true;
    }
    return false;
}

// The family a font is drawn in, without its foundry.
inline QString drawn_family(const QFont& font) { return QFontInfo(font).family().section(" [", 0, 0); }

// "1 0 0 ENTER" as a list of labels.
inline QStringList keys(const QString& spaced) { return spaced.split(' ', Qt::SkipEmptyParts); }

using calc::same_state;

// An engine fed the same labels as the window, to compare the window with.
using Twin = calc::TextCalculator;

// Clicks the key on the window and presses the same label on the twin;
// false if the label is no key's.
inline bool click_both(const CalculadoraFinanceira& window, Twin& twin, const QString& label) {
    return click(window, {label}) && calc::press_key(twin.calculator, label.toStdString());
}

// The window holds the twin's state and shows its display text.
inline bool in_step(const CalculadoraFinanceira& window, const Twin& twin) {
    return same_state(window, twin.calculator) && window.display_label->text().toStdString() == twin.display.text;
}

// Clicks the donation key and, once its notice is up, hands the notice to
// `while_open`, then closes it with its first button, as a user would.
// Returns how many notices came up; the click returns once they are closed.
inline int with_donation_notice(const CalculadoraFinanceira& window,
                                const std::function<void(QMessageBox&)>& while_open = {}) {
    int notices = 0;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->buttons().isEmpty()) return;
        ++notices;
        if (while_open) while_open(*box);
        QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
    });
    watcher.start(10);
    click(window, {QString("$ Doação")});
    return notices;
}

// A window that is shown, as a user has it.
inline bool show(CalculadoraFinanceira& window) {
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

// Shows the window and clicks the road of keys on it ("1 0 0 ENTER");
// false if it did not show or a label is no key's.
inline bool show_and_click(CalculadoraFinanceira& window, const QString& road) {
    return show(window) && click(window, keys(road));
}

}  // namespace window_test
