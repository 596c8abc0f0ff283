// WebKit, the third browser engine beside Chromium's and Firefox's, for the
// page's tests: Debian's WebKitGTK MiniBrowser, driven by WebKitWebDriver
// (W3C WebDriver, spoken here over plain fetch), on an X server of its own
// (Xvfb), so that no window shows on any desktop. What the tests ask of a
// tab has the shape of puppeteer's page (evaluate, $eval, waitForFunction,
// mouse.click, ...), so that page.mjs's helpers serve WebKit as they serve
// Chromium and Firefox.
import { spawn } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import { createServer } from 'node:net';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';

// The MiniBrowser that libwebkit2gtk-4.1-0 installs in its library folder,
// under the machine's multiarch name.
function minibrowser() {
    if (process.env.MINIBROWSER) return process.env.MINIBROWSER;
    const found = readdirSync('/usr/lib').map((folder) => join('/usr/lib', folder, 'webkit2gtk-4.1/MiniBrowser'))
        .find((path) => existsSync(path));
    if (!found) throw new Error('no MiniBrowser: scripts/install-deps.sh webkit2gtk-driver');
    return found;
}

async function free_port() {
    const server = createServer();
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    const { port } = server.address();
    await new Promise((resolve) => server.close(resolve));
    return port;
}

