// The display: shows the text and colour that the engine gives it, nothing
// of its own. A text wider than the display is first drawn smaller, down to
// `smallest_scale` of the full size, and only past that drawn from its
// start and cut at the right with "…" by the style sheet; the <output>
// always holds the whole text, which screen readers read and a selection
// copies. A cut text is also shown whole, on one line, in the display's own
// place while the pointer rests on it, or after a long touch until the
// next touch elsewhere; a text longer than even that scrolls sideways.

const long_touch_ms = 450;
const smallest_scale = 0.6;

export function make_display(face, output, whole) {
    let touch_timer = 0;
    let message = false;

    // The text's own width, as laid out now (an ellipsis only paints).
    function text_width() {
        const range = document.createRange();
        range.selectNodeContents(output);
        return range.getBoundingClientRect().width;
    }

    function fit() {
        if (message) return;
        // Measured at the full size: the fonts are monospaced, so the width
        // scales with the size.
        output.style.removeProperty('--fit');
        const style = getComputedStyle(output);
        const room = output.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
        const needed = text_width();
        if (needed > room && room > 0) {
            // A hair under the ratio, so rounding never tips it over.
            const scale = Math.max(smallest_scale, Math.floor((room / needed) * 1000) / 1000);
            output.style.setProperty('--fit', String(scale));
        }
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
    // The room depends on the display's width, which follows the screen's;
    // the width a text needs, on its font, which may arrive after it.
    new ResizeObserver(fit).observe(output);
    document.fonts?.addEventListener('loadingdone', fit);

    return {
        // color: a CSS colour, or '' for the theme's own text colour.
        show(text, color) {
            message = false;
            face.classList.remove('message');
            if (output.textContent !== text) output.textContent = text;
            output.style.color = color;
            fit();
        },
        // A sentence in place of the number, when there is no number to show.
        say(sentence) {
            message = true;
            face.classList.remove('cut', 'show-whole');
            face.classList.add('message');
            output.style.removeProperty('--fit');
            output.style.color = '';
            output.textContent = sentence;
            whole.textContent = '';
        },
    };
}
