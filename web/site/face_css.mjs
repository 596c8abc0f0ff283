// The faces' look as the page's CSS custom properties (face.css): the
// theme, the sizes, and each key's cells, in the window's grid and in the
// sideways one, its colours under the pointer and pressed, and its label's
// colour. From face-data's JSON; page.css draws with them.

// Where a key stands on a phone turned sideways, where eight rows of keys
// do not fit: the window's grid cut in two and the halves put side by
// side, four rows of eight columns. The top two rows (the financial keys,
// CHS, f, CLX) keep their places at the left; the digits and operators
// (rows 2 to 5) move to the right half; ENTER and the donation key, rows 6
// and 7, come under the first half. Every key keeps its column within its
// half, and its span.
const wide_rows = 4;

function wide_cell(key, columns) {
    if (key.row < 2) return { row: key.row, column: key.column };
    if (key.row < 6) return { row: key.row - 2, column: key.column + columns };
    return { row: key.row - 4, column: key.column };
}

// Each cell of the wide grid holds exactly one key.
function check_wide_grid(keys, columns) {
    const taken = Array.from({ length: wide_rows }, () => Array(2 * columns).fill(0));
    for (const key of keys) {
        const cell = wide_cell(key, columns);
        for (let c = cell.column; c < cell.column + key.span; ++c) {
            if (cell.row >= wide_rows || c >= 2 * columns) throw new Error(`the key "${key.label}" falls off the sideways keypad`);
            taken[cell.row][c] += 1;
        }
    }
    if (taken.flat().some((held) => held !== 1)) {
        throw new Error(`the sideways keypad must fill its ${wide_rows} rows of ${2 * columns}, each cell once`);
    }
}

// WCAG's contrast between two "#rrggbb" colours, 1 to 21.
function contrast(a, b) {
    const luminance = (rgb) => [0, 1, 2].reduce((sum, k) => {
        const c = parseInt(rgb.slice(1 + 2 * k, 3 + 2 * k), 16) / 255;
        return sum + [0.2126, 0.7152, 0.0722][k] * (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4);
    }, 0);
    const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (light + 0.05) / (dark + 0.05);
}

const px = (pixels) => `${pixels}px`;
// A size that follows the user's font size: the pixels at the browsers'
// default of 16 (exact in binary: 110 is 6.875rem).
const rem = (pixels) => `${pixels / 16}rem`;

export function face_css({ look, keys }) {
    check_wide_grid(keys, look.keypad_columns);
    // A key's label in the theme's light text, as on the window; on the
    // faces too light to read it on (below WCAG's 4.5:1 for text: the gold,
    // orange and green keys), in the display's near-black instead.
    const label = (face) => (contrast(look.text_color, face) >= 4.5 ? look.text_color : look.display_color);
    const theme = {
        window: look.window_color,
        text: look.text_color,
        button: look.button_color,
        highlight: look.highlight_color,
        'highlighted-text': look.highlighted_text_color,
        'window-width': px(look.window_width),
        'window-height': px(look.window_height),
        'display-face': look.display_color,
        'display-height': rem(look.display_height),
        'display-margin': px(look.display_margin),
        'display-radius': px(look.display_corner_radius),
        'display-font': `"${look.display_font}"`,
        'display-font-size': rem(look.display_font_size),
        'keypad-side-margin': px(look.keypad_side_margin),
        'keypad-top-margin': px(look.keypad_top_margin),
        'key-margin': px(look.key_margin),
        'key-height': px(look.key_height),
        'key-radius': px(look.key_corner_radius),
        'key-font': `"${look.key_font}"`,
        'key-font-size': rem(look.key_font_size),
        'keypad-columns': look.keypad_columns,
        'keypad-rows': look.keypad_rows,
    };
    const lines = [':root {', ...Object.entries(theme).map(([name, value]) => `  --${name}: ${value};`), '}'];
    // A grid line is a cell's index plus one.
    const area = (cell, span) => `${cell.row + 1} / ${cell.column + 1} / span 1 / span ${span}`;
    for (const [k, key] of keys.entries()) {
        lines.push(`.keypad > :nth-child(${k + 1}) { --area: ${area(key, key.span)}; ` +
                   `--wide-area: ${area(wide_cell(key, look.keypad_columns), key.span)}; --face: ${key.color}; ` +
                   `--hover: ${key.hover}; --pressed: ${key.pressed}; --label: ${label(key.color)}; }`);
    }
    return `${lines.join('\n')}\n`;
}
