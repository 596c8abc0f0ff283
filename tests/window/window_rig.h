// Finding and clicking the window's keys by their labels, as a user sees
// them.
#pragma once

#include <QApplication>
#include <QPushButton>
#include <QStringList>
#include <QTest>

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

// A window that is shown, as a user has it.
inline bool show(CalculadoraFinanceira& window) {
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

}  // namespace window_test
