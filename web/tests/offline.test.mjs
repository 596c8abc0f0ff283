// The page as an installed app: after one visit it opens and calculates
// with the server gone; a new build, found while the page is open, takes
// over without reloading it (no press lost, the donation notice left open)
// and the next visit opens it, with the numbers kept. Each browser, on a
// copy of the site of its own.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import {
    assert_opens_at_each_address, assert_works_offline, browsers, click_road, display, kept, launch, new_page, ready, road,
    serve, site,
} from './page.mjs';

for (const name of browsers) {
    describe(`the page in ${name}, installed`, () => {
        let copy;
        let browser;

        before(async () => {
            copy = mkdtempSync(join(tmpdir(), 'calc-web-site-'));
            cpSync(site, copy, { recursive: true });
            browser = await launch(name);
        });
        after(async () => {
            await browser?.close();
            rmSync(copy, { recursive: true, force: true });
        });

        test('opens and calculates with the server stopped', async () => {
            const page = await new_page(browser);
            await assert_works_offline(page, await serve(copy));
            await page.close();
        });

        // Every address of the page that opens online opens offline too.
        test('opens at each of its addresses with the server stopped', async () => {
            const server = await serve(copy);
            const page = await new_page(browser);
            try {
                await page.goto(server.address);
                await ready(page);
                await kept(page);
            } finally {
                await server.stop();
            }
            await assert_opens_at_each_address(page, server.address);
            await page.close();
        });

        // A file the site lacked, then put back, is had: what failed is not kept.
        test('a file answered 404 is asked for again, once it is back', async () => {
            const server = await serve(copy);
            const licence = join(copy, 'LICENSE.txt');
            const text = readFileSync(licence);
            try {
                const page = await new_page(browser);
                await page.goto(server.address);
                await ready(page);
                await kept(page);
                rmSync(licence);
                const status = () => page.evaluate(async () => (await fetch('LICENSE.txt')).status);
                assert.equal(await status(), 404);
                writeFileSync(licence, text);
                assert.equal(await status(), 200);
                await page.reload();
                await ready(page);
                assert.equal(await status(), 200);
                await page.close();
            } finally {
                writeFileSync(licence, text);
                await server.stop();
            }
        });

        test('takes a new build without reloading the open page: nothing typed is lost, the notice stays open', async () => {
            const server = await serve(copy);
            try {
                const page = await new_page(browser);
                await page.goto(server.address);
                await ready(page);
                await kept(page);
                // Opened again, now from the kept files, as on a later visit.
                await page.reload();
                await ready(page);
                assert.equal(await page.evaluate(() => document.documentElement.dataset.build), undefined);
                // Marks this page: a reload would lose it.
                await page.evaluate(() => { window.same_page = true; });
                await click_road(page, road('2 ENTER 3'));

                // A new build: a page that differs, and so a new version and
                // the page's new digest in the worker's list. It is found
                // while the donation notice is open.
                await click_road(page, ['$ Doação']);
                await page.waitForFunction(() => document.getElementById('donation').open);
                const index = join(copy, 'index.html');
                writeFileSync(index, readFileSync(index, 'utf8').replace('<html lang="pt-BR"',
                                                                          '<html lang="pt-BR" data-build="next"'));
                const digest = createHash('sha256').update(readFileSync(index)).digest('hex').slice(0, 16);
                const worker = join(copy, 'sw.js');
                const next = readFileSync(worker, 'utf8').replace(/const version = '([^']*)'/, "const version = '$1-next'")
                    .replace(/\["\.\/", "[0-9a-f]{16}"\]/, `["./", "${digest}"]`);
                assert.ok(next.includes(digest), 'no digest of the page in sw.js');
                writeFileSync(worker, next);
                await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
                // It takes over: its files are the only ones kept.
                await page.waitForFunction(async () => {
                    const names = await caches.keys();
                    return names.length === 1 && names[0].endsWith('-next');
                }, { timeout: 20000, polling: 200 });
                await new Promise((resolve) => setTimeout(resolve, 1000));
                // The page is the same one, its notice still open under the reader.
                assert.deepEqual(await page.evaluate(() => [window.same_page, document.getElementById('donation').open]),
                                 [true, true]);
                await page.click('#close-notice');
                // Keys pressed now count, on the page as it was.
                assert.deepEqual((await click_road(page, road('* 1'))).map((shown) => shown.text), ['6,00', '1,00']);
                await new Promise((resolve) => setTimeout(resolve, 1000));
                assert.deepEqual(await page.evaluate(() => [window.same_page, document.documentElement.dataset.build ?? null]),
                                 [true, null]);

                // The next visit is the new build, with the numbers kept.
                await page.reload();
                await ready(page);
                assert.equal(await page.evaluate(() => document.documentElement.dataset.build), 'next');
                assert.equal((await display(page)).text, '1,00');
                await click_road(page, road('+'));
                assert.equal((await display(page)).text, '7,00');
                await page.close();
            } finally {
                await server.stop();
            }
        });

        // A new build found while the page is still starting (its engine
        // held back here) waits: the files the page still needs stay kept
        // until it has started, and only then does the new one take over.
        test('a new build found while the page starts waits until it has started', async () => {
            const server = await serve(copy);
            try {
                const page = await new_page(browser);
                await page.goto(server.address);
                await ready(page);
                await kept(page);
                const worker = join(copy, 'sw.js');
                writeFileSync(worker, readFileSync(worker, 'utf8').replace(/const version = '([^']*)'/,
                                                                           "const version = '$1-while-starting'"));
                await page.evaluateOnNewDocument(() => {
                    window.engine_held = new Promise((resolve) => { window.release_engine = resolve; });
                    for (const name of ['instantiate', 'instantiateStreaming']) {
                        const compile = WebAssembly[name];
                        WebAssembly[name] = async (...args) => {
                            await window.engine_held;
                            return compile.apply(WebAssembly, args);
                        };
                    }
                });
                await page.reload({ waitUntil: 'load' });
                const old_caches = await page.evaluate(() => caches.keys());
                await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
                // Installed, or (taking over at once) already in charge.
                await page.waitForFunction(async () => {
                    const registration = await navigator.serviceWorker.getRegistration();
                    return registration.waiting !== null || (await caches.keys()).some((name) => name.endsWith('-while-starting'));
                }, { timeout: 20000, polling: 100 });
                await new Promise((resolve) => setTimeout(resolve, 1000));
                assert.deepEqual(await page.evaluate(async () => ({
                    engine: document.documentElement.dataset.engine,
                    waiting: (await navigator.serviceWorker.getRegistration()).waiting !== null,
                    kept: (await caches.keys()).filter((name) => !name.endsWith('-while-starting')),
                })), { engine: 'loading', waiting: true, kept: old_caches });
                await page.evaluate(() => window.release_engine());
                await ready(page);
                await page.waitForFunction(async () => {
                    const names = await caches.keys();
                    return names.length === 1 && names[0].endsWith('-while-starting');
                }, { timeout: 20000, polling: 200 });
                assert.deepEqual((await click_road(page, road('2 ENTER 3 +'))).at(-1).text, '5,00');
                await page.close();
            } finally {
                await server.stop();
            }
        });
    });
}
