// The page on every screen it meets, in Chromium: phones upright (the
// browser's bars showing or not), phones turned sideways, tablets either
// way up (standing as phones do) and desktop browser windows. On each:
// nothing scrolls either way, the display and all 25 keys are on the
// screen, no key is smaller than a finger needs, no label is cut or spills
// out of its key; upright phones have the keypad at the bottom with no
// empty band under it; on phones and tablets the labels grow with the
// keys, on a computer they stay the window's; the keys keep their order,
// colours and the window's grid (or, sideways, the wide grid). Leaves a
// screenshot of each to look at.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';

import { key_centres, open_phone, ready, road, served_in, shots } from './page.mjs';

// kind: how the page should stand; tall: the least height of a key there.
const screens = [
    { width: 320, height: 460, kind: 'upright', tall: 40 },
    { width: 320, height: 568, kind: 'upright', tall: 48 },
    { width: 360, height: 560, kind: 'upright', tall: 48 },
    { width: 375, height: 553, kind: 'upright', tall: 48 },
    { width: 360, height: 800, kind: 'upright', tall: 48 },
    { width: 390, height: 844, kind: 'upright', tall: 48 },
    { width: 430, height: 932, kind: 'upright', tall: 48 },
    { width: 640, height: 360, kind: 'sideways', tall: 36 },
    { width: 800, height: 360, kind: 'sideways', tall: 36 },
    { width: 844, height: 390, kind: 'sideways', tall: 36 },
    { width: 932, height: 430, kind: 'sideways', tall: 36 },
    { width: 768, height: 1024, kind: 'upright', tall: 48 },
    { width: 1024, height: 768, kind: 'sideways', tall: 36 },
    { width: 768, height: 1024, kind: 'window', tall: 60 },
    { width: 1024, height: 600, kind: 'window', tall: 40 },
    { width: 1366, height: 657, kind: 'window', tall: 48 },
    { width: 1920, height: 1080, kind: 'window', tall: 60 },
];

// The window's rows and columns, and the wide grid's, by label ("$Doação"
// for the donation key, whose label has a space).
const window_rows = ['n i PV PMT', 'FV CHS f CLX', '7 8 9 /', '4 5 6 *', '1 2 3 -', '0 . +'];
const window_columns = ['n FV 7 4 1 0 ENTER', 'i CHS 8 5 2 .', 'PV f 9 6 3 +', 'PMT CLX / * -'];
const wide_rows = ['n i PV PMT 7 8 9 /', 'FV CHS f CLX 4 5 6 *', 'ENTER 1 2 3 -', '$Doação 0 . +'];
const wide_columns = ['n FV ENTER $Doação', 'i CHS', 'PV f', 'PMT CLX', '7 4 1 0', '8 5 2 .', '9 6 3 +', '/ * -'];

const site = served_in('chromium');
// The first screen's keys: every other screen shows the same.
let reference;

async function measure(page) {
    return page.evaluate(() => {
        const box = (element) => {
            const rect = element.getBoundingClientRect();
            return { left: rect.left, right: rect.right, top: rect.top, bottom: rect.bottom,
                     width: rect.width, height: rect.height };
        };
        return {
            screen: { width: innerWidth, height: innerHeight },
            scroll: { width: document.documentElement.scrollWidth, height: document.documentElement.scrollHeight },
            display: box(document.querySelector('.display')),
            display_font: parseFloat(getComputedStyle(document.getElementById('display')).fontSize),
            window: box(document.querySelector('.window')),
            keys: [...document.querySelectorAll('#keypad button')].map((key) => {
                const text = document.createRange();
                text.selectNodeContents(key);
                const drawn = text.getBoundingClientRect();
                const edge = key.getBoundingClientRect();
                return {
                    label: key.textContent,
                    ...box(key),
                    color: getComputedStyle(key).backgroundColor,
                    label_size: parseFloat(getComputedStyle(key).fontSize),
                    label_fits: key.scrollWidth <= key.clientWidth && drawn.left >= edge.left && drawn.right <= edge.right &&
                                drawn.top >= edge.top && drawn.bottom <= edge.bottom,
                };
            }),
        };
    });
}

function same_line(keys, lines, side) {
    const by_label = new Map(keys.map((key) => [key.label, key]));
    for (const line of lines) {
        const labels = line.split(' ').map((label) => (label === '$Doação' ? '$ Doação' : label));
        const places = new Set(labels.map((label) => Math.round(by_label.get(label)[side])));
        assert.equal(places.size, 1, `${side} of ${line}`);
    }
}

