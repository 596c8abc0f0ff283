// The window's keypad: the keys of the keypad table (face/keypad_layout.h),
// each with the handler its label reaches, in the order the keys are made.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "calculadora_financeira.h"
#include "keypad_layout.h"
#include "keys.h"

// How a key reaches its handler: a plain function of the window and the
// label, so no pointer to a member of a class with several bases is needed.
using KeyHandler = void (*)(CalculadoraFinanceira&, std::string_view);

struct KeypadKey {
    std::string_view text;  // the label, also what the key hands its handler
    int r;
    int c;
    std::string_view color;
    KeyHandler cmd;
    int span;  // columns covered
    std::string_view description;  // what the key does, for screen readers
};

namespace keypad_handlers {
inline constexpr auto num = [](CalculadoraFinanceira& window, std::string_view label) { window.press_num(label); };
inline constexpr auto chs = [](CalculadoraFinanceira& window, std::string_view label) { window.press_chs(label); };
inline constexpr auto enter = [](CalculadoraFinanceira& window, std::string_view label) { window.press_enter(label); };
inline constexpr auto op = [](CalculadoraFinanceira& window, std::string_view label) { window.press_op(label); };
inline constexpr auto fin = [](CalculadoraFinanceira& window, std::string_view label) { window.press_fin(label); };
inline constexpr auto f = [](CalculadoraFinanceira& window, std::string_view label) { window.press_f(label); };
inline constexpr auto clx = [](CalculadoraFinanceira& window, std::string_view label) { window.press_clx(label); };
inline constexpr auto doacao = [](CalculadoraFinanceira& window, std::string_view label) { window.press_doacao(label); };

// What a label's key does; none for a text that is no key's.
enum class Role { none, num, op, fin, chs, f, clx, enter, doacao };
constexpr Role role_of(std::string_view label) {
    constexpr std::string_view digits_and_point = "0123456789.";
    constexpr std::string_view operators = "+-*/";
    if (label.size() == 1 && digits_and_point.find(label[0]) != std::string_view::npos) return Role::num;
    if (label.size() == 1 && operators.find(label[0]) != std::string_view::npos) return Role::op;
    if (label == "n" || label == "i" || label == "PV" || label == "PMT" || label == "FV") return Role::fin;
    if (label == "CHS") return Role::chs;
    if (label == "f") return Role::f;
    if (label == "CLX") return Role::clx;
    if (label == "ENTER") return Role::enter;
    if (label == calc::donation_label) return Role::doacao;
    return Role::none;
}

// The handler that a label reaches; none for a text that is no key's.
constexpr KeyHandler for_label(std::string_view label) {
    switch (role_of(label)) {
    case Role::num: return num;
    case Role::op: return op;
    case Role::fin: return fin;
    case Role::chs: return chs;
    case Role::f: return f;
    case Role::clx: return clx;
    case Role::enter: return enter;
    case Role::doacao: return doacao;
    case Role::none: break;
    }
    return nullptr;
}
}  // namespace keypad_handlers

inline constexpr std::array<KeypadKey, face::keypad.size()> buttons = [] {
    std::array<KeypadKey, face::keypad.size()> keys{};
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const face::KeyLayout& key = face::keypad[k];
        keys[k] = {key.text, key.r, key.c, key.color, keypad_handlers::for_label(key.text), key.span, key.description};
    }
    return keys;
}();

// Checked on the labels, not on the handlers' addresses, which the
// sanitizer build does not let a constant expression compare.
static_assert([] {
    for (const face::KeyLayout& key : face::keypad) {
        if (keypad_handlers::role_of(key.text) == keypad_handlers::Role::none) return false;
    }
    return true;
}(), "every key of the keypad table reaches a handler");
