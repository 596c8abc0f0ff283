// Starting, in Chromium: the keys look off, and are off for assistive
// tools, until the page's code can take a press; on a slow link the display
// says that the calculator is loading, and keys pressed meanwhile wait for
// it; where it cannot start the display says why in Portuguese, and what
// to do: a file of the site named, missing, cut short or another than the
// build wrote, or lost with the link: try again later; no connection:
// connect; no WebAssembly: another browser; and its keys are off, and do
// not look pressed when pressed. Where main.js itself never runs, the page
// says so on its own. Leaves a screenshot of each message.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { display, launch, new_page, ready, serve, shots, site } from './page.mjs';

let browser;

before(async () => {
    browser = await launch('chromium');
});
after(async () => {
    await browser?.close();
});

// A copy of the site with some of its files missing, or replaced by other
// text (what a misconfigured host sends), served on its own.
async function serve_broken({ missing = [], replaced = {} }) {
    const copy = mkdtempSync(join(tmpdir(), 'calc-web-broken-'));
    cpSync(site, copy, { recursive: true });
    for (const file of missing) rmSync(join(copy, file));
    for (const [file, text] of Object.entries(replaced)) writeFileSync(join(copy, file), text);
    const server = await serve(copy);
    return { server, done: async () => { await server.stop(); rmSync(copy, { recursive: true, force: true }); } };
}

// The site served for one test, and stopped after it, whatever happens.
async function with_site(use) {
    const server = await serve();
    try {
        await use(server);
    } finally {
        await server.stop();
    }
}

// A tab opening the page, the answer for `file` held back until release();
// given back once the page's document has loaded.
async function open_holding(server, file) {
    const page = await new_page(browser);
    await page.setRequestInterception(true);
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    page.on('request', async (request) => {
        if (request.url().endsWith(file)) await held;
        await request.continue();
    });
    await page.goto(server.address, { waitUntil: 'domcontentloaded' });
    return { page, release };
}

async function failure(page) {
    await page.waitForFunction(() => document.documentElement.dataset.engine === 'failed', { timeout: 20000 });
    return page.evaluate(() => ({
        text: document.getElementById('display').textContent,
        off: [...document.querySelectorAll('#keypad button')].filter((key) => key.disabled).length,
        donation_off: document.querySelector('#keypad [data-opens]').disabled,
    }));
}

// What the display says, by what the user can do: wait for the site, get a
// connection, or take another browser; for a file of the site, which one,
// and whether it is missing, came short or is another than the build's.
const says = {
    missing: (file) => `Falta no site o arquivo ${file} da calculadora. Tente de novo mais tarde.`,
    lost: (file) => `A conexão caiu enquanto o arquivo ${file} da calculadora chegava. Tente de novo mais tarde.`,
    short: (file, got, size) => `O arquivo ${file} da calculadora chegou incompleto: ${got} de ${size} bytes. ` +
        'Tente de novo mais tarde.',
    changed: (file) => `O arquivo ${file} do site não é o desta versão da calculadora. Tente de novo mais tarde.`,
    offline: () => 'Sem conexão: a calculadora não pôde ser carregada. Conecte-se e recarregue a página.',
    browser: () => 'Este navegador não tem WebAssembly, de que a calculadora precisa. Abra-a em outro navegador.',
    other: () => 'A calculadora não pôde ser iniciada neste navegador. Tente de novo mais tarde ou use outro navegador.',
    // Where even the page's code that tells which file failed cannot come.
    not_loaded: () => 'Um arquivo da calculadora não pôde ser carregado do site, ou a conexão caiu. Tente de novo mais tarde.',
};

// A file of the site cut to its first `bytes`, as a transfer broken off
// leaves it; the size the build wrote, as the display writes it.
const cut = (file, bytes) => readFileSync(join(site, file)).subarray(0, bytes);
const size_of = (file) => statSync(join(site, file)).size.toLocaleString('pt-BR');

