// The page around the program: the canvas the web host paints, the key events it is given, the
// files kept in the browser's storage, and window.pc, the fixed interface that tests and tools
// read. Every page of the site loads this one script beside its program's (the site's page.js
// is this and page_links.js), in either order; the page's head set Module up (the program's
// code, compiled early), and this runs the program's main once the program's runtime is ready.

var zokPage = (function () {
  'use strict';
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const state = document.getElementById('state');
  const width = 720;

  // ---- The screen --------------------------------------------------------------------------

  // As large as the window allows with a whole number of the display's pixels for every pixel of
  // the PC's, sharp as on the VGA. Where that would make it narrower than a phone's 360 CSS
  // pixels (at a pixel ratio of 3, say, whose whole multiples give 240 or 480), it takes the room
  // there is and the browser smooths it, which reads better there than unequal pixels.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const room = Math.max(100, Math.min(document.documentElement.clientWidth - 16,
                                        (window.innerHeight - 16) * 720 / 400));
    const whole = Math.floor(room * ratio / 720);
    const sharp = whole >= 1 && 720 * whole / ratio >= Math.min(360, room);
    const cssWidth = sharp ? 720 * whole / ratio : Math.floor(room * ratio) / ratio;
    canvas.classList.toggle('smooth', !sharp);
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = cssWidth * 400 / 720 + 'px';
  }
  window.addEventListener('resize', fit);
  // Measured just before the first frame, which lays the page out anyway: measuring it now would
  // force a style and layout of the whole page before the program has even started.
  requestAnimationFrame(fit);

  let presented = false;
  function present(pixels, firstLine, lineCount) {
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels + firstLine * width * 4,
                                        lineCount * width * 4);
    context.putImageData(new ImageData(bytes, width, lineCount), 0, firstLine);
    // What the start's measurement (bench/web) counts up to.
    if (!presented) {
      presented = true;
      performance.mark('zokedit-first-screen');
      furnishSoon();
    }
  }

  // The VGA's blink: the cursor turns every 8 frames of 70 Hz, blinking characters every 16.
  let blinkTicks = 0;
  function blink() {
    ++blinkTicks;
    Module._web_blink((blinkTicks & 1) === 0, (blinkTicks & 2) === 0);
  }

  let audio = null;
  function bell() {
    try {
      audio = audio || new AudioContext();
      const tone = audio.createOscillator();
      tone.type = 'square';
      tone.frequency.value = 800;
      tone.connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.1);
    } catch (e) {
      // A page without sound has no bell.
    }
  }

  // ---- Waiting for keys ---------------------------------------------------------------------

  let wake = null;
  let wakeTimer = null;
  let readyResolve;
  const waiting = new Promise((resolve) => { readyResolve = resolve; });

  let waitingForKey = false;

  function waitForKeys(timeout) {
    readyResolve();
    waitingForKey = timeout < 0;
    if (waitingForKey) wordsSoon();
    return new Promise((resolve) => {
      wake = resolve;
      if (timeout >= 0) wakeTimer = setTimeout(wakeProgram, timeout);
    });
  }

  // A key or the time-out ends the wait; the other then has nothing to end.
  function wakeProgram() {
    clearTimeout(wakeTimer);
    wakeTimer = null;
    if (wake) {
      const w = wake;
      wake = null;
      waitingForKey = false;
      w();
    }
  }

  // Whether the program has taken every key typed and waits for the next (or has ended).
  function idle() {
    return !running || (waitingForKey && Module._web_keys_waiting() === 0 &&
                        Module._web_mouse_waiting() === 0);
  }

  // ---- The screen in words -----------------------------------------------------------------
  // A copy of the text page for assistive technology, a row an element, made when the program
  // waits for a key: the glyphs a user sees, from the program's code page 437 table. On the
  // editor's page a row of the field reads as its ten cells, filled and empty told apart. What
  // changed is said through a polite live region: the editor's status lines, or else the rows.

  const textScreen = document.getElementById('text-screen');
  const spoken = document.getElementById('spoken');
  const editorPage = document.body.dataset.files === 'yes';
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

  // ---- Input events -------------------------------------------------------------------------
  // Each event goes to the program as a call of one of its exported functions, then the program
  // is woken; a new kind of event is one more entry here.

  function lockBits(event) {
    return (event.getModifierState('CapsLock') ? 1 : 0) |
      (event.getModifierState('NumLock') ? 2 : 0) |
      (event.getModifierState('ScrollLock') ? 4 : 0) |
      (event.getModifierState('AltGraph') ? 8 : 0);
  }

  // KeyboardEvent.key as one character, or 0 for a named key ("Enter", "Dead", ...).
  function characterOf(key) {
    const cp = key.codePointAt(0);
    return key.length === String.fromCodePoint(cp).length ? cp : 0;
  }

  // The page's buttons keep the keys that work them; every other key is the program's, wherever
  // the focus is on the page.
  function forButton(event) {
    return event.target !== canvas && event.target.closest('button, input') !== null &&
      ['Enter', 'Space', 'Tab', 'NumpadEnter'].includes(event.code);
  }

  // A key, named by KeyboardEvent.code ('' for a soft keyboard's character, which names no key),
  // to the PC's keyboard: true when the browser must leave the event alone.
  let locks = 0;
  function sendKey(code, down, character) {
    const at = Module._web_key_code();
    const name = code.slice(0, 31);
    for (let i = 0; i < name.length; ++i) HEAPU8[at + i] = name.charCodeAt(i) & 0x7F;
    HEAPU8[at + name.length] = 0;
    const forThePc = Module._web_key(down ? 1 : 0, character, locks) !== 0;
    wakeProgram();
    return forThePc;
  }

  function key(event, down) {
    if (!running || forButton(event)) return;
    locks = lockBits(event);
    const code = event.code === 'Unidentified' ? '' : event.code;
    if (sendKey(code, down, characterOf(event.key))) event.preventDefault();
  }

  // What a soft keyboard types arrives as text in the typing field, most often with no key
  // event that names it: each character is typed as the PC's, the field kept empty.
  function typed(event) {
    if (!running) return;
    if (event.inputType === 'deleteContentBackward') {
      sendKey('Backspace', true, 0);
      sendKey('Backspace', false, 0);
    } else if (event.inputType === 'insertLineBreak') {
      sendKey('Enter', true, 0);
      sendKey('Enter', false, 0);
    } else {
      for (const c of event.data || '') {
        sendKey('', true, c.codePointAt(0));
        sendKey('', false, c.codePointAt(0));
      }
    }
    typing.value = '';
  }

  // The pointer on the canvas, in cells: a report goes to the mouse driver when the cell or the
  // buttons change. PointerEvent.buttons has the primary button in bit 0, the secondary in bit 1
  // and the middle one in bit 2, the PC's left, right and middle.
  let pointerReported = '';
  function pointer(event, buttons = event.buttons & 7) {
    if (!running) return;
    const box = canvas.getBoundingClientRect();
    const cell = (at, from, size, cells) =>
      Math.min(cells - 1, Math.max(0, Math.floor((at - from) * cells / size)));
    const column = cell(event.clientX, box.left, box.width, 80);
    const row = cell(event.clientY, box.top, box.height, 25);
    const report = column + ',' + row + ',' + buttons;
    if (report === pointerReported) return;
    pointerReported = report;
    Module._web_mouse(column, row, buttons);
    wakeProgram();
  }

  // A touch the browser takes for itself, or a capture lost, ends the stroke as a release
  // would: otherwise the PC would hold the button down until the next touch.
  function pointerGone(event) {
    if (!running || pointerReported.endsWith(',0')) return;
    const cell = pointerReported.split(',').map(Number);
    pointerReported = cell[0] + ',' + cell[1] + ',0';
    Module._web_mouse(cell[0], cell[1], 0);
    wakeProgram();
  }

  const typing = document.getElementById('typing');
  const inputs = {
    keydown: (e) => key(e, true),
    keyup: (e) => key(e, false),
    blur: () => { if (running) Module._web_forget_keys(); },
  };
  function listen() {
    for (const type in inputs) {
      (type === 'blur' ? window : document).addEventListener(type, inputs[type]);
    }
    typing.addEventListener('input', typed);
    canvas.addEventListener('mousedown', () => canvas.focus());
    // A drag that leaves the canvas goes on being reported until the button is let go.
    canvas.addEventListener('pointerdown', (e) => {
      canvas.setPointerCapture(e.pointerId);
      pointer(e);
    });
    canvas.addEventListener('pointermove', pointer);
    canvas.addEventListener('pointerup', pointer);
    canvas.addEventListener('pointercancel', pointerGone);
    canvas.addEventListener('lostpointercapture', pointerGone);
    // The right button is the program's, not the browser's menu.
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  }

  // ---- The key bar --------------------------------------------------------------------------
  // The keys a phone lacks, as buttons: each presses the keys of a physical keyboard through the
  // same rules (Alt-X is Alt held, X pressed). Shown on touch screens, and on request elsewhere.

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
    if (!running) return;
    // (The build's JS tools take no destructuring in a loop's head.)
    for (const k of keys) sendKey(k[0], true, k[1]);
    for (const k of keys.slice().reverse()) sendKey(k[0], false, k[1]);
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
    soft.addEventListener('click', () => typing.focus());
    keybar.lastChild.appendChild(soft);

    const shown = (on) => {
      keybar.hidden = !on;
      showKeys.textContent = on ? 'Hide the key bar' : 'Show the key bar';
      fit();
    };
    shown(window.matchMedia('(pointer: coarse)').matches);
    showKeys.addEventListener('click', () => { shown(keybar.hidden); canvas.focus(); });

    if (!editor) return;
    const table = document.getElementById('keys');
    for (const k of editorKeys) {
      const row = table.insertRow();
      row.insertCell().textContent = k[0];
      row.insertCell().textContent = k[1];
    }
  }

  // ---- Files --------------------------------------------------------------------------------
  // Each file is one entry of localStorage: setting it replaces the whole file or, when the
  // storage is full, throws and leaves the old one as it was.

  const prefix = 'zokedit:';
  // A browser that keeps no storage for the page (turned off by the user) has no files: the
  // editor then says so at its first save.
  const storage = (() => {
    try {
      return window.localStorage;
    } catch (e) {
      return null;
    }
  })();
  const boardFile = /^ZOK[0-9]\.BED$/;
  const fileNames = ['ZOK.BE2', 'ZOK.BED'].concat(Array.from('0123456789',
                                                             (n) => `ZOK${n}.BED`));
  // The sizes the editor writes, and so the only ones a file it reads may have.
  function expectedSize(name) {
    if (name === 'ZOK.BE2' || name === 'ZOK.BED') return 2050;
    if (boardFile.test(name)) return 200;
    return -1;
  }

  function encode(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 8192) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    }
    return btoa(text);
  }

  function decode(text) {
    const raw = atob(text);
    const bytes = new Uint8Array(raw.length);
    for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }

  // A file's bytes; null when there is none, undefined when its entry is not one this page wrote
  // (another page of the same origin may have set it).
  function stored(name) {
    const text = storage ? storage.getItem(prefix + name) : null;
    if (text === null) return null;
    try {
      return decode(text);
    } catch (e) {
      return undefined;
    }
  }

  // The size of a file, -1 when there is none, -2 when its entry cannot be read.
  function storedSize(name) {
    const bytes = stored(name);
    return bytes === null ? -1 : bytes === undefined ? -2 : bytes.length;
  }

  // What the program last read or wrote of each file (the entry's text, null for no file): its
  // view of the storage, taken when it starts. A save replaces only the file the program knows,
  // so that nothing another tab (or window) of the page stored since is lost without a word.
  const seen = {};
  const overruled = new Set();  // files whose next save the user let replace what is stored
  function entry(name) {
    return storage ? storage.getItem(prefix + name) : null;
  }
  let viewAtStart = null;  // the names there when the program started
  function takeView() {
    for (let i = 0; storage && i < storage.length; ++i) {
      const key = storage.key(i);
      if (key.startsWith(prefix)) seen[key.slice(prefix.length)] = storage.getItem(key);
    }
    viewAtStart = new Set(Object.keys(seen));
  }
  // Whether a file was there before the program started (which may have made it since).
  function keptBeforeStart(name) {
    return viewAtStart ? viewAtStart.has(name) : entry(name) !== null;
  }
  function changedOutside(name) {
    return entry(name) !== (name in seen ? seen[name] : null);
  }

  // The program reads a file: it then knows that content.
  function programRead(name, into) {
    HEAPU8.set(stored(name), into);
    seen[name] = entry(name);
  }

  // The program replaces a file, whole or not at all: not when the storage is full, and not
  // when the stored file is no longer the one the program knows.
  function programStore(name, bytes) {
    if (changedOutside(name) && !overruled.has(name)) {
      warnChanged(name, true);
      return false;
    }
    const text = encode(bytes);
    if (!put(name, text)) return false;
    seen[name] = text;
    overruled.delete(name);
    return true;
  }

  function put(name, text) {
    try {
      storage.setItem(prefix + name, text);
    } catch (e) {
      return false;
    } finally {
      listFiles();
    }
    return true;
  }

  // Whether the boards in the program differ from the working file it last read or wrote (blank
  // boards when it had none): the edits that closing the page or opening files would lose.
  function unsaved() {
    if (!running || !Module._zokedit_boards) return false;
    const boards = HEAPU8.subarray(Module._zokedit_boards(), Module._zokedit_boards() + 2000);
    let file = null;
    try {
      file = seen['ZOK.BE2'] ? decode(seen['ZOK.BE2']) : null;
    } catch (e) {
      // An entry the program could not read left its boards blank.
    }
    for (let i = 0; i < 2000; ++i) {
      if (boards[i] !== (file && 50 + i < file.length ? file[50 + i] : 0)) return true;
    }
    return false;
  }

  // Beside the screen: a file stored outside this program since it read it, and what to do.
  const warning = document.getElementById('warning');
  function warnChanged(name, refused) {
    warning.textContent = (refused
      ? `${name} was changed outside this editor (in another tab or window of this page) since ` +
        'the editor read it, so the editor did not replace it. '
      : `${name} was just changed in another tab or window of this page: this editor still has ` +
        'the one it read, and will not save over the new one. ') +
      'Start the editor again on the stored files (what it has not saved is lost), or download ' +
      'the stored one and let the next save replace it.';
    const action = (label, what) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = label;
      button.addEventListener('click', () => { what(); canvas.focus(); });
      warning.appendChild(document.createElement('br'));
      warning.appendChild(button);
      return button;
    };
    action('Start again on the stored files', restart).id = 'restart';
    if (entry(name) !== null) action(`Download the stored ${name}`, () => download(name));
    action('Let the next save replace what is stored', () => {
      for (const other of fileNames) if (changedOutside(other)) overruled.add(other);
      warning.textContent = 'The next save replaces what is stored.';
    }).id = 'overrule';
  }

  // The program reads its files when it starts, as on the PC: new files need a new start.
  let leaving = false;
  function editsMayGo() {
    return !unsaved() ||
      window.confirm('The boards have edits not saved with F2. Start the editor again on the ' +
                     'stored files, and lose them?');
  }
  function restart(asked) {
    if (!asked && !editsMayGo()) return false;
    leaving = true;
    running = false;
    location.reload();
    return true;
  }

  function files() {
    const all = {};
    for (let i = 0; storage && i < storage.length; ++i) {
      const key = storage.key(i);
      const bytes = key.startsWith(prefix) ? stored(key.slice(prefix.length)) : null;
      if (bytes) all[key.slice(prefix.length)] = bytes;
    }
    return all;
  }

  function download(name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([stored(name)], { type: 'application/octet-stream' }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  function listFiles() {
    if (!furnished) return;
    const list = document.getElementById('list');
    list.textContent = '';
    const all = files();
    for (const name of Object.keys(all).sort()) {
      const row = list.insertRow();
      row.insertCell().textContent = name;
      const size = row.insertCell();
      size.className = 'size';
      size.textContent = all[name].length + ' bytes';
      const button = document.createElement('button');
      button.textContent = 'Download';
      button.dataset.file = name;
      button.addEventListener('click', () => { download(name); canvas.focus(); });
      row.insertCell().appendChild(button);
    }
  }

  // What the page said before it started the program again, said again after.
  const saidKey = 'zokedit-page:said';
  function say(text) {
    document.getElementById('message').textContent = text;
  }

  async function openFiles(chosen) {
    const said = [];
    const taken = [];
    for (const file of chosen) {
      const name = file.name.toUpperCase();
      const size = expectedSize(name);
      if (size < 0) {
        said.push(file.name + ': not one of the editor\'s files; not kept.');
      } else if (file.size !== size) {
        said.push(file.name + ': ' + file.size + ' bytes, but ' + name + ' has ' + size +
                  '; not kept.');
      } else {
        taken.push([name, new Uint8Array(await file.arrayBuffer())]);
      }
    }
    const again = running && taken.length > 0;
    if (again && unsaved() &&
        !window.confirm('The boards have edits not saved with F2. Opening files starts the ' +
                        'editor again on them: lose the edits?')) {
      said.push('Nothing opened: the boards have edits not saved with F2. Save them with F2 ' +
                'first, or open the files again and choose to lose the edits.');
      taken.length = 0;
    }
    let kept = 0;
    for (const file of taken) {
      const name = file[0];
      if (put(name, encode(file[1]))) {
        said.push(name + ': kept.');
        ++kept;
      } else {
        said.push(name + ': the browser\'s storage is full; the file kept before stays.');
      }
    }
    if (again && kept > 0) {
      said.push('The editor started again on the files.');
      sessionStorage.setItem(saidKey, said.join('\n'));
      restart(true);
      return;
    }
    say(said.join('\n'));
    canvas.focus();
  }

  function setUpFiles() {
    if (!editorPage) return;
    const chooser = document.getElementById('chooser');
    document.getElementById('open').addEventListener('click', () => chooser.click());
    chooser.addEventListener('change', () => {
      openFiles(Array.from(chooser.files)).finally(() => { chooser.value = ''; });
    });
    say(sessionStorage.getItem(saidKey) || '');
    sessionStorage.removeItem(saidKey);
    listFiles();
  }

  // What watches the files from the start, before the panel is built.
  function watchFiles() {
    if (!editorPage) {
      document.getElementById('files').hidden = true;
      return;
    }
    // Another tab's save: the list follows it, and a file this program knows is said changed.
    window.addEventListener('storage', (e) => {
      if (e.key !== null && !e.key.startsWith(prefix)) return;
      listFiles();
      const name = e.key && e.key.slice(prefix.length);
      if (running && name === 'ZOK.BE2' && changedOutside(name)) warnChanged(name, false);
    });
    // Closing or reloading the page with edits not saved asks first; Alt-X never does.
    window.addEventListener('beforeunload', (e) => {
      if (leaving || !unsaved()) return;
      e.preventDefault();
      e.returnValue = '';
    });
  }

  // ---- The program's run --------------------------------------------------------------------

  let running = false;

  function ended() {
    running = false;
    readyResolve();
    furnishSoon();
    Module._web_show();
    putWords();
    state.textContent = 'The program has ended. ';
    const again = document.createElement('button');
    again.id = 'again';
    again.textContent = 'Start it again';
    again.addEventListener('click', () => location.reload());
    state.appendChild(again);
  }

  function start() {
    takeView();
    running = true;
    state.textContent = 'Running: the keys go to the program while the page has the focus.';
    listen();
    setInterval(blink, 8000 / 70);
    ccall('main', 'number', ['number', 'number'], [0, 0], { async: true }).then(ended, (e) => {
      running = false;
      state.textContent = 'The program stopped: ' + e;
      furnishSoon();
    });
  }

  // ---- After the first screen ---------------------------------------------------------------
  // The program starts first: what the page shows below the screen (the files, the key bar, the
  // editor's keys), the focus and whatever else waits for the first screen (the offline worker)
  // come in the task after the frame that shows it. A page out of sight draws no frames, so a
  // timer stands in.

  let furnished = false;
  const afterFirstScreen = [];
  let furnishedResolve;
  const pageBuilt = new Promise((resolve) => { furnishedResolve = resolve; });
  function furnish() {
    if (furnished) return;
    furnished = true;
    document.body.classList.add('furnished');
    setUpFiles();
    setUpKeyBar(editorPage);
    canvas.focus();
    for (const then of afterFirstScreen) then();
    furnishedResolve();
  }
  let furnishing = false;
  function furnishSoon() {
    if (furnishing) return;
    furnishing = true;
    requestAnimationFrame(() => setTimeout(furnish, 0));
    setTimeout(furnish, 100);
  }
  function whenShown(then) {
    if (furnished) then();
    else afterFirstScreen.push(then);
  }

  watchFiles();
  // The program waits for its first key (or has ended) and the page around it is built.
  const ready = Promise.all([waiting, pageBuilt]).then(() => {});

  window.pc = {
    screen: () => HEAPU8.slice(Module._web_page(), Module._web_page() + 4000),
    cursor: () => {
      const c = Module._web_cursor();
      return { x: c & 0xFF, y: c >>> 8 & 0xFF, start: c >>> 16 & 0xFF, end: c >>> 24,
               visible: Module._web_cursor_visible() !== 0 };
    },
    files: files,
    get running() { return running; },
    ready: ready,
    idle: idle,
  };

  // What the page's other scripts use of the files.
  const filesOfPage = { encode, decode, stored, put, download, restart, restartAsked: editsMayGo,
                        keptBeforeStart };
  return { present, bell, waitForKeys, storedSize, programRead, programStore, start, whenShown,
           files: filesOfPage };
})();

// The program's runtime may have been ready before this script (see page.html).
if (Module.initialized) zokPage.start();
