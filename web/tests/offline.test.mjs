// The page as an installed app: after one visit it opens and calculates
// with the server gone, and a new build replaces the old one on the next
// visit, keeping the numbers, and not under an open donation notice. Each
// browser, on a copy of the site of its own.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import {
    assert_works_offline, browsers, click_road, display, kept, launch, new_page, ready, road, serve, site,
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

        test('takes a new build with the numbers kept, once the donation notice is closed', async () => {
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
                await click_road(page, road('2 ENTER 3'));

                // A new build: a page that differs, and so a new version. It
                // is found while the donation notice is open.
                await click_road(page, ['$ Doação']);
                await page.waitForFunction(() => document.getElementById('donation').open);
                const index = join(copy, 'index.html');
                writeFileSync(index, readFileSync(index, 'utf8').replace('<html lang="pt-BR"',
                                                                          '<html lang="pt-BR" data-build="next"'));
                const worker = join(copy, 'sw.js');
                writeFileSync(worker, readFileSync(worker, 'utf8').replace(/const version = '([^']*)'/,
                                                                           "const version = '$1-next'"));
                await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
                await page.waitForFunction(async () => (await caches.keys()).some((name) => name.endsWith('-next')),
                                           { timeout: 20000, polling: 200 });
                await page.waitForFunction(() => navigator.serviceWorker.controller?.scriptURL.endsWith('sw.js') &&
                                                  document.getElementById('donation').open, { timeout: 5000 });
                await new Promise((resolve) => setTimeout(resolve, 1000));
                // The notice stays open under the reader; the page is the old one.
                assert.equal(await page.evaluate(() => document.getElementById('donation').open), true);
                assert.equal(await page.evaluate(() => document.documentElement.dataset.build), undefined);

                await page.click('#close-notice');
                await page.waitForFunction(() => document.documentElement.dataset.build === 'next',
                                           { timeout: 20000, polling: 200 });
                await ready(page);
                assert.equal((await display(page)).text, '3,00');
                await click_road(page, road('*'));
                assert.equal((await display(page)).text, '6,00');
                const caches_left = await page.evaluate(() => caches.keys());
                assert.equal(caches_left.length, 1);
                assert.match(caches_left[0], /-next$/);
                await page.close();
            } finally {
                await server.stop();
            }
        });
    });
}
