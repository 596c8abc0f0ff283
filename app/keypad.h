// The keypad: every key's label, grid cell, colour, handler and span, in
// the order the keys are made (row by row from the top, left to right).
#pragma once

#include <array>
#include <string_view>

#include "calculadora_financeira.h"

struct KeypadKey {
    std::string_view text;  // the label, also what the key hands its handler
    int r;
    int c;
    std::string_view color;
    void (CalculadoraFinanceira::*cmd)(std::string_view);
    int span;  // columns covered
};

inline constexpr std::array<KeypadKey, 25> buttons{{
    {"n", 0, 0, "#d4af37", &CalculadoraFinanceira::press_fin, 1},
    {"i", 0, 1, "#d4af37", &CalculadoraFinanceira::press_fin, 1},
    {"PV", 0, 2, "#d4af37", &CalculadoraFinanceira::press_fin, 1},
    {"PMT", 0, 3, "#d4af37", &CalculadoraFinanceira::press_fin, 1},
    {"FV", 1, 0, "#d4af37", &CalculadoraFinanceira::press_fin, 1},
    {"CHS", 1, 1, "#34495e", &CalculadoraFinanceira::press_chs, 1},
    {"f", 1, 2, "#f39c12", &CalculadoraFinanceira::press_f, 1},
    {"CLX", 1, 3, "#c0392b", &CalculadoraFinanceira::press_clx, 1},
    {"7", 2, 0, "#3d3d3d", &CalculadoraFinanceira::press_num, 1},
    {"8", 2, 1, "#3d3d3d", &CalculadoraFinanceira::press_num, 1},
    {"9", 2, 2, "#3d3d3d", &CalculadoraFinanceira::press_num, 1},
    {"/", 2, 3, "#1f6aa5", &CalculadoraFinanceira::press_op, 1},
    {"4", 3, 0, "#3d3d3d", &CalculadoraFinanceira::press_num, 1},
    {"5", 3, 1, "#3d3d3d", &CalculadoraFinanceira::press_num, 1},
    {"6", 3, 2, "#3d3d3d", &CalculadoraFinanceira::press_num, 1},
    {"*", 3, 3, "#1f6aa5", &CalculadoraFinanceira::press_op, 1},
    {"1", 4, 0, "#3d3d3d", &CalculadoraFinanceira::press_num, 1},
    {"2", 4, 1, "#3d3d3d", &CalculadoraFinanceira::press_num, 1},
    {"3", 4, 2, "#3d3d3d", &CalculadoraFinanceira::press_num, 1},
    {"-", 4, 3, "#1f6aa5", &CalculadoraFinanceira::press_op, 1},
    {"0", 5, 0, "#3d3d3d", &CalculadoraFinanceira::press_num, 1},
    {".", 5, 1, "#3d3d3d", &CalculadoraFinanceira::press_num, 1},
    {"+", 5, 2, "#1f6aa5", &CalculadoraFinanceira::press_op, 2},
    {"ENTER", 6, 0, "#27ae60", &CalculadoraFinanceira::press_enter, 4},
    {"$ Doação", 7, 0, "#333300", &CalculadoraFinanceira::press_doacao, 4},
}};
