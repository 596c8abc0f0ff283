// The keys as fingers and the mouse work them: each pointer on its own, so
// two thumbs typing fast, one key held while the other lands, press both
// keys (the browser's click is dropped for overlapping touches). A key is
// pressed when the pointer that went down on it comes up on it; one that
// slides off first presses nothing. A key reached with Tab still answers
// Space and Enter, through its click. Each press hands on the event that
// made it, so the page can tell a finger from the mouse and the keyboard.

export function make_keypad(keypad, on_press) {
    // The key under each pointer that is down, by the pointer's id.
    const held = new Map();

    function inside(key, event) {
        const box = key.getBoundingClientRect();
        return event.clientX >= box.left && event.clientX < box.right &&
               event.clientY >= box.top && event.clientY < box.bottom;
    }

    function release(event) {
        const key = held.get(event.pointerId);
        if (!key) return null;
        held.delete(event.pointerId);
        if (![...held.values()].includes(key)) key.classList.remove('held');
        return key;
    }

    keypad.addEventListener('pointerdown', (event) => {
        const key = event.target.closest('button');
        if (!key || key.disabled || event.button !== 0) return;
        held.set(event.pointerId, key);
        key.classList.add('held');
        // Its up and moves come to this key wherever the finger goes.
        if (!key.hasPointerCapture(event.pointerId)) key.setPointerCapture(event.pointerId);
    });

    keypad.addEventListener('pointermove', (event) => {
        const key = held.get(event.pointerId);
        if (key) key.classList.toggle('held', inside(key, event));
    });

    keypad.addEventListener('pointerup', (event) => {
        const key = held.get(event.pointerId);
        if (!key) return;
        // Read before the key's look changes, so it waits for no layout.
        const on_key = inside(key, event);
        // A key reached with Tab before lets go of the focus too.
        if (keypad.contains(document.activeElement)) document.activeElement.blur();
        release(event);
        if (on_key) on_press(key, event);
    });

    // A key worked with the pointer takes no keyboard focus, as the window's
    // keys take none: no key of the keyboard presses it again.
    keypad.addEventListener('mousedown', (event) => {
        if (event.target.closest('button')) event.preventDefault();
    });

    keypad.addEventListener('pointercancel', release);

    // Clicks the pointer made were pressed on its up; what is left are the
    // keyboard's (Space, Enter) and assistive tools', which have no detail.
    keypad.addEventListener('click', (event) => {
        const key = event.target.closest('button');
        if (key && event.detail === 0) on_press(key, event);
    });
}
