// The calculator's engine, compiled to WebAssembly (engine.js and
// engine.wasm): `const calc = new (await createEngine()).Calculator()`.

export interface Calculator {
  /** Presses the key with this label, exactly as the key shows it ("0" to
   *  "9", ".", "+", "-", "*", "/", "n", "i", "PV", "PMT", "FV", "CHS", "f",
   *  "CLX", "ENTER", "$ Doação"). False, and nothing happens, for any text
   *  that is no key's label. */
  press(label: string): boolean;
  /** What the display shows, e.g. "0,00", "-250.187,42", "Error". */
  displayText(): string;
  /** The display's text colour: defaultColor (the page's own) until f is
   *  first pressed, then "#f39c12" while f is armed and "white" after. */
  displayColor(): string;
  /** The name displayColor() gives the page's own text colour: "default". */
  readonly defaultColor: string;
  /** The whole state as the line calc-trace prints (tab-separated). */
  stateLine(): string;
  /** The whole state (stack, registers, entry, decimals, f, display) as
   *  one line of text, every number by its bits. */
  saveState(): string;
  /** Puts back a state that saveState() gave. False, and nothing changes,
   *  for any text that is no state the calculator can be in. */
  restoreState(saved: string): boolean;
  /** Frees the calculator; any call after it throws. */
  delete(): void;
}

export interface EngineModule {
  Calculator: { new (): Calculator };
}

/** Loads and compiles engine.wasm (beside engine.js unless the options'
 *  locateFile says otherwise). */
export default function createEngine(options?: {
  locateFile?: (path: string, prefix: string) => string;
}): Promise<EngineModule>;
