// Serves a folder on 127.0.0.1 as a static host would, with the types the
// calculator's files need (WebAssembly's among them), gzip for clients that
// take it, validators, so an unchanged file is answered with 304 and no
// body, and the response headers that the folder's _headers file names, as
// hosts that read one send them (the file itself is not served). No other
// address, no listing of folders, nothing but GET and HEAD (405); a request
// it cannot read is answered with 400. Several folders (FOLDER split by
// ":") are served as one, each file from the first that has it: web/page/
// as it is, before what the build adds to it.
//
//   node web/serve.mjs FOLDER [PORT]     prints the address, serves until stopped
//   node web/serve.mjs --help            prints this usage
//
// Also a module: start(folders, port) (a folder, or a list of them) for the
// browser tests, which stop it to see the page work without a network, and
// for the benchmark, which counts the bytes it sent.
import { createReadStream, statSync } from 'node:fs';
import { readFile, stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { pathToFileURL } from 'node:url';
import { createGzip } from 'node:zlib';

export const types = {
    '.html': 'text/html; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',
    '.webmanifest': 'application/manifest+json',
    '.json': 'application/json',
    '.svg': 'image/svg+xml',
    '.png': 'image/png',
    '.woff2': 'font/woff2',
    '.txt': 'text/plain; charset=utf-8',
};
// Already compressed, or too small to gain from it.
const stored = new Set(['.png', '.woff2']);

// The headers that a _headers file gives every path ("/*"): a line that
// starts a block names its paths; the indented "Name: value" lines under
// it are that block's headers. Other patterns are not used by the site.
export function parse_headers(text) {
    const headers = {};
    let for_all = false;
    for (const line of text.split('\n')) {
        if (line.trim() === '' || line.trimStart().startsWith('#')) continue;
        if (!/^\s/.test(line)) {
            for_all = line.trim() === '/*';
        } else if (for_all) {
            const colon = line.indexOf(':');
            if (colon > 0) headers[line.slice(0, colon).trim()] = line.slice(colon + 1).trim();
        }
    }
    return headers;
}

// The file a request's path names in the first of the folders that has
// it; null where none has (or the path leaves the folders), undefined where
// the path cannot be read.
async function file_for(roots, url_path) {
    let decoded;
    try {
        decoded = decodeURIComponent(url_path);
    } catch {
        return undefined;
    }
    if (decoded.includes('\0')) return undefined;
    for (const root of roots) {
        let path = normalize(join(root, decoded));
        if (path !== root && !path.startsWith(root + sep)) return null;
        let info = await stat(path).catch(() => null);
        if (info?.isDirectory()) {
            path = join(path, 'index.html');
            info = await stat(path).catch(() => null);
        }
        if (info?.isFile() && path !== join(root, '_headers')) return path;
    }
    return null;
}

// The first of the folders' _headers files, as text; none, nothing.
async function headers_file(roots) {
    for (const root of roots) {
        const text = await readFile(join(root, '_headers'), 'utf8').catch(() => null);
        if (text !== null) return text;
    }
    return '';
}

export function start(folders, port = 0) {
    const roots = [folders].flat().map((folder) => resolve(folder));
    const sockets = new Set();
    // Each body sent whole: its path and its bytes as sent (gzipped or not).
    const bodies = [];
    const answer = async (request, response) => {
        // Read afresh for each request, as the folder's files are.
        const site_headers = parse_headers(await headers_file(roots));
        const refuse = (status, text) => {
            response.writeHead(status, { ...site_headers, 'Content-Type': 'text/plain; charset=utf-8' });
            response.end(text);
        };
        let url;
        try {
            url = new URL(request.url, 'http://127.0.0.1');
        } catch {
            refuse(400, 'bad request\n');
            return;
        }
        // The files are there to read; nothing here writes or runs.
        if (request.method !== 'GET' && request.method !== 'HEAD') {
            response.writeHead(405, { ...site_headers, Allow: 'GET, HEAD', 'Content-Type': 'text/plain; charset=utf-8' });
            response.end('method not allowed\n');
            return;
        }
        const path = await file_for(roots, url.pathname);
        if (path === undefined) {
            refuse(400, 'bad request\n');
            return;
        }
        if (!path) {
            refuse(404, 'not found\n');
            return;
        }
        const type = extname(path);
        const info = await stat(path);
        const tag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
        const headers = {
            ...site_headers,
            'Content-Type': types[type] ?? 'application/octet-stream',
            'Cache-Control': 'no-cache',
            ETag: tag,
            'Last-Modified': info.mtime.toUTCString(),
            'X-Content-Type-Options': 'nosniff',
        };
        // Gzipped or not as the client takes it: a cache must keep the two
        // apart, whichever it was given first.
        if (!stored.has(type)) headers.Vary = 'Accept-Encoding';
        if (request.headers['if-none-match'] === tag) {
            response.writeHead(304, headers);
            response.end();
            return;
        }
        const gzip = !stored.has(type) && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '');
        if (gzip) headers['Content-Encoding'] = 'gzip';
        response.writeHead(200, headers);
        if (request.method === 'HEAD') {
            response.end();
            return;
        }
        const body = createReadStream(path);
        const sent = { path: url.pathname, bytes: 0 };
        const encoded = gzip ? body.pipe(createGzip({ level: 9 })) : body;
        encoded.on('data', (chunk) => { sent.bytes += chunk.length; });
        encoded.on('end', () => bodies.push(sent));
        encoded.pipe(response);
    };
    // A request that fails midway ends its own response, never the server.
    const server = createServer((request, response) => {
        answer(request, response).catch(() => {
            if (!response.headersSent) response.writeHead(500, { 'Content-Type': 'text/plain; charset=utf-8' });
            response.end();
        });
    });
    server.on('connection', (socket) => sockets.add(socket));
    return new Promise((resolve_start, reject) => {
        server.once('error', reject);
        server.listen(port, '127.0.0.1', () => {
            const address = `http://127.0.0.1:${server.address().port}/`;
            resolve_start({
                address,
                port: server.address().port,
                // Every byte sent so far, headers included, as on the wire.
                bytes_sent: () => [...sockets].reduce((sum, socket) => sum + socket.bytesWritten, 0),
                // Each file sent with its body so far, in order: { path, bytes }.
                bodies: () => [...bodies],
                stop: () => new Promise((done) => {
                    server.close(() => done());
                    server.closeAllConnections();
                }),
            });
        });
    });
}

