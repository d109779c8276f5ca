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
  // The lines firstLine to firstLine + lineCount - 1, dots firstDot to firstDot + dotCount - 1
  // of them: what the program painted since the last present.
  function present(pixels, firstLine, lineCount, firstDot, dotCount) {
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels + firstLine * width * 4,
                                        lineCount * width * 4);
    context.putImageData(new ImageData(bytes, width, lineCount), 0, firstLine, firstDot, 0,
                         dotCount, lineCount);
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
    if (waitingForKey) for (const then of afterWaits) then();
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

  // The page of the editor: its files, its keys, its field read as cells.
  const editorPage = document.body.dataset.files === 'yes';

  // What is to be done each time the program waits for a key, and once at its end (the screen in
  // words, page_words.js, comes up to date then).
  const afterWaits = [];
  function whenWaiting(then) {
    afterWaits.push(then);
    // (The program may have come to its first wait before the script that asks.)
    if (waitingForKey) then();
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
    for (const then of afterWaits) then();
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

  // What the page's other scripts use of the keys: a key pressed or let go as on a physical
  // keyboard (page_keybar.js).
  const keysOfPage = { send: sendKey, running: () => running, fit,
                       focusScreen: () => canvas.focus(), editor: editorPage };
  // What the page's other scripts use of the files.
  const filesOfPage = { encode, decode, stored, put, download, restart, restartAsked: editsMayGo,
                        keptBeforeStart };
  return { present, bell, waitForKeys, storedSize, programRead, programStore, start, whenShown,
           whenWaiting, editorPage, files: filesOfPage, keys: keysOfPage };
})();

// The program's runtime may have been ready before this script (see page.html).
if (Module.initialized) zokPage.start();
