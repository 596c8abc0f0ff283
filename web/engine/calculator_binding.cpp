// The engine for the page: a calculator that takes a key's label and hands
// back what the page paints (display text and colour), the state line the
// tests compare with calc-trace, and the saved state the page keeps in its
// tab across a reload. Holds no rule of the calculator: every
// key goes to press_key, every text comes from the engine.
//
// Plain C functions over a handle, wrapped into a JavaScript class by
// calculator.js; strings cross as UTF-8, labels with their length (a label
// may hold a NUL, and is then no key's). A returned text stays valid until
// the next call on the same calculator.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include <emscripten/emscripten.h>

#include "display.h"
#include "keys.h"
#include "saved_state.h"
#include "state_text.h"
#include "text_display.h"

namespace {

struct Session : calc::TextCalculator {
    std::string state_line;
    std::string saved;
};

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE Session* calculator_new() { return new Session; }

EMSCRIPTEN_KEEPALIVE void calculator_delete(Session* session) { delete session; }

// 1 if the label is a key's (and the key was pressed), 0 if not.
EMSCRIPTEN_KEEPALIVE int calculator_press(Session* session, const char* label, std::size_t size) {
    return calc::press_key(session->calculator, std::string_view(label, size)) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* calculator_display_text(const Session* session) {
    return session->display.text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* calculator_display_color(const Session* session) {
    return session->display.color.c_str();
}

// The name calculator_display_color gives the page's own text colour.
EMSCRIPTEN_KEEPALIVE const char* calculator_default_color() { return calc::default_color.data(); }

EMSCRIPTEN_KEEPALIVE const char* calculator_state_line(Session* session) {
    session->state_line = calc::state_text(session->calculator, session->display.text, session->display.color);
    return session->state_line.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* calculator_save(Session* session) {
    session->saved = calc::saved_state(session->calculator, session->display.text, session->display.color);
    return session->saved.c_str();
}

// 1 if the text was a saved state and now is the calculator's, 0 (and
// nothing changed) if not.
EMSCRIPTEN_KEEPALIVE int calculator_restore(Session* session, const char* saved, std::size_t size) {
    return calc::restore_state(std::string_view(saved, size), session->calculator, session->display) ? 1 : 0;
}

}  // extern "C"
