// web/page/ as it is, served with what the build adds to it behind it
// (web/serve.sh --page), in Chromium: the site's own page, drawn to the
// same pixels on a computer, an upright phone and a sideways one, and
// calculating, with no error; and, as its service worker is unbuilt and
// keeps nothing, a page file edited shows on the next reload.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { added, click_road, display, kept, open, open_phone, page_folder, ready, road, serve, served_in } from './page.mjs';

const site = served_in('chromium');
let sources;
before(async () => {
    sources = await serve([page_folder, added]);
});
after(async () => {
    await sources?.stop();
});

// The tab as drawn once its fonts are in.
async function drawn(page) {
    await page.evaluate(() => document.fonts.ready);
    return page.screenshot();
}

// A computer's tab, and phones' (touch only) upright and sideways.
for (const [width, height, phone] of [[1024, 800, false], [360, 800, true], [800, 360, true]]) {
    test(`at ${width}x${height}, web/page/ as it is draws what the site draws`, async () => {
        const look = async (address) => {
            const page = phone ? await open_phone(site.browser, address, width, height) : (await open(site.browser, address)).page;
            const pixels = await drawn(page);
            await page.close();
            return pixels;
        };
        assert.ok((await look(sources.address)).equals(await look(site.server.address)),
                  'web/page/ and the site differ on the screen');
    });
}

test('web/page/ as it is calculates, and reports no error', async () => {
    const { page, seen } = await open(site.browser, sources.address);
    await click_road(page, road('3 6 0 n . 5 i 1 5 0 0 PMT 0 FV PV'));
    assert.equal((await display(page)).text, '-250.187,42');
    assert.deepEqual(seen.errors, []);
    await page.close();
});

test('a page file edited in web/page/ shows on the next reload', async () => {
    const copy = mkdtempSync(join(tmpdir(), 'calc-web-page-'));
    cpSync(page_folder, copy, { recursive: true });
    const server = await serve([copy, added]);
    try {
        // Opened twice: the second time through the worker, which answers
        // for the page by then.
        const { page } = await open(site.browser, server.address);
        await kept(page);
        await page.reload();
        await ready(page);
        const index = join(copy, 'index.html');
        writeFileSync(index, readFileSync(index, 'utf8').replace('<html lang="pt-BR"', '<html lang="pt-BR" data-edited="yes"'));
        await page.reload();
        await ready(page);
        assert.equal(await page.evaluate(() => document.documentElement.dataset.edited), 'yes');
        await page.close();
    } finally {
        await server.stop();
        rmSync(copy, { recursive: true, force: true });
    }
});
