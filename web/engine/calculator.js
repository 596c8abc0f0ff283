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
    const size = lengthBytesUTF8(label);
    const bytes = _malloc(size + 1);
    if (!bytes) throw new RangeError('no memory for a label of ' + size + ' bytes');
    try {
      stringToUTF8(label, bytes, size + 1);
      return _calculator_press(this.live(), bytes, size) !== 0;
    } finally {
      _free(bytes);
    }
  }

  displayText() {
    return UTF8ToString(_calculator_display_text(this.live()));
  }

  // "default" until f is first pressed, then the colour the engine chose.
  displayColor() {
    return UTF8ToString(_calculator_display_color(this.live()));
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

  live() {
    if (!this.session) throw new Error('Calculator used after delete()');
    return this.session;
  }
};
