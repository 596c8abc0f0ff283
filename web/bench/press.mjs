// What a key press costs from JavaScript, in the engine in WebAssembly
// under Node: key labels from standard input (random-keys; an empty line
// starts a fresh calculator) are pressed ROUNDS times over, and the time per
// press is printed twice: with what the page reads after a tap (display
// text and colour), and with the state line the tests read.
//
//   random-keys 1 2000 | node web/bench/press.mjs NODE_ENGINE_CJS [ROUNDS]
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import path from 'node:path';

const createEngine = createRequire(import.meta.url)(path.resolve(process.argv[2]));
const rounds = Number(process.argv[3] ?? 10);
const engine = await createEngine();
const labels = readFileSync(0, 'utf8').split('\n');
labels.pop();  // after the last line's "\n"

function run(read) {
  let calculator = new engine.Calculator();
  let presses = 0;
  let seen = 0;
  const start = process.hrtime.bigint();
  for (let round = 0; round < rounds; ++round) {
    for (const label of labels) {
      if (label === '') {
        calculator.delete();
        calculator = new engine.Calculator();
        continue;
      }
      calculator.press(label);
      seen += read(calculator).length;
      ++presses;
    }
  }
  const nanoseconds = Number(process.hrtime.bigint() - start);
  calculator.delete();
  if (seen === 0) throw new Error('nothing read back');
  return { presses, microseconds: nanoseconds / presses / 1000 };
}

const tap = (calculator) => calculator.displayText() + calculator.displayColor();
const traced = (calculator) => calculator.stateLine();
run(tap);  // warm-up: the JIT and the wasm tiers
for (const [name, read] of [['press, display text and colour', tap], ['press and state line', traced]]) {
  const { presses, microseconds } = run(read);
  console.log(`${name}: ${microseconds.toFixed(2)} µs per press (${presses} presses)`);
}
