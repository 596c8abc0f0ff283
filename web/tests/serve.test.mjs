// The static server of the tests and of web/serve.sh: it sends the
// headers that the site's _headers file names, with every answer, keeps
// that file to itself and everything outside its folder, answers what it
// cannot read with 400 instead of dying, gives each file its type, gzips
// what gains from it, tells an edited file from the one a browser holds,
// and serves files only to read; as a command, it prints its usage when
// asked and takes no option it does not have.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { createServer as createNetServer } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { gunzipSync } from 'node:zlib';

import { serve, site } from './page.mjs';
import { parse_headers } from '../../web/serve.mjs';

// The site, and a folder of our own beside a sibling whose name begins
// with the folder's: a check that only compares the start of the path
// would let a request reach it.
let server;
let fixture;
let own;
before(async () => {
    server = await serve();
    fixture = mkdtempSync(join(tmpdir(), 'calc-serve-'));
    mkdirSync(join(fixture, 'site'));
    mkdirSync(join(fixture, 'site-other'));
    writeFileSync(join(fixture, 'site', 'note.txt'), 'first\n');
    writeFileSync(join(fixture, 'site-other', 'secret.txt'), 'not to be served\n');
    own = await serve(join(fixture, 'site'));
});
after(async () => {
    await server?.stop();
    await own?.stop();
    if (fixture) rmSync(fixture, { recursive: true, force: true });
});

// A raw request (fetch() would mend a malformed path before sending it),
// with its whole body.
function ask(path, { method = 'GET', headers = {}, to = server } = {}) {
    return new Promise((resolve, reject) => {
        request({ host: '127.0.0.1', port: to.port, path, method, headers }, (response) => {
            const chunks = [];
            response.on('data', (chunk) => chunks.push(chunk));
            response.on('end', () => resolve({ status: response.statusCode, headers: response.headers,
                                               body: Buffer.concat(chunks) }));
        }).on('error', reject).end();
    });
}

const site_headers = parse_headers(readFileSync(join(site, '_headers'), 'utf8'));

test('the site names the headers a host should send', () => {
    assert.match(site_headers['Content-Security-Policy'], /frame-ancestors 'none'/);
    assert.match(site_headers['Content-Security-Policy'], /default-src 'self'/);
    assert.equal(site_headers['Referrer-Policy'], 'no-referrer');
    assert.equal(site_headers['X-Content-Type-Options'], 'nosniff');
    assert.match(site_headers['Permissions-Policy'], /camera=\(\)/);
    // The page's own policy is the header's, but for what only a header can say.
    const page = readFileSync(join(site, 'index.html'), 'utf8');
    const meta = page.match(/http-equiv="Content-Security-Policy" content="([^"]*)"/)[1];
    assert.equal(`${meta}; frame-ancestors 'none'`, site_headers['Content-Security-Policy']);
});

// Paths out of the folder: "/../" itself is mended by the URL parser before
// the server looks; written with %2f, the server's own check must hold.
for (const [path, status] of [['/', 200], ['/engine.wasm', 200], ['/nothing-here', 404], ['/_headers', 404],
                              ['/%E0%A4%A', 400], ['/%', 400], ['/a%00b', 400], ['/../etc/passwd', 404],
                              ['/..%2f..%2f..%2f..%2f..%2f..%2f..%2f..%2fetc%2fhostname', 404],
                              ['/fonts%2f..%2f..%2f..%2f..%2f..%2f..%2f..%2f..%2fetc%2fhostname', 404]]) {
    test(`${path}: ${status}, with the site's headers`, async () => {
        const response = await ask(path);
        assert.equal(response.status, status);
        for (const [name, value] of Object.entries(site_headers)) {
            assert.equal(response.headers[name.toLowerCase()], value, name);
        }
    });
}

test('a sibling folder whose name begins with the folder\'s is out of reach', async () => {
    assert.equal((await ask('/note.txt', { to: own })).status, 200);
    const response = await ask('/..%2fsite-other%2fsecret.txt', { to: own });
    assert.equal(response.status, 404);
    assert.doesNotMatch(response.body.toString(), /not to be served/);
});

test('still serves after the malformed requests', async () => {
    assert.equal((await ask('/index.html')).status, 200);
});

// The browser compiles the engine while it downloads only when it comes
// as application/wasm; and it asks again before using a copy it holds, so
// a new build is never hidden behind an old one.
for (const [path, type] of [['/engine.wasm', 'application/wasm'], ['/engine.js', 'text/javascript; charset=utf-8'],
                            ['/', 'text/html; charset=utf-8'], ['/page.css', 'text/css; charset=utf-8'],
                            ['/manifest.webmanifest', 'application/manifest+json'],
                            ['/fonts/display.woff2', 'font/woff2'], ['/apple-touch-icon.png', 'image/png']]) {
    test(`${path} is sent as ${type}, to be checked before each use`, async () => {
        const response = await ask(path);
        assert.equal(response.headers['content-type'], type);
        assert.equal(response.headers['cache-control'], 'no-cache');
    });
}

