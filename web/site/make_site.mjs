// make-site: the page (web/page/, which opens as it is) and what the build
// adds to it, made one static folder that any static host serves.
//
//   node make_site.mjs FACE_JSON PAGE_FOLDER ADDED_FOLDER SITE_FOLDER VERSION
//
// FACE_JSON is face-data's output. Into ADDED_FOLDER, beside the engine,
// fonts, icons and licences that assemble.cmake put there, it writes the
// faces' data: face.css (the theme and every key's place and colours, which
// page.css imports), the web app manifest and the response headers. Then
// SITE_FOLDER (emptied first) gets the page's files and the added ones,
// with index.html held to the faces' tables and naming where a PIX goes,
// face.css in page.css in place of its import (one file fewer to fetch),
// the scripts without their whole-line comments, and the service worker
// given the files to keep and a version made from them all.
import { createHash } from 'node:crypto';
import { cpSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { face_css } from './face_css.mjs';
import { page_with_facts } from './page_words.mjs';

const [face_json, page, added, site, release] = process.argv.slice(2);
if (!release) {
    console.error('usage: node make_site.mjs FACE_JSON PAGE_FOLDER ADDED_FOLDER SITE_FOLDER VERSION');
    process.exit(2);
}
const face = JSON.parse(readFileSync(face_json, 'utf8'));
const read = (folder, file) => readFileSync(join(folder, file), 'utf8');
const files_in = (folder) => readdirSync(folder, { recursive: true }).filter((file) => statSync(join(folder, file)).isFile());

function replaced_once(text, pattern, replacement, what) {
    const found = text.match(new RegExp(pattern, 'gm'))?.length ?? 0;
    if (found !== 1) throw new Error(`${what}: found ${found} times, not once`);
    return text.replace(new RegExp(pattern, 'm'), replacement);
}

// The page's modules: each preloaded by index.html (the page's one list of
// them, which main.js also reads), and nothing preloaded that the site
// lacks. main.js is the page's script, sw.js its worker, failure.js what
// main.js loads only when the calculator cannot start.
const not_preloaded = ['main.js', 'sw.js', 'failure.js'];

function check_modules(index) {
    const preloaded = [...index.matchAll(/<link rel="modulepreload" href="([^"]+)">/g)].map((link) => link[1]);
    const modules = files_in(page).filter((file) => file.endsWith('.js') && !not_preloaded.includes(file));
    const missing = modules.filter((module) => !preloaded.includes(module));
    if (missing.length) throw new Error(`index.html preloads no ${missing.join(', ')}`);
    const absent = preloaded.filter((module) => !modules.includes(module) && !files_in(added).includes(module));
    if (absent.length) throw new Error(`index.html preloads ${absent.join(', ')}, which the site has not`);
}

// What the page may load and run, from its own meta tag; hosts that read a
// _headers file send it as a header, where it also keeps the page out of
// other sites' frames (which a meta tag cannot). And no referrer, no
// guessing of types, none of the browser's powers that the page never uses.
function headers(index) {
    const policy = index.match(/<meta http-equiv="Content-Security-Policy" content="([^"]+)">/)?.[1];
    if (!policy) throw new Error('index.html has no Content-Security-Policy');
    const powers = ['accelerometer', 'autoplay', 'camera', 'display-capture', 'geolocation', 'gyroscope', 'magnetometer',
                    'microphone', 'midi', 'payment', 'usb'];
    return ['/*',
            `  Content-Security-Policy: ${policy}; frame-ancestors 'none'`,
            '  Referrer-Policy: no-referrer',
            '  X-Content-Type-Options: nosniff',
            `  Permissions-Policy: ${powers.map((power) => `${power}=()`).join(', ')}`,
            ''].join('\n');
}

function manifest() {
    return `${JSON.stringify({
        name: face.look.title,
        short_name: 'Calculadora',
        description: 'Calculadora financeira: pilha RPN, n, i, PV, PMT e FV',
        lang: 'pt-BR',
        dir: 'ltr',
        id: './',
        start_url: './',
        scope: './',
        display: 'standalone',
        orientation: 'any',
        background_color: face.look.window_color,
        theme_color: face.look.window_color,
        categories: ['finance', 'utilities'],
        icons: [
            { src: 'icon.svg', sizes: 'any', type: 'image/svg+xml', purpose: 'any' },
            { src: 'icon-192.png', sizes: '192x192', type: 'image/png', purpose: 'any' },
            { src: 'icon-512.png', sizes: '512x512', type: 'image/png', purpose: 'any' },
            { src: 'icon-maskable-512.png', sizes: '512x512', type: 'image/png', purpose: 'maskable' },
        ],
    })}\n`;
}

