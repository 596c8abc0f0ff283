// The page under its users' own settings, in Chromium and Firefox ESR.
// Forced colours (a system's high-contrast theme: Chromium's emulation and
// its --force-high-contrast, Firefox's high-contrast setting): every key
// keeps an edge, the display its frame, a held key looks held, and the
// armed f prefix still shows; on a touch screen no key keeps a highlight
// once the finger has lifted. A larger text (Firefox's text-only zoom at 200
// and 300 %, a default font of 32 in Firefox and of 24, 32 and 48 in
// Chromium), on a phone and in a computer's window: the labels grow with it
// and none spills out of its key, up to as large as a key holds, the keys
// growing taller with them and the page scrolling down, never sideways;
// the number grows, is drawn whole (smaller where it is long) and never
// cut, and every key can be pressed. Leaves screenshots to look at.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { describe, test } from 'node:test';

import { display, key_centres, open_phone, ready, road, served_in, shots, trace } from './page.mjs';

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

// A phone keeps :hover on what was touched last: in forced colours too, the
// key a finger lifted from looks as every other key once more.
describe('chromium, forced colours (emulated) on a touch screen', () => {
    const held = served_in('chromium');

    test('a key looks held while touched, and keeps no highlight once the finger has lifted', async () => {
        const page = await open_phone(held.browser, held.server.address, 390, 844, async (tab) =>
            (await tab.createCDPSession()).send('Emulation.setEmulatedMedia', {
                features: [{ name: 'forced-colors', value: 'active' }] }));
        assert.equal(await page.evaluate(() => matchMedia('(forced-colors: active)').matches), true);
        const looks = () => page.$$eval('#keypad button', (buttons) => buttons.map((button) => {
            const style = getComputedStyle(button);
            return `${button.textContent}: ${style.borderTopColor} ${style.backgroundColor}`;
        }));
        const at_rest = await looks();
        const five = (await key_centres(page)).get('5');
        const touch = await page.createCDPSession();
        await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [five] });
        const touched = await looks();
        await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done))));
        const lifted = await looks();
        await page.screenshot({ path: join(shots, 'forced-colours-touch-lifted.png') });
        assert.equal((await display(page)).text, '5,00');
        const five_at = at_rest.findIndex((look) => look.startsWith('5:'));
        assert.notEqual(touched[five_at], at_rest[five_at], 'a touched key looks like one at rest');
        assert.deepEqual(lifted, at_rest);
        await page.close();
    });
});

// The larger text, and how much larger than the usual 16 pixels: Firefox's
// text-only zoom (its system text scale, ui.textScaleFactor, taken as a
// text zoom as "zoom text only" does), a default font in Firefox, and
// Chromium's default font at 24, 32 and 48.
const text_zoom = (percent) => ({ preferences: {
    'ui.textScaleFactor': percent, 'browser.display.os-zoom-behavior': 2, 'browser.zoom.full': false } });
const chromium_font = (px) => async (page) => (await page.createCDPSession()).send('Page.setFontSizes', {
    fontSizes: { standard: px } });
const larger = [
    { name: 'firefox', how: 'text zoom 200 %', scale: 2, settings: text_zoom(200) },
    { name: 'firefox', how: 'text zoom 300 %', scale: 3, settings: text_zoom(300) },
    { name: 'firefox', how: 'font size 32', scale: 2, settings: { preferences: { 'font.size.variable.x-western': 32 } } },
    { name: 'chromium', how: 'font size 24', scale: 1.5, settings: {}, tab: chromium_font(24) },
    { name: 'chromium', how: 'font size 32', scale: 2, settings: {}, tab: chromium_font(32) },
    { name: 'chromium', how: 'font size 48', scale: 3, settings: {}, tab: chromium_font(48) },
];
// A phone held upright (in Chromium a touch phone; Firefox's tab has the
// phone's size alone) and a computer's browser window.
const text_screens = [
    { width: 390, height: 844, phone: true },
    { width: 1280, height: 720, phone: false },
];

