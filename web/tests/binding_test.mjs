// What the page reads from the binding and the trace comparison does not:
// which texts are keys (as the Linux calc-trace takes them), the display's
// text and colour on their own, the saved state read back, and a
// calculator used after delete().
//
//   node binding_test.mjs NODE_ENGINE_CJS LINUX_TRACE RANDOM_KEYS
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import path from 'node:path';

const [engineFile, linuxTrace, randomKeys] = process.argv.slice(2);
const createEngine = createRequire(import.meta.url)(path.resolve(engineFile));
const engine = await createEngine();

// A label is a key's exactly when the Linux calc-trace takes it (status 0;
// 2 for no key). The donation key's label crosses as UTF-8; a NUL inside
// a label, a space or another case makes it no key's.
const labels = ['7', 'PMT', 'pmt', 'Pmt', '$ Doação', '$ Doacao', '$ Doação ', '0\u00000', 'CLX ', ' ENTER', 'x'];
for (const label of labels) {
  const linux = spawnSync(linuxTrace, { input: `1\n${label}\n`, stdio: ['pipe', 'pipe', 'ignore'] });
  assert.ok(linux.status === 0 || linux.status === 2, `calc-trace on ${JSON.stringify(label)}`);
  const calc = new engine.Calculator();
  calc.press('1');
  const before = calc.stateLine();
  const taken = calc.press(label);
  assert.equal(taken, linux.status === 0, `press(${JSON.stringify(label)})`);
  const lines = linux.stdout.toString().split('\n');
  assert.equal(calc.stateLine(), taken ? lines[2] : before, `state after ${JSON.stringify(label)}`);
  calc.delete();
}
{
  const calc = new engine.Calculator();
  const before = calc.stateLine();
  assert.equal(calc.press(''), false);
  assert.equal(calc.stateLine(), before);
  assert.throws(() => calc.press(7), TypeError);
  calc.delete();
}

// The display's text and colour are the state line's first two fields,
// after every key of 300 random sequences (the f key's colours included).
const keys = spawnSync(randomKeys, ['7', '300']).stdout.toString().split('\n');
let calc = new engine.Calculator();
const colours = new Set();
for (const label of keys) {
  if (label === '') {
    calc.delete();
    calc = new engine.Calculator();
  } else {
    assert.ok(calc.press(label));
  }
  const [text, colour] = calc.stateLine().split('\t');
  assert.equal(calc.displayText(), text);
  assert.equal(calc.displayColor(), colour);
  colours.add(colour);
}
assert.deepEqual([...colours].sort(), ['#f39c12', 'default', 'white']);
assert.equal(calc.defaultColor, 'default');

// A state saved after each key of 300 random sequences, restored into a
// calculator of its own, is the same state, and takes the next key the same.
{
  const sequences = spawnSync(randomKeys, ['11', '300']).stdout.toString().split('\n\n');
  let states = 0;
  for (const sequence of sequences) {
    const original = new engine.Calculator();
    for (const label of sequence.split('\n').filter(Boolean)) {
      const copy = new engine.Calculator();
      assert.ok(copy.restoreState(original.saveState()), original.saveState());
      assert.equal(copy.stateLine(), original.stateLine());
      original.press(label);
      copy.press(label);
      assert.equal(copy.saveState(), original.saveState(), `after ${label}`);
      copy.delete();
      states += 1;
    }
    original.delete();
  }
  const fresh = new engine.Calculator();
  const start = fresh.saveState();
  for (const text of ['', 'k1', start.replace('\t2\t', '\t12\t'), start + '\t', 'k1\tDoação']) {
    assert.equal(fresh.restoreState(text), false, JSON.stringify(text));
    assert.equal(fresh.saveState(), start);
  }
  assert.throws(() => fresh.restoreState(null), TypeError);
  fresh.delete();
  assert.ok(states > 1000);
}

// After delete() every call throws instead of reading freed memory.
calc.delete();
for (const call of [() => calc.press('1'), () => calc.displayText(), () => calc.displayColor(),
  () => calc.stateLine(), () => calc.saveState(), () => calc.restoreState(''), () => calc.delete()]) {
  assert.throws(call, /after delete/);
}
console.log(`binding: labels taken as calc-trace takes them, display text and colour as in the state line ` +
  `after ${keys.length} key lines, saved states read back, no use after delete()`);