const usage = `usage: node web/serve.mjs FOLDER [PORT]
Serves FOLDER (the site, as web/build.sh writes it into build-web-cmake/site/)
on 127.0.0.1 at PORT (8080 unless given; 0 for any free port), as a static
host would, and prints its address; Ctrl+C stops it. FOLDER may be several,
split by ":" (web/page:build-web-cmake/web/added), served as one: each file
from the first that has it.`;

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
    const words = process.argv.slice(2);
    if (words.includes('--help') || words.includes('-h')) {
        console.log(usage);
        process.exit(0);
    }
    // Anything else that looks like an option is one it does not have,
    // never a folder's name.
    const option = words.find((word) => word.startsWith('-'));
    if (option || words.length === 0 || words.length > 2) {
        console.error(option ? `serve.mjs: no option ${option}\n${usage}` : usage);
        process.exit(2);
    }
    // What cannot be served is said in one line, as a wrong word is.
    const refuse = (why) => {
        console.error(`serve.mjs: ${why}`);
        process.exit(2);
    };
    const [folder, port = '8080'] = words;
    const absent = folder.split(':').filter((one) => !statSync(one, { throwIfNoEntry: false })?.isDirectory());
    if (absent.length) refuse(`no folder ${absent.join(', ')}`);
    if (!/^\d{1,5}$/.test(port) || Number(port) > 65535) refuse(`the port is a number from 0 to 65535, not ${port}`);
    try {
        const { address } = await start(folder.split(':'), Number(port));
        console.log(`Serving ${folder} at ${address} (Ctrl+C stops)`);
    } catch (error) {
        if (error.code === 'EADDRINUSE') refuse(`port ${port} is in use`);
        if (error.code === 'EACCES') refuse(`port ${port} is not open to this user`);
        throw error;
    }
}
