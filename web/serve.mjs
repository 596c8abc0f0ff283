// Serves a folder on 127.0.0.1 as a static host would, with the types the
// calculator's files need (WebAssembly's among them), gzip for clients that
// take it, and validators, so an unchanged file is answered with 304 and no
// body. No other address, no listing of folders.
//
//   node web/serve.mjs FOLDER [PORT]     prints the address, serves until stopped
//
// Also a module: start(folder, port) for the browser tests, which stop it
// to see the page work without a network, and for the benchmark, which
// counts the bytes it sent.
import { createReadStream } from 'node:fs';
import { stat } from 'node:fs/promises';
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

async function file_for(root, url_path) {
    let path = normalize(join(root, decodeURIComponent(url_path)));
    if (path !== root && !path.startsWith(root + sep)) return null;
    let info = await stat(path).catch(() => null);
    if (info?.isDirectory()) {
        path = join(path, 'index.html');
        info = await stat(path).catch(() => null);
    }
    return info?.isFile() ? path : null;
}

export function start(folder, port = 0) {
    const root = resolve(folder);
    const sockets = new Set();
    const server = createServer(async (request, response) => {
        const url = new URL(request.url, 'http://127.0.0.1');
        const path = request.method === 'GET' || request.method === 'HEAD' ? await file_for(root, url.pathname) : null;
        if (!path) {
            response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' });
            response.end('not found\n');
            return;
        }
        const type = extname(path);
        const info = await stat(path);
        const tag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
        const headers = {
            'Content-Type': types[type] ?? 'application/octet-stream',
            'Cache-Control': 'no-cache',
            ETag: tag,
            'Last-Modified': info.mtime.toUTCString(),
            'X-Content-Type-Options': 'nosniff',
        };
        if (request.headers['if-none-match'] === tag) {
            response.writeHead(304, headers);
            response.end();
            return;
        }
        const gzip = !stored.has(type) && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '');
        if (gzip) {
            headers['Content-Encoding'] = 'gzip';
            headers.Vary = 'Accept-Encoding';
        }
        response.writeHead(200, headers);
        if (request.method === 'HEAD') {
            response.end();
            return;
        }
        const body = createReadStream(path);
        (gzip ? body.pipe(createGzip({ level: 9 })) : body).pipe(response);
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
                stop: () => new Promise((done) => {
                    server.close(() => done());
                    server.closeAllConnections();
                }),
            });
        });
    });
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
    const [folder, port] = process.argv.slice(2);
    if (!folder) {
        console.error('usage: node web/serve.mjs FOLDER [PORT]');
        process.exit(2);
    }
    const { address } = await start(folder, Number(port ?? 8080));
    console.log(`Serving ${folder} at ${address} (Ctrl+C stops)`);
}
