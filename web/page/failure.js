// Why the calculator could not start, in words that say what the user can
// do about it; for a file of the site, which one and what came of it.
// main.js loads this only then, so a first visit never fetches it.

const reasons = {
    missing: (file) => `Falta no site o arquivo ${file} da calculadora. Tente de novo mais tarde.`,
    lost: (file) => `A conexão caiu enquanto o arquivo ${file} da calculadora chegava. Tente de novo mais tarde.`,
    short: (file, got, size) => `O arquivo ${file} da calculadora chegou incompleto: ${number(got)} de ${number(size)} bytes. ` +
        'Tente de novo mais tarde.',
    changed: (file) => `O arquivo ${file} do site não é o desta versão da calculadora. Tente de novo mais tarde.`,
    browser: () => 'Este navegador não tem WebAssembly, de que a calculadora precisa. Abra-a em outro navegador.',
    other: () => 'A calculadora não pôde ser iniciada neste navegador. Tente de novo mais tarde ou use outro navegador.',
};
const number = (bytes) => bytes.toLocaleString('pt-BR');

// The files the page loads after itself, each asked for again and held to
// what the build wrote (build.json: each file's size, SHA-256, and the
// SHA-256 of each of its blocks, the first 16 digits). One that does not
// come, comes short (what came is the start of the build's) or is another
// (a host's page of error, a file of another build) is the site's or the
// link's fault, not the browser's. Unbuilt, or where build.json cannot be
// had, a file is known only by its first bytes.
const block = 1024;

async function digest(bytes) {
    const hash = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
    return [...hash].map((byte) => byte.toString(16).padStart(2, '0')).join('');
}

async function fault_of(file, built) {
    let bytes;
    try {
        const response = await fetch(file, { cache: 'no-store' });
        if (!response.ok) return ['missing', file];
        bytes = await response.arrayBuffer();
    } catch {
        return [navigator.onLine === false ? 'offline' : 'lost', file];
    }
    // WebAssembly begins with "\0asm"; no script with "<", as a page does.
    const head = new Uint8Array(bytes.slice(0, 4));
    if (file.endsWith('.wasm') ? head.join() !== '0,97,115,109' : head[0] === 0x3c) return ['changed', file];
    const [size, whole, blocks] = built?.[file] ?? [];
    if (size === undefined) return null;
    // Hashes only where the browser can make them (HTTPS and 127.0.0.1).
    const hashed = Boolean(crypto.subtle);
    if (bytes.byteLength < size) {
        for (let at = 0; hashed && (at + 1) * block <= bytes.byteLength; ++at) {
            if (!(await digest(bytes.slice(at * block, (at + 1) * block))).startsWith(blocks[at])) return ['changed', file];
        }
        return ['short', file, bytes.byteLength, size];
    }
    if (bytes.byteLength > size || (hashed && await digest(bytes) !== whole)) return ['changed', file];
    return null;
}

async function fault(files) {
    const built = await fetch('build.json', { cache: 'no-store' })
        .then((response) => (response.ok ? response.json() : null)).catch(() => null);
    const faults = (await Promise.all(files.map((file) => fault_of(file, built?.files)))).filter(Boolean);
    return faults[0] ?? ['other'];
}

// The sentence for the display: `webassembly` whether the browser has it,
// `files` the files the page loads after itself. Null for no connection,
// which main.js says, as it does where this file cannot come.
export async function why_not_started(webassembly, files) {
    const [reason, ...about] = webassembly ? await fault(files) : ['browser'];
    return reason === 'offline' ? null : reasons[reason](...about);
}
