// What the page's tests share: the site served on 127.0.0.1, Debian's
// Chromium and Firefox ESR driven by puppeteer-core (never a browser of its
// own), the page's keys clicked as a person clicks them, the display read
// back, and the Linux calc-trace that the page must agree with. The checks
// that the tests make alike in every browser are here too, for WebKit's
// tests (webkit.mjs gives WebKit's tab the calls these helpers make).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { after, before } from 'node:test';

import puppeteer from 'puppeteer-core';

import { start } from '../../web/serve.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const site = resolve(process.env.CALC_WEB_SITE ?? join(root, 'build-web-cmake/site'));
// The page's own folder, and what the build adds to it (web/serve.sh --page).
export const page_folder = join(root, 'web/page');
export const added = resolve(process.env.CALC_WEB_ADDED ?? join(root, 'build-web-cmake/web/added'));
// The site's build folder, whose settings say where a PIX goes.
export const web_build = resolve(process.env.CALC_WEB_BUILD ?? join(root, 'build-web-cmake'));
export const calc_trace = resolve(process.env.CALC_TRACE ?? join(root, 'build/tools/calc-trace'));
export const random_keys = resolve(process.env.RANDOM_KEYS ?? join(root, 'build/tools/random-keys'));
// Where screenshots are left for a person to look at.
export const shots = resolve(process.env.CALC_WEB_SHOTS ?? join(root, 'build-web-shots'));
mkdirSync(shots, { recursive: true });

export const browsers = ['chromium', 'firefox'];

// The site, or the folders given, served on a free port.
export function serve(folders = site) {
    return start(folders, 0);
}

// A browser with a profile of its own, removed when it closes. The network
// here reaches nothing but 127.0.0.1: nothing that would call out is left on.
// `settings` are a user's own: Chromium's command-line switches, Firefox's
// preferences.
export async function launch(name, settings = {}) {
    const profile = mkdtempSync(join(tmpdir(), `calc-web-${name}-`));
    const options = name === 'chromium'
        ? {
            browser: 'chrome',
            executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
            headless: true,
            userDataDir: profile,
            args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                   '--disable-component-update', '--disable-sync', '--disable-default-apps',
                   '--window-size=1024,800', ...(settings.switches ?? [])],
        }
        : {
            browser: 'firefox',
            executablePath: process.env.FIREFOX ?? '/usr/bin/firefox-esr',
            headless: true,
            userDataDir: profile,
            extraPrefsFirefox: {
                'app.update.enabled': false,
                'browser.safebrowsing.malware.enabled': false,
                'browser.safebrowsing.phishing.enabled': false,
                'network.captive-portal-service.enabled': false,
                'network.connectivity-service.enabled': false,
                'datareporting.policy.dataSubmissionEnabled': false,
                ...settings.preferences,
            },
        };
    const browser = await puppeteer.launch(options);
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        rmSync(profile, { recursive: true, force: true });
    };
    return browser;
}

