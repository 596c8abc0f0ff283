// The page on a phone, in Chromium: 360 by 800 CSS pixels at three device
// pixels each, touch only. Taps give what calc-trace gives; two thumbs
// whose touches overlap press both keys; a finger that slides off presses
// nothing, as does a touch the browser cancels; a held key looks held,
// until the last finger on it lifts; a long number is drawn smaller before
// it is cut, fitted again when the screen narrows, and a long touch (not a
// quick tap) shows it whole without covering a key; a press by a finger
// buzzes, one by the mouse or the keyboard does not. Leaves screenshots to
// look at.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';

import { display, drawn_color, key_centres, open_phone, road, served_in, shots, trace } from './page.mjs';

const site = served_in('chromium');

async function phone(width = 360, height = 800) {
    const page = await open_phone(site.browser, site.server.address, width, height);
    const centres = await key_centres(page);
    const touch = await page.createCDPSession();
    // Touches as Chromium takes them, each finger [label, id]: a start or a
    // move names every finger that is down after it; an end names the
    // fingers that lift (none: all that are left).
    const fingers = (type, points) => touch.send('Input.dispatchTouchEvent', {
        type, touchPoints: points.map(([label, id]) => ({ ...centres.get(label), id })),
    });
    return { page, centres, fingers };
}

// A key's colour, by its label.
function shade(page, label) {
    return page.$$eval('#keypad button', (buttons, wanted) =>
        getComputedStyle(buttons.find((button) => button.textContent === wanted)).backgroundColor, label);
}

// The number on the display as drawn: its font size, whether it is cut,
// the width it takes and the room there is for it, and how far it stands
// from the display's edges.
function drawn_number(page) {
    return page.evaluate(() => {
        const output = document.getElementById('display');
        const style = getComputedStyle(output);
        const range = document.createRange();
        range.selectNodeContents(output);
        const text = range.getBoundingClientRect();
        const face = output.parentElement.getBoundingClientRect();
        return {
            text: output.textContent,
            size: parseFloat(style.fontSize),
            cut: output.scrollWidth > output.clientWidth,
            width: text.width,
            room: output.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight),
            start: text.left - face.left,
            end: face.right - Math.min(text.right, face.right),
        };
    });
}

// Text is laid out in 64ths of a pixel.
const layout_unit = 1 / 64;

async function press_by_script(page, keys) {
    await page.evaluate((labels) => {
        const buttons = [...document.querySelectorAll('#keypad button')];
        for (const label of labels) buttons.find((button) => button.textContent === label).click();
    }, road(keys));
}

test('taps give, key after key, what calc-trace gives', async () => {
    const { page, centres } = await phone();
    const faces = () => page.$$eval('#keypad button', (buttons) => buttons.map((key) =>
        `${key.textContent}: ${getComputedStyle(key).backgroundColor}${key.classList.contains('held') ? ' held' : ''}`));
    const at_rest = await faces();
    const keys = road('3 6 0 n . 5 i 1 5 0 0 PMT 0 FV PV');
    const [expected] = trace([keys]);
    for (const [at, label] of keys.entries()) {
        await page.touchscreen.tap(centres.get(label).x, centres.get(label).y);
        const shown = await display(page);
        assert.equal(shown.text, expected[at + 1].text, `after ${label}`);
        assert.equal(shown.color, drawn_color[expected[at + 1].color]);
    }
    assert.equal((await display(page)).text, '-250.187,42');
    // No key stays drawn pressed, or lit, once the finger has left it: each
    // looks as before the taps, the last one tapped, PV, its own gold.
    assert.deepEqual(await faces(), at_rest);
    assert.equal(await page.$eval('#keypad button:nth-child(3)', (key) => getComputedStyle(key).backgroundColor),
                 'rgb(212, 175, 55)');
    const style = await page.evaluate(() => ({
        touch_action: getComputedStyle(document.querySelector('#keypad button')).touchAction,
        key_selection: getComputedStyle(document.querySelector('#keypad button')).userSelect,
    }));
    assert.deepEqual(style, { touch_action: 'manipulation', key_selection: 'none' });
    await page.screenshot({ path: join(shots, 'phone-360x800.png') });
    await page.close();
});

test('two thumbs: a key pressed while another is held counts, each once, in the order they lift', async () => {
    const { page, fingers } = await phone();
    // 1 down, 2 down, 1 up, 2 up: both, 1 first.
    await fingers('touchStart', [['1', 1]]);
    await fingers('touchStart', [['1', 1], ['2', 2]]);
    await fingers('touchEnd', [['1', 1]]);
    await fingers('touchEnd', []);
    assert.equal((await display(page)).text, '12,00');
    // 3 down, 4 down, 4 up first, then 3: 4 goes in before 3.
    await fingers('touchStart', [['3', 3]]);
    await fingers('touchStart', [['3', 3], ['4', 4]]);
    await fingers('touchEnd', [['4', 4]]);
    await fingers('touchEnd', []);
    assert.equal((await display(page)).text, '1.243,00');
    // Three at once, lifted together.
    await fingers('touchStart', [['CLX', 5]]);
    await fingers('touchStart', [['CLX', 5], ['9', 6]]);
    await fingers('touchStart', [['CLX', 5], ['9', 6], ['ENTER', 7]]);
    await fingers('touchEnd', []);
    const [[expected]] = trace([road('1 2 4 3 CLX 9 ENTER')]).map((states) => states.slice(-1));
    assert.equal((await display(page)).text, expected.text);
    await page.close();
});