// What goes wrong, what the display says, and how many keys are off: all
// 25 where the page's own code did not come, else all but the donation key.
const failures = [
    { what: 'engine.wasm missing (a 404)', site: { missing: ['engine.wasm'] }, says: ['missing', 'engine.wasm'], off: 24 },
    { what: 'engine.js missing', site: { missing: ['engine.js'] }, says: ['missing', 'engine.js'], off: 24 },
    { what: 'display.js missing', site: { missing: ['display.js'] }, says: ['missing', 'display.js'], off: 25 },
    { what: 'engine.wasm cut short', site: { replaced: { 'engine.wasm': cut('engine.wasm', 50_000) } },
      says: ['short', 'engine.wasm', '50.000', size_of('engine.wasm')], off: 24 },
    { what: 'engine.js cut short', site: { replaced: { 'engine.js': cut('engine.js', 7000) } },
      says: ['short', 'engine.js', '7.000', size_of('engine.js')], off: 24 },
    { what: 'engine.wasm a host\'s page of error', site: { replaced: { 'engine.wasm': '<!doctype html><p>Not here</p>' } },
      says: ['changed', 'engine.wasm'], off: 24 },
    // Another build's: well formed, the same size, other contents.
    { what: 'engine.wasm WebAssembly of another build',
      site: { replaced: { 'engine.wasm': Buffer.concat([Buffer.from('\0asm\x01\0\0\0'),
                                                        Buffer.alloc(statSync(join(site, 'engine.wasm')).size - 8)]) } },
      says: ['changed', 'engine.wasm'], off: 24 },
    // Another build's, shorter, with what it gives named otherwise: its
    // start is not the build's.
    { what: 'display.js another build\'s module',
      site: { replaced: { 'display.js': readFileSync(join(site, 'display.js'), 'utf8').replace(/^\/\/.*\n/, '')
          .replace('export function make_display(', 'export function make_screen(') } },
      says: ['changed', 'display.js'], off: 25 },
    { what: 'engine.wasm missing, and failure.js too', site: { missing: ['engine.wasm', 'failure.js'] }, says: ['not_loaded'],
      off: 24 },
    { what: 'engine.wasm cut off by the network', abort: 'engine.wasm', says: ['lost', 'engine.wasm'], off: 24 },
    { what: 'the connection lost while engine.wasm loads', abort: 'engine.wasm', offline: true, says: ['offline'], off: 24 },
    { what: 'no WebAssembly in the browser', no_webassembly: true, says: ['browser'], off: 24 },
    // Every file as the build wrote it, but the engine does not start.
    { what: 'the browser refusing to compile the engine', no_compiling: true, says: ['other'], off: 24 },
];

for (const broken of failures) {
    test(`${broken.what}: the display says so, and what to do`, async () => {
        const { server, done } = await serve_broken(broken.site ?? {});
        try {
            const page = await new_page(browser);
            if (broken.no_webassembly) await page.evaluateOnNewDocument(() => { delete globalThis.WebAssembly; });
            if (broken.no_compiling) {
                await page.evaluateOnNewDocument(() => {
                    const refuse = () => Promise.reject(new RangeError('out of memory'));
                    Object.assign(WebAssembly, { compile: refuse, compileStreaming: refuse, instantiate: refuse,
                                                 instantiateStreaming: refuse });
                });
            }
            if (broken.abort) {
                await page.setRequestInterception(true);
                page.on('request', async (request) => {
                    if (!request.url().endsWith(broken.abort)) {
                        await request.continue();
                        return;
                    }
                    if (broken.offline) await page.setOfflineMode(true);
                    await request.abort(broken.offline ? 'internetdisconnected' : 'connectionreset');
                });
            }
            await page.goto(server.address);
            const said = await failure(page);
            const [reason, ...about] = broken.says;
            assert.equal(said.text, says[reason](...about));
            assert.equal(said.off, broken.off);
            assert.equal(said.donation_off, broken.off === 25);
            // A key held down with the mouse looks as before: it is off.
            const seven = '#keypad button:nth-child(9)';
            const shade = () => page.$eval(seven, (key) => getComputedStyle(key).backgroundColor);
            const box = await (await page.$(seven)).boundingBox();
            await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
            const before = await shade();
            await page.mouse.down();
            const held = await shade();
            await page.mouse.up();
            assert.equal(held, before);
            // A tap on a key does nothing, and shows no number.
            await page.click('#keypad button:nth-child(9)', { force: true }).catch(() => {});
            assert.equal((await display(page)).text, said.text);
            await page.screenshot({ path: join(shots, `failed-${broken.what.replace(/\W+/g, '-')}.png`) });
            await page.close();
        } finally {
            await done();
        }
    });
}

// A failure's sentence is no number: the display's menu does not offer it.
test('a right click on a failure\'s sentence opens no menu', async () => {
    const { server, done } = await serve_broken({ missing: ['engine.wasm'] });
    try {
        const page = await new_page(browser);
        await page.goto(server.address);
        await failure(page);
        const box = await (await page.$('#display')).boundingBox();
        await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2, { button: 'right' });
        await new Promise((resolve) => setTimeout(resolve, 300));
        assert.equal(await page.$eval('#display-menu', (menu) => menu.hidden), true);
        await page.close();
    } finally {
        await done();
    }
});