function in_browser({ name, settings, tab }) {
    const held = served_in(name, { settings });
    held.open = async ({ width = 1024, height = 800, phone = false } = {}) => {
        const page = await held.browser.newPage();
        await page.setViewport(phone && name === 'chromium'
            ? { width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true }
            : { width, height });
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

        for (const screen of text_screens) {
            const where = `${screen.width}x${screen.height}`;
            test(`${where}: labels inside their keys, the number whole, the page scrolling down, not sideways`, async () => {
                const page = await held.open(screen);
                const look = () => page.evaluate(() => {
                    const glyphs = (element) => {
                        const range = document.createRange();
                        range.selectNodeContents(element);
                        return range.getBoundingClientRect();
                    };
                    const inside = (inner, outer) => inner.left >= outer.left && inner.right <= outer.right &&
                        inner.top >= outer.top && inner.bottom <= outer.bottom;
                    const output = document.getElementById('display');
                    const face = document.querySelector('.display');
                    const keys = [...document.querySelectorAll('#keypad button')];
                    const html = document.documentElement;
                    const page_box = { left: 0, top: 0, right: html.clientWidth, bottom: html.scrollHeight };
                    return {
                        text: output.textContent,
                        size: parseFloat(getComputedStyle(output).fontSize),
                        // The number's glyphs inside the display, nothing hidden
                        // above, below or at the right, no "…".
                        whole: inside(glyphs(output), face.getBoundingClientRect()) &&
                               output.scrollHeight <= output.clientHeight && output.scrollWidth <= output.clientWidth &&
                               !face.classList.contains('cut'),
                        sideways: html.scrollWidth - html.clientWidth,
                        label_sizes: [...new Set(keys.map((key) => parseFloat(getComputedStyle(key).fontSize)))],
                        narrowest: Math.min(...keys.map((key) => key.getBoundingClientRect().width)),
                        spilt: keys.filter((key) => !inside(glyphs(key), key.getBoundingClientRect()) ||
                                                    key.scrollWidth > key.clientWidth).map((key) => key.textContent),
                        off_page: keys.filter((key) => !inside(key.getBoundingClientRect(), page_box))
                            .map((key) => key.textContent),
                    };
                });
                const start = await look();
                await page.screenshot({ path: join(shots, `larger-text-${setting.name}-${file_name(setting.how)}-${where}.png`) });
                const what = JSON.stringify(start);
                assert.equal(start.sideways, 0, `scrolls sideways: ${what}`);
                assert.deepEqual([start.spilt, start.off_page], [[], []], what);
                // One size for every label, grown with the text: as large as
                // the window's 16 times the text's scale, or as a key holds
                // (30 % of its width), whichever is less.
                assert.equal(start.label_sizes.length, 1, what);
                const least = Math.min(16 * setting.scale, 0.3 * start.narrowest);
                assert.ok(start.label_sizes[0] >= least - 0.5, `labels of ${start.label_sizes[0]} px, not ${least}: ${what}`);
                // The number grows too (the window's 45, or the 42 that a
                // phone's shortest display holds, times the scale).
                assert.ok(start.size >= 40 * setting.scale, `the number is ${start.size} px: ${what}`);
                assert.equal(start.whole, true, what);

                // The loan, each key scrolled to where the page is taller
                // than the screen; then a number too wide, drawn smaller.
                const labels = await page.$$eval('#keypad button', (buttons) => buttons.map((button) => button.textContent));
                const keys = await page.$$('#keypad button');
                const click = async (sequence) => {
                    for (const label of road(sequence)) await keys[labels.indexOf(label)].click();
                };
                const loan_road = '3 6 0 n . 5 i 1 5 0 0 PMT 0 FV PV';
                const long_road = 'CLX 1 2 3 4 5 6 7 8 9 0 1 2 3 4';
                const [shown] = trace([road(`${loan_road} ${long_road}`)]);
                await click(loan_road);
                const loan = await look();
                assert.deepEqual([loan.text, loan.whole], [shown[road(loan_road).length].text, true], JSON.stringify(loan));
                await page.evaluate(() => scrollTo(0, 0));
                await page.screenshot({ path: join(shots, `larger-text-${setting.name}-${file_name(setting.how)}-${where}-loan.png`) });
                await click(long_road);
                const long = await look();
                assert.ok(long.size < start.size, `${long.size} px`);
                assert.deepEqual([long.text, long.whole], [shown.at(-1).text, true], JSON.stringify(long));
                await page.close();
            });
        }
    });
}
