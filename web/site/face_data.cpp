// face-data: the faces' shared tables (face/) as JSON, for the web page's
// build (web/site/make_site.mjs), which adds them to the page: the look
// (title, sizes, theme colours, fonts), every key (its label, cell, span,
// colour, its shades under the pointer and pressed as the window paints
// them, and what it does for screen readers), the donation notice's words
// with where a PIX goes, and every character the display can show. Data
// only: how the page lays it out and writes it is the page's own.
//
//   face-data > face.json
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "display.h"
#include "donation_notice_text.h"
#include "key_shades.h"
#include "keypad_layout.h"
#include "keys.h"
#include "window_look.h"

namespace {

// A JSON string: quotes, backslashes and control characters escaped; the
// rest, UTF-8 included, as it is.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            (out += '\\') += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[7];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The members of one JSON object, each "name": value, commas between.
struct Members {
    std::ostream& out;
    bool first = true;

    void operator()(std::string_view name, std::string_view value) { member(name, quoted(value)); }
    void operator()(std::string_view name, int value) { member(name, std::to_string(value)); }
    void member(std::string_view name, const std::string& json) {
        out << (first ? "" : ", ") << quoted(name) << ": " << json;
        first = false;
    }
};

}  // namespace

int main() {
    std::ostream& out = std::cout;
    out << "{\n  \"look\": {";
    Members look{out};
    look("title", face::window_title);
    look("window_width", face::window_width);
    look("window_height", face::window_height);
    look("window_color", face::window_color);
    look("text_color", face::text_color);
    look("button_color", face::button_color);
    look("highlight_color", face::highlight_color);
    look("highlighted_text_color", face::highlighted_text_color);
    look("display_color", face::display_color);
    look("display_height", face::display_height);
    look("display_margin", face::display_margin);
    look("display_corner_radius", face::display_corner_radius);
    look("display_font", face::display_font);
    look("display_font_size", face::display_font_size);
    look("keypad_side_margin", face::keypad_side_margin);
    look("keypad_top_margin", face::keypad_top_margin);
    look("key_margin", face::key_margin);
    look("key_height", face::key_height);
    look("key_corner_radius", face::key_corner_radius);
    look("key_font", face::key_font);
    look("key_font_size", face::key_font_size);
    look("keypad_columns", face::keypad_columns);
    look("keypad_rows", face::keypad_rows);

    out << "},\n  \"keys\": [";
    for (std::size_t k = 0; k < face::keypad.size(); ++k) {
        const face::KeyLayout& key = face::keypad[k];
        out << (k ? ",\n    {" : "\n    {");
        Members members{out};
        members("label", key.text);
        members("row", key.r);
        members("column", key.c);
        members("span", key.span);
        members("color", key.color);
        members("hover", face::lighter(key.color, face::hover_lighter));
        members("pressed", face::darker(key.color, face::pressed_darker));
        members("description", key.description);
        out << "}";
    }
    out << "\n  ],\n  \"donation_label\": " << quoted(calc::donation_label) << ",\n  \"donation\": {";
    Members donation{out};
    donation("title", face::donation_title);
    donation("message", face::donation_message());
    donation("pix_key", face::donation_pix_key);
    donation("before_recipient", face::before_recipient);
    donation("recipient", face::donation_recipient);
    out << "},\n  \"initial_display_text\": " << quoted(calc::initial_display_text)
        << ",\n  \"display_alphabet\": " << quoted(calc::display_alphabet) << "\n}\n";
    return out ? 0 : 1;
}
