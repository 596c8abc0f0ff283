// The page: each key hands its label to the engine, and the display shows
// what the engine then says. No rule of the calculator is here: the engine
// is the desktop program's own, compiled to WebAssembly.
import { make_display } from './display.js';
import { make_keypad } from './keypad.js';
import { make_notice } from './notice.js';
import { make_session } from './session.js';

const root = document.documentElement;
const display = make_display(document.getElementById('display-face'), document.getElementById('display'),
                             document.getElementById('whole'));
const notice = make_notice(document.getElementById('donation'));
const keypad = document.getElementById('keypad');
const session = make_session();

// Keys pressed before the engine has loaded wait for it, in order.
const waiting = [];
let calculator = null;

function show() {
    display.show(calculator.displayText(), calculator.displayColor());
}

function press(label) {
    if (!calculator) {
        waiting.push(label);
        return;
    }
    calculator.press(label);
    show();
    session.keep(calculator.saveState());
}

make_keypad(keypad, (key) => {
    // A finger that was already down when the notice opened lifts into it.
    if (notice.is_open()) return;
    if (key.dataset.opens === 'donation') {
        notice.open();
    } else {
        press(key.textContent);
    }
});

// What the display says instead of a number when the calculator cannot
// start; the keys that need the engine are then switched off.
function failed(error) {
    root.dataset.engine = 'failed';
    display.say(navigator.onLine === false
        ? 'Sem conexão: a calculadora não pôde ser carregada. Conecte-se e recarregue a página.'
        : 'A calculadora não pôde ser iniciada neste navegador. Recarregue a página.');
    for (const key of keypad.querySelectorAll('button:not([data-opens])')) key.disabled = true;
    console.error('calculadora:', error);
}

async function start() {
    if (typeof WebAssembly !== 'object') throw new Error('no WebAssembly');
    // Imported here, not at the top, so a missing module is a failure said
    // on the display, not a page that looks alive and does nothing.
    const { default: createEngine } = await import('./engine.js');
    const engine = await createEngine();
    calculator = new engine.Calculator();
    // What the tab held before the browser put it away (a reload, a
    // discarded tab brought back); a new tab starts afresh.
    const kept = session.kept();
    if (kept !== null && !calculator.restoreState(kept)) session.forget();
    for (const label of waiting.splice(0)) calculator.press(label);
    show();
    session.keep(calculator.saveState());
    root.dataset.engine = 'ready';
}

const started = start().catch(failed);

// Every file is kept for use without a network. A new version, found while
// the page is open, waits until this page needs nothing more of the old
// files (the engine loaded, or failed) and then takes over, without
// reloading the page: nothing typed is lost, the donation notice stays
// open. The page opens as the new version on the next visit.
if ('serviceWorker' in navigator) {
    const take_over = (worker) => started.then(() => worker.postMessage('take-over'));
    addEventListener('load', async () => {
        const registration = await navigator.serviceWorker.register('sw.js');
        if (registration.waiting) take_over(registration.waiting);
        registration.addEventListener('updatefound', () => {
            const worker = registration.installing;
            worker?.addEventListener('statechange', () => {
                if (worker.state === 'installed' && navigator.serviceWorker.controller) take_over(worker);
            });
        });
    });
}
