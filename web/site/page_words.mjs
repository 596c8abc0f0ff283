// index.html's words that the window shows too, held to the faces' tables
// (face-data's JSON): the title, the theme's colour, the display's first
// text, the 25 keys (each a button showing its label, in the table's
// order, described by its own description; the donation key, and only it,
// opens the notice) and the donation notice, into which the build writes
// where a PIX goes, as the build was set. The markup is the page's; a word
// that differs from the tables stops the build, so that web/page/ as it is
// shows what the site shows.

const decoded = (html) => html.replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"').replace(/&amp;/g, '&');
const escaped = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
const literally = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

// An element's text as a reader gets it: its tags dropped, a <br> a line.
const text_of = (html) => decoded(html.replace(/<br>/g, '\n').replace(/<[^>]*>/g, ''));

// What the one match of `pattern` in the page holds.
function only(html, pattern, what) {
    const found = [...html.matchAll(new RegExp(pattern, 'gs'))];
    if (found.length !== 1) throw new Error(`index.html has ${found.length} ${what}, not one`);
    return found[0];
}

function same(found, wanted, what) {
    if (found !== wanted) {
        throw new Error(`index.html: ${what} is ${JSON.stringify(found)}, the faces' tables say ${JSON.stringify(wanted)}`);
    }
}

// The notice's PIX key, in its own element, and the recipient's name after it.
function with_pix(html, { pix_key, before_recipient, recipient }) {
    const pattern = new RegExp(`(<span id="pix-key">)[^<]*(</span>${literally(escaped(before_recipient))})[^<]*(</p>)`, 's');
    if (!pattern.test(html)) throw new Error('index.html has no PIX key followed by a name');
    return html.replace(pattern, (all, open, between, close) => open + escaped(pix_key) + between + escaped(recipient) + close);
}

// The page as the site has it: index.html with where a PIX goes written
// in, once every word of the faces' tables in it is found as they say.
export function page_with_facts(html, face) {
    same(only(html, '<title>([^<]*)</title>', 'title')[1], escaped(face.look.title), 'the title');
    same(only(html, '<h1 class="unseen">([^<]*)</h1>', 'heading')[1], escaped(face.look.title), 'the heading');
    same(only(html, '<meta name="theme-color" content="([^"]*)">', 'theme colour')[1], face.look.window_color,
         'the theme colour');
    same(text_of(only(html, '<output id="display"[^>]*>(.*?)</output>', 'display')[1]), face.initial_display_text,
         'the display\'s first text');

    const keypad = only(html, '<div class="keypad" id="keypad">(.*?)</div>', 'keypad')[1];
    const keys = [...keypad.matchAll(/<button( [^>]*)>(.*?)<\/button>/gs)];
    same(keys.length, face.keys.length, 'the number of keys');
    for (const [k, [, attributes, label]] of keys.entries()) {
        const wanted = face.keys[k];
        same(text_of(label), wanted.label, `key ${k + 1}'s label`);
        same(attributes.match(/ aria-describedby="([^"]*)"/)?.[1], `key-${k}`, `the description of "${wanted.label}"`);
        same(text_of(only(html, `<span id="key-${k}">(.*?)</span>`, `description key-${k}`)[1]), wanted.description,
             `the description of "${wanted.label}"`);
        same(/ data-opens="donation"/.test(attributes), wanted.label === face.donation_label,
             `whether "${wanted.label}" opens the donation notice`);
    }

    const page = with_pix(html, face.donation);
    same(text_of(only(page, '<h2 id="donation-title">(.*?)</h2>', 'notice title')[1]), face.donation.title,
         'the notice\'s title');
    same(text_of(only(page, '<p id="donation-message">(.*?)</p>', 'notice message')[1]), face.donation.message,
         'the notice\'s message');
    return page;
}
