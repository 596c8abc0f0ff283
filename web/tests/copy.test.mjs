// Copying the number, in Chromium and Firefox ESR: a right click on the
// display (a long touch on a phone, in Chromium) offers "Copiar", which
// copies the whole number exactly as shown, a cut one too, and says so
// briefly; "Compartilhar" where the browser can share, handing it the
// number. By the keyboard: Tab reaches the display, which shows it has the
// focus, and Shift+F10, the menu key or Enter opens the menu on "Copiar";
// Escape closes it and gives the focus back. Nothing in the calculator
// changes: the number being keyed goes on, what the tab keeps is the same.
// Leaves screenshots of the menu.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { before, describe, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';

import { browsers, click_road, display, key_centres, new_page, open_phone, ready, road, served_in, shots } from './page.mjs';

// What the page asked the clipboard and the share sheet to take, noted
// before it goes on to them; share is there only where `can_share`.
function note_copies(can_share) {
    window.copies = [];
    window.shares = [];
    const write = navigator.clipboard.writeText.bind(navigator.clipboard);
    navigator.clipboard.writeText = (text) => {
        window.copies.push(text);
        return write(text);
    };
    if (can_share) {
        navigator.share = async (data) => { window.shares.push(data); };
    }
}

const menu_state = (page) => page.evaluate(() => {
    const menu = document.getElementById('display-menu');
    const shown = (element) => !element.hidden && element.getClientRects().length > 0;
    const box = menu.getBoundingClientRect();
    return {
        open: shown(menu),
        items: [...menu.querySelectorAll('button')].filter(shown).map((item) => item.textContent),
        on_screen: box.left >= 0 && box.top >= 0 && box.right <= innerWidth && box.bottom <= innerHeight,
    };
});

const kept = (page) => page.evaluate(() => JSON.stringify(Object.entries(sessionStorage)));

for (const name of browsers) {
    describe(`copying in ${name}`, () => {
        const site = served_in(name, { clipboard: true });
        let page;

        before(async () => {
            page = await new_page(site.browser);
            await page.evaluateOnNewDocument(note_copies, false);
            await page.goto(site.server.address);
            await ready(page);
        });

        async function right_click_display() {
            const box = await (await page.$('#display')).boundingBox();
            await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2, { button: 'right' });
            await page.waitForFunction(() => !document.getElementById('display-menu').hidden);
        }

        test('a right click offers "Copiar", which copies the number as shown and changes nothing', async () => {
            await click_road(page, road('1 2 3 4 . 5 6'));
            const before_copy = { shown: await display(page), kept: await kept(page) };
            await right_click_display();
            assert.deepEqual(await menu_state(page), { open: true, items: ['Copiar'], on_screen: true });
            await page.mouse.move(1, 1);
            await page.screenshot({ path: join(shots, `copy-menu-${name}.png`) });
            await page.click('#copy-number');
            await page.waitForFunction(() => document.getElementById('display-said').textContent !== '');
            assert.equal(await page.$eval('#display-said', (said) => said.textContent), 'Número copiado');
            assert.deepEqual(await page.evaluate(() => window.copies), ['1.234,56']);
            if (name === 'chromium') assert.equal(await page.evaluate(() => navigator.clipboard.readText()), '1.234,56');
            assert.equal((await menu_state(page)).open, false);
            // The same number, the same state; the entry goes on.
            assert.deepEqual({ shown: await display(page), kept: await kept(page) }, before_copy);
            assert.equal((await click_road(page, road('7'))).at(-1).text, '1.234,57');
            // The confirmation goes away by itself.
            await page.waitForFunction(() => document.getElementById('display-said').textContent === '', { timeout: 5000 });
        });

        test('a number too long for the display is copied whole', async () => {
            await click_road(page, road('CLX 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 CHS'));
            const copies = await page.evaluate(() => window.copies.length);
            await right_click_display();
            await page.click('#copy-number');
            await page.waitForFunction((before) => window.copies.length > before, {}, copies);
            assert.equal(await page.evaluate(() => window.copies.at(-1)), '-10.000.000.000.000.000.000,00');
        });

        // The mouse's way is the right click: the left button held long
        // selects, as on any text, and opens no menu.
        test('the left button held on the display opens no menu', async () => {
            const box = await (await page.$('#display')).boundingBox();
            await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
            await page.mouse.down();
            await sleep(900);
            const open_while_held = (await menu_state(page)).open;
            await page.mouse.up();
            assert.deepEqual([open_while_held, (await menu_state(page)).open], [false, false]);
        });

        test('by the keyboard: Shift+F10, the menu key and Enter open it on "Copiar", Escape gives the focus back', async () => {
            const tab = await new_page(site.browser);
            await tab.evaluateOnNewDocument(note_copies, false);
            await tab.goto(site.server.address);
            await ready(tab);
            const focused = () => tab.evaluate(() => document.activeElement.id);
            await tab.keyboard.press('Tab');
            assert.equal(await focused(), 'display');
            assert.equal(await tab.$eval('.display', (face) => getComputedStyle(face).outlineStyle), 'solid',
                         'the display does not show that it has the focus');
            // Keys clicked meanwhile leave the focus where it is.
            await click_road(tab, road('7 . 2 5'));
            assert.equal(await focused(), 'display');
            const shown = await display(tab);
            const opening = {
                'Shift+F10': async () => {
                    await tab.keyboard.down('Shift');
                    await tab.keyboard.press('F10');
                    await tab.keyboard.up('Shift');
                },
                // WebDriver, which drives Firefox, has no code for that key:
                // there, the key's press as the browser hands it to the page.
                'the menu key': () => (name === 'chromium' ? tab.keyboard.press('ContextMenu') : tab.evaluate(() => {
                    for (const type of ['keydown', 'keyup']) {
                        document.activeElement.dispatchEvent(new KeyboardEvent(type, {
                            key: 'ContextMenu', code: 'ContextMenu', bubbles: true, cancelable: true }));
                    }
                })),
                Enter: () => tab.keyboard.press('Enter'),
            };
            for (const [how, open] of Object.entries(opening)) {
                await open();
                assert.deepEqual(await menu_state(tab), { open: true, items: ['Copiar'], on_screen: true }, how);
                assert.equal(await focused(), 'copy-number', how);
                if (how === 'Enter') await tab.screenshot({ path: join(shots, `copy-menu-keyboard-${name}.png`) });
                await tab.keyboard.press('Escape');
                assert.equal((await menu_state(tab)).open, false, how);
                assert.equal(await focused(), 'display', how);
            }
            // Enter on "Copiar" copies the number and gives the focus back.
            await tab.keyboard.press('Enter');
            await tab.keyboard.press('Enter');
            await tab.waitForFunction(() => document.getElementById('display-said').textContent !== '');
            assert.equal(await tab.$eval('#display-said', (said) => said.textContent), 'Número copiado');
            assert.deepEqual(await tab.evaluate(() => window.copies), [shown.text]);
            assert.deepEqual([(await menu_state(tab)).open, await focused(), await display(tab)], [false, 'display', shown]);
            await tab.close();
        });

        test('the menu closes with Escape, or a click elsewhere, which still presses the key under it', async () => {
            await click_road(page, road('CLX 4'));
            await right_click_display();
            await page.keyboard.press('Escape');
            assert.equal((await menu_state(page)).open, false);
            await right_click_display();
            assert.equal((await click_road(page, road('2'))).at(-1).text, '42,00');
            assert.equal((await menu_state(page)).open, false);
        });
    });
}

