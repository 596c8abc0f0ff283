// The page under its users' own settings, in Chromium and Firefox ESR.
// Forced colours (a system's high-contrast theme: Chromium's emulation and
// its --force-high-contrast, Firefox's high-contrast setting): every key
// keeps an edge, the display its frame, a held key looks held, and the
// armed f prefix still shows. A larger text (Firefox's text-only zoom at
// 200 %, a default font size of 32 in both): the number grows with it and
// is never cut, no label spills out of its key, and every key can be
// pressed. Leaves screenshots to look at.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { describe, test } from 'node:test';

import { display, ready, road, served_in, shots } from './page.mjs';

// "rgb(r, g, b)" as a browser gives it, and WCAG's contrast of two of them.
function channels(color) {
    return color.match(/[\d.]+/g).slice(0, 3).map(Number);
}
function contrast(a, b) {
    const luminance = (color) => channels(color).map((value) => value / 255)
        .map((c) => (c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4))
        .reduce((sum, c, at) => sum + c * [0.2126, 0.7152, 0.0722][at], 0);
    const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (light + 0.05) / (dark + 0.05);
}

// Each way of asking for forced colours: how the browser is started, and
// what is asked of each tab.
const forced = [
    { name: 'chromium', how: 'emulated', settings: {},
      tab: async (page) => (await page.createCDPSession()).send('Emulation.setEmulatedMedia', {
          features: [{ name: 'forced-colors', value: 'active' }] }) },
    { name: 'chromium', how: '--force-high-contrast', settings: { switches: ['--force-high-contrast'] } },
    { name: 'firefox', how: 'high contrast', settings: { preferences: { 'browser.display.document_color_use': 2 } } },
];

// The larger text: a default font size of 32 instead of 16 in both, and
// Firefox's text-only zoom at 200 % (its system text scale, applied to the
// text alone).
const larger = [
    { name: 'chromium', how: 'font size 32', settings: {},
      tab: async (page) => (await page.createCDPSession()).send('Page.setFontSizes', { fontSizes: { standard: 32 } }) },
    { name: 'firefox', how: 'font size 32', settings: { preferences: { 'font.size.variable.x-western': 32 } } },
    { name: 'firefox', how: 'text zoom 200 %',
      settings: { preferences: { 'ui.textScaleFactor': 200, 'browser.display.os-zoom-behavior': 2 } } },
];

function in_browser({ name, settings, tab }) {
    const held = served_in(name, { settings });
    held.open = async () => {
        const page = await held.browser.newPage();
        await page.setViewport({ width: 1024, height: 800 });
        await tab?.(page);
        await page.goto(held.server.address);
        await ready(page);
        return page;
    };
    return held;
}

const file_name = (text) => text.replace(/[^a-z0-9]+/gi, '-').replace(/^-|-$/g, '').toLowerCase();

