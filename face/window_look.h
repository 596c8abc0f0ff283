// How the calculator looks, in both faces, the desktop window and the web
// page: the title, the window's size, the dark theme's colours, and the
// display's and keys' sizes, corners and fonts (in pixels). Says nothing of
// how a face draws them.
#pragma once

#include <string_view>

namespace face {

inline constexpr std::string_view window_title = "Calculadora Financeira estilo Krelvo";
inline constexpr int window_width = 400;
inline constexpr int window_height = 710;

// The dark theme: the window's background, the light text of the display,
// the keys and the notice, a selection's colours, the background of the
// display's "Copiar" menu and the face of the notice's button.
inline constexpr std::string_view window_color = "#2b2b2b";
inline constexpr std::string_view text_color = "#f0f0f0";
inline constexpr std::string_view highlight_color = "#2a82da";
inline constexpr std::string_view highlighted_text_color = "#ffffff";
inline constexpr std::string_view menu_color = "#1e1e1e";
inline constexpr std::string_view button_color = "#3c3c3c";

// The display: 20 from the window's sides, above and below; the text kept
// clear of the right-hand round corners by their radius.
inline constexpr std::string_view display_color = "#1a1a1a";
inline constexpr int display_height = 110;
inline constexpr int display_margin = 20;
inline constexpr int display_corner_radius = 10;
inline constexpr std::string_view display_font = "Consolas";
inline constexpr int display_font_size = 45;

// The keypad: 15 from the window's sides and 10 below the display, 4 around
// each key in its cell.
inline constexpr int keypad_side_margin = 15;
inline constexpr int keypad_top_margin = 10;
inline constexpr int key_margin = 4;
inline constexpr int key_height = 60;
inline constexpr int key_corner_radius = 6;
inline constexpr std::string_view key_font = "Arial";  // bold
inline constexpr int key_font_size = 16;

// Where a desktop lacks the fonts, these free ones of the same widths stand in.
inline constexpr std::string_view display_font_stand_in = "Inconsolata";
inline constexpr std::string_view key_font_stand_in = "Liberation Sans";

}  // namespace face
