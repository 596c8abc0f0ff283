// make-page: writes the web page's files that come from the faces' shared
// tables (face/): the page with its 25 keys and the donation notice, its
// style sheet with the theme, each key's place (in the window's grid, and
// in the sideways one) and shades, the web app manifest and the response
// headers for static hosts. Everything else of the page is copied as it is.
//
//   make-page PAGE_FOLDER OUT_FOLDER
//   make-page --key-characters     prints each character of the keys' labels once
//   make-page --display-characters prints every character the display can show
//
// PAGE_FOLDER holds index.html and page.css, in which the marks "{{name}}"
// are replaced; OUT_FOLDER receives index.html, page.css,
// manifest.webmanifest and _headers.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "display.h"
#include "donation_notice_text.h"
#include "key_shades.h"
#include "keypad_layout.h"
#include "keys.h"
#include "window_look.h"

namespace {

// Text for HTML's content and attribute values.
std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// WCAG's contrast between two "#rrggbb" colours, 1 to 21.
double contrast(std::string_view a, std::string_view b) {
    const auto luminance = [](std::string_view rgb) {
        double sum = 0;
        constexpr double weight[] = {0.2126, 0.7152, 0.0722};
        for (int k = 0; k < 3; ++k) {
            const double c = std::stoi(std::string(rgb.substr(1 + 2 * k, 2)), nullptr, 16) / 255.0;
            sum += weight[k] * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
        }
        return sum;
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A key's label in the theme's light text, as on the window; on the faces
// too light to read it on (below WCAG's 4.5:1 for text: the gold, orange
// and green keys), in the display's near-black instead.
std::string_view label_color(std::string_view face_color) {
    return contrast(face::text_color, face_color) >= 4.5 ? face::text_color : face::display_color;
}

std::string px(int pixels) {
    return std::to_string(pixels) + "px";
}

// A size that follows the user's font size: the pixels at the browsers'
// default of 16 (exact in binary: 110 is 6.875rem).
std::string rem(int pixels) {
    std::ostringstream text;
    text << pixels / 16.0 << "rem";
    return text.str();
}

// Where a key stands on a phone turned sideways, where eight rows of keys
// do not fit: the window's grid cut in two and the halves put side by
// side, four rows of eight columns. The top two rows (the financial keys,
// CHS, f, CLX) keep their places at the left; the digits and operators
// (rows 2 to 5) move to the right half; ENTER and the donation key, rows 6
// and 7, come under the first half. Every key keeps its column within its
// half, and its span.
struct Cell {
    int r;
    int c;
};

constexpr int wide_columns = 2 * face::keypad_columns;
constexpr int wide_rows = 4;

constexpr Cell wide_cell(const face::KeyLayout& key) {
    if (key.r < 2) return {key.r, key.c};
    if (key.r < 6) return {key.r - 2, key.c + face::keypad_columns};
    return {key.r - 4, key.c};
}

// Each cell of the wide grid holds exactly one key.
constexpr bool wide_grid_is_whole() {
    int taken[wide_rows][wide_columns] = {};
    for (const face::KeyLayout& key : face::keypad) {
        const Cell cell = wide_cell(key);
        for (int c = cell.c; c < cell.c + key.span; ++c) {
            if (cell.r < 0 || cell.r >= wide_rows || c < 0 || c >= wide_columns || taken[cell.r][c]++) return false;
        }
    }
    for (const auto& row : taken) {
        for (int held : row) {
            if (held != 1) return false;
        }
    }
    return true;
}
static_assert(wide_grid_is_whole(), "the sideways keypad must fill its four rows of eight, each cell once");

// Each key a button whose text is its label, described for screen readers
// by its description; the donation key opens the notice. Every key starts
// switched off, for the eye (page.css) and for assistive tools: the page's
// code switches them on once it can take a press.
std::string keys_html() {
    std::string html;
    for (std::size_t k = 0; k < face::keypad.size(); ++k) {
        const face::KeyLayout& key = face::keypad[k];
        html += "<button type=\"button\" class=\"key\" aria-disabled=\"true\" aria-describedby=\"key-" +
                std::to_string(k) + "\"";
        if (key.text == calc::donation_label) html += " aria-haspopup=\"dialog\" data-opens=\"donation\"";
        html += ">" + escaped(key.text) + "</button>\n";
    }
    return html;
}

std::string key_descriptions_html() {
    std::string html;
    for (std::size_t k = 0; k < face::keypad.size(); ++k) {
        html += "<span id=\"key-" + std::to_string(k) + "\">" + escaped(face::keypad[k].description) + "</span>\n";
    }
    return html;
}

// The notice's lines, the key in an element of its own for the copy button.
std::string donation_html() {
    std::string html;
    for (std::string_view line : face::donation_request) html += escaped(line) + "<br>";
    html += escaped(face::before_pix_key) + "<span id=\"pix-key\">" + escaped(face::donation_pix_key) + "</span>" +
            escaped(face::before_recipient) + escaped(face::donation_recipient);
    return html;
}

// The theme as custom properties, then each key's cell and colours. A grid
// line is a cell's index plus one.
std::string generated_css() {
    std::ostringstream css;
    css << ":root {\n"
        << "  --window: " << face::window_color << ";\n"
        << "  --text: " << face::text_color << ";\n"
        << "  --highlight: " << face::highlight_color << ";\n"
        << "  --highlighted-text: " << face::highlighted_text_color << ";\n"
        << "  --window-width: " << px(face::window_width) << ";\n"
        << "  --window-height: " << px(face::window_height) << ";\n"
        << "  --display-face: " << face::display_color << ";\n"
        << "  --display-height: " << rem(face::display_height) << ";\n"
        << "  --display-margin: " << px(face::display_margin) << ";\n"
        << "  --display-radius: " << px(face::display_corner_radius) << ";\n"
        << "  --display-font: \"" << face::display_font << "\";\n"
        << "  --display-font-size: " << rem(face::display_font_size) << ";\n"
        << "  --keypad-side-margin: " << px(face::keypad_side_margin) << ";\n"
        << "  --keypad-top-margin: " << px(face::keypad_top_margin) << ";\n"
        << "  --key-margin: " << px(face::key_margin) << ";\n"
        << "  --key-height: " << px(face::key_height) << ";\n"
        << "  --key-radius: " << px(face::key_corner_radius) << ";\n"
        << "  --key-font: \"" << face::key_font << "\";\n"
        << "  --key-font-size: " << rem(face::key_font_size) << ";\n"
        << "  --keypad-columns: " << face::keypad_columns << ";\n"
        << "  --keypad-rows: " << face::keypad_rows << ";\n"
        << "}\n";
    for (std::size_t k = 0; k < face::keypad.size(); ++k) {
        const face::KeyLayout& key = face::keypad[k];
        const Cell wide = wide_cell(key);
        css << ".keypad > :nth-child(" << k + 1 << ") { --area: " << key.r + 1 << " / " << key.c + 1
            << " / span 1 / span " << key.span << "; --wide-area: " << wide.r + 1 << " / " << wide.c + 1
            << " / span 1 / span " << key.span << "; --face: " << key.color
            << "; --hover: " << face::lighter(key.color, face::hover_lighter)
            << "; --pressed: " << face::darker(key.color, face::pressed_darker)
            << "; --label: " << label_color(key.color) << "; }\n";
    }
    return css.str();
}

// What the page may load and run: its own files and WebAssembly, nothing
// else, nowhere else. The page carries it in a meta tag; hosts that read a
// _headers file send it as a header too, where it also keeps the page out
// of other sites' frames (which a meta tag cannot).
constexpr std::string_view content_security_policy =
    "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self'; "
    "font-src 'self'; connect-src 'self'; manifest-src 'self'; worker-src 'self'; object-src 'none'; "
    "base-uri 'none'; form-action 'none'";

// The response headers for every file, in the _headers form that static
// hosts read (and web/serve.mjs): the policy above, no referrer, no
// guessing of types, and none of the browser's powers that the page never
// uses.
std::string headers() {
    return "/*\n"
           "  Content-Security-Policy: " + std::string(content_security_policy) + "; frame-ancestors 'none'\n"
           "  Referrer-Policy: no-referrer\n"
           "  X-Content-Type-Options: nosniff\n"
           "  Permissions-Policy: accelerometer=(), autoplay=(), camera=(), display-capture=(), "
           "geolocation=(), gyroscope=(), magnetometer=(), microphone=(), midi=(), payment=(), usb=()\n";
}

std::string manifest() {
    std::ostringstream json;
    json << "{\n"
         << "  \"name\": \"" << face::window_title << "\",\n"
         << "  \"short_name\": \"Calculadora\",\n"
         << "  \"description\": \"Calculadora financeira: pilha RPN, n, i, PV, PMT e FV\",\n"
         << "  \"lang\": \"pt-BR\",\n"
         << "  \"dir\": \"ltr\",\n"
         << "  \"id\": \"./\",\n"
         << "  \"start_url\": \"./\",\n"
         << "  \"scope\": \"./\",\n"
         << "  \"display\": \"standalone\",\n"
         << "  \"orientation\": \"any\",\n"
         << "  \"background_color\": \"" << face::window_color << "\",\n"
         << "  \"theme_color\": \"" << face::window_color << "\",\n"
         << "  \"categories\": [\"finance\", \"utilities\"],\n"
         << "  \"icons\": [\n"
         << "    {\"src\": \"icon.svg\", \"sizes\": \"any\", \"type\": \"image/svg+xml\", \"purpose\": \"any\"},\n"
         << "    {\"src\": \"icon-192.png\", \"sizes\": \"192x192\", \"type\": \"image/png\", \"purpose\": \"any\"},\n"
         << "    {\"src\": \"icon-512.png\", \"sizes\": \"512x512\", \"type\": \"image/png\", \"purpose\": \"any\"},\n"
         << "    {\"src\": \"icon-maskable-512.png\", \"sizes\": \"512x512\", \"type\": \"image/png\", "
            "\"purpose\": \"maskable\"}\n"
         << "  ]\n"
         << "}\n";
    return json.str();
}

bool read(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream whole;
    whole << in.rdbuf();
    text = whole.str();
    return true;
}

bool write(const std::string& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// Replaces every "{{name}}"; false when the template has none of it.
bool fill(std::string& text, std::string_view name, std::string_view value) {
    const std::string mark = "{{" + std::string(name) + "}}";
    bool found = false;
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
        text.replace(at, mark.size(), value);
        found = true;
    }
    return found;
}

}  // namespace

// Each character (a UTF-8 sequence) that a label has, once.
std::string key_characters() {
    std::string seen;
    for (const face::KeyLayout& key : face::keypad) {
        for (std::size_t at = 0; at < key.text.size();) {
            std::size_t length = 1;
            while (at + length < key.text.size() && (key.text[at + length] & 0xC0) == 0x80) ++length;
            const std::string_view character = key.text.substr(at, length);
            if (seen.find(character) == std::string::npos) seen += character;
            at += length;
        }
    }
    return seen;
}

int main(int argc, char* argv[]) {
    if (argc == 2 && std::string_view(argv[1]) == "--key-characters") {
        std::cout << key_characters();
        return 0;
    }
    // The display's, and the "…" the page puts at the end of a cut number.
    if (argc == 2 && std::string_view(argv[1]) == "--display-characters") {
        std::cout << calc::display_alphabet << "…";
        return 0;
    }
    if (argc != 3) {
        std::cerr << "usage: make-page PAGE_FOLDER OUT_FOLDER\n";
        return 2;
    }
    const std::string page = argv[1];
    const std::string out = argv[2];

    std::string html;
    std::string css;
    if (!read(page + "/index.html", html) || !read(page + "/page.css", css)) {
        std::cerr << "make-page: cannot read index.html and page.css in " << page << "\n";
        return 1;
    }
    const std::pair<std::string_view, std::string> marks[] = {
        {"title", escaped(face::window_title)},
        {"initial_display_text", escaped(calc::initial_display_text)},
        {"keys", keys_html()},
        {"key_descriptions", key_descriptions_html()},
        {"donation_title", escaped(face::donation_title)},
        {"donation_notice", donation_html()},
        {"window_color", std::string(face::window_color)},
        {"content_security_policy", std::string(content_security_policy)},
    };
    for (const auto& [name, value] : marks) {
        if (!fill(html, name, value)) {
            std::cerr << "make-page: index.html has no {{" << name << "}}\n";
            return 1;
        }
    }
    if (html.find("{{") != std::string::npos) {
        std::cerr << "make-page: index.html has a mark that nothing fills\n";
        return 1;
    }
    if (!fill(css, "generated", generated_css())) {
        std::cerr << "make-page: page.css has no {{generated}}\n";
        return 1;
    }
    if (!write(out + "/index.html", html) || !write(out + "/page.css", css) ||
        !write(out + "/manifest.webmanifest", manifest()) || !write(out + "/_headers", headers())) {
        std::cerr << "make-page: cannot write into " << out << "\n";
        return 1;
    }
    return 0;
}