for (const setting of forced) {
    describe(`${setting.name}, forced colours (${setting.how})`, () => {
        const held = in_browser(setting);

        test('keys keep an edge, the display its frame, a held key looks held, the f prefix shows', async () => {
            const page = await held.open();
            assert.equal(await page.evaluate(() => matchMedia('(forced-colors: active)').matches), true);
            const look = await page.evaluate(() => {
                const style = (element, pseudo) => getComputedStyle(element, pseudo);
                const face = document.querySelector('.display');
                const frame = style(face, '::after');
                return {
                    page: style(document.documentElement).backgroundColor,
                    keys: [...document.querySelectorAll('#keypad button')].map((key) => ({
                        label: key.textContent, face: style(key).backgroundColor,
                        edge: parseFloat(style(key).borderTopWidth), edge_color: style(key).borderTopColor,
                    })),
                    frame: parseFloat(frame.borderTopWidth), frame_color: frame.borderTopColor,
                    display_face: style(face).backgroundColor,
                    number: style(document.getElementById('display')).color,
                };
            });
            for (const key of look.keys) {
                assert.ok(key.edge >= 1 && key.edge_color !== key.face, `${key.label} has no edge: ${JSON.stringify(key)}`);
            }
            assert.ok(look.frame >= 1 && contrast(look.frame_color, look.page) >= 3,
                      `the display's frame: ${look.frame} px ${look.frame_color} on ${look.page}`);
            assert.ok(contrast(look.number, look.display_face) >= 4.5, `${look.number} on ${look.display_face}`);

            // 7, then f: the number in the f colour, which differs from the
            // one before and reads on the display.
            const keys = await page.$$('#keypad button');
            const at = (label) => look.keys.findIndex((key) => key.label === label);
            await keys[at('7')].click();
            await keys[at('f')].click();
            const armed = await page.$eval('#display', (output) => getComputedStyle(output).color);
            assert.notEqual(armed, look.number, 'the f prefix looks like no f prefix');
            assert.ok(contrast(armed, look.display_face) >= 3, `the f colour ${armed} on ${look.display_face}`);

            // A key held under the mouse looks unlike a key at rest.
            const box = await keys[at('5')].boundingBox();
            await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
            await page.mouse.down();
            const [pressed, resting] = await page.$$eval('#keypad button', (buttons, five, four) =>
                [getComputedStyle(buttons[five]).backgroundColor, getComputedStyle(buttons[four]).backgroundColor],
                at('5'), at('4'));
            await page.screenshot({ path: join(shots, `forced-colours-${setting.name}-${file_name(setting.how)}.png`) });
            // Slid off before letting go: it lets go (it may stay lit, as the
            // mouse still holds it), and nothing is pressed.
            await page.mouse.move(1, 1);
            const slid_off = await page.$$eval('#keypad button', (buttons, five) =>
                getComputedStyle(buttons[five]).backgroundColor, at('5'));
            await page.mouse.up();
            assert.notEqual(pressed, resting, 'a held key looks like a key at rest');
            assert.notEqual(slid_off, pressed, 'a key slid off still looks held');
            assert.deepEqual(await display(page), { text: '7,00', color: armed });
            await page.close();
        });
    });
}

for (const setting of larger) {
    describe(`${setting.name}, larger text (${setting.how})`, () => {
        const held = in_browser(setting);

        test('the number grows and is never cut, no label spills, every key can be pressed', async () => {
            const page = await held.open();
            // The number's glyphs inside the display's box, and nothing hidden
            // above or below them.
            const look = () => page.evaluate(() => {
                const output = document.getElementById('display');
                const text = document.createRange();
                text.selectNodeContents(output);
                const drawn = text.getBoundingClientRect();
                const box = output.getBoundingClientRect();
                const face = document.querySelector('.display').getBoundingClientRect();
                return {
                    size: parseFloat(getComputedStyle(output).fontSize),
                    inside: drawn.top >= box.top && drawn.bottom <= box.bottom && box.top >= face.top &&
                            box.bottom <= face.bottom && drawn.left >= face.left,
                    clipped: output.scrollHeight > output.clientHeight,
                    spilt: [...document.querySelectorAll('#keypad button')].filter((key) => {
                        const label = document.createRange();
                        label.selectNodeContents(key);
                        const glyphs = label.getBoundingClientRect();
                        const edge = key.getBoundingClientRect();
                        return glyphs.left < edge.left || glyphs.right > edge.right ||
                               glyphs.top < edge.top || glyphs.bottom > edge.bottom;
                    }).map((key) => key.textContent),
                };
            });
            const start = await look();
            // The window's 45, twice over.
            assert.ok(start.size >= 85, `the number is ${start.size} px`);
            assert.deepEqual([start.inside, start.clipped, start.spilt], [true, false, []], JSON.stringify(start));
            // Of the tab as it stands (a whole-page shot would undo Chromium's font size).
            await page.screenshot({ path: join(shots, `larger-text-${setting.name}-${file_name(setting.how)}.png`) });

            // The loan, each key scrolled to where the page is taller than
            // the window; then a number too wide, drawn smaller.
            const labels = await page.$$eval('#keypad button', (buttons) => buttons.map((button) => button.textContent));
            const keys = await page.$$('#keypad button');
            const click = async (sequence) => {
                for (const label of road(sequence)) await keys[labels.indexOf(label)].click();
            };
            await click('3 6 0 n . 5 i 1 5 0 0 PMT 0 FV PV');
            assert.equal((await display(page)).text, '-250.187,42');
            const loan = await look();
            assert.deepEqual([loan.inside, loan.clipped], [true, false], JSON.stringify(loan));
            await click('CLX 1 2 3 4 5 6 7 8 9 0 1 2 3 4');
            const long = await look();
            assert.ok(long.size < start.size, `${long.size} px`);
            assert.deepEqual([long.inside, long.clipped], [true, false], JSON.stringify(long));
            await page.close();
        });
    });
}
