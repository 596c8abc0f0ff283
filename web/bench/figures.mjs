// The web page's figures, printed: the bytes a first visit takes on the
// wire in Chromium and in Firefox ESR (gzip where a static host uses it,
// the service worker's copies included), Lighthouse's mobile scores with the largest contentful paint
// and total blocking time, and how long a tap takes to reach the display's
// repaint in headless Chromium.
//
//   node web/bench/figures.mjs SITE_FOLDER [bytes | lighthouse | taps]
import { execFile } from 'node:child_process';
import { mkdtempSync, readdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { brotliCompressSync, constants as zlib_constants, gzipSync } from 'node:zlib';
import { readFileSync } from 'node:fs';

import puppeteer from 'puppeteer-core';

import { start } from '../../web/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] ?? join(here, '../../build-web-cmake/site'));
const chromium = process.env.CHROME_PATH ?? '/usr/bin/chromium';
const firefox = process.env.FIREFOX ?? '/usr/bin/firefox-esr';
const chromium_flags = ['--headless=new', '--no-sandbox', '--disable-gpu', '--no-first-run',
                        '--disable-background-networking', '--disable-component-update', '--disable-sync'];

function files(folder) {
    return readdirSync(folder, { recursive: true }).map((name) => join(folder, name))
        .filter((path) => statSync(path).isFile()).sort();
}

async function with_chromium(extra_flags, work) {
    const profile = mkdtempSync(join(tmpdir(), 'calc-web-bench-'));
    const browser = await puppeteer.launch({ browser: 'chrome', executablePath: chromium, headless: true,
                                             userDataDir: profile, args: [...chromium_flags, ...extra_flags] });
    try {
        return await work(browser);
    } finally {
        await browser.close();
        rmSync(profile, { recursive: true, force: true });
    }
}

const kb = (bytes) => `${(bytes / 1000).toFixed(1)} kB`;

// A browser on a profile of its own: Chromium, or Firefox ESR.
async function with_browser(name, work) {
    if (name === 'chromium') return with_chromium([], work);
    const profile = mkdtempSync(join(tmpdir(), 'calc-web-bench-'));
    const browser = await puppeteer.launch({
        browser: 'firefox', executablePath: firefox, headless: true, userDataDir: profile,
        extraPrefsFirefox: { 'app.update.enabled': false, 'network.captive-portal-service.enabled': false,
                             'network.connectivity-service.enabled': false,
                             'datareporting.policy.dataSubmissionEnabled': false },
    });
    try {
        return await work(browser);
    } finally {
        await browser.close();
        rmSync(profile, { recursive: true, force: true });
    }
}

// What the server sent while each browser opened the page for the first
// time and its service worker kept every file, and each file as a static
// host sends it (gzip -9, except what is compressed already).
async function wire_bytes() {
    for (const name of ['chromium', 'firefox']) {
        const server = await start(site, 0);
        try {
            const sent = await with_browser(name, async (browser) => {
                const page = await browser.newPage();
                await page.goto(server.address, { waitUntil: 'load' });
                await page.waitForFunction(() => document.documentElement.dataset.engine === 'ready');
                await page.evaluate(async () => {
                    await navigator.serviceWorker.ready;
                    if (!navigator.serviceWorker.controller) {
                        await new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', done));
                    }
                });
                return { wire: server.bytes_sent(), bodies: server.bodies() };
            });
            const paths = sent.bodies.map((body) => body.path);
            const body_bytes = sent.bodies.reduce((sum, body) => sum + body.bytes, 0);
            console.log(`First visit in ${name}, bytes on the wire (gzip, headers included): ${sent.wire} (${kb(sent.wire)})`);
            console.log(`  of which the files' bodies: ${body_bytes} (${kb(body_bytes)}), ${paths.length} requests ` +
                        `(${new Set(paths).size} files): ${paths.join(' ')}`);
        } finally {
            await server.stop();
        }
    }
    // Each file as a host that only gzips sends it, and as one that serves
    // Brotli (most CDNs, though Chromium asks for it only over HTTPS).
    const brotli = (raw) => brotliCompressSync(raw, {
        params: { [zlib_constants.BROTLI_PARAM_QUALITY]: 11, [zlib_constants.BROTLI_PARAM_SIZE_HINT]: raw.length },
    }).length;
    let gzip_total = 0;
    let brotli_total = 0;
    const rows = [];
    for (const path of files(site)) {
        const raw = readFileSync(path);
        const stored = /\.(png|woff2)$/.test(path);
        const gzip_size = stored ? raw.length : gzipSync(raw, { level: 9 }).length;
        const brotli_size = stored ? raw.length : brotli(raw);
        gzip_total += gzip_size;
        brotli_total += brotli_size;
        rows.push(`  ${relative(site, path).padEnd(28)} ${String(raw.length).padStart(7)} ` +
                  `${String(gzip_size).padStart(7)} ${String(brotli_size).padStart(7)}`);
    }
    console.log('Each file once, as sent (file, bytes, gzip -9, Brotli 11):');
    for (const row of rows) console.log(row);
    console.log(`  ${'all'.padEnd(28)} ${''.padStart(7)} ${String(gzip_total).padStart(7)} ` +
                `${String(brotli_total).padStart(7)} (${kb(gzip_total)} gzip, ${kb(brotli_total)} Brotli)`);
}

async function lighthouse() {
    const server = await start(site, 0);
    try {
        const bin = join(here, 'node_modules/.bin/lighthouse');
        const { stdout } = await promisify(execFile)(bin, [
            server.address, '--output=json', '--quiet', '--form-factor=mobile',
            '--only-categories=performance,accessibility,best-practices',
            `--chrome-flags=${chromium_flags.join(' ')}`,
        ], { env: { ...process.env, CHROME_PATH: chromium }, maxBuffer: 1 << 28 });
        const report = JSON.parse(stdout);
        const score = (id) => Math.round(report.categories[id].score * 100);
        const ms = (id) => Math.round(report.audits[id].numericValue);
        console.log(`Lighthouse ${report.lighthouseVersion}, mobile: performance ${score('performance')}, ` +
                    `accessibility ${score('accessibility')}, best practices ${score('best-practices')}; ` +
                    `largest contentful paint ${ms('largest-contentful-paint')} ms, ` +
                    `total blocking time ${ms('total-blocking-time')} ms`);
        for (const id of ['performance', 'accessibility', 'best-practices']) {
            const lost = report.categories[id].auditRefs
                .filter((ref) => ref.weight > 0 && report.audits[ref.id].score !== null && report.audits[ref.id].score < 1)
                .map((ref) => `${ref.id} (${report.audits[ref.id].score})`);
            if (lost.length) console.log(`  ${id}, audits below full marks: ${lost.join(', ')}`);
        }
    } finally {
        await server.stop();
    }
}

// Taps on the phone-sized page, timed three ways: from the end of the tap
// (the finger's pointerup, by its own time stamp) to the display's new text
// set, and on to the first frame after it (a frame, then a task after it);
// and the page's own work, from the start of the handler that presses the
// key (pointerup's, or click's where the page presses on the click) to the
// text set (the engine's key, the display's text, colour and size; the
// frame then lays it out and paints it). Tapped two ways:
// - as a touch screen's taps reach the page, at once: a finger down, 40 to
//   89 ms (a quick finger's; varied, as a person's, so that the lifts fall
//   anywhere between two frames), up, through Chromium's touch emulator
//   (DevTools' mouse events made touches; the emulator takes the mouse
//   events, so DevTools never says they were handled, and they are sent
//   without waiting for that);
// - as DevTools' own touch events (Input.dispatchTouchEvent, puppeteer's
//   tap), which Chromium holds until the page has drawn its next frame: the
//   lift reaches the page a frame after its time stamp, whatever the page
//   does, and the figure has that frame more than a screen's tap.
const tap_ways = {
    'through the touch emulator': async (page, cdp, point, at) => {
        const mouse = (type) => cdp.send('Input.dispatchMouseEvent', { type, ...point, button: 'left', clickCount: 1 })
            .catch(() => {});
        mouse('mousePressed');
        await new Promise((resolve) => setTimeout(resolve, 40 + ((at * 17) % 50)));
        mouse('mouseReleased');
    },
    'as DevTools\' touch events': (page, cdp, point) => page.touchscreen.tap(point.x, point.y),
};

async function tap_latency(taps = 100, warm_up = 20) {
    const server = await start(site, 0);
    try {
        for (const [way, tap] of Object.entries(tap_ways)) {
            const times = await with_chromium([], async (browser) => {
                const page = await browser.newPage();
                await page.setViewport({ width: 360, height: 800, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
                await page.goto(server.address);
                await page.waitForFunction(() => document.documentElement.dataset.engine === 'ready');
                const cdp = await page.createCDPSession();
                await cdp.send('Emulation.setEmitTouchEventsForMouse', { enabled: true, configuration: 'mobile' });
                await page.evaluate(() => {
                    window.tap_times = [];
                    window.pointers = new Set();
                    const keypad = document.getElementById('keypad');
                    let tap = null;
                    keypad.addEventListener('pointerup', (event) => {
                        window.pointers.add(event.pointerType);
                        tap = { up: event.timeStamp, handler: performance.now() };
                    }, { capture: true });
                    keypad.addEventListener('click', () => {
                        if (tap && !tap.shown) tap.handler = performance.now();
                    }, { capture: true });
                    new MutationObserver(() => {
                        const timed = tap;
                        timed.shown = performance.now();
                        requestAnimationFrame(() => setTimeout(() => {
                            timed.painted = performance.now();
                            window.tap_times.push(timed);
                        }));
                    }).observe(document.getElementById('display'), { childList: true, characterData: true, subtree: true });
                });
                const centres = new Map(await page.$$eval('#keypad button', (buttons) => buttons.map((button) => {
                    const box = button.getBoundingClientRect();
                    return [button.textContent, { x: box.x + box.width / 2, y: box.y + box.height / 2 }];
                })));
                // Keys that always change the display: digits, then CLX.
                const road = [];
                while (road.length < warm_up + taps) road.push('1', '2', '3', '4', '5', '6', '7', '8', 'CLX');
                for (const [at, label] of road.slice(0, warm_up + taps).entries()) {
                    const before = await page.evaluate(() => window.tap_times.length);
                    await tap(page, cdp, centres.get(label), at);
                    await page.waitForFunction((count) => window.tap_times.length > count, {}, before);
                }
                const pointers = await page.evaluate(() => [...window.pointers]);
                if (pointers.join() !== 'touch') throw new Error(`taps ${way} came as ${pointers.join(', ')}`);
                return page.evaluate(() => window.tap_times);
            });
            const measured = times.slice(warm_up);  // after the page has warmed up
            const figure = (what, span) => {
                const sorted = measured.map(span).sort((a, b) => a - b);
                const at = (fraction) => sorted[Math.min(sorted.length - 1, Math.floor(fraction * sorted.length))];
                console.log(`  ${what}: median ${at(0.5).toFixed(2)} ms, 90th percentile ${at(0.9).toFixed(2)} ms`);
            };
            console.log(`Taps in headless Chromium (360x800, touch), ${way}, ${measured.length} taps:`);
            figure('tap to the display\'s new text', (t) => t.shown - t.up);
            figure('tap to the next frame painted', (t) => t.painted - t.up);
            figure('the page\'s work (its handler to the new text set)', (t) => t.shown - t.handler);
        }
    } finally {
        await server.stop();
    }
}

const only = process.argv[3];
if (!only || only === 'bytes') await wire_bytes();
if (!only || only === 'lighthouse') await lighthouse();
if (!only || only === 'taps') await tap_latency();
