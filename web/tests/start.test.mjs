// Starting, in Chromium: on a slow link the display says that the
// calculator is loading, and keys pressed meanwhile wait for it; where it
// cannot start (no WebAssembly, its files missing) the display says so in
// Portuguese and its keys are off, and do not look pressed when pressed.
// The first visit's bytes: every file that
// the page and its service worker fetch, each once, gzipped, within 150 kB,
// and nothing fetched twice or that the calculator does not need.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { display, launch, new_page, ready, serve, site } from './page.mjs';

let browser;

before(async () => {
    browser = await launch('chromium');
});
after(async () => {
    await browser?.close();
});

// A copy of the site without some of its files, served on its own.
async function serve_without(...missing) {
    const copy = mkdtempSync(join(tmpdir(), 'calc-web-broken-'));
    cpSync(site, copy, { recursive: true });
    for (const file of missing) rmSync(join(copy, file));
    const server = await serve(copy);
    return { server, done: async () => { await server.stop(); rmSync(copy, { recursive: true, force: true }); } };
}

async function failure(page) {
    await page.waitForFunction(() => document.documentElement.dataset.engine === 'failed', { timeout: 20000 });
    return page.evaluate(() => ({
        text: document.getElementById('display').textContent,
        off: [...document.querySelectorAll('#keypad button')].filter((key) => key.disabled).length,
        donation_off: document.querySelector('#keypad [data-opens]').disabled,
    }));
}

for (const missing of ['engine.wasm', 'engine.js']) {
    test(`without ${missing}, the display says the calculator cannot start, and the keys are off`, async () => {
        const { server, done } = await serve_without(missing);
        try {
            const page = await new_page(browser);
            await page.goto(server.address);
            const said = await failure(page);
            assert.match(said.text, /^A calculadora não pôde ser iniciada/);
            assert.equal(said.off, 24);
            assert.equal(said.donation_off, false);
            // A key held down looks as before: it is off.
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
            await page.close();
        } finally {
            await done();
        }
    });
}

test('in a browser without WebAssembly, the display says so too', async () => {
    const server = await serve();
    try {
        const page = await new_page(browser);
        await page.evaluateOnNewDocument(() => { delete globalThis.WebAssembly; });
        await page.goto(server.address);
        assert.match((await failure(page)).text, /^A calculadora não pôde ser iniciada/);
        await page.close();
    } finally {
        await server.stop();
    }
});

test('on a slow link, "Carregando…" shows until the engine is ready, and keys pressed meanwhile count', async () => {
    const server = await serve();
    try {
        const page = await new_page(browser);
        await page.setRequestInterception(true);
        let release;
        const held = new Promise((resolve) => { release = resolve; });
        page.on('request', async (request) => {
            if (request.url().endsWith('engine.wasm')) await held;
            await request.continue();
        });
        await page.goto(server.address, { waitUntil: 'domcontentloaded' });
        await page.waitForFunction(() => getComputedStyle(document.querySelector('.display'), '::before').content.includes('Carregando'));
        await page.waitForFunction(() => getComputedStyle(document.querySelector('.display'), '::before').visibility === 'visible');
        for (const nth of [9, 10]) await page.click(`#keypad button:nth-child(${nth})`);  // 7, 8
        release();
        await ready(page);
        assert.equal((await display(page)).text, '78,00');
        assert.equal(await page.evaluate(() => getComputedStyle(document.querySelector('.display'), '::before').content), 'none');
        await page.close();
    } finally {
        await server.stop();
    }
});

test('the first visit fetches at most 150 kB, gzipped, each file once, nothing the calculator does not need', async () => {
    const server = await serve();
    try {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.goto(server.address);
        await ready(page);
        await page.evaluate(async () => {
            await navigator.serviceWorker.ready;
            if (!navigator.serviceWorker.controller) {
                await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
            }
        });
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
        assert.ok(total <= 150_000, `${total} bytes`);
    } finally {
        await server.stop();
    }
});
