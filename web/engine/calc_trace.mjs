// calc-trace under Node, over the engine in WebAssembly and its binding as
// the page uses them: reads one key label per line from standard input and
// prints the state line for the start, then after every key. An empty line
// starts a fresh calculator. Any other text that is no key's label ends the
// run with status 2. Lines end at "\n" only, as for calc-trace.
//
//   node web/engine/calc_trace.mjs build-web-cmake/web/node/engine.cjs < keys
import { createRequire } from 'node:module';
import path from 'node:path';

if (process.argv.length !== 3) {
  process.stderr.write('usage: node calc_trace.mjs NODE_ENGINE_CJS\n');
  process.exit(2);
}
const createEngine = createRequire(import.meta.url)(path.resolve(process.argv[2]));
const engine = await createEngine();

let calculator = new engine.Calculator();
let output = [calculator.stateLine()];
const flush = () => {
  if (output.length) process.stdout.write(output.join('\n') + '\n');
  output = [];
};

function take(label) {
  if (label === '') {
    calculator.delete();
    calculator = new engine.Calculator();
  } else if (!calculator.press(label)) {
    flush();
    process.stderr.write(`calc-trace: not a key: "${label}"\n`);
    process.exit(2);
  }
  output.push(calculator.stateLine());
}

// Lines are handed on as each chunk of input arrives, so a driver may read
// the state after each key it writes.
const decoder = new TextDecoder();
let pending = '';
for await (const chunk of process.stdin) {
  pending += decoder.decode(chunk, { stream: true });
  const lines = pending.split('\n');
  pending = lines.pop();
  for (const label of lines) take(label);
  flush();
}
pending += decoder.decode();
if (pending !== '') take(pending);
flush();