describe('copying on a phone, in chromium', () => {
    const site = served_in('chromium', { clipboard: true });

    async function long_touch(page) {
        const box = await (await page.$('#display')).boundingBox();
        const touch = await page.createCDPSession();
        const point = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
        await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
        await page.waitForFunction(() => !document.getElementById('display-menu').hidden, { timeout: 3000 });
        await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    }

    for (const can_share of [true, false]) {
        test(`a long touch offers "Copiar"${can_share ? ' and "Compartilhar", which shares the number' : ' alone, where nothing shares'}`,
             async () => {
            const page = await open_phone(site.browser, site.server.address, 360, 800,
                                          (tab) => tab.evaluateOnNewDocument(note_copies, can_share));
            const centres = await key_centres(page);
            for (const label of road('1 5 0 0 CHS')) await page.touchscreen.tap(centres.get(label).x, centres.get(label).y);
            const before_copy = { shown: await display(page), kept: await kept(page) };

            await long_touch(page);
            const menu = await menu_state(page);
            assert.deepEqual(menu, { open: true, items: can_share ? ['Copiar', 'Compartilhar'] : ['Copiar'], on_screen: true });
            if (can_share) {
                await page.screenshot({ path: join(shots, 'copy-menu-phone.png') });
                await page.tap('#share-number');
                await page.waitForFunction(() => window.shares.length === 1);
                assert.deepEqual(await page.evaluate(() => window.shares), [{ text: '-1.500,00' }]);
                await long_touch(page);
            }
            await page.tap('#copy-number');
            await page.waitForFunction(() => document.getElementById('display-said').textContent === 'Número copiado');
            assert.equal(await page.evaluate(() => navigator.clipboard.readText()), '-1.500,00');
            await page.screenshot({ path: join(shots, `copied-phone${can_share ? '' : '-no-share'}.png`) });
            assert.deepEqual({ shown: await display(page), kept: await kept(page) }, before_copy);
            await sleep(100);
            assert.equal((await menu_state(page)).open, false);
            await page.close();
        });
    }
});
