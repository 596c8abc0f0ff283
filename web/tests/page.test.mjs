// The page in Debian's Chromium and Firefox ESR, served on 127.0.0.1: roads
// clicked on its buttons with the <output> read after each key and compared
// with the Linux calc-trace, the long number, the f colour, "Error", the
// donation notice, random sequences, what the page asks of the network, and
// axe-core's accessibility rules.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { before, describe, test } from 'node:test';

import {
    assert_as_traced, assert_roads, browsers, click_road, click_road_noted, close_notice, display, drawn_color, key_centres,
    open, open_notice, random_sequences, ready, road, served_in,
} from './page.mjs';

const axe_source = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// At least 200 in each browser, as many as the time allows beyond.
const random_count = Number(process.env.CALC_WEB_RANDOM_SEQUENCES ?? 200);

for (const name of browsers) {
    describe(`the page in ${name}`, () => {
        // The clipboard, so that the test can read back what the copy button copied.
        const site = served_in(name, { clipboard: true });
        let page;
        let seen;
        let centres;

        before(async () => {
            ({ page, seen } = await open(site.browser, site.server.address));
            centres = await key_centres(page);
        });

        // A fresh calculator: the page loaded anew, without what the tab kept.
        async function fresh() {
            await page.evaluate(() => sessionStorage.clear());
            await page.reload();
            await ready(page);
        }

        test('is the window: its title, 25 keys each a button showing its label, the display at 0,00', async () => {
            assert.equal(await page.title(), 'Calculadora Financeira estilo Krelvo');
            const labels = await page.$$eval('#keypad > *', (keys) => keys.map((key) => [key.tagName, key.textContent]));
            assert.deepEqual(labels.map(([tag]) => tag), Array(25).fill('BUTTON'));
            assert.deepEqual(labels.map(([, label]) => label), road(
                'n i PV PMT FV CHS f CLX 7 8 9 / 4 5 6 * 1 2 3 - 0 . + ENTER').concat('$ Doação'));
            const shown = await display(page);
            assert.equal(shown.text, '0,00');
            assert.equal(shown.color, drawn_color.default);
            assert.equal(await page.$eval('#display', (output) => output.tagName), 'OUTPUT');
        });

        test('lays the keys out as the window: rows, equal columns, spans, colours', async () => {
            const boxes = await page.$$eval('#keypad button', (buttons) => buttons.map((button) => {
                const box = button.getBoundingClientRect();
                return { label: button.textContent, x: box.x, y: box.y, width: box.width, height: box.height,
                         color: getComputedStyle(button).backgroundColor };
            }));
            const by_label = new Map(boxes.map((box) => [box.label, box]));
            const column = (label) => by_label.get(label).x;
            const row = (label) => by_label.get(label).y;
            // Same row, same top; same column, same left.
            for (const line of ['n i PV PMT', 'FV CHS f CLX', '7 8 9 /', '4 5 6 *', '1 2 3 -', '0 . +']) {
                assert.equal(new Set(road(line).map(row)).size, 1, line);
            }
            for (const line of ['n FV 7 4 1 0 ENTER', 'i CHS 8 5 2 .', 'PV f 9 6 3 +', 'PMT CLX / * -']) {
                assert.equal(new Set(road(line).map(column)).size, 1, line);
            }
            const one = by_label.get('7').width;
            for (const box of boxes) assert.equal(box.height, 60, box.label);
            assert.ok(Math.abs(by_label.get('+').width - (2 * one + 8)) < 1);
            assert.ok(Math.abs(by_label.get('ENTER').width - (4 * one + 24)) < 1);
            assert.ok(row('$ Doação') > row('ENTER') && row('ENTER') > row('0'));
            assert.equal(by_label.get('f').color, 'rgb(243, 156, 18)');
            assert.equal(by_label.get('ENTER').color, 'rgb(39, 174, 96)');
            assert.equal(by_label.get('PV').color, 'rgb(212, 175, 55)');
            assert.equal(by_label.get('$ Doação').color, 'rgb(51, 51, 0)');
            // Under the mouse, as the window's key: #27ae60 lighter by 125 % in
            // Qt's reckoning is #31d978; its own colour once the mouse has left.
            const enter = '#keypad button:nth-child(24)';
            await page.hover(enter);
            const hovered = await page.$eval(enter, (key) => getComputedStyle(key).backgroundColor);
            await page.mouse.move(1, 1);
            const left = await page.$eval(enter, (key) => getComputedStyle(key).backgroundColor);
            assert.equal(hovered, 'rgb(49, 217, 120)');
            assert.equal(left, 'rgb(39, 174, 96)');
        });

        test('gives, key after key, what calc-trace gives on the guide\'s roads', () => assert_roads(page, centres, fresh));

        test('shows the f prefix in orange, and the digit after it in white', async () => {
            await fresh();
            const [, f, digit] = await click_road(page, road('7 f 4'), centres);
            assert.equal(f.color, drawn_color['#f39c12']);
            assert.equal(digit.color, drawn_color.white);
            assert.equal(digit.text, '7,0000');
        });

        test('cuts a long number at the right with "…" and shows it whole on hover', async () => {
            await fresh();
            const shown = await click_road(page, road('1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 CHS'), centres);
            const whole = '-10.000.000.000.000.000.000,00';
            assert.equal(shown.at(-1).text, whole);
            const cut = await page.$eval('#display', (output) => {
                const style = getComputedStyle(output);
                const start = document.createRange();
                start.setStart(output.firstChild, 0);
                start.setEnd(output.firstChild, 1);
                const box = output.getBoundingClientRect();
                return {
                    overflows: output.scrollWidth > output.clientWidth,
                    ellipsis: style.textOverflow,
                    overflow: style.overflowX,
                    // The sign stands inside the display: the start is shown.
                    start_inside: start.getBoundingClientRect().left >= box.left,
                };
            });
            assert.deepEqual(cut, { overflows: true, ellipsis: 'ellipsis', overflow: 'hidden', start_inside: true });
            const hidden = await page.$eval('#whole', (whole) => getComputedStyle(whole).visibility);
            assert.equal(hidden, 'hidden');
            await page.hover('#display');
            const tip = await page.$eval('#whole', (element) => {
                const box = element.getBoundingClientRect();
                return { visibility: getComputedStyle(element).visibility, text: element.textContent,
                         inside: box.left >= 0 && box.right <= innerWidth,
                         fits: element.scrollWidth <= element.clientWidth };
            });
            assert.deepEqual(tip, { visibility: 'visible', text: whole, inside: true, fits: true });
            // Selected, the cut number gives the whole number to copy.
            const selected = await page.$eval('#display', (output) => {
                getSelection().selectAllChildren(output);
                const text = getSelection().toString();
                getSelection().removeAllRanges();
                return text;
            });
            assert.equal(selected, whole);
            await page.mouse.move(1, 1);
            // The mouse button held on it (a long touch is for fingers) leaves
            // nothing shown once the mouse has gone.
            const face = await (await page.$('#display')).boundingBox();
            await page.mouse.move(face.x + 20, face.y + face.height / 2);
            await page.mouse.down();
            await new Promise((resolve) => setTimeout(resolve, 700));
            await page.mouse.up();
            await page.mouse.move(1, 1);
            assert.equal(await page.$eval('#whole', (element) => getComputedStyle(element).visibility), 'hidden');
            // A number that fits again has no whole-number tip.
            await click_road(page, road('CLX'), centres);
            await page.hover('#display');
            assert.equal(await page.$eval('#whole', (element) => getComputedStyle(element).visibility), 'hidden');
            await page.mouse.move(1, 1);
        });

        test('holds back every key while the donation notice is open, and changes nothing once closed', async () => {
            await fresh();
            await click_road(page, road('1 f'), centres);
            const before_notice = await display(page);
            const notice = await open_notice(page, centres);

            // A click on a key while the notice is open reaches nothing.
            const five = centres.get('5');
            await page.mouse.click(five.x, five.y);
            assert.deepEqual(await display(page), before_notice);

            // The key can be selected as text.
            const selected = await page.$eval('#pix-key', (key) => {
                const range = document.createRange();
                range.selectNodeContents(key);
                getSelection().removeAllRanges();
                getSelection().addRange(range);
                return getSelection().toString();
            });
            assert.equal(selected, notice.key);
            await page.click('#copy-pix-key');
            await page.waitForFunction(() => document.getElementById('copied').textContent !== '');
            if (name === 'chromium') {
                const copied = await page.evaluate(() => navigator.clipboard.readText());
                assert.equal(copied, notice.key);
            }

            await close_notice(page);
            assert.deepEqual(await display(page), before_notice);
            // The f prefix is still armed: the 3 chooses three fraction digits.
            const [after_notice] = await click_road(page, road('3'), centres);
            assert.deepEqual(after_notice, { text: '1,000', color: drawn_color.white });
        });

        // As the window's keys: a press counts where the left button lets go
        // of the key it went down on, and the key looks held only while the
        // mouse is on it.
        test('a mouse press counts only when let go on its key, with the left button, and looks held only there', async () => {
            await fresh();
            const shade = (label) => page.$$eval('#keypad button', (buttons, wanted) =>
                getComputedStyle(buttons.find((button) => button.textContent === wanted)).backgroundColor, label);
            const five = centres.get('5');
            const six = centres.get('6');
            const face = await (await page.$('#display')).boundingBox();
            const on_display = { x: face.x + 20, y: face.y + face.height / 2 };
            const five_right = await page.$$eval('#keypad button', (buttons) =>
                buttons.find((button) => button.textContent === '5').getBoundingClientRect().right);
            await page.mouse.move(1, 1);
            const at_rest = await shade('5');

            // Slid off to 6 and back, then off again and let go on 6.
            await page.mouse.move(five.x, five.y);
            await page.mouse.down();
            const held = await shade('5');
            await page.mouse.move(six.x, six.y, { steps: 4 });
            const slid_off = { five: await shade('5'), six: await shade('6') };
            await page.mouse.move(five.x, five.y, { steps: 4 });
            const back = await shade('5');
            await page.mouse.move(six.x, six.y, { steps: 4 });
            await page.mouse.up();
            // Slid off, 5 lets go (it may stay lit, as the mouse still holds
            // it), and 6 is not lit.
            assert.notEqual(held, at_rest);
            assert.notEqual(slid_off.five, held, 'slid from 5 onto 6 with the button down: 5 still looks held');
            assert.equal(slid_off.six, at_rest, 'slid from 5 onto 6 with the button down: 6 lit');
            assert.equal(back, held);
            // Let go on its right edge, where the gap to the next key begins.
            await page.mouse.move(five.x, five.y);
            await page.mouse.down();
            await page.mouse.move(five_right, five.y, { steps: 2 });
            await page.mouse.up();
            // The right and the middle button.
            for (const button of ['right', 'middle']) await page.mouse.click(five.x, five.y, { button });
            // From the key onto the display, let go there; then from the
            // display onto the key.
            await page.mouse.move(five.x, five.y);
            await page.mouse.down();
            await page.mouse.move(on_display.x, on_display.y, { steps: 4 });
            await page.mouse.up();
            await page.mouse.down();
            await page.mouse.move(five.x, five.y, { steps: 4 });
            await page.mouse.up();
            assert.equal((await display(page)).text, '0,00');
            await page.mouse.move(1, 1);
            assert.equal(await shade('5'), at_rest);
            // And a click is a press.
            await page.mouse.click(five.x, five.y);
            assert.equal((await display(page)).text, '5,00');
            await page.mouse.move(1, 1);
        });

        test('binds no key of the keyboard, also right after a click', async () => {
            await fresh();
            // Were the 7 left with the focus, or the key 5 reached with Tab
            // before it, Enter and Space would press it again.
            for (let k = 0; k < 15; ++k) await page.keyboard.press('Tab');
            assert.equal(await page.evaluate(() => document.activeElement.textContent), '5');
            await click_road(page, road('7'), centres);
            const before_keys = await display(page);
            for (const key of ['Enter', ' ', '8', 'Escape', 'Backspace', 'NumpadAdd']) await page.keyboard.press(key);
            assert.deepEqual(await display(page), before_keys);
            assert.deepEqual(before_keys, { text: '7,00', color: drawn_color.default });
            assert.deepEqual(await click_road(page, road('8'), centres), [{ text: '78,00', color: drawn_color.default }]);
        });

        test('a key reached with Tab answers Space and Enter, once each', async () => {
            await fresh();
            // The first Tab reaches the display, the next the first key, n;
            // eight more, the 7.
            for (let k = 0; k < 10; ++k) await page.keyboard.press('Tab');
            assert.equal(await page.evaluate(() => document.activeElement.textContent), '7');
            await page.keyboard.press(' ');
            await page.keyboard.press('Enter');
            assert.deepEqual(await display(page), { text: '77,00', color: drawn_color.default });
            await page.evaluate(() => document.activeElement.blur());
        });

        test(`gives what calc-trace gives, key after key, on ${random_count} random sequences`, async () => {
            const sequences = random_sequences(2024 + browsers.indexOf(name), random_count);
            await assert_as_traced(page, sequences, fresh, (labels) => click_road_noted(page, labels, centres));
        });

        test('asks nothing of any other origin and reports no error', async () => {
            const origin = new URL(site.server.address).origin;
            const elsewhere = seen.requests.filter((url) => new URL(url).origin !== origin);
            assert.deepEqual(elsewhere, []);
            assert.deepEqual(seen.errors, []);
        });

        test('breaks none of axe-core\'s rules', async () => {
            await fresh();
            await page.evaluate(axe_source);
            const results = await page.evaluate(async () => {
                const found = await axe.run(document);
                return found.violations.map((rule) => `${rule.id}: ${rule.nodes.map((node) => node.target).join(', ')}`);
            });
            assert.deepEqual(results, []);
            // And with the donation notice open.
            const donation = centres.get('$ Doação');
            await page.mouse.click(donation.x, donation.y);
            await page.waitForFunction(() => document.getElementById('donation').open);
            const with_notice = await page.evaluate(async () => {
                const found = await axe.run(document);
                return found.violations.map((rule) => `${rule.id}: ${rule.nodes.map((node) => node.target).join(', ')}`);
            });
            await page.click('#close-notice');
            assert.deepEqual(with_notice, []);
            // Every key is named by its label and described in Portuguese, each
            // differently; the display is a live region.
            const described = await page.$$eval('#keypad button', (buttons) => buttons.map((button) =>
                document.getElementById(button.getAttribute('aria-describedby'))?.textContent ?? ''));
            assert.equal(new Set(described).size, 25);
            assert.ok(described.every((text) => text.length > 5));
            assert.equal(described[5], 'Troca o sinal do número');
            assert.equal(await page.$eval('#display', (output) => output.getAttribute('aria-live')), 'polite');
        });
    });
}
