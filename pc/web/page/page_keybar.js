// The key bar: the keys a phone lacks, as buttons below the screen, each pressing the keys of a
// physical keyboard through the page's one way in (Alt-X is Alt held, X pressed). Shown on touch
// screens, and on request elsewhere; on the editor's page, with what its keys do. Sent after
// page.js, in the same script (make_page_script.py).

(function () {
  'use strict';
  const page = zokPage.keys;

  const digits = Array.from('1234567890', (d) => [d, [['Digit' + d, d.charCodeAt(0)]]]);
  const barRows = [
    [['Up', [['ArrowUp', 0]]], ['Down', [['ArrowDown', 0]]], ['Left', [['ArrowLeft', 0]]],
     ['Right', [['ArrowRight', 0]]], ['Enter', [['Enter', 0]]]],
    [['F2', [['F2', 0]]], ['F3', [['F3', 0]]], ['F4', [['F4', 0]]], ['F7', [['F7', 0]]],
     ['F8', [['F8', 0]]], ['F10', [['F10', 0]]], ['Alt-X', [['AltLeft', 0], ['KeyX', 0x78]]]],
    digits.slice(0, 5), digits.slice(5),
  ];
  // Other programs read keys the editor does not (the demo's form: Ins, Tab, Esc to leave).
  const otherKeys = [['Esc', [['Escape', 0]]], ['Tab', [['Tab', 0]]], ['Ins', [['Insert', 0]]],
                     ['Backspace', [['Backspace', 0]]]];
  // What the editor's keys do, beside the screen and on the bar (the demo's page has no table).
  const editorKeys = [
    ['Up, Down, Left, Right', 'move in the field'], ['Enter', 'fill or empty the cell'],
    ['F2', 'save the ten boards to ZOK.BE2'], ['F3, then 0-9', 'edit that board'],
    ['F4', 'empty all ten boards (the files stay until F2)'],
    ['F7', 'show the board\'s file ZOKn.BED (F3 and the digit return)'],
    ['F8', 'export each board to ZOK0.BED-ZOK9.BED'],
    ['F10', 'pack the ten board files into ZOK.BED'], ['Alt-X', 'leave, without saving'],
    ['Mouse, finger', 'a tap fills or empties a cell, a drag a line of them'],
  ];
  const barHints = { F2: 'save', F3: 'board', F4: 'empty', F7: 'view', F8: 'export',
                     F10: 'pack', 'Alt-X': 'leave' };

  function press(keys) {
    if (!page.running()) return;
    // (The build's JS tools take no destructuring in a loop's head.)
    for (const k of keys) page.send(k[0], true, k[1]);
    for (const k of keys.slice().reverse()) page.send(k[0], false, k[1]);
  }

  const keybar = document.getElementById('keybar');
  const showKeys = document.getElementById('show-keys');
  function setUpKeyBar(editor) {
    for (const row of editor ? barRows : barRows.concat([otherKeys])) {
      const group = document.createElement('div');
      for (const k of row) {
        const name = k[0];
        const button = document.createElement('button');
        button.type = 'button';
        button.dataset.key = name;
        button.textContent = name;
        if (editor && barHints[name]) {
          const hint = document.createElement('small');
          hint.textContent = barHints[name];
          button.appendChild(hint);
        }
        // The screen keeps the focus, so that a physical key still goes where it went.
        button.addEventListener('mousedown', (e) => e.preventDefault());
        button.addEventListener('click', () => press(k[1]));
        group.appendChild(button);
      }
      keybar.appendChild(group);
    }
    const soft = document.createElement('button');
    soft.type = 'button';
    soft.dataset.key = 'Keyboard';
    soft.textContent = 'Keyboard';
    soft.setAttribute('aria-label', 'Keyboard: type text to the program');
    soft.addEventListener('click', () => document.getElementById('typing').focus());
    keybar.lastChild.appendChild(soft);

    const shown = (on) => {
      keybar.hidden = !on;
      showKeys.textContent = on ? 'Hide the key bar' : 'Show the key bar';
      page.fit();
    };
    shown(window.matchMedia('(pointer: coarse)').matches);
    showKeys.addEventListener('click', () => { shown(keybar.hidden); page.focusScreen(); });

    if (!editor) return;
    const table = document.getElementById('keys');
    for (const k of editorKeys) {
      const row = table.insertRow();
      row.insertCell().textContent = k[0];
      row.insertCell().textContent = k[1];
    }
  }

  zokPage.whenShown(() => setUpKeyBar(page.editor));
})();