// The donation notice, opened by one thumb while the other holds a key:
// that key, lifted into the open notice, presses nothing.
test('a key held while the other thumb opens the donation notice presses nothing when it lifts', async () => {
    const { page, fingers } = await phone();
    await fingers('touchStart', [['7', 1]]);
    await fingers('touchStart', [['7', 1], ['$ Doação', 2]]);
    await fingers('touchEnd', [['$ Doação', 2]]);
    await page.waitForFunction(() => document.getElementById('donation').open);
    await fingers('touchEnd', []);
    assert.equal((await display(page)).text, '0,00');
    await page.tap('#close-notice');
    await page.waitForFunction(() => !document.getElementById('donation').open);
    assert.equal((await display(page)).text, '0,00');
    await page.close();
});

test('a finger that slides off its key presses nothing; a held key looks held', async () => {
    const { page, fingers } = await phone();
    await fingers('touchStart', [['5', 1]]);
    const held = await page.$eval('#keypad button:nth-child(14)', (key) => [key.textContent, getComputedStyle(key).backgroundColor]);
    await page.screenshot({ path: join(shots, 'phone-key-held.png') });
    await fingers('touchMove', [['6', 1]]);
    const slid = await page.$eval('#keypad button:nth-child(14)', (key) => getComputedStyle(key).backgroundColor);
    await fingers('touchEnd', []);
    assert.equal((await display(page)).text, '0,00');
    // The digit keys' #3d3d3d, darker while held (as the window's pressed
    // key), back to itself when the finger leaves it.
    assert.equal(held[0], '5');
    assert.notEqual(held[1], 'rgb(61, 61, 61)');
    assert.equal(slid, 'rgb(61, 61, 61)');
    // And one tap is one press.
    await fingers('touchStart', [['5', 2]]);
    await fingers('touchEnd', []);
    assert.equal((await display(page)).text, '5,00');
    await page.close();
});

test('a cancelled touch presses nothing and lets its key go; two fingers on one key hold it until both lift', async () => {
    const { page, fingers } = await phone();
    const at_rest = await shade(page, '5');
    await fingers('touchStart', [['5', 1]]);
    const held = await shade(page, '5');
    await fingers('touchCancel', []);
    assert.notEqual(held, at_rest);
    assert.equal(await shade(page, '5'), at_rest, 'still held after the touch was cancelled');
    assert.equal((await display(page)).text, '0,00');
    // Two fingers down on the 5; the first lifts, the other still holds it.
    await fingers('touchStart', [['5', 2]]);
    await fingers('touchStart', [['5', 2], ['5', 3]]);
    await fingers('touchEnd', [['5', 2]]);
    assert.equal(await shade(page, '5'), held, 'let go while a finger still holds it');
    await fingers('touchEnd', []);
    assert.equal(await shade(page, '5'), at_rest);
    assert.equal((await display(page)).text, '55,00');
    await page.close();
});

test('a long number is drawn smaller, then cut at the right with "…", 10 px inside the display', async () => {
    const { page } = await phone();
    const look = () => drawn_number(page);
    const full = await look();
    // Twenty-one characters: too wide at the full size, whole at a smaller one.
    await press_by_script(page, '1 2 3 4 5 6 7 8 9 0 1 2 3 4');
    const smaller = await look();
    assert.equal(smaller.text, '12.345.678.901.234,00');
    assert.equal(smaller.cut, false);
    assert.ok(smaller.size < full.size && smaller.size >= 0.6 * full.size - 0.01, `${smaller.size} of ${full.size}`);
    assert.ok(smaller.start >= 10 - 0.5 && smaller.end >= 10 - 0.5, JSON.stringify(smaller));
    await page.screenshot({ path: join(shots, 'phone-long-number.png') });
    // Far too wide even at the smallest: cut, its start inside the inset.
    await press_by_script(page, 'ENTER *');
    const cut = await look();
    assert.ok(cut.text.length > 30, cut.text);
    assert.equal(cut.cut, true);
    assert.ok(Math.abs(cut.size - 0.6 * full.size) < 0.5, `${cut.size}`);
    assert.ok(Math.abs(cut.start - 10) < 0.5, `starts ${cut.start} from the edge`);
    // A short number takes the full size again.
    await press_by_script(page, 'CLX');
    assert.equal((await look()).size, full.size);
    await page.close();
});

