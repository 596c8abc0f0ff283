// The page's fonts are what page.css says they are: WOFF2, which a browser
// would otherwise load anyway from the bare OpenType bytes under that name,
// at nearly twice the size on the wire.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { site } from './page.mjs';

test('every font page.css declares as woff2 is WOFF2', () => {
    const css = readFileSync(join(site, 'page.css'), 'utf8');
    const fonts = [...css.matchAll(/url\("([^"]+)"\) format\("woff2"\)/g)].map((match) => match[1]);
    assert.deepEqual(fonts, ['fonts/display.woff2', 'fonts/keys.woff2']);
    for (const font of fonts) {
        const signature = readFileSync(join(site, font)).subarray(0, 4).toString('latin1');
        assert.equal(signature, 'wOF2', `${font} starts with ${JSON.stringify(signature)}`);
    }
});
