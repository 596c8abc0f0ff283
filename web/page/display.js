// The display: shows the text and colour that the engine gives it, nothing
// of its own. A text wider than the display is first drawn smaller, down to
// `smallest_scale` of the full size (at a usual 16 px text), and only past
// that drawn from its start and cut at the right with "…" by the style
// sheet; the <output> always holds the whole text, which screen readers
// read and a selection copies. A cut text is also shown whole, on one line,
// in the display's own place while the pointer rests on it, or after a long
// touch until the next touch elsewhere; a text longer than even that
// scrolls sideways.

const long_touch_ms = 450;
const smallest_scale = 0.6;
const usual_text_px = 16;

export function make_display(face, output, whole) {
    let touch_timer = 0;
    let message = false;
    // At the full size, measured only when it changes, so that a key sets
    // the new text with no layout: the room, one character's width (the
    // fonts are monospaced; an ellipsis only paints) and the least scale.
    let room = 0;
    let advance = 0;
    let least = smallest_scale;

    function measure() {
        output.style.removeProperty('--fit');
        const style = getComputedStyle(output);
        const range = document.createRange();
        range.selectNodeContents(output);
        room = output.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
        advance = range.getBoundingClientRect().width / output.textContent.length;
        least = smallest_scale * Math.min(1, usual_text_px / parseFloat(getComputedStyle(document.body).fontSize));
    }

    function fit(again) {
        if (message) return;
        if (again || !advance) measure();
        const needed = output.textContent.length * advance;
        // A hair under the ratio, so rounding never tips it over.
        const scale = needed > room && room > 0 ? Math.max(least, Math.floor((room / needed) * 1000) / 1000) : 1;
        output.style.setProperty('--fit', String(scale));
        const cut = needed * scale > room;
        face.classList.toggle('cut', cut);
        if (whole.textContent !== (cut ? output.textContent : '')) whole.textContent = cut ? output.textContent : '';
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
    // The room and the full size follow the screen and the user's text
    // size, the display's size with them; a text's width, its font, which
    // may arrive after it.
    new ResizeObserver(() => fit(true)).observe(output);
    document.fonts?.addEventListener('loadingdone', () => fit(true));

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