// The site served and a browser launched before a file's tests (or a
// describe's), both gone after them: { server, browser } once the tests
// run. `settings` are the browser's (launch); with `clipboard`, Chromium
// lets the page write and the test read the clipboard (Firefox lets it
// without asking).
export function served_in(name, { settings, clipboard = false } = {}) {
    const held = {};
    before(async () => {
        held.server = await serve();
        held.browser = await launch(name, settings);
        if (clipboard && name === 'chromium') {
            await held.browser.defaultBrowserContext().overridePermissions(
                new URL(held.server.address).origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
        }
    });
    after(async () => {
        await held.browser?.close();
        await held.server?.stop();
    });
    return held;
}

// Opens the page and waits until the engine has loaded; every key then has
// its place on the screen. Notes every request the page makes and every
// error it reports.
// A tab as large as a desktop browser's, where the whole window shows.
export async function new_page(browser) {
    const page = await browser.newPage();
    await page.setViewport({ width: 1024, height: 800 });
    return page;
}

// A phone's tab: touch only, three device pixels to the CSS pixel, the
// page loaded and ready; `prepare`, if given, readies the tab before the
// page loads (what it puts in the page is there from its start).
export async function open_phone(browser, address, width, height, prepare) {
    const page = await browser.newPage();
    await page.setViewport({ width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await prepare?.(page);
    await page.goto(address);
    await ready(page);
    return page;
}

export async function open(browser, address) {
    const page = await new_page(browser);
    const seen = { requests: [], errors: [] };
    page.on('request', (request) => seen.requests.push(request.url()));
    page.on('console', (message) => {
        if (message.type() === 'error') seen.errors.push(message.text());
    });
    page.on('pageerror', (error) => seen.errors.push(String(error)));
    await page.goto(address);
    await ready(page);
    return { page, seen };
}

export async function ready(page) {
    await page.waitForFunction(() => document.documentElement.dataset.engine === 'ready', { timeout: 20000 });
}

// The centre of each key, by its label, as the page lays it out now.
export async function key_centres(page) {
    const keys = await page.$$eval('#keypad button', (buttons) => buttons.map((button) => {
        const box = button.getBoundingClientRect();
        return [button.textContent, { x: box.x + box.width / 2, y: box.y + box.height / 2 }];
    }));
    return new Map(keys);
}

export async function display(page) {
    return page.$eval('#display', (output) => ({ text: output.textContent, color: getComputedStyle(output).color }));
}

// Clicks the keys one after the other, as the mouse does, and reads the
// display after each.
export async function click_road(page, labels, centres) {
    const where = centres ?? await key_centres(page);
    const shown = [];
    for (const label of labels) {
        const centre = where.get(label);
        if (!centre) throw new Error(`no key "${label}" on the page`);
        await page.mouse.click(centre.x, centre.y);
        shown.push(await display(page));
    }
    return shown;
}

// The same, faster for long runs: the page notes what its display shows
// right after each click has been handled (a listener that runs after the
// keypad's), and the notes are read once at the end.
export async function click_road_noted(page, labels, centres) {
    await page.evaluate(() => {
        window.shown_after_clicks = [];
        document.addEventListener('click', () => {
            const output = document.getElementById('display');
            window.shown_after_clicks.push({ text: output.textContent, color: getComputedStyle(output).color });
        });
    });
    for (const label of labels) {
        const centre = centres.get(label);
        if (!centre) throw new Error(`no key "${label}" on the page`);
        await page.mouse.click(centre.x, centre.y);
    }
    return page.evaluate(() => window.shown_after_clicks);
}

// The colours the display's text takes, as the engine names them, in the
// form a browser gives back: the theme's light text until f is pressed.
export const drawn_color = { default: 'rgb(240, 240, 240)', '#f39c12': 'rgb(243, 156, 18)', white: 'rgb(255, 255, 255)' };

// calc-trace's state lines for key sequences (each an array of labels),
// split back per sequence: the start line, then one line per key.
export function trace(sequences) {
    const input = sequences.map((labels) => labels.join('\n')).join('\n\n') + '\n';
    const lines = execFileSync(calc_trace, { input, encoding: 'utf8', maxBuffer: 1 << 28 }).trimEnd().split('\n');
    const states = lines.map((line) => {
        const [text, color] = line.split('\t');
        return { text, color };
    });
    const per_sequence = [];
    let at = 0;
    for (const labels of sequences) {
        per_sequence.push(states.slice(at, at + labels.length + 1));
        at += labels.length + 1;
    }
    return per_sequence;
}

// random-keys' sequences for a seed.
export function random_sequences(seed, count) {
    const text = execFileSync(random_keys, [String(seed), String(count)], { encoding: 'utf8' });
    return text.split('\n\n').map((block) => block.split('\n').filter(Boolean)).filter((labels) => labels.length);
}

export const road = (keys) => keys.split(' ');

// The guide's roads (docs/como-usar.md), read from the guide as
// tests/guide_roads_test.cpp reads them: a table row whose first cell is
// `keys` and whose second is `display`; a row whose keys begin with "…"
// goes on from the row before. Each road is its keys from a fresh
// calculator, and what the guide says the display shows after how many.
function guide_roads() {
    const path = join(root, 'docs/como-usar.md');
    const backticked = (cell) => cell.match(/`([^`]*)`/)?.[1].trim() ?? '';
    const roads = [];
    let row_before = false;
    for (const [at, line] of readFileSync(path, 'utf8').split('\n').entries()) {
        const cells = line.split('|').map((cell) => cell.trim());
        const is_road = line.startsWith('|') && cells.length > 3 && cells[1].startsWith('`');
        if (is_road) {
            let keys = backticked(cells[1]);
            const continues = keys.startsWith('…');
            if (continues) keys = keys.slice(1).trim();
            const text = backticked(cells[2]);
            if (!keys || !text || (continues && !row_before)) throw new Error(`not readable as a road: ${path}:${at + 1}: ${line}`);
            if (!continues) roads.push({ keys: [], shows: [] });
            const current = roads.at(-1);
            current.keys.push(...road(keys));
            current.shows.push({ after: current.keys.length, text, where: `docs/como-usar.md:${at + 1}` });
        }
        row_before = is_road;
    }
    if (roads.length === 0) throw new Error(`no road found in ${path}`);
    return roads;
}

// Each sequence of key labels clicked on a calculator that fresh() has just
// started, click(labels) giving back the display after each key, and held
// to calc-trace at the start and after every key: text and colour. Gives
// back the displays after each sequence's keys.
export async function assert_as_traced(page, sequences, fresh, click) {
    const expected = trace(sequences);
    const displays = [];
    for (const [k, labels] of sequences.entries()) {
        await fresh();
        const start = await display(page);
        const shown = await click(labels);
        const want = expected[k];
        const what = `sequence ${k} (${labels.join(' ')})`;
        assert.equal(start.text, want[0].text, `${what}: start`);
        assert.equal(shown.length, labels.length, `${what}: a click went missing`);
        for (const [at, state] of shown.entries()) {
            const line = `${what}, key ${at + 1} (${labels[at]})`;
            assert.equal(state.text, want[at + 1].text, line);
            assert.equal(state.color, drawn_color[want[at + 1].color], line);
        }
        displays.push(shown);
    }
    return displays;
}

// The guide's roads clicked key after key, each on a fresh calculator: what
// calc-trace gives all along, and where the guide says so, what it shows.
export async function assert_roads(page, centres, fresh) {
    const roads = guide_roads();
    const displays = await assert_as_traced(page, roads.map(({ keys }) => keys), fresh,
                                            (labels) => click_road(page, labels, centres));
    for (const [k, { shows }] of roads.entries()) {
        for (const { after, text, where } of shows) assert.equal(displays[k][after - 1].text, text, where);
    }
}

// The donation notice opened with its key, and its text as the reader sees
// it checked: the title, two lines, then the PIX key (a CPF) and the name.
export async function open_notice(page, centres) {
    const donation = centres.get('$ Doação');
    await page.mouse.click(donation.x, donation.y);
    await page.waitForFunction(() => document.getElementById('donation').open);
    const notice = await page.$eval('#donation', (dialog) => ({
        modal: dialog.matches(':modal'),
        title: dialog.querySelector('h2').textContent,
        message: dialog.querySelector('#donation-message').innerText,
        key: dialog.querySelector('#pix-key').textContent,
    }));
    assert.ok(notice.modal);
    assert.equal(notice.title, 'Doação');
    const lines = notice.message.split('\n');
    assert.deepEqual(lines.slice(0, 2), ['Ajude a manter este app', 'Envie um PIX de qualquer valor para']);
    assert.match(lines[2], /^CPF \d{3}\.\d{3}\.\d{3}-\d{2} - [A-ZÁÀÂÃÇÉÊÍÓÔÕÚÜ]+( [A-ZÁÀÂÃÇÉÊÍÓÔÕÚÜ]+)*$/);
    assert.equal(lines.length, 3);
    assert.ok(lines[2].startsWith(`CPF ${notice.key} - `));
    // Where the build was told a PIX goes (CI sets it as a publisher does).
    const setting = (name) => readFileSync(join(web_build, 'CMakeCache.txt'), 'utf8')
        .match(new RegExp(`^${name}:STRING=(.*)$`, 'm'))[1];
    assert.equal(lines[2], `CPF ${setting('CALC_DONATION_PIX_KEY')} - ${setting('CALC_DONATION_RECIPIENT')}`);
    return notice;
}

export async function close_notice(page) {
    await page.click('#close-notice');
    await page.waitForFunction(() => !document.getElementById('donation').open);
}

// Waits until the service worker has kept every file and answers for the page.
export async function kept(page) {
    await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller) {
            await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
        }
    });
}

// The page visited once from `server`, then, once every file is kept, opened
// again and calculating with the server stopped.
export async function assert_works_offline(page, server) {
    await page.goto(server.address);
    await ready(page);
    await kept(page);
    await server.stop();
    const gone = await fetch(server.address).then(() => false, () => true);
    assert.ok(gone, 'the server still answers');

    await page.reload();
    await ready(page);
    await click_road(page, road('3 6 0 n . 5 i 1 5 0 0 PMT 0 FV PV'));
    assert.equal((await display(page)).text, '-250.187,42');
}

// Each address that the page opens at online, opened anew (from about:blank)
// and calculating: the page's folder, index.html, with a query or a hash.
export async function assert_opens_at_each_address(page, address) {
    for (const where of ['', 'index.html', '?fonte=atalho', 'index.html?fonte=atalho', '#x', 'index.html#x']) {
        await page.goto('about:blank');
        await page.goto(address + where);
        await ready(page);
        assert.equal((await click_road(page, road('2 ENTER 3 +'))).at(-1).text, '5,00', where);
    }
}
