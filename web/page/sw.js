// Keeps the calculator's files, so that after the first visit it opens and
// works without a network: what it needs is fetched when the worker is
// installed; anything else the page asks for (the licences, the icons) is
// kept once it has been fetched. Each build has its own version, taken from
// its files' contents: a new build is fetched on the next visit and waits
// until the open page says it needs nothing more of the old one's files
// (main.js), then takes over and drops them.
const version = 'unbuilt';
// The build lists them, each with the first 16 hex digits of its SHA-256;
// unbuilt (web/page/ as it is), it keeps nothing.
const files = [];
const cache_name = `calculadora-financeira-${version}`;

async function digest_of(response) {
    const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
    return [...hash.subarray(0, 8)].map((byte) => byte.toString(16).padStart(2, '0')).join('');
}

self.addEventListener('install', (event) => {
    event.waitUntil((async () => {
        const cache = await caches.open(cache_name);
        await Promise.all(files.map(async ([file, digest]) => {
            // A copy the browser already holds, if it is this build's: the
            // engine as the page got it on its first visit (main.js hands it
            // over, so that where the worker sees no HTTP cache, as in
            // WebKitGTK driven by its WebDriver, it is not fetched twice),
            // or an older build's file that did not change.
            const held = await caches.match(file);
            if (held && await digest_of(held) === digest) return cache.put(file, held);
            // Any other checked with the host, so no file of an older build
            // slips in from the browser's own cache; one just fetched for the
            // page comes back as "not modified", without its body.
            const response = await fetch(new Request(file, { cache: 'no-cache' }));
            if (!response.ok) throw new Error(`${file}: ${response.status}`);
            return cache.put(file, response);
        }));
    })());
});

self.addEventListener('message', (event) => {
    if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
    event.waitUntil((async () => {
        for (const name of await caches.keys()) {
            if (name.startsWith('calculadora-financeira-') && name !== cache_name) await caches.delete(name);
        }
        await self.clients.claim();
    })());
});

self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin || !files.length) return;
    event.respondWith((async () => {
        const cache = await caches.open(cache_name);
        // index.html is the page's address, kept once as it.
        const url = new URL(request.url);
        const page = url.pathname === new URL('index.html', self.registration.scope).pathname;
        const kept = await cache.match(page ? './' : request, { ignoreSearch: true });
        if (kept) return kept;
        const response = await fetch(request);
        if (response.ok && response.type === 'basic') await cache.put(request, response.clone());
        return response;
    })());
});
