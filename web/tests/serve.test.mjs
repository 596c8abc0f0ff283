// The static server of the tests and of web/serve.sh: it sends the
// headers that the site's _headers file names, with every answer, keeps
// that file to itself, and answers what it cannot read with 400 instead of
// dying; as a command, it prints its usage when asked and takes no option
// it does not have.
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { after, before, test } from 'node:test';

import { serve, site } from './page.mjs';
import { parse_headers } from '../../web/serve.mjs';
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

let server;
before(async () => {
    server = await serve();
});
after(async () => {
    await server?.stop();
});

// A raw request: fetch() would mend a malformed path before sending it.
function get(path) {
    return new Promise((resolve, reject) => {
        const { port } = server;
        request({ host: '127.0.0.1', port, path, method: 'GET' }, (response) => {
            response.resume();
            response.on('end', () => resolve(response));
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

for (const [path, status] of [['/', 200], ['/engine.wasm', 200], ['/nothing-here', 404], ['/_headers', 404],
                              ['/%E0%A4%A', 400], ['/%', 400], ['/a%00b', 400], ['/../etc/passwd', 404]]) {
    test(`${path}: ${status}, with the site's headers`, async () => {
        const response = await get(path);
        assert.equal(response.statusCode, status);
        for (const [name, value] of Object.entries(site_headers)) {
            assert.equal(response.headers[name.toLowerCase()], value, name);
        }
    });
}

test('still serves after the malformed requests', async () => {
    assert.equal((await get('/index.html')).statusCode, 200);
});

// As a command: --help prints the usage and ends well; an option it does
// not have is an error, never the name of a folder to serve.
const command = join(dirname(fileURLToPath(import.meta.url)), '../serve.mjs');
for (const [words, status, said] of [
    [['--help'], 0, /^usage: node web\/serve\.mjs FOLDER \[PORT\]/],
    [['-h'], 0, /^usage: /],
    [['--port=80', site], 2, /no option --port=80/],
    [[], 2, /^usage: /],
]) {
    test(`serve.mjs ${words.map((word) => (word === site ? 'SITE' : word)).join(' ') || '(nothing)'}: ${status}`, () => {
        const run = spawnSync(process.execPath, [command, ...words], { encoding: 'utf8', timeout: 10000 });
        assert.equal(run.status, status, run.stderr);
        assert.match(status === 0 ? run.stdout : run.stderr, said);
    });
}