// The service worker: what the calculator needs to open and work without a
// network, the page's address first (index.html is the same file, not kept
// twice). The licences and the PNG icons (for installing and the home
// screen) are kept once asked for, as is failure.js (only a page that
// cannot start loads it); _headers is the host's. Each kept file goes with
// the first 16 digits of its SHA-256, by which the worker knows a copy that
// is already in the browser's hands to be this build's. The version is the
// calculator's, and a hash of every file's contents and the worker's.
function worker(files) {
    const source = read(page, 'sw.js');
    const digests = Object.fromEntries(files.map((file) => [file, digest(readFileSync(join(site, file)))]));
    const contents = files.map((file) => `${file} ${digests[file]}\n`).join('');
    const version = `${release}-${digest(contents + source).slice(0, 16)}`;
    const asked_for = /^(index\.html|_headers|failure\.js|LICENSE\.txt|THIRD-PARTY-NOTICES\.txt|.*\.png)$/;
    const kept = ['./', ...files.filter((file) => !asked_for.test(file))];
    const entry = (file) => `  ["${file}", "${digests[file === './' ? 'index.html' : file].slice(0, 16)}"]`;
    const listed = `const files = [\n${kept.map(entry).join(',\n')}\n];`;
    const versioned = replaced_once(source, "^const version = '[^']*';$", `const version = '${version}';`, 'sw.js\'s version');
    return { text: replaced_once(versioned, '^const files = \\[\\];.*$', listed, 'sw.js\'s files'), kept: kept.length, version };
}

// What the build wrote: each of the site's files with its size, its
// SHA-256 and that of each of its blocks of `block` bytes (the first 16
// digits), which a page that cannot start holds its files to, to say which
// one is missing, cut short (its blocks that came are the build's) or
// another build's. Fetched only then; main.js reads it.
const block = 1024;
const digest = (bytes) => createHash('sha256').update(bytes).digest('hex');

function record(version) {
    const lines = files_in(site).sort().map((file) => {
        const bytes = readFileSync(join(site, file));
        const blocks = [];
        for (let at = 0; at < bytes.length; at += block) blocks.push(`"${digest(bytes.subarray(at, at + block)).slice(0, 16)}"`);
        return `  ${JSON.stringify(file)}: [${bytes.length}, "${digest(bytes)}", [${blocks.join(', ')}]]`;
    });
    return `{\n "version": ${JSON.stringify(version)},\n "files": {\n${lines.join(',\n')}\n }\n}\n`;
}

// The faces' data, beside what assemble.cmake added: web/page/ served as
// it is finds it there too.
function add_face_data(index) {
    writeFileSync(join(added, 'face.css'), face_css(face));
    writeFileSync(join(added, 'manifest.webmanifest'), manifest());
    writeFileSync(join(added, '_headers'), headers(index));
}

// The page's scripts as the site serves them: without their whole-line
// comments, which are there for whoever reads web/page/ and would be a
// third of the bytes a first visit fetches of the scripts.
const uncommented = (text) => text.split('\n').filter((line) => !/^\s*\/\//.test(line)).join('\n');

function write_site(index, checked) {
    rmSync(site, { recursive: true, force: true });
    mkdirSync(site, { recursive: true });
    const both = files_in(page).filter((file) => files_in(added).includes(file));
    if (both.length) throw new Error(`both the page and the build have ${both.join(', ')}`);
    cpSync(page, site, { recursive: true });
    cpSync(added, site, { recursive: true, filter: (path) => path !== join(added, 'face.css') });
    for (const script of files_in(page).filter((file) => file.endsWith('.js'))) {
        writeFileSync(join(site, script), uncommented(read(page, script)));
    }
    writeFileSync(join(site, 'index.html'), checked);
    writeFileSync(join(site, 'page.css'), replaced_once(read(page, 'page.css'), '^@import url\\("face\\.css"\\);.*\\n',
                                                         () => read(added, 'face.css'), 'page.css\'s import of face.css'));
    const files = files_in(site).filter((file) => file !== 'sw.js').sort();
    const { text, kept, version } = worker(files);
    writeFileSync(join(site, 'sw.js'), uncommented(text));
    writeFileSync(join(site, 'build.json'), record(version));
    console.log(`The site: ${files.length + 2} files in ${site}, ${kept} of them kept for use offline`);
}

try {
    const index = read(page, 'index.html');
    check_modules(index);
    // Checked before anything is written: a page that differs leaves no site.
    const checked = page_with_facts(index, face);
    add_face_data(index);
    write_site(index, checked);
} catch (error) {
    console.error(`make-site: ${error.message}`);
    process.exit(1);
}
