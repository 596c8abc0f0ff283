// The display's menu, as the window's context menu: a long touch or a right
// click on the display offers "Copiar", the whole number exactly as shown
// (what a user pastes into a bank's app), and "Compartilhar" where the
// device can share; by the keyboard, Shift+F10, the menu key or Enter on
// the display (Tab reaches it), Escape giving the focus back. It only reads
// the display: nothing in the calculator changes. A short confirmation says
// what was done.

const long_touch_ms = 450;
const said_ms = 2000;

export function make_display_menu(face, output, menu, said) {
    const copy = menu.querySelector('#copy-number');
    const share = menu.querySelector('#share-number');
    share.hidden = typeof navigator.share !== 'function';
    const items = [copy, share].filter((item) => !item.hidden);
    output.tabIndex = 0;
    let touch_timer = 0;
    let said_timer = 0;

    function say(text) {
        clearTimeout(said_timer);
        said.textContent = text;
        said_timer = setTimeout(() => { said.textContent = ''; }, said_ms);
    }

    // The focus, where it was in the menu, goes back to the display.
    function close() {
        const had_focus = menu.contains(document.activeElement);
        menu.hidden = true;
        if (had_focus) output.focus();
    }

    // Under the display, at its right, over the keys it covers: a tap on
    // one closes the menu and presses the key too.
    function open(by_keyboard) {
        if (face.classList.contains('message')) return;
        menu.style.top = `${face.offsetTop + face.offsetHeight}px`;
        menu.style.right = `${face.offsetParent.clientWidth - face.offsetLeft - face.offsetWidth}px`;
        menu.hidden = false;
        if (by_keyboard) items[0].focus();
    }

    // Where the clipboard cannot be written, the number is selected instead,
    // so the system's own copy takes it.
    function select_number() {
        getSelection().selectAllChildren(output);
    }

    face.addEventListener('contextmenu', (event) => {
        event.preventDefault();
        open();
    });
    face.addEventListener('pointerdown', (event) => {
        if (event.pointerType === 'mouse') return;
        clearTimeout(touch_timer);
        touch_timer = setTimeout(open, long_touch_ms);
    });
    for (const type of ['pointerup', 'pointercancel', 'pointerleave']) {
        face.addEventListener(type, () => clearTimeout(touch_timer));
    }
    document.addEventListener('pointerdown', (event) => {
        if (!menu.hidden && !menu.contains(event.target) && !face.contains(event.target)) close();
    }, true);
    document.addEventListener('keydown', (event) => {
        if (event.key === 'Escape') close();
    });
    output.addEventListener('keydown', (event) => {
        if (event.key === 'ContextMenu' || (event.key === 'F10' && event.shiftKey) || event.key === 'Enter') {
            event.preventDefault();
            open(true);
        }
    });
    menu.addEventListener('keydown', (event) => {
        const at = items.indexOf(document.activeElement);
        const to = { ArrowDown: at + 1, ArrowUp: at - 1 }[event.key];
        if (to !== undefined) {
            event.preventDefault();
            items.at(to % items.length).focus();
        } else if (event.key === 'Tab') {
            close();  // to the display, from where Tab goes on
        }
    });

    copy.addEventListener('click', async () => {
        close();
        const number = output.textContent;
        try {
            await navigator.clipboard.writeText(number);
            say('Número copiado');
        } catch {
            select_number();
            say('Número selecionado: copie-o');
        }
    });
    share.addEventListener('click', async () => {
        close();
        try {
            await navigator.share({ text: output.textContent });
        } catch {
            // Closed without sharing, or refused: nothing to say.
        }
    });
}