// Text gzipped for a client that takes it, the same bytes once unpacked;
// fonts and pictures, compressed already, sent as they are. Either way a
// cache keeps the answers apart by what the client takes.
for (const [path, gzipped] of [['/main.js', true], ['/engine.wasm', true], ['/fonts/display.woff2', false],
                               ['/apple-touch-icon.png', false]]) {
    test(`${path}, to a client that takes gzip: ${gzipped ? 'gzipped' : 'as it is'}`, async () => {
        const file = readFileSync(join(site, path));
        const response = await ask(path, { headers: { 'Accept-Encoding': 'gzip, deflate, br' } });
        assert.equal(response.status, 200);
        assert.equal(response.headers['content-encoding'], gzipped ? 'gzip' : undefined);
        assert.deepEqual(gzipped ? gunzipSync(response.body) : response.body, file);
        if (gzipped) {
            assert.equal(response.headers.vary, 'Accept-Encoding');
            const plain = await ask(path);
            assert.equal(plain.headers['content-encoding'], undefined);
            assert.equal(plain.headers.vary, 'Accept-Encoding');
            assert.deepEqual(plain.body, file);
        }
    });
}

test('an unchanged file is answered with 304; an edited one of the same size, with itself', async () => {
    const first = await ask('/note.txt', { to: own });
    const tag = first.headers.etag;
    assert.ok(tag);
    const again = await ask('/note.txt', { to: own, headers: { 'If-None-Match': tag } });
    assert.equal(again.status, 304);
    assert.equal(again.body.length, 0);
    // The edit a second later, as a person saving it would make.
    const note = join(fixture, 'site', 'note.txt');
    writeFileSync(note, 'later\n');
    const later = new Date(Date.now() + 1000);
    utimesSync(note, later, later);
    const edited = await ask('/note.txt', { to: own, headers: { 'If-None-Match': tag } });
    assert.equal(edited.status, 200);
    assert.equal(edited.body.toString(), 'later\n');
    assert.notEqual(edited.headers.etag, tag);
});

test('serves to read only: POST, PUT and DELETE are refused with 405, and the file stays', async () => {
    for (const method of ['POST', 'PUT', 'DELETE']) {
        const response = await ask('/note.txt', { to: own, method });
        assert.equal(response.status, 405, method);
        assert.equal(response.headers.allow, 'GET, HEAD', method);
    }
    assert.equal((await ask('/note.txt', { to: own })).status, 200);
    const head = await ask('/note.txt', { to: own, method: 'HEAD' });
    assert.equal(head.status, 200);
    assert.equal(head.body.length, 0);
});

// As a command: --help prints the usage and ends well; an option it does
// not have is an error, never the name of a folder to serve; a folder that
// is not there, a port that is no port or one already taken, each one line
// that says so, and nothing served.
const command = join(dirname(fileURLToPath(import.meta.url)), '../serve.mjs');
let taken;
before(async () => {
    taken = createNetServer();
    await new Promise((resolve) => taken.listen(0, '127.0.0.1', resolve));
});
after(() => taken?.close());
const one_line = (text) => new RegExp(`^serve\\.mjs: ${text}\n$`);
for (const [words, status, said] of [
    [['--help'], 0, /^usage: node web\/serve\.mjs FOLDER \[PORT\]/],
    [['-h'], 0, /^usage: /],
    [['--port=80', site], 2, /no option --port=80/],
    [['-x', '18150'], 2, /^serve\.mjs: no option -x\n/],
    [[], 2, /^usage: /],
    [['/no/such/folder', '0'], 2, one_line('no folder /no/such/folder')],
    [[`${site}:/no/such/folder`, '0'], 2, one_line('no folder /no/such/folder')],
    [[site, 'abc'], 2, one_line('the port is a number from 0 to 65535, not abc')],
    [[site, '70000'], 2, one_line('the port is a number from 0 to 65535, not 70000')],
    [[site, 'TAKEN'], 2, /^serve\.mjs: port \d+ is in use\n$/],
]) {
    const shown = words.map((word) => (word === site ? 'SITE' : word.replace(site, 'SITE'))).join(' ') || '(nothing)';
    test(`serve.mjs ${shown}: ${status}`, () => {
        const given = words.map((word) => (word === 'TAKEN' ? String(taken.address().port) : word));
        const run = spawnSync(process.execPath, [command, ...given], { encoding: 'utf8', timeout: 10000 });
        assert.equal(run.status, status, run.stderr);
        assert.match(status === 0 ? run.stdout : run.stderr, said);
        if (status !== 0) assert.equal(run.stdout, '');
    });
}