for (const screen of screens) {
    const { width, height, kind, tall } = screen;
    test(`${width}x${height} (${kind}): everything on the screen, nothing scrolls, keys large enough`, async () => {
        const page = await site.browser.newPage();
        // A phone or a tablet: touch only.
        const phone = kind !== 'window';
        await page.setViewport({ width, height, deviceScaleFactor: phone ? 3 : 1, isMobile: phone, hasTouch: phone });
        await page.goto(site.server.address);
        await ready(page);
        const seen = await measure(page);
        await page.screenshot({ path: join(shots, `${width}x${height}.png`) });
        await page.close();

        assert.deepEqual(seen.screen, { width, height });
        assert.ok(seen.scroll.width <= width && seen.scroll.height <= height,
                  `scrolls: ${seen.scroll.width}x${seen.scroll.height}`);
        for (const thing of [seen.display, ...seen.keys]) {
            assert.ok(thing.left >= 0 && thing.top >= 0 && thing.right <= width && thing.bottom <= height,
                      `${thing.label ?? 'display'} off the screen: ${JSON.stringify(thing)}`);
        }
        for (const key of seen.keys) {
            assert.ok(key.width >= 44, `${key.label} ${key.width} wide`);
            assert.ok(key.height >= tall - 0.5, `${key.label} ${key.height} tall, not ${tall}`);
            assert.ok(key.label_fits, `${key.label}'s label is cut or spills`);
        }
        // One size for every label: the window's 16 on a computer; on phones
        // and tablets at least 30 % of a digit key's width or height, up to 32.
        const sizes = new Set(seen.keys.map((key) => key.label_size));
        assert.equal(sizes.size, 1, `labels of ${[...sizes].join(', ')} px`);
        const [size] = sizes;
        const seven = seen.keys.find((key) => key.label === '7');
        if (phone) {
            const least = Math.max(16, Math.min(32, 0.3 * Math.min(seven.width, seven.height)));
            assert.ok(size >= least - 0.5, `labels of ${size} px on keys of ${seven.width}x${seven.height}`);
        } else {
            assert.equal(size, 16);
        }
        // The display's number is readable: at least two thirds of the window's.
        assert.ok(seen.display_font >= 30, `display font ${seen.display_font}`);

        // The same keys, in the same order and colours, everywhere.
        const faces = seen.keys.map((key) => [key.label, key.color]);
        reference ??= faces;
        assert.deepEqual(faces, reference);

        if (kind === 'sideways') {
            same_line(seen.keys, wide_rows, 'top');
            same_line(seen.keys, wide_columns, 'left');
        } else {
            same_line(seen.keys, window_rows, 'top');
            same_line(seen.keys, window_columns, 'left');
            const by_label = new Map(seen.keys.map((key) => [key.label, key]));
            const one = by_label.get('7').width;
            assert.ok(Math.abs(by_label.get('+').width - (2 * one + (by_label.get('.').left - by_label.get('0').right))) < 1);
            assert.ok(by_label.get('$ Doação').top > by_label.get('ENTER').top);
        }
        if (kind === 'upright') {
            // In the thumbs' reach, and the keys take the height there is.
            const bottom = Math.max(...seen.keys.map((key) => key.bottom));
            assert.ok(height - bottom <= 12, `an empty band of ${height - bottom} under the keys`);
            assert.deepEqual([seen.display.left, width - seen.display.right], [20, 20]);
        }
        if (kind === 'window' && height >= 710) {
            // The desktop window as it is.
            assert.deepEqual([seen.window.width, seen.window.height], [400, 710]);
            for (const key of seen.keys) assert.equal(key.height, 60, key.label);
        }
        if (kind === 'window' && height < 710) {
            assert.deepEqual([seen.window.width, seen.window.height], [400, height]);
        }
    });
}

test('sideways, every key still answers: the loan road tapped on an 800x360 phone', async () => {
    const page = await open_phone(site.browser, site.server.address, 800, 360);
    const centres = await key_centres(page);
    for (const label of road('3 6 0 n . 5 i 1 5 0 0 PMT 0 FV PV')) {
        await page.touchscreen.tap(centres.get(label).x, centres.get(label).y);
    }
    assert.equal(await page.$eval('#display', (output) => output.textContent), '-250.187,42');
    await page.close();
});

// A desktop browser zoomed in: a 1280x800 window at 300 % and at 400 %
// (320x164 CSS pixels, shorter than the shortest keys and the display).
// The page scrolls up and down instead of cutting, never sideways; every
// key is on the page and can be pressed; no label spills out of its key.
for (const [zoom, width, height] of [[3, 427, 267], [4, 320, 164]]) {
    test(`zoomed to ${zoom * 100} % (${width}x${height}): the page scrolls, every key can be reached and pressed`, async () => {
        const page = await site.browser.newPage();
        await page.setViewport({ width, height, deviceScaleFactor: zoom });
        await page.goto(site.server.address);
        await ready(page);
        const seen = await measure(page);
        await page.screenshot({ path: join(shots, `zoom-${zoom * 100}.png`) });
        await page.screenshot({ path: join(shots, `zoom-${zoom * 100}-whole-page.png`), fullPage: true });
        assert.ok(seen.scroll.width <= width, `scrolls sideways: ${seen.scroll.width}`);
        for (const key of seen.keys) {
            assert.ok(key.left >= 0 && key.right <= width && key.top >= 0 && key.bottom <= seen.scroll.height,
                      `${key.label} beyond the page: ${JSON.stringify(key)}`);
            assert.ok(key.label_fits, `${key.label}'s label is cut or spills`);
        }
        // Each key scrolled to, as a person scrolls to it, and clicked.
        const keys = new Map(await page.$$eval('#keypad button', (buttons) => buttons.map((b, at) => [b.textContent, at])));
        const buttons = await page.$$('#keypad button');
        for (const label of road('3 6 0 n . 5 i 1 5 0 0 PMT 0 FV PV')) await buttons[keys.get(label)].click();
        assert.equal(await page.$eval('#display', (output) => output.textContent), '-250.187,42');
        await page.close();
    });
}
