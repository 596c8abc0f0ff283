// The calculator as the page and the tests hold it (typed in engine.d.ts):
// a JavaScript class over calculator_binding.cpp's functions, linked into
// the module after its own code. Only carries strings across; knows no key.
Module['Calculator'] = class Calculator {
  constructor() {
    this.session = _calculator_new();
  }

  // True if the label is a key's (and the key was pressed); false, and
  // nothing happens, for any other text.
  press(label) {
    if (typeof label !== 'string') throw new TypeError('a key label is a string');
    return this.with_text(label, (bytes, size) => _calculator_press(this.live(), bytes, size) !== 0);
  }

  // The whole state as one line of text, every number by its bits.
  saveState() {
    return UTF8ToString(_calculator_save(this.live()));
  }

  // True if the text was a saved state, now the calculator's; false, and
  // nothing changed, for any other text.
  restoreState(saved) {
    if (typeof saved !== 'string') throw new TypeError('a saved state is a string');
    return this.with_text(saved, (bytes, size) => _calculator_restore(this.live(), bytes, size) !== 0);
  }

  displayText() {
    return UTF8ToString(_calculator_display_text(this.live()));
  }

  // defaultColor until f is first pressed, then the colour the engine chose.
  displayColor() {
    return UTF8ToString(_calculator_display_color(this.live()));
  }

  // The engine's name for the page's own text colour.
  get defaultColor() {
    return UTF8ToString(_calculator_default_color());
  }

  // The state line calc-trace prints.
  stateLine() {
    return UTF8ToString(_calculator_state_line(this.live()));
  }

  // Frees the calculator; it may not be used after.
  delete() {
    _calculator_delete(this.live());
    this.session = 0;
  }

  // Hands the text to `use` as UTF-8 in the engine's memory, with its length.
  with_text(text, use) {
    const size = lengthBytesUTF8(text);
    const bytes = _malloc(size + 1);
    if (!bytes) throw new RangeError('no memory for a text of ' + size + ' bytes');
    try {
      stringToUTF8(text, bytes, size + 1);
      return use(bytes, size);
    } finally {
      _free(bytes);
    }
  }

  live() {
    if (!this.session) throw new Error('Calculator used after delete()');
    return this.session;
  }
};
