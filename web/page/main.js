// The page: each key hands its label to the engine, and the display shows
// what the engine then says. No rule of the calculator is here: the engine
// is the desktop program's own, compiled to WebAssembly.
//
// The page's own modules are imported here, not at the top, so that a file
// missing or cut off (a bad deploy, a link failing on a first visit) is
// said on the display, not a page that looks alive and does nothing. The
// keys come switched off (index.html) and are switched on once every press
// can be taken; presses made before the engine is ready wait for it.

const root = document.documentElement;
// The page's code has come: index.html's own sentence for a page whose
// main.js never runs (page.css shows it after a while) is not needed.
root.dataset.script = 'on';
const face = document.getElementById('display-face');
const output = document.getElementById('display');
const keypad = document.getElementById('keypad');
const keys = [...keypad.querySelectorAll('button')];

let display = null;
let notice = null;
let session = null;
let calculator = null;
const waiting = [];

// A short buzz on each press made by a finger, where the device has it.
const buzz_ms = 12;

// Firefox's text-only zoom, which page.css divides some font sizes by: the
// size a font of 100 px is given, followed as the user changes it.
function follow_text_zoom() {
    const probe = document.createElement('div');
    probe.className = 'text-zoom';
    document.body.append(probe);
    new ResizeObserver(() => {
        root.style.setProperty('--text-zoom', parseFloat(getComputedStyle(probe).fontSize) / 100);
    }).observe(probe);
}
follow_text_zoom();

// Keys pressed before the engine is ready, said at once on the display.
const taken_shown = 12;
let taken = null;

function note_taken() {
    if (!taken) {
        taken = document.createElement('p');
        taken.className = 'taken';
        taken.setAttribute('role', 'status');
        face.append(taken);
    }
    const last = waiting.slice(-taken_shown).join(' ');
    taken.textContent = `Carregando… teclas: ${waiting.length > taken_shown ? '… ' : ''}${last}`;
}

function show() {
    const color = calculator.displayColor();
    display.show(calculator.displayText(), color === calculator.defaultColor ? '' : color);
}

function press(label) {
    if (!calculator) {
        waiting.push(label);
        note_taken();
        return;
    }
    calculator.press(label);
    show();
    session.keep(calculator.saveState());
}

async function wire() {
    const [{ make_display }, { make_keypad }, { make_notice }, { make_session }, { make_display_menu }] =
        await Promise.all([import('./display.js'), import('./keypad.js'), import('./notice.js'),
                           import('./session.js'), import('./display-menu.js')]);
    display = make_display(face, output, document.getElementById('whole'));
    notice = make_notice(document.getElementById('donation'));
    session = make_session();
    make_display_menu(face, output, document.getElementById('display-menu'), document.getElementById('display-said'));
    make_keypad(keypad, (key, event) => {
        // A finger that was already down when the notice opened lifts into it.
        if (notice.is_open()) return;
        if (event?.pointerType === 'touch') navigator.vibrate?.(buzz_ms);
        if (key.dataset.opens === 'donation') {
            notice.open();
        } else {
            press(key.textContent);
        }
    });
    for (const key of keys) key.removeAttribute('aria-disabled');
}

const no_webassembly = new Error('no WebAssembly');

// Once the page has been drawn: at the next frame, or at once in a tab
// that is not shown (which draws no frame).
function drawn() {
    if (document.visibilityState === 'hidden') return Promise.resolve();
    return new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
}

// On a first visit, the engine's WebAssembly as the page got it, handed to
// the service worker still to come (sw.js takes it if it is the build's),
// so that it is not fetched a second time for it; dropped once the worker
// is in place. Where the browser keeps nothing (a private window), the
// worker fetches it.
const handed_over = 'handed-over-by-the-page';
let handing_over = Promise.resolve();

function hand_over(file, response) {
    if (!('serviceWorker' in navigator) || navigator.serviceWorker.controller) return;
    handing_over = (async () => (await caches.open(handed_over)).put(file, response))().catch(() => {});
}

// The engine's WebAssembly, by far the largest file, is fetched once the
// page has been drawn, so that on a fast link it never holds back the
// first paint (on a slow one the page is drawn long before main.js runs).
// Fetched here, not by engine.js, so that the page has it to hand over.
async function load_engine() {
    if (typeof WebAssembly !== 'object') throw no_webassembly;
    const { default: createEngine } = await import('./engine.js');
    await drawn();
    const wasm = await fetch('engine.wasm');
    const copy = wasm.clone();
    const engine = await createEngine({ wasmBinary: await wasm.arrayBuffer() });
    hand_over('engine.wasm', copy);
    return engine;
}

async function start() {
    // The engine loads while the keys are wired.
    const loading = load_engine();
    loading.catch(() => {});
    await wire();
    const engine = await loading;
    calculator = new engine.Calculator();
    // What the tab held before the browser put it away (a reload, a
    // discarded tab brought back); a new tab starts afresh.
    const kept = session.kept();
    if (kept !== null && !calculator.restoreState(kept)) session.forget();
    for (const label of waiting.splice(0)) calculator.press(label);
    taken?.remove();
    show();
    session.keep(calculator.saveState());
    root.dataset.engine = 'ready';
}

// Why it cannot start, said by failure.js (fetched only then) from the
// files the page loads after itself; where even that cannot come, the
// link or the site failed.
const files = [...document.querySelectorAll('[rel=modulepreload]')].map((link) => link.getAttribute('href'))
    .concat('engine.wasm');
const offline = 'Sem conexão: a calculadora não pôde ser carregada. Conecte-se e recarregue a página.';
const not_loaded = 'Um arquivo da calculadora não pôde ser carregado do site, ou a conexão caiu. Tente de novo mais tarde.';

async function reason_for(error) {
    try {
        const { why_not_started } = await import('./failure.js');
        return await why_not_started(error !== no_webassembly, files) ?? offline;
    } catch {
        return navigator.onLine === false ? offline : not_loaded;
    }
}

// The keys that need the engine are switched off; the donation key too
// where the notice's code did not load.
function failed(sentence) {
    root.dataset.engine = 'failed';
    if (display) {
        display.say(sentence);
    } else {
        face.classList.add('message');
        output.textContent = sentence;
    }
    for (const key of keys) {
        if (!(key.dataset.opens && notice)) key.disabled = true;
    }
}

const started = start().catch(async (error) => {
    console.error('calculadora:', error);
    failed(await reason_for(error));
});

// Every file is kept for use without a network. A new version, found while
// the page is open, waits until this page needs nothing more of the old
// files (the engine loaded, or failed) and then takes over, without
// reloading the page: nothing typed is lost, the donation notice stays
// open. The page opens as the new version on the next visit.
if ('serviceWorker' in navigator) {
    const take_over = (worker) => started.then(() => worker.postMessage('take-over'));
    // Registered once the page has started, so that it finds what the
    // page handed over.
    addEventListener('load', async () => {
        await started;
        await handing_over;
        const registration = await navigator.serviceWorker.register('sw.js');
        navigator.serviceWorker.ready.then(() => caches.delete(handed_over)).catch(() => {});
        if (registration.waiting) take_over(registration.waiting);
        registration.addEventListener('updatefound', () => {
            const worker = registration.installing;
            worker?.addEventListener('statechange', () => {
                if (worker.state === 'installed' && navigator.serviceWorker.controller) take_over(worker);
            });
        });
    });
}
