// CalculadoraFinanceira: the calculator's one window. It keeps no state and
// handles no key of its own beyond the donation key: the calculator state
// and the key handlers are the engine's, taken over by deriving from
// calc::Calculator; the window adds the display, the keypad and the
// donation notice.
#pragma once

#include <QMainWindow>

#include <string_view>

#include "calculator.h"
#include "display.h"
#include "display_label.h"

// calc::Display comes before calc::Calculator among the bases, so the
// display exists before the engine that is handed it.
class CalculadoraFinanceira : public QMainWindow, private calc::Display, public calc::Calculator {
    Q_OBJECT

public:
    CalculadoraFinanceira();

private:
    void setup_ui();

public:
    // "$ Doação": shows the donation notice and returns once it is closed.
    // Changes nothing in the calculator.
    void press_doacao(std::string_view label);

    DisplayLabel* display_label = nullptr;

private:
    void set_text(std::string_view text) override;
    void set_text_color(std::string_view color) override;
};