test('until the page\'s code can take a press, the keys look off and say so, and a tap on one does nothing', () => with_site(async (server) => {
    const { page, release } = await open_holding(server, 'keypad.js');
    const keys = () => page.$$eval('#keypad button', (buttons) => buttons.map((key) => ({
        off: key.getAttribute('aria-disabled') === 'true',
        opacity: Number(getComputedStyle(key).opacity),
    })));
    const waiting = await keys();
    assert.ok(waiting.every((key) => key.off && key.opacity <= 0.5), JSON.stringify(waiting));
    // The 7 under the mouse neither darkens nor counts.
    const seven = await (await page.$('#keypad button:nth-child(9)')).boundingBox();
    await page.mouse.move(seven.x + seven.width / 2, seven.y + seven.height / 2);
    await page.mouse.down();
    const look = await page.$eval('#keypad button:nth-child(9)', (key) => [
        getComputedStyle(key).backgroundColor, key.classList.contains('held')]);
    await page.mouse.up();
    assert.deepEqual(look, ['rgb(61, 61, 61)', false]);
    await page.screenshot({ path: join(shots, 'keys-not-ready.png') });

    release();
    await ready(page);
    assert.ok((await keys()).every((key) => !key.off && key.opacity === 1));
    assert.equal((await display(page)).text, '0,00');
    await page.click('#keypad button:nth-child(9)');
    assert.equal((await display(page)).text, '7,00');
    await page.close();
}));

// The keypad takes a press whose pointer went down on a key it could take
// it on: one that went down before the keys switched on presses nothing as
// it lifts after, though the key then looks ready (as slow.test.mjs judges).
test('a key held down before the keys switch on and let go after presses nothing', () => with_site(async (server) => {
    const { page, release } = await open_holding(server, 'keypad.js');
    const seven = await (await page.$('#keypad button:nth-child(9)')).boundingBox();
    await page.mouse.move(seven.x + seven.width / 2, seven.y + seven.height / 2);
    await page.mouse.down();
    release();
    await ready(page);
    await page.mouse.up();
    assert.equal((await display(page)).text, '0,00');
    await page.click('#keypad button:nth-child(9)');
    assert.equal((await display(page)).text, '7,00');
    await page.close();
}));

test('on a slow link, "Carregando…" shows until the engine is ready, and keys pressed meanwhile count', () => with_site(async (server) => {
    const { page, release } = await open_holding(server, 'engine.wasm');
    await page.waitForFunction(() => getComputedStyle(document.querySelector('.display'), '::before').content.includes('Carregando'));
    await page.waitForFunction(() => getComputedStyle(document.querySelector('.display'), '::before').visibility === 'visible');
    for (const nth of [9, 10]) await page.click(`#keypad button:nth-child(${nth})`);  // 7, 8
    release();
    await ready(page);
    assert.equal((await display(page)).text, '78,00');
    assert.equal(await page.evaluate(() => getComputedStyle(document.querySelector('.display'), '::before').content), 'none');
    await page.close();
}));

// main.js itself missing, cut short or broken: no code of the page runs to
// say so, and index.html's own sentence comes in the display's place, the
// keys left off. A few at once, as each waits for the sentence's time.
describe('where main.js never runs', { concurrency: true }, () => {
    test('main.js there: the sentence never shows, long after its time', () => with_site(async (server) => {
        const page = await new_page(browser);
        await page.goto(server.address);
        await ready(page);
        await new Promise((resolve) => setTimeout(resolve, 17000));
        assert.equal(await page.$eval('#stalled', (sentence) => sentence.getClientRects().length), 0);
        await page.close();
    }));

    const main = readFileSync(join(site, 'main.js'));
    for (const [what, broken] of [['missing', { missing: ['main.js'] }],
                                  ['cut short', { replaced: { 'main.js': main.subarray(0, main.length >> 1) } }],
                                  ['broken', { replaced: { 'main.js': `${main}\n}\n` } }]]) {
        test(`main.js ${what}: the page says so on its own, and the keys stay off`, async () => {
            const { server, done } = await serve_broken(broken);
            try {
                const page = await new_page(browser);
                await page.goto(server.address);
                const stalled = () => page.$eval('#stalled', (sentence) => getComputedStyle(sentence).visibility === 'visible' &&
                                                  sentence.getClientRects().length > 0);
                assert.equal(await stalled(), false, 'said before main.js could have come');
                await page.waitForFunction(() => {
                    const sentence = document.getElementById('stalled');
                    return getComputedStyle(sentence).visibility === 'visible' && sentence.getClientRects().length > 0;
                }, { timeout: 40000, polling: 250 });
                const said = await page.evaluate(() => ({
                    text: document.getElementById('stalled').textContent,
                    // Over the display, inside it.
                    covers: (() => {
                        const face = document.getElementById('display-face').getBoundingClientRect();
                        const box = document.getElementById('stalled').getBoundingClientRect();
                        return box.left === face.left && box.top === face.top && box.right === face.right &&
                            box.bottom === face.bottom && document.elementFromPoint(face.left + 20, face.top + 20).id === 'stalled';
                    })(),
                    off: [...document.querySelectorAll('#keypad button')]
                        .filter((key) => key.getAttribute('aria-disabled') === 'true').length,
                }));
                assert.deepEqual(said, {
                    text: 'O arquivo main.js da calculadora não veio do site, ou veio com defeito. Tente de novo mais tarde.',
                    covers: true,
                    off: 25,
                });
                await page.screenshot({ path: join(shots, `failed-main-js-${what.replace(/ /g, '-')}.png`) });
                await page.close();
            } finally {
                await done();
            }
        });
    }
});
