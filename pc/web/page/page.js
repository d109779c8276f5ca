// The page around the program: the canvas the web host paints, the key events it is given, the
// files kept in the browser's storage, and window.pc, the fixed interface that tests and tools
// read. Emscripten puts this before its own start-up code (--pre-js), so Module is set up here.

var zokPage = (function () {
  'use strict';
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const state = document.getElementById('state');
  const width = 720;

  // ---- The screen --------------------------------------------------------------------------

  // A whole number of the display's pixels for every pixel of the PC's (so on a display of a
  // fractional pixel ratio too), as large as the window allows.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const scale = Math.max(1, Math.floor(Math.min((window.innerWidth - 16) * ratio / 720,
                                                  (window.innerHeight - 16) * ratio / 400)));
    canvas.style.width = 720 * scale / ratio + 'px';
    canvas.style.height = 400 * scale / ratio + 'px';
  }
  window.addEventListener('resize', fit);
  fit();

  let presented = false;
  function present(pixels, firstLine, lineCount) {
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels + firstLine * width * 4,
                                        lineCount * width * 4);
    context.putImageData(new ImageData(bytes, width, lineCount), 0, firstLine);
    // What the start's measurement (bench/web) counts up to.
    if (!presented) {
      presented = true;
      performance.mark('zokedit-first-screen');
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
  const ready = new Promise((resolve) => { readyResolve = resolve; });

  let waitingForKey = false;

  function waitForKeys(timeout) {
    readyResolve();
    waitingForKey = timeout < 0;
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

  function key(event, down) {
    if (!running || forButton(event)) return;
    const code = Module._web_key_code();
    const name = event.code.slice(0, 31);
    for (let i = 0; i < name.length; ++i) HEAPU8[code + i] = name.charCodeAt(i) & 0x7F;
    HEAPU8[code + name.length] = 0;
    if (Module._web_key(down ? 1 : 0, characterOf(event.key), lockBits(event))) {
      event.preventDefault();
    }
    wakeProgram();
  }

  // The pointer on the canvas, in cells: a report goes to the mouse driver when the cell or the
  // buttons change. PointerEvent.buttons has the primary button in bit 0, the secondary in bit 1
  // and the middle one in bit 2, the PC's left, right and middle.
  let pointerReported = '';
  function pointer(event) {
    if (!running) return;
    const box = canvas.getBoundingClientRect();
    const cell = (at, from, size, cells) =>
      Math.min(cells - 1, Math.max(0, Math.floor((at - from) * cells / size)));
    const column = cell(event.clientX, box.left, box.width, 80);
    const row = cell(event.clientY, box.top, box.height, 25);
    const buttons = event.buttons & 7;
    const report = column + ',' + row + ',' + buttons;
    if (report === pointerReported) return;
    pointerReported = report;
    Module._web_mouse(column, row, buttons);
    wakeProgram();
  }

  const inputs = {
    keydown: (e) => key(e, true),
    keyup: (e) => key(e, false),
    blur: () => { if (running) Module._web_forget_keys(); },
  };
  function listen() {
    for (const type in inputs) {
      (type === 'blur' ? window : document).addEventListener(type, inputs[type]);
    }
    canvas.addEventListener('mousedown', () => canvas.focus());
    // A drag that leaves the canvas goes on being reported until the button is let go.
    canvas.addEventListener('pointerdown', (e) => {
      canvas.setPointerCapture(e.pointerId);
      pointer(e);
    });
    canvas.addEventListener('pointermove', pointer);
    canvas.addEventListener('pointerup', pointer);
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

  function store(name, bytes) {
    try {
      storage.setItem(prefix + name, encode(bytes));
    } catch (e) {
      return false;
    } finally {
      listFiles();
    }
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
      button.addEventListener('click', () => download(name));
      row.insertCell().appendChild(button);
    }
  }

  async function openFiles(chosen) {
    const said = [];
    for (const file of chosen) {
      const name = file.name.toUpperCase();
      const size = expectedSize(name);
      if (size < 0) {
        said.push(file.name + ': not one of the editor\'s files; not kept.');
      } else if (file.size !== size) {
        said.push(file.name + ': ' + file.size + ' bytes, but ' + name + ' has ' + size +
                  '; not kept.');
      } else if (!store(name, new Uint8Array(await file.arrayBuffer()))) {
        said.push(name + ': the browser\'s storage is full; the file kept before stays.');
      } else {
        said.push(name + ': kept.');
      }
    }
    document.getElementById('message').textContent = said.join('\n');
    canvas.focus();
  }

  function setUpFiles() {
    if (document.body.dataset.files !== 'yes') {
      document.getElementById('files').hidden = true;
      return;
    }
    const chooser = document.getElementById('chooser');
    document.getElementById('open').addEventListener('click', () => chooser.click());
    chooser.addEventListener('change', () => {
      openFiles(Array.from(chooser.files)).finally(() => { chooser.value = ''; });
    });
    listFiles();
  }

  // ---- The program's run --------------------------------------------------------------------

  let running = false;

  function ended() {
    running = false;
    readyResolve();
    Module._web_show();
    state.textContent = 'The program has ended. ';
    const again = document.createElement('button');
    again.id = 'again';
    again.textContent = 'Start it again';
    again.addEventListener('click', () => location.reload());
    state.appendChild(again);
  }

  function start() {
    running = true;
    state.textContent = 'Running: the keys go to the program while the page has the focus.';
    listen();
    setInterval(blink, 8000 / 70);
    canvas.focus();
    ccall('main', 'number', ['number', 'number'], [0, 0], { async: true }).then(ended, (e) => {
      running = false;
      state.textContent = 'The program stopped: ' + e;
    });
  }

  setUpFiles();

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

  return { present, bell, waitForKeys, stored, storedSize, store, start };
})();

// ---- Offline --------------------------------------------------------------------------------
// The site's service worker (worker.js) keeps the pages' files for a start without a network.
// Once the program has started, the page looks for a new build's worker; that one waits until
// the page has all of its own build's files (its program has started) and is then told to take
// over, while the running program goes on with what it has.
(function () {
  if (!navigator.serviceWorker) return;  // no workers at an insecure address or file:
  let started = false;
  let registration = null;
  function letTheNewOneIn() {
    if (started && registration && registration.waiting) {
      registration.waiting.postMessage('take over');
    }
  }
  function lookForANewBuild() {
    if (!started || !registration) return;
    registration.update().catch(() => {});  // offline, there is none to find
    letTheNewOneIn();
  }
  const watch = (worker) => { if (worker) worker.addEventListener('statechange', letTheNewOneIn); };
  navigator.serviceWorker.register('worker.js').then((r) => {
    // The browser may have found the new build before this (at the navigation).
    registration = r;
    watch(r.installing);
    r.addEventListener('updatefound', () => watch(r.installing));
    lookForANewBuild();
  }, () => {});  // without a worker (offline, or none at the address) the page runs as it is
  Module.postRun = [() => { started = true; lookForANewBuild(); }];
})();

Module.noInitialRun = true;
Module.onRuntimeInitialized = zokPage.start;
