// What the tab keeps, in Chromium and Firefox ESR: a reload in the middle of
// a loan (as when the browser discards a tab in the background and brings
// it back) keeps every register, the number being keyed, the f prefix, the
// decimals and what the display shows; a new tab starts at 0,00; where
// storage is refused, the calculator works on and keeps nothing.
import assert from 'node:assert/strict';
import { before, describe, test } from 'node:test';

import { browsers, click_road, display, drawn_color, new_page, ready, road, served_in, trace } from './page.mjs';

for (const name of browsers) {
    describe(`the page in ${name}, reloaded`, () => {
        const site = served_in(name);
        let page;

        before(async () => {
            page = await new_page(site.browser);
            await page.goto(site.server.address);
            await ready(page);
        });

        async function reload() {
            await page.reload();
            await ready(page);
        }

        // Each road is keyed in two halves with a reload between them, and
        // must end where the whole road ends without one.
        const roads = [
            ['3 6 0 n . 5 i 1 5 0 0 PMT', '0 FV PV'],   // the loan: every register kept
            ['1 2 . 3', '4 5'],                          // a number half keyed goes on
            ['7 f', '4'],                                // f armed, in its colour
            ['1 2 3 f 5 ENTER 4 CHS', '*'],              // decimals, the stack, a CHS entry
            ['1 0 0 0 PV PMT', 'CLX 5'],                 // "Error" stays on the display
            ['5 ENTER 0 /', 'CHS PV'],                   // the integer zero, stored by CHS
        ];
        const expected = trace(roads.map(([first, second]) => road(`${first} ${second}`)));

        for (const [k, [first, second]] of roads.entries()) {
            test(`${first} | reload | ${second}`, async () => {
                await page.evaluate(() => sessionStorage.clear());
                await reload();
                const before_reload = await click_road(page, road(first));
                await reload();
                assert.deepEqual(await display(page), before_reload.at(-1), 'the display after the reload');
                const after_reload = await click_road(page, road(second));
                const want = expected[k].slice(1);
                const shown = [...before_reload, ...after_reload];
                assert.deepEqual(shown.map((state) => state.text), want.map((state) => state.text));
                assert.deepEqual(shown.map((state) => state.color), want.map((state) => drawn_color[state.color]));
            });
        }

        test('a new tab starts at 0,00, and the first keeps its numbers', async () => {
            await click_road(page, road('CLX 4 2'));
            const other = await new_page(site.browser);
            await other.goto(site.server.address);
            await ready(other);
            assert.deepEqual(await display(other), { text: '0,00', color: drawn_color.default });
            await other.close();
            await reload();
            assert.equal((await display(page)).text, '42,00');
        });

        // Where the browser keeps no site data: storage that is refused
        // outright (site data blocked), or that throws on each use (a
        // private window, a full quota).
        const refusals = {
            'storage refused': () => {
                Object.defineProperty(window, 'sessionStorage', {
                    get() { throw new DOMException('The operation is insecure.', 'SecurityError'); },
                });
            },
            'storage that throws': () => {
                for (const name of ['getItem', 'setItem', 'removeItem']) {
                    Storage.prototype[name] = () => { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
                }
            },
        };
        for (const [what, refuse] of Object.entries(refusals)) {
            test(`with ${what}, the calculator works and keeps nothing`, async () => {
                const other = await new_page(site.browser);
                await other.evaluateOnNewDocument(refuse);
                await other.goto(site.server.address);
                await ready(other);
                assert.deepEqual((await click_road(other, road('7 8'))).at(-1), { text: '78,00', color: drawn_color.default });
                await other.reload();
                await ready(other);
                assert.deepEqual(await display(other), { text: '0,00', color: drawn_color.default });
                await other.close();
            });
        }

        test('a kept state that is spoilt is dropped, and the page starts at 0,00', async () => {
            await page.evaluate(() => {
                for (const key of Object.keys(sessionStorage)) sessionStorage.setItem(key, 'k1\tnot a state');
            });
            await reload();
            assert.deepEqual(await display(page), { text: '0,00', color: drawn_color.default });
            assert.equal(await page.evaluate(() => document.documentElement.dataset.engine), 'ready');
        });
    });
}
