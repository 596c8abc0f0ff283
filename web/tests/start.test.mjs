// Starting, in Chromium: the keys look off, and are off for assistive
// tools, until the page's code can take a press; on a slow link the display
// says that the calculator is loading, and keys pressed meanwhile wait for
// it; where it cannot start the display says why in Portuguese, and what
// to do (a file missing or broken, or cut off by the network: try again
// later; no connection: connect; no WebAssembly: another browser), and its
// keys are off, and do not look pressed when pressed. The first visit's
// bytes: every file that the page and its service worker fetch, each once,
// gzipped, within 100 kB, and nothing fetched twice or that the calculator
// does not need.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { display, kept, launch, new_page, ready, serve, shots, site } from './page.mjs';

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
// connection, or take another browser.
const says = {
    files: 'Um arquivo da calculadora não pôde ser carregado do site. Tente de novo mais tarde.',
    offline: 'Sem conexão: a calculadora não pôde ser carregada. Conecte-se e recarregue a página.',
    browser: 'Este navegador não tem WebAssembly, de que a calculadora precisa. Abra-a em outro navegador.',
    other: 'A calculadora não pôde ser iniciada neste navegador. Tente de novo mais tarde ou use outro navegador.',
};

// What goes wrong, what the display says, and how many keys are off: all
// 25 where the page's own code did not come, else all but the donation key.
const failures = [
    { what: 'engine.wasm missing (a 404)', site: { missing: ['engine.wasm'] }, says: 'files', off: 24 },
    { what: 'engine.js missing', site: { missing: ['engine.js'] }, says: 'files', off: 24 },
    { what: 'display.js missing', site: { missing: ['display.js'] }, says: 'files', off: 25 },
    { what: 'engine.wasm a host\'s page of error', site: { replaced: { 'engine.wasm': '<!doctype html><p>Not here</p>' } },
      says: 'files', off: 24 },
    { what: 'engine.wasm cut off by the network', abort: 'engine.wasm', says: 'files', off: 24 },
    { what: 'the connection lost while engine.wasm loads', abort: 'engine.wasm', offline: true, says: 'offline', off: 24 },
    { what: 'no WebAssembly in the browser', no_webassembly: true, says: 'browser', off: 24 },
    // Every file there, but the engine does not start: its file or the browser.
    { what: 'engine.wasm WebAssembly that does not compile',
      site: { replaced: { 'engine.wasm': '\0asm\x01\0\0\0not a module' } }, says: 'other', off: 24 },
];

for (const broken of failures) {
    test(`${broken.what}: the display says so, and what to do`, async () => {
        const { server, done } = await serve_broken(broken.site ?? {});
        try {
            const page = await new_page(browser);
            if (broken.no_webassembly) await page.evaluateOnNewDocument(() => { delete globalThis.WebAssembly; });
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
            assert.equal(said.text, says[broken.says]);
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
            await page.screenshot({ path: join(shots, `failed-${broken.says}.png`) });
            await page.close();
        } finally {
            await done();
        }
    });
}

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

test('the first visit fetches at most 100 kB, gzipped, each file once, nothing the calculator does not need', () => with_site(async (server) => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.goto(server.address);
    await ready(page);
    await kept(page);
    const bodies = server.bodies();
    await context.close();
    const paths = bodies.map((body) => body.path);
    assert.deepEqual(paths.filter((path, at) => paths.indexOf(path) !== at), [], 'fetched twice');
    assert.deepEqual(paths.filter((path) => /LICENSE|NOTICES|\.png$|index\.html$/.test(path)), []);
    for (const needed of ['/', '/engine.wasm', '/engine.js', '/main.js', '/page.css', '/sw.js']) {
        assert.ok(paths.includes(needed), `${needed} not fetched`);
    }
    const total = bodies.reduce((sum, body) => sum + body.bytes, 0);
    console.log(`first visit: ${paths.length} files, ${total} bytes gzipped`);
    assert.ok(total <= 100_000, `${total} bytes`);
}));
