// A first visit on a slow phone, in Chromium: slow 3G (2 s latency, 50 kB/s
// each way) and the CPU six times slower. A finger taps digits from the
// moment the keys are drawn, every 0.3 to 0.7 s, until a few taps after
// the engine is ready. Every tap that went down on a key that was ready
// must show in the display, in order, and be seen at once, at the next
// frame, to have been taken while the engine loads (the keys taken so far,
// said on the display); a key that was not ready yet must have looked it
// when the finger went down: switched off for assistive tools, and dimmed.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';

import { key_centres, road, served_in, shots, trace } from './page.mjs';

const site = served_in('chromium');

test('a slow first visit: each tap that went down on a key switched on shows in the display, in order', async () => {
    // A context of its own: nothing cached, no service worker yet.
    const context = await site.browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 360, height: 800, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    const cdp = await page.createCDPSession();
    // Through puppeteer, so that they hold for every request: set on a
    // session of the test's own, they were seen to be dropped part way, and
    // the engine came at full speed.
    await page.emulateNetworkConditions({ offline: false, latency: 2000, download: 50_000, upload: 50_000 });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 6 });
    // What the page records of each tap, before any of its own code sees
    // the touch: the key the finger went down on, whether that key could
    // take a press then (the keypad takes a press whose finger went down
    // on it once it is switched on) and how it looked, and the key it
    // lifted from. A tap is judged by its down, not by the key's look at
    // the lift: a finger that went down before the keys switched on and
    // lifted after presses nothing.
    await page.evaluateOnNewDocument(() => {
        window.taps = [];
        const downs = new Map();
        // index.html's sentence for a main.js that never ran, had it come.
        addEventListener('animationstart', (event) => {
            if (event.target.id === 'stalled') window.stalled_shown = true;
        });
        // When the keys were switched on, from the start of the visit.
        new MutationObserver((changes, observer) => {
            if (changes.some((change) => change.target.matches?.('#keypad button:not([aria-disabled])'))) {
                window.keys_on_at = performance.now();
                observer.disconnect();
            }
        }).observe(document, { subtree: true, attributes: true, attributeFilter: ['aria-disabled'] });
        addEventListener('pointerdown', (event) => {
            const key = event.target.closest?.('#keypad button');
            if (!key) return;
            downs.set(event.pointerId, {
                label: key.textContent,
                ready: !key.disabled && key.getAttribute('aria-disabled') !== 'true',
                opacity: Number(getComputedStyle(key).opacity),
                engine: document.documentElement.dataset.engine,
            });
        }, true);
        addEventListener('pointerup', (event) => {
            const down = downs.get(event.pointerId);
            if (!down) return;
            downs.delete(event.pointerId);
            const key = document.elementFromPoint(event.clientX, event.clientY)?.closest?.('#keypad button');
            const tap = { ...down, lifted_on: key?.textContent ?? null };
            window.taps.push(tap);
            // What the display says at the next frame, the one that shows the
            // tap: the note of the keys taken, where it is drawn.
            requestAnimationFrame(() => {
                const note = document.querySelector('.display .taken');
                const box = note?.getBoundingClientRect();
                tap.engine_at_frame = document.documentElement.dataset.engine;
                tap.said = note && box.width > 0 && getComputedStyle(note).visibility === 'visible' ? note.textContent : null;
            });
        }, true);
    });
    const start = Date.now();
    const loaded = page.goto(site.server.address, { waitUntil: 'load', timeout: 120_000 });

    // Drawn: the style sheet applied, the keys in their grid.
    await page.waitForFunction(() => {
        const keypad = document.getElementById('keypad');
        return keypad && keypad.children.length === 25 && getComputedStyle(keypad).display === 'grid';
    }, { timeout: 60_000, polling: 50 });
    const drawn_at = Date.now() - start;
    const centres = await key_centres(page);

    // Fifteen digits at most, so the display shows each one.
    const digits = road('1 2 3 4 5 6 7 8 9 0 1 2 3 4 5');
    const pauses = [300, 500, 700];
    let after_ready = 0;
    let ready_at = null;
    let tapped = 0;
    let shot = false;
    for (const [at, label] of digits.entries()) {
        const point = centres.get(label);
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...point, id: at }] });
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        tapped += 1;
        if (ready_at === null && await page.evaluate(() => document.documentElement.dataset.engine === 'ready')) {
            ready_at = Date.now() - start;
        }
        if (ready_at !== null && ++after_ready === 3) break;
        if (ready_at === null && !shot && await page.evaluate(() => document.querySelector('.display .taken') !== null)) {
            await page.screenshot({ path: join(shots, 'slow-first-visit-keys-taken.png') });
            shot = true;
        }
        await sleep(pauses[at % pauses.length]);
    }
    await page.waitForFunction(() => document.documentElement.dataset.engine === 'ready', { timeout: 60_000 });
    await loaded;
    const { taps, keys_on_at } = await page.evaluate(() => ({ taps: window.taps, keys_on_at: window.keys_on_at }));
    const shown = await page.$eval('#display', (output) => output.textContent);
    const stalled = await page.evaluate(() => window.stalled_shown === true);
    await page.screenshot({ path: join(shots, 'slow-first-visit.png') });
    await context.close();

    const counted = taps.filter((tap) => tap.ready && tap.lifted_on === tap.label);
    const before_engine = counted.filter((tap) => tap.engine !== 'ready').length;
    console.log(`slow first visit: keys drawn at ${drawn_at} ms, switched on at ${Math.round(keys_on_at ?? 0) || '-'} ms, ` +
                `engine ready by ${ready_at ?? '-'} ms; ` +
                `${tapped} taps, ${taps.length} reached the page, ${counted.length} down on keys switched on ` +
                `(${before_engine} before the engine), display ${shown}`);
    assert.equal(taps.length, tapped, 'a tap went missing before the page saw it');
    assert.equal(stalled, false, 'main.js\'s own failure was said on a slow visit');
    for (const tap of taps.filter((one) => !one.ready)) {
        assert.ok(tap.opacity <= 0.6, `a key not ready looked ready: ${JSON.stringify(tap)}`);
    }
    const [expected] = trace([counted.map((tap) => tap.label)]);
    assert.equal(shown, expected.at(-1).text, `taps down on keys switched on: ${counted.map((tap) => tap.label).join(' ')}`);
    // Each tap taken while the engine still loaded was seen at once: the
    // display said, at the next frame, the keys taken so far, up to it.
    const loading = counted.filter((tap) => tap.engine_at_frame === 'loading');
    assert.ok(loading.length >= 3, `only ${loading.length} taps while the engine loaded`);
    for (const tap of loading) {
        const so_far = counted.slice(0, counted.indexOf(tap) + 1).map((one) => one.label).slice(-5).join(' ');
        assert.ok(tap.said?.startsWith('Carregando…') && tap.said.endsWith(` ${so_far}`),
                  `tap ${counted.indexOf(tap) + 1} (${tap.label}) was not seen: the display said ${JSON.stringify(tap.said)}`);
    }
});
