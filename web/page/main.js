// The page: each key hands its label to the engine, and the display shows
// what the engine then says. No rule of the calculator is here: the engine
// is the desktop program's own, compiled to WebAssembly.
import createEngine from './engine.js';
import { make_display } from './display.js';
import { make_notice } from './notice.js';

const display = make_display(document.getElementById('display-face'), document.getElementById('display'),
                             document.getElementById('whole'));
const notice = make_notice(document.getElementById('donation'));
const keypad = document.getElementById('keypad');

// Keys pressed before the engine has loaded wait for it, in order.
const waiting = [];
let calculator = null;
let pressed = false;

function press(label) {
    pressed = true;
    if (!calculator) {
        waiting.push(label);
        return;
    }
    calculator.press(label);
    display.show(calculator.displayText(), calculator.displayColor());
}

keypad.addEventListener('click', (event) => {
    const key = event.target.closest('button');
    if (!key) return;
    // A key clicked or tapped keeps no keyboard focus, as the window's keys
    // take none: no key of the keyboard then presses it again. (A key
    // reached with Tab still answers Space and Enter, as any button does.)
    if (event.detail > 0) key.blur();
    if (key.dataset.opens === 'donation') {
        notice.open();
    } else {
        press(key.textContent);
    }
});

createEngine().then((engine) => {
    calculator = new engine.Calculator();
    for (const label of waiting.splice(0)) calculator.press(label);
    display.show(calculator.displayText(), calculator.displayColor());
    document.documentElement.dataset.engine = 'ready';
});

// Every file is kept for use without a network. A new version takes over
// as soon as it is installed; a page opened from the old one reloads into
// it unless a key has been pressed already.
if ('serviceWorker' in navigator) {
    const had_worker = Boolean(navigator.serviceWorker.controller);
    navigator.serviceWorker.addEventListener('controllerchange', () => {
        if (had_worker && !pressed) location.reload();
    });
    addEventListener('load', () => navigator.serviceWorker.register('sw.js'));
}
