// A first visit, in Chromium, Firefox ESR and WebKit, each with nothing
// kept from before: every file that the browser and its service worker
// really fetch, as the server sent it (gzipped where it gains), at most
// 100 kB in all, each file once, and nothing that the calculator does not
// need. WebKitGTK, as driven here, keeps no HTTP cache that its service
// worker sees (it asks without the validators that would bring a 304), so
// the worker fetches again what the page loaded without its script (the
// page itself, its styles, fonts and modules): there the page's own share,
// each file's first fetch, is held to 100 kB, the engine's WebAssembly,
// which the page hands to the worker, is fetched once, and the whole is
// held to 125 kB.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { browsers, kept, launch, new_page, ready, serve } from './page.mjs';
import { launch_webkit } from './webkit.mjs';

// The browser opened on a fresh profile, the page visited until every file
// is kept; gives back what the server sent meanwhile.
async function first_visit(name) {
    const server = await serve();
    try {
        if (name === 'webkit') {
            const webkit = await launch_webkit();
            try {
                await webkit.page.goto(server.address);
                await ready(webkit.page);
                await kept(webkit.page);
            } finally {
                await webkit.close();
            }
        } else {
            const browser = await launch(name);
            try {
                const page = await new_page(browser);
                await page.goto(server.address);
                await ready(page);
                await kept(page);
            } finally {
                await browser.close();
            }
        }
        return server.bodies();
    } finally {
        await server.stop();
    }
}

for (const name of [...browsers, 'webkit']) {
    const fetched = name === 'webkit' ? 'at most 100 kB for the page and 125 kB in all, the engine once'
        : 'at most 100 kB, each file once';
    test(`${name}'s first visit fetches ${fetched}, gzipped, nothing the calculator does not need`,
         async () => {
        const bodies = await first_visit(name);
        const paths = bodies.map((body) => body.path);
        const total = bodies.reduce((sum, body) => sum + body.bytes, 0);
        console.log(`${name}'s first visit: ${paths.length} files, ${total} bytes gzipped: ` +
                    bodies.map((body) => `${body.path} ${body.bytes}`).join(', '));
        const again = paths.filter((path, at) => paths.indexOf(path) !== at);
        if (name === 'webkit') {
            assert.deepEqual(again.filter((path, at) => again.indexOf(path) !== at), [], 'fetched three times');
            assert.ok(!again.includes('/engine.wasm'), 'the engine fetched twice');
            const first = bodies.filter((body, at) => paths.indexOf(body.path) === at);
            const own = first.reduce((sum, body) => sum + body.bytes, 0);
            console.log(`webkit's first visit, each file's first fetch: ${own} bytes`);
            assert.ok(own <= 100_000, `${own} bytes`);
            assert.ok(total <= 125_000, `${total} bytes`);
        } else {
            assert.deepEqual(again, [], 'fetched twice');
            assert.ok(total <= 100_000, `${total} bytes`);
        }
        assert.deepEqual(paths.filter((path) => /LICENSE|NOTICES|\.png$|index\.html$/.test(path)), []);
        for (const needed of ['/', '/engine.wasm', '/engine.js', '/main.js', '/page.css', '/sw.js']) {
            assert.ok(paths.includes(needed), `${needed} not fetched`);
        }
    });
}
