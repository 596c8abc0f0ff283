// The page on a phone, in Chromium: 360 by 800 CSS pixels at three device
// pixels each, touch only. Taps work, nothing scrolls sideways or is cut
// off, every key is tall enough for a finger; the same at the narrowest and
// widest phones. Leaves a screenshot to look at.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { display, drawn_color, launch, ready, road, serve, shots, trace } from './page.mjs';

let server;
let browser;

before(async () => {
    server = await serve();
    browser = await launch('chromium');
});
after(async () => {
    await browser?.close();
    await server?.stop();
});

async function phone(width, height = 800) {
    const page = await browser.newPage();
    await page.setViewport({ width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await page.goto(server.address);
    await ready(page);
    return page;
}

// What a person would see wrong: sideways scrolling, a key or the display
// past the screen's edge, a label cut inside its key, a key too short.
async function layout(page) {
    return page.evaluate(() => {
        const screen_width = document.documentElement.clientWidth;
        const boxes = [...document.querySelectorAll('#keypad button, .display')].map((element) => {
            const box = element.getBoundingClientRect();
            return { name: element.textContent || 'display', left: box.left, right: box.right, height: box.height,
                     label_fits: element.scrollWidth <= element.clientWidth };
        });
        return {
            scroll_width: document.documentElement.scrollWidth,
            screen_width,
            outside: boxes.filter((box) => box.left < 0 || box.right > screen_width).map((box) => box.name),
            cut_labels: boxes.filter((box) => !box.label_fits).map((box) => box.name),
            short_keys: boxes.filter((box) => box.name !== 'display' && box.height < 48).map((box) => box.name),
            display_margins: (() => {
                const box = document.querySelector('.display').getBoundingClientRect();
                return [box.left, screen_width - box.right];
            })(),
            touch_action: getComputedStyle(document.documentElement).touchAction,
            key_selection: getComputedStyle(document.querySelector('#keypad button')).userSelect,
        };
    });
}

test('on a 360x800 phone, taps give what calc-trace gives, and the page fits', async () => {
    const page = await phone(360);
    const keys = road('3 6 0 n . 5 i 1 5 0 0 PMT 0 FV PV');
    const [expected] = trace([keys]);
    const centres = new Map(await page.$$eval('#keypad button', (buttons) => buttons.map((button) => {
        const box = button.getBoundingClientRect();
        return [button.textContent, { x: box.x + box.width / 2, y: box.y + box.height / 2 }];
    })));
    for (const [at, label] of keys.entries()) {
        await page.touchscreen.tap(centres.get(label).x, centres.get(label).y);
        const shown = await display(page);
        assert.equal(shown.text, expected[at + 1].text, `after ${label}`);
        assert.equal(shown.color, drawn_color[expected[at + 1].color]);
    }
    assert.equal((await display(page)).text, '-250.187,42');
    // No key stays drawn pressed, or lit, once the finger has left it: the
    // last one tapped, PV, shows its own gold.
    assert.deepEqual(await page.$$eval('#keypad button:active', (keys) => keys.map((key) => key.textContent)), []);
    assert.equal(await page.$eval('#keypad button:nth-child(3)', (key) => getComputedStyle(key).backgroundColor),
                 'rgb(212, 175, 55)');

    const fit = await layout(page);
    assert.equal(fit.scroll_width, 360);
    assert.deepEqual(fit.outside, []);
    assert.deepEqual(fit.cut_labels, []);
    assert.deepEqual(fit.short_keys, []);
    assert.deepEqual(fit.display_margins, [20, 20]);
    assert.equal(fit.touch_action, 'manipulation');
    assert.equal(fit.key_selection, 'none');

    mkdirSync(shots, { recursive: true });
    await page.screenshot({ path: join(shots, 'phone-360x800.png') });
    await page.close();
});

for (const [width, height] of [[320, 568], [430, 932]]) {
    test(`fits a ${width}x${height} phone, keys at least 48 tall`, async () => {
        const page = await phone(width, height);
        const fit = await layout(page);
        assert.equal(fit.scroll_width, width);
        assert.deepEqual(fit.outside, []);
        assert.deepEqual(fit.cut_labels, []);
        assert.deepEqual(fit.short_keys, []);
        assert.deepEqual(fit.display_margins, [20, 20]);
        await page.close();
    });
}

test('a long touch on a cut number shows it whole', async () => {
    const page = await phone(360);
    await page.evaluate(() => {
        for (const label of '1 2 3 4 5 6 7 8 9 0 1 2 3 4'.split(' ')) {
            [...document.querySelectorAll('#keypad button')].find((button) => button.textContent === label).click();
        }
    });
    const whole = (await display(page)).text;
    assert.equal(whole, '12.345.678.901.234,00');
    const box = await (await page.$('#display')).boundingBox();
    const client = await page.createCDPSession();
    const point = { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
    await page.waitForFunction(() => getComputedStyle(document.getElementById('whole')).visibility === 'visible',
                               { timeout: 3000 });
    await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    assert.equal(await page.$eval('#whole', (element) => element.textContent), whole);
    mkdirSync(shots, { recursive: true });
    await page.screenshot({ path: join(shots, 'phone-long-touch.png') });
    await page.close();
});
