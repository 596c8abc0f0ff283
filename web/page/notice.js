// The donation notice: a modal dialog that holds back every key while it is
// open and changes nothing in the calculator. Its PIX key can be selected,
// or copied with a button.

export function make_notice(dialog) {
    const key = dialog.querySelector('#pix-key');
    const copied = dialog.querySelector('#copied');

    // Where the clipboard cannot be written, the key is selected instead, so
    // the system's own copy takes it.
    function select_key() {
        const range = document.createRange();
        range.selectNodeContents(key);
        const selection = getSelection();
        selection.removeAllRanges();
        selection.addRange(range);
    }

    dialog.querySelector('#copy-pix-key').addEventListener('click', async () => {
        try {
            await navigator.clipboard.writeText(key.textContent);
            copied.textContent = 'Chave PIX copiada';
        } catch {
            select_key();
            copied.textContent = 'Chave PIX selecionada: copie-a';
        }
    });
    dialog.querySelector('#close-notice').addEventListener('click', () => dialog.close());

    return {
        open() {
            copied.textContent = '';
            dialog.showModal();
        },
        is_open() {
            return dialog.open;
        },
    };
}
