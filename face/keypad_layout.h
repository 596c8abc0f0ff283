// The keypad as both faces show it, the desktop window and the web page:
// every key's label, grid cell, span, colour and what it does for screen
// readers, in the order the keys are made (row by row from the top, left
// to right). Says nothing of what a key does to the calculator: each face
// hands the label to the engine.
#pragma once

#include <array>
#include <string_view>

#include "display.h"
#include "keys.h"

namespace face {

struct KeyLayout {
    std::string_view text;  // the label, also what the key hands its handler
    int r;
    int c;
    std::string_view color;
    int span;  // columns covered
    std::string_view description;  // what the key does, for screen readers
};

inline constexpr int keypad_columns = 4;
inline constexpr int keypad_rows = 8;

inline constexpr std::string_view financial_color = "#d4af37";
inline constexpr std::string_view digit_color = "#3d3d3d";
inline constexpr std::string_view operator_color = "#1f6aa5";

inline constexpr std::array<KeyLayout, 25> keypad{{
    {"n", 0, 0, financial_color, 1, "Número de períodos: guarda o valor do visor"},
    {"i", 0, 1, financial_color, 1, "Taxa de juros por período, em porcentagem: guarda o valor do visor"},
    {"PV", 0, 2, financial_color, 1, "Valor presente: guarda o valor do visor ou o calcula"},
    {"PMT", 0, 3, financial_color, 1, "Pagamento por período: guarda o valor do visor ou o calcula"},
    {"FV", 1, 0, financial_color, 1, "Valor futuro: guarda o valor do visor ou o calcula"},
    {"CHS", 1, 1, "#34495e", 1, "Troca o sinal do número"},
    {"f", 1, 2, calc::f_prefix_color, 1, "Prefixo: o próximo dígito escolhe as casas decimais"},
    {"CLX", 1, 3, "#c0392b", 1, "Apaga o número do visor"},
    {"7", 2, 0, digit_color, 1, "Dígito sete"},
    {"8", 2, 1, digit_color, 1, "Dígito oito"},
    {"9", 2, 2, digit_color, 1, "Dígito nove"},
    {"/", 2, 3, operator_color, 1, "Divide Y por X"},
    {"4", 3, 0, digit_color, 1, "Dígito quatro"},
    {"5", 3, 1, digit_color, 1, "Dígito cinco"},
    {"6", 3, 2, digit_color, 1, "Dígito seis"},
    {"*", 3, 3, operator_color, 1, "Multiplica Y por X"},
    {"1", 4, 0, digit_color, 1, "Dígito um"},
    {"2", 4, 1, digit_color, 1, "Dígito dois"},
    {"3", 4, 2, digit_color, 1, "Dígito três"},
    {"-", 4, 3, operator_color, 1, "Subtrai X de Y"},
    {"0", 5, 0, digit_color, 1, "Dígito zero"},
    {".", 5, 1, digit_color, 1, "Separador decimal"},
    {"+", 5, 2, operator_color, 2, "Soma Y e X"},
    {"ENTER", 6, 0, "#27ae60", 4, "Coloca o número na pilha"},
    {calc::donation_label, 7, 0, "#333300", 4, "Mostra como fazer uma doação por PIX"},
}};

static_assert([] {
    for (const KeyLayout& key : keypad) {
        if (!calc::is_key_label(key.text)) return false;
    }
    return true;
}(), "every key of the keypad is one the engine handles, or the donation key");

}  // namespace face
