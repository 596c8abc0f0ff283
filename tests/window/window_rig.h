// Finding and clicking the window's keys by their labels, as a user sees
// them, and comparing the window's calculator state with the engine's.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>

#include "calculadora_financeira.h"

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

// "1 0 0 ENTER" as a list of labels.
inline QStringList keys(const QString& spaced) { return spaced.split(' ', Qt::SkipEmptyParts); }

// Every field of the calculator state alike (numbers to the bit).
inline bool same_state(const calc::Calculator& a, const calc::Calculator& b) {
    for (std::size_t slot = 0; slot < a.stack.size(); ++slot) {
        if (!a.stack[slot].identical(b.stack[slot])) return false;
    }
    return a.fin.n.identical(b.fin.n) && a.fin.i.identical(b.fin.i) && a.fin.pv.identical(b.fin.pv) &&
           a.fin.pmt.identical(b.fin.pmt) && a.fin.fv.identical(b.fin.fv) &&
           a.current_entry == b.current_entry && a.decimals == b.decimals &&
           a.f_active == b.f_active && a.waiting_for_new_number == b.waiting_for_new_number;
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

}  // namespace window_test
