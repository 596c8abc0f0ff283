// The page in WebKit (Debian's WebKitGTK, driven through its WebDriver),
// served on 127.0.0.1: the guide's roads and random sequences clicked and
// held to the Linux calc-trace key after key, the donation notice and its
// copy button, the display's "Copiar" (its menu opened by the keyboard too:
// Shift+F10 or Enter on the display, which Tab reaches), the keyboard, the page opened again
// and calculating with the server stopped, and no error reported on the way.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import {
    assert_as_traced, assert_opens_at_each_address, assert_roads, assert_works_offline, click_road, click_road_noted,
    close_notice, display, drawn_color,
    key_centres, open_notice, random_sequences, ready, road, serve,
} from './page.mjs';
import { launch_webkit } from './webkit.mjs';

// At least 100, as many as the time allows beyond.
const random_count = Number(process.env.CALC_WEBKIT_RANDOM_SEQUENCES ?? 100);

// One WebKit for the file, and the site's server. What can fail on the
// page is done in the hooks, so that both are ended whatever happens.
const server = await serve();
const webkit = await launch_webkit();
const { page } = webkit;
let centres;

describe('the page in WebKit', () => {
    before(async () => {
        await page.goto(server.address);
        await ready(page);
        centres = await key_centres(page);
    });
    after(async () => {
        await webkit.close();
        await server.stop();
    });

    // A fresh calculator: the page loaded anew, without what the tab kept.
    async function fresh() {
        await page.evaluate(() => sessionStorage.clear());
        await page.reload();
        await ready(page);
    }

    test('gives, key after key, what calc-trace gives on the guide\'s roads', () => assert_roads(page, centres, fresh));

    test('holds back every key while the donation notice is open, and changes nothing once closed', async () => {
        await fresh();
        const [, armed] = await click_road(page, road('1 f'), centres);
        const notice = await open_notice(page, centres);
        assert.deepEqual(await click_road(page, road('5'), centres), [armed]);

        // The copy button puts the key on the clipboard: pasted into a text
        // box put in the notice for the test, it comes out whole.
        await page.click('#copy-pix-key');
        await page.waitForFunction(() => document.getElementById('copied').textContent !== '');
        assert.equal(await page.$eval('#copied', (said) => said.textContent), 'Chave PIX copiada');
        await page.evaluate(() => document.getElementById('donation').append(
            Object.assign(document.createElement('textarea'), { id: 'pasted' })));
        await page.click('#pasted');
        await page.keyboard.down('Control');
        await page.keyboard.press('v');
        await page.keyboard.up('Control');
        assert.equal(await page.$eval('#pasted', (box) => box.value), notice.key);
        await page.$eval('#pasted', (box) => box.remove());

        await close_notice(page);
        assert.deepEqual(await display(page), armed);
        // The f prefix is still armed: the 3 chooses three fraction digits.
        assert.deepEqual(await click_road(page, road('3'), centres), [{ text: '1,000', color: drawn_color.white }]);
    });

    test('binds no key of the keyboard after a click; a key reached with Tab answers Space and Enter, once each', async () => {
        await fresh();
        await click_road(page, road('7'), centres);
        for (const key of ['Enter', ' ', '8', 'Escape', 'Backspace']) await page.keyboard.press(key);
        assert.deepEqual(await display(page), { text: '7,00', color: drawn_color.default });
        // The first Tab reaches the display, the next the first key, n;
        // eight more, the 7.
        await fresh();
        for (let k = 0; k < 10; ++k) await page.keyboard.press('Tab');
        assert.equal(await page.evaluate(() => document.activeElement.textContent), '7');
        await page.keyboard.press(' ');
        await page.keyboard.press('Enter');
        assert.deepEqual(await display(page), { text: '77,00', color: drawn_color.default });
    });

    test('by the keyboard: Shift+F10 and Enter on the display open its menu on "Copiar", Escape gives the focus back', async () => {
        await fresh();
        const focused = () => page.evaluate(() => document.activeElement.id);
        await page.keyboard.press('Tab');
        assert.equal(await focused(), 'display');
        assert.equal(await page.$eval('.display', (face) => getComputedStyle(face).outlineStyle), 'solid');
        await click_road(page, road('7 . 2 5'), centres);
        const shown = await display(page);
        const menu_open = () => page.evaluate(() => !document.getElementById('display-menu').hidden);
        const opening = {
            'Shift+F10': async () => {
                await page.keyboard.down('Shift');
                await page.keyboard.press('F10');
                await page.keyboard.up('Shift');
            },
            Enter: () => page.keyboard.press('Enter'),
        };
        for (const [how, open] of Object.entries(opening)) {
            await open();
            assert.deepEqual([await menu_open(), await focused()], [true, 'copy-number'], how);
            await page.keyboard.press('Escape');
            assert.deepEqual([await menu_open(), await focused()], [false, 'display'], how);
        }
        await page.keyboard.press('Enter');
        await page.keyboard.press('Enter');
        await page.waitForFunction(() => document.getElementById('display-said').textContent !== '');
        assert.equal(await page.$eval('#display-said', (said) => said.textContent), 'Número copiado');
        assert.deepEqual([await menu_open(), await focused(), await display(page)], [false, 'display', shown]);
    });

    test(`gives what calc-trace gives, key after key, on ${random_count} random sequences`, async () => {
        // A seed of its own: Chromium's and Firefox's are 2024 and 2025.
        const sequences = random_sequences(2026, random_count);
        await assert_as_traced(page, sequences, fresh, (labels) => click_road_noted(page, labels, centres));
    });

    test('opens again and calculates with the server stopped, once its service worker has kept the files, at each address', async () => {
        const offline = await serve();
        await assert_works_offline(page, offline);
        await assert_opens_at_each_address(page, offline.address);
    });

    // Last of those that click: WebKitGTK's driver lets the right button go
    // as the left one, and the page sees no pointer events after that.
    test('a right click on the display offers "Copiar", which copies the number as shown', async () => {
        await fresh();
        await click_road(page, road('1 2 3 4 . 5 6 CHS'), centres);
        const box = await page.$eval('#display', (output) => {
            const rect = output.getBoundingClientRect();
            return { x: rect.x + rect.width / 2, y: rect.y + rect.height / 2 };
        });
        await page.mouse.click(box.x, box.y, { button: 'right' });
        await page.waitForFunction(() => !document.getElementById('display-menu').hidden);
        await page.click('#copy-number');
        await page.waitForFunction(() => document.getElementById('display-said').textContent !== '');
        assert.equal(await page.$eval('#display-said', (said) => said.textContent), 'Número copiado');
        // Pasted into a text box put on the page for the test: the number whole.
        await page.evaluate(() => document.body.append(Object.assign(document.createElement('textarea'), { id: 'pasted' })));
        await page.click('#pasted');
        await page.keyboard.down('Control');
        await page.keyboard.press('v');
        await page.keyboard.up('Control');
        assert.equal(await page.$eval('#pasted', (pasted) => pasted.value), '-1.234,56');
        await page.$eval('#pasted', (pasted) => pasted.remove());
        assert.deepEqual(await display(page), { text: '-1.234,56', color: drawn_color.default });
    });

    test('reports no error', async () => {
        assert.deepEqual(await webkit.errors(), []);
    });
});
