// The display: shows the text and colour that the engine gives it, nothing
// of its own. A text wider than the display is drawn from its start and cut
// at the right with "…" by the style sheet; the <output> always holds the
// whole text, which screen readers read and a selection copies. A cut text
// is also shown whole under the display while the pointer rests on it, or
// after a long touch, until the next touch elsewhere.

const long_touch_ms = 450;

export function make_display(face, output, whole) {
    let touch_timer = 0;

    function fit() {
        const cut = output.scrollWidth > output.clientWidth;
        face.classList.toggle('cut', cut);
        whole.textContent = cut ? output.textContent : '';
        if (!cut) face.classList.remove('show-whole');
    }

    face.addEventListener('pointerdown', (event) => {
        if (event.pointerType === 'mouse') return;
        clearTimeout(touch_timer);
        touch_timer = setTimeout(() => face.classList.add('show-whole'), long_touch_ms);
    });
    for (const type of ['pointerup', 'pointercancel', 'pointerleave']) {
        face.addEventListener(type, () => clearTimeout(touch_timer));
    }
    document.addEventListener('pointerdown', (event) => {
        if (!face.contains(event.target)) face.classList.remove('show-whole');
    });
    // The cut depends on the display's width, which follows the window's.
    new ResizeObserver(fit).observe(output);

    return {
        // color: "default" for the theme's own text colour, else a CSS colour.
        show(text, color) {
            if (output.textContent !== text) output.textContent = text;
            output.style.color = color === 'default' ? '' : color;
            fit();
        },
    };
}