// An X server for the browser alone; it says its display number when ready.
async function start_xvfb() {
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-nolisten', 'tcp', '-screen', '0', '1280x1024x24'],
                       { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    const number = await new Promise((resolve, reject) => {
        let said = '';
        xvfb.stdio[3].on('data', (data) => {
            said += data;
            if (said.endsWith('\n')) resolve(said.trim());
        });
        xvfb.once('error', reject);
        xvfb.once('exit', (code) => reject(new Error(`Xvfb stopped (${code})`)));
    });
    return { xvfb, display: `:${number}` };
}

// A click as WebDriver's actions have it: the mouse moved to the point, its
// button (0 the left, 2 the right) pressed and let go there.
function click_at(x, y, button = 0) {
    return {
        actions: [{
            type: 'pointer',
            id: 'mouse',
            parameters: { pointerType: 'mouse' },
            actions: [
                { type: 'pointerMove', origin: 'viewport', x: Math.round(x), y: Math.round(y), duration: 0 },
                { type: 'pointerDown', button },
                { type: 'pointerUp', button },
            ],
        }],
    };
}

// The keys of the keyboard that the tests press, by puppeteer's names, as
// WebDriver codes them; any other key is its character.
const key_codes = {
    Control: '\uE009', Shift: '\uE008', Enter: '\uE007', Tab: '\uE004', Escape: '\uE00C', Backspace: '\uE003', F10: '\uE03A',
};

function keys(steps) {
    return {
        actions: [{
            type: 'key',
            id: 'keyboard',
            actions: steps.map(([type, key]) => ({ type, value: key_codes[key] ?? key })),
        }],
    };
}

// What the page reports going wrong: uncaught errors, rejected promises and
// console.error, noted in the page itself, as WebKitGTK's driver hands back
// no console. Put in again after every load.
function note_errors() {
    if (window.errors_noted) return;
    window.errors_noted = [];
    addEventListener('error', (event) => window.errors_noted.push(`error: ${event.message}`));
    addEventListener('unhandledrejection', (event) => window.errors_noted.push(`rejection: ${event.reason}`));
    const error = console.error.bind(console);
    console.error = (...parts) => {
        window.errors_noted.push(`console: ${parts.join(' ')}`);
        error(...parts);
    };
}

// WebKit with one window, its page as large as page.mjs's desktop tab.
// `page` has the calls of puppeteer's page that the tests make; errors()
// gives what every page loaded so far has reported; close() ends the
// browser, the driver and the X server.
export async function launch_webkit({ width = 1024, height = 800 } = {}) {
    const children = [];
    const end = () => children.forEach((child) => child.kill());
    process.once('exit', end);
    try {
        const { xvfb, display } = await start_xvfb();
        children.push(xvfb);
        const port = await free_port();
        const driver = spawn('WebKitWebDriver', [`--port=${port}`], {
            stdio: 'ignore',
            env: { ...process.env, DISPLAY: display, GDK_BACKEND: 'x11', WAYLAND_DISPLAY: '' },
        });
        children.push(driver);
        const base = `http://127.0.0.1:${port}`;

        async function call(method, path, body) {
            const response = await fetch(base + path, {
                method,
                headers: { 'Content-Type': 'application/json; charset=utf-8' },
                body: body === undefined ? undefined : JSON.stringify(body),
            });
            const { value } = await response.json();
            if (!response.ok) throw new Error(`WebDriver ${method} ${path}: ${value.error}: ${value.message}`);
            return value;
        }

        // The driver answers once it listens.
        for (let tries = 0; ; ++tries) {
            try {
                await call('GET', '/status');
                break;
            } catch (error) {
                if (tries === 100) throw error;
                await sleep(100);
            }
        }
        const { sessionId } = await call('POST', '/session', {
            capabilities: {
                alwaysMatch: {
                    browserName: 'MiniBrowser',
                    // Without --automation the browser never takes the session.
                    'webkitgtk:browserOptions': { binary: minibrowser(), args: ['--automation'] },
                },
            },
        });
        const session = (method, path, body) => call(method, `/session/${sessionId}${path}`, body);

        const errors = [];
        const script = (fn) => `return (${fn}).apply(null, arguments);`;
        const evaluate = (fn, ...args) => session('POST', '/execute/sync', { script: script(fn), args });
        // What the last page noted before it goes, and the noting in the next.
        async function navigate(go) {
            errors.push(...(await evaluate(() => window.errors_noted ?? [])));
            await go();
            await evaluate(note_errors);
        }
        async function point_of(selector) {
            return evaluate((wanted) => {
                const box = document.querySelector(wanted).getBoundingClientRect();
                return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
            }, selector);
        }

        const page = {
            evaluate,
            $eval: (selector, fn, ...args) => session('POST', '/execute/sync', {
                script: `const found = document.querySelector(arguments[0]);
                         if (!found) throw new Error('nothing matches ' + arguments[0]);
                         return (${fn}).apply(null, [found, ...Array.from(arguments).slice(1)]);`,
                args: [selector, ...args],
            }),
            $$eval: (selector, fn, ...args) => session('POST', '/execute/sync', {
                script: `return (${fn}).apply(null,
                             [Array.from(document.querySelectorAll(arguments[0])), ...Array.from(arguments).slice(1)]);`,
                args: [selector, ...args],
            }),
            async waitForFunction(fn, { timeout = 30000, polling = 100 } = {}) {
                const until = Date.now() + timeout;
                while (!(await evaluate(fn))) {
                    if (Date.now() > until) throw new Error(`waited ${timeout} ms in vain for ${fn}`);
                    await sleep(polling);
                }
            },
            goto: (address) => navigate(() => session('POST', '/url', { url: address })),
            reload: () => navigate(() => session('POST', '/refresh', {})),
            mouse: {
                click: (x, y, { button = 'left' } = {}) =>
                    session('POST', '/actions', click_at(x, y, button === 'right' ? 2 : 0)),
            },
            keyboard: {
                down: (key) => session('POST', '/actions', keys([['keyDown', key]])),
                up: (key) => session('POST', '/actions', keys([['keyUp', key]])),
                press: (key) => session('POST', '/actions', keys([['keyDown', key], ['keyUp', key]])),
            },
            async click(selector) {
                const { x, y } = await point_of(selector);
                await page.mouse.click(x, y);
            },
        };

        // The window made large enough for a page of width x height beside
        // the browser's own bars.
        await session('POST', '/window/rect', { width, height });
        const inner = await evaluate(() => innerHeight);
        await session('POST', '/window/rect', { width, height: 2 * height - inner });
        await evaluate(note_errors);

        return {
            page,
            errors: async () => [...errors, ...(await evaluate(() => window.errors_noted ?? []))],
            async close() {
                await session('DELETE', '').catch(() => {});
                end();
                process.off('exit', end);
            },
        };
    } catch (error) {
        end();
        throw error;
    }
}
