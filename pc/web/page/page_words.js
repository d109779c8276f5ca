// A copy of the text page for assistive technology, a row an element, made when the program
// waits for a key: the glyphs a user sees, from the program's code page 437 table. On the
// editor's page a row of the field reads as its ten cells, filled and empty told apart. What
// changed is said through a polite live region: the editor's status lines, or else the rows.
// Sent after page.js, in the same script (make_page_script.py).

(function () {
  'use strict';

  const textScreen = document.getElementById('text-screen');
  const spoken = document.getElementById('spoken');
  const editorPage = zokPage.editorPage;
  const fieldRows = [2, 21], fieldColumns = [11, 20], statusRows = [22, 23];
  let glyphs = null;
  let rowsInWords = [];
  let wordsTimer = null;

  function rowInWords(page, y) {
    let text = '';
    for (let x = 0; x < 80; ++x) text += glyphs[page[(y * 80 + x) * 2]];
    if (editorPage && y >= fieldRows[0] && y <= fieldRows[1]) {
      let cells = '';
      for (let x = fieldColumns[0]; x <= fieldColumns[1]; ++x) {
        const ch = page[(y * 80 + x) * 2];
        cells += ch === 0x20 || ch === 0 ? '\u25A1' : '\u25A0';  // white and black squares
      }
      text = [text.slice(0, fieldColumns[0]).trim(), cells,
              text.slice(fieldColumns[1] + 1).trim()].filter((t) => t).join(' ');
    }
    text = text.trim();
    return `Row ${y + 1}: ${text || 'blank'}`;
  }

  function putWords() {
    wordsTimer = null;
    glyphs = glyphs || Array.from({ length: 256 },
                                  (_, b) => String.fromCodePoint(Module._web_glyph(b)));
    const page = HEAPU8.subarray(Module._web_page(), Module._web_page() + 4000);
    if (textScreen.childElementCount === 0) {
      for (let y = 0; y <= 25; ++y) textScreen.appendChild(document.createElement('div'));
    }
    const changed = [];
    for (let y = 0; y < 25; ++y) {
      const words = rowInWords(page, y);
      if (words !== rowsInWords[y]) {
        rowsInWords[y] = words;
        textScreen.children[y].textContent = words;
        changed.push(y);
      }
    }
    const c = window.pc.cursor();
    textScreen.children[25].textContent = c.visible
      ? `Cursor: row ${c.y + 1}, column ${c.x + 1}` : 'Cursor: hidden';
    if (changed.length === 0) return;
    const words = (y) => rowsInWords[y].replace(/^Row \d+: /, '');
    const said = editorPage ? statusRows
      : changed.filter((y) => words(y) !== 'blank').slice(0, 4);
    spoken.textContent = said.map(words).join('. ');
  }

  // Once a tenth of a second at most, so that a run of keys costs one copy.
  function wordsSoon() {
    if (wordsTimer === null) wordsTimer = setTimeout(putWords, 100);
  }

  zokPage.whenWaiting(wordsSoon);
})();