// Each length from the first that is drawn smaller to the last before the
// cut, on a narrow and a wide phone: the number takes no more room than
// there is (a scale rounded up would overrun it by a fraction of a pixel).
test('a number drawn smaller always fits its room, whatever its length', async () => {
    for (const [width, height] of [[360, 800], [430, 932]]) {
        const { page } = await phone(width, height);
        const full = (await drawn_number(page)).size;
        let smaller = 0;
        for (let digits = 1; digits <= 22; ++digits) {
            await press_by_script(page, '7');
            const drawn = await drawn_number(page);
            if (drawn.cut || drawn.size === full) continue;
            ++smaller;
            assert.ok(drawn.width <= drawn.room + layout_unit,
                      `${width} px, "${drawn.text}": ${drawn.width} px drawn in ${drawn.room}`);
        }
        assert.ok(smaller >= 5, `${smaller} lengths drawn smaller at ${width} px`);
        await page.close();
    }
});

test('a long number is fitted again when the display narrows', async () => {
    const { page } = await phone(430, 932);
    await press_by_script(page, '1 2 3 4 5 6 7 8 9 0 1 2 3');
    const wide = await drawn_number(page);
    assert.equal(wide.text, '1.234.567.890.123,00');
    await page.setViewport({ width: 360, height: 800, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const narrow = await drawn_number(page);
    assert.ok(narrow.size < wide.size, `${narrow.size} px, as at 430 px: ${wide.size}`);
    assert.equal(narrow.cut, false);
    assert.ok(narrow.width <= narrow.room + layout_unit, `${narrow.width} px drawn in ${narrow.room}`);
    await page.close();
});

test('a long touch on a cut number shows it whole, on one line, over the display and no key', async () => {
    const { page } = await phone(320, 568);
    await press_by_script(page, '1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 ENTER *');
    const whole = (await display(page)).text;
    assert.ok(whole.length > 35, whole);
    const box = await (await page.$('#display')).boundingBox();
    const client = await page.createCDPSession();
    const point = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
    await page.waitForFunction(() => getComputedStyle(document.getElementById('whole')).visibility === 'visible',
                               { timeout: 3000 });
    await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    const shown = await page.evaluate(() => {
        const element = document.getElementById('whole');
        const rect = element.getBoundingClientRect();
        const top_key = document.querySelector('#keypad button').getBoundingClientRect();
        const face = document.querySelector('.display').getBoundingClientRect();
        return {
            text: element.textContent,
            one_line: element.scrollHeight <= element.clientHeight + 1,
            over_display: Math.abs(rect.top - face.top) < 1 && Math.abs(rect.bottom - face.bottom) < 1,
            clear_of_keys: rect.bottom <= top_key.top,
            scrolls_sideways: element.scrollWidth > element.clientWidth && getComputedStyle(element).overflowX === 'auto',
        };
    });
    assert.deepEqual(shown, { text: whole, one_line: true, over_display: true, clear_of_keys: true, scrolls_sideways: true });
    await page.screenshot({ path: join(shots, 'phone-long-touch.png') });
    const visibility = () => page.$eval('#whole', (element) => getComputedStyle(element).visibility);
    // Keys pressed without a touch (a keyboard, a switch) make it short,
    // then long again: no finger has asked to see that one whole.
    await press_by_script(page, 'CLX');
    await press_by_script(page, '1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 ENTER *');
    assert.equal(await visibility(), 'hidden', 'shown whole after keys pressed without a touch');
    // A quick tap shows nothing whole, then or later (a phone keeps :hover
    // on what was tapped).
    await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
    await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    assert.equal(await visibility(), 'hidden', 'shown whole after a quick tap');
    await new Promise((resolve) => setTimeout(resolve, 700));
    assert.equal(await visibility(), 'hidden', 'shown whole a moment after a quick tap');
    // A long touch again, then a touch elsewhere puts the number back.
    await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
    await page.waitForFunction(() => getComputedStyle(document.getElementById('whole')).visibility === 'visible',
                               { timeout: 3000 });
    await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await page.touchscreen.tap(5, 700);
    assert.equal(await visibility(), 'hidden');
    await page.close();
});

test('each key pressed by a finger buzzes briefly; none pressed by the mouse or the keyboard', async () => {
    // What the page asks to vibrate, noted instead of done.
    const page = await open_phone(site.browser, site.server.address, 360, 800, (tab) => tab.evaluateOnNewDocument(() => {
        window.buzzes = [];
        navigator.vibrate = (pattern) => {
            window.buzzes.push(pattern);
            return true;
        };
    }));
    const centres = await key_centres(page);
    // The keyboard (Tab to the display, nine more to the 7; Space), then the
    // mouse: both pressed, neither buzzing; then fingers, each buzzing.
    for (let k = 0; k < 10; ++k) await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.textContent), '7');
    await page.keyboard.press(' ');
    await page.mouse.click(centres.get('3').x, centres.get('3').y);
    assert.deepEqual(await page.evaluate(() => window.buzzes), []);
    for (const label of road('1 2 ENTER')) await page.touchscreen.tap(centres.get(label).x, centres.get(label).y);
    const [pressed] = trace([road('7 3 1 2 ENTER')]);
    assert.equal((await display(page)).text, pressed.at(-1).text);
    const buzzes = await page.evaluate(() => window.buzzes);
    assert.equal(buzzes.length, 3);
    assert.ok(buzzes.every((ms) => typeof ms === 'number' && ms > 0 && ms <= 30), JSON.stringify(buzzes));
    await page.close();
});
