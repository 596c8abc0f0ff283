// The build's checks of index.html against the faces' tables and the
// page's modules: a page whose words or keys differ from the tables, or
// that preloads fewer modules than it has, stops the build, naming the
// difference, and writes no site; the page as it is builds. Each case
// is web/site/make_site.mjs run on a copy of web/page/ with one edit.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { added, page_folder } from './page.mjs';

const make_site = join(dirname(fileURLToPath(import.meta.url)), '../site/make_site.mjs');
const face_json = process.env.CALC_WEB_FACE ?? join(added, '../face.json');

// make_site.mjs on web/page/ with index.html edited by `edit`, into a
// folder of its own (the build's added files copied, as it writes there).
function build_with(edit) {
    const work = mkdtempSync(join(tmpdir(), 'calc-web-make-site-'));
    try {
        cpSync(page_folder, join(work, 'page'), { recursive: true });
        cpSync(added, join(work, 'added'), { recursive: true });
        const index = join(work, 'page/index.html');
        const before = readFileSync(index, 'utf8');
        const after = edit(before);
        assert.notEqual(after, before, 'the edit changed nothing');
        writeFileSync(index, after);
        const run = spawnSync(process.execPath, [make_site, face_json, join(work, 'page'), join(work, 'added'),
                                                 join(work, 'site'), '0.0-test'], { encoding: 'utf8' });
        return { status: run.status, said: run.stderr, site: existsSync(join(work, 'site/index.html')) };
    } finally {
        rmSync(work, { recursive: true, force: true });
    }
}

test('the page as it is builds', () => {
    const built = build_with((html) => html.replace('</body>', '\n</body>'));
    assert.deepEqual(built, { status: 0, said: '', site: true });
});

for (const { what, edit, said } of [
    { what: 'CHS relabelled "+/-"',
      edit: (html) => html.replace('aria-describedby="key-5">CHS<', 'aria-describedby="key-5">+/-<'),
      said: 'make-site: index.html: key 6\'s label is "+/-", the faces\' tables say "CHS"\n' },
    { what: 'the donation key deleted',
      edit: (html) => html.replace(/<button [^>]*data-opens="donation">[^<]*<\/button>\n/, ''),
      said: 'make-site: index.html: the number of keys is 24, the faces\' tables say 25\n' },
    { what: 'session.js\'s modulepreload deleted',
      edit: (html) => html.replace('<link rel="modulepreload" href="session.js">\n', ''),
      said: 'make-site: index.html preloads no session.js\n' },
    { what: 'a module preloaded that the site has not',
      edit: (html) => html.replace('<link rel="modulepreload" href="session.js">',
                                   '<link rel="modulepreload" href="session.js">\n<link rel="modulepreload" href="gone.js">'),
      said: 'make-site: index.html preloads gone.js, which the site has not\n' },
]) {
    test(`${what}: the build stops and says so`, () => {
        assert.deepEqual(build_with(edit), { status: 1, said, site: false });
    });
}
