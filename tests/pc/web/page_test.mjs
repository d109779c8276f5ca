// What only the editor's page does, in Debian's headless Chromium: the files in the browser's
// storage across a reload, opening files from the disk and downloading them, a full store, the
// end of the program at Alt-X, the keys held back from the browser and key repeat.
//   ZOKEDIT_WEB_SITE=build-web node --test page_test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { open, row, screen, settle, storedFiles } from './browser.mjs';
import { servedInBrowser } from './page_tests.mjs';

const message = 'File Creation is failed! Check your disk!';
const it = servedInBrowser();

async function editor() {
  const page = await open(it.browser, it.site.url);
  page.on('close', () => assert.deepEqual(page.problems, []));
  return page;
}

async function type(page, ...keys) {
  for (const key of keys) await page.keyboard.press(key);
  await settle(page);
}

function text(bytes) {
  let all = '';
  for (let y = 0; y < 25; ++y) all += row(bytes, y) + '\n';
  return all;
}

// The working file's cell (column, row) of board 0: the header of 50 bytes, then 10 a row.
const cell = (file, x, y) => file[50 + y * 10 + x];

test('the pages fetch nothing but their own files and the site\'s offline ones', async () => {
  // The site's service worker, manifest and icons (offline_test.mjs tests them).
  const offline = ['worker.js', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];
  for (const [html, program] of [['', 'zokedit'], ['demo.html', 'zokdemo']]) {
    const context = await it.browser.newContext();
    const page = await context.newPage();
    const fetched = [];
    // (A browser's own look for a favicon is no fetch of the page's.)
    page.on('request', (request) => {
      const url = request.url();
      if (!url.endsWith('/favicon.ico') && !offline.includes(url.slice(it.site.url.length))) {
        fetched.push(url);
      }
    });
    await page.goto(it.site.url + html);
    await page.evaluate(() => window.pc.ready);
    // The page first; its scripts and the program's code in whatever order they come.
    assert.equal(fetched[0], it.site.url + html);
    assert.deepEqual(fetched.slice(1).sort(), [`${it.site.url}page.js`,
                                               `${it.site.url}${program}.js`,
                                               `${it.site.url}${program}.wasm`]);
    await context.close();
  }
});

test('the files the editor saved are there after a reload, and it starts with them', async () => {
  const page = await editor();
  await type(page, 'Enter', 'ArrowRight', 'Enter', 'F2');
  const saved = (await storedFiles(page))['ZOK.BE2'];
  assert.equal(saved.length, 2050);
  assert.equal(cell(saved, 0, 0) !== 0 && cell(saved, 1, 0) !== 0, true);
  const shown = await screen(page);
  await page.reload();
  await page.evaluate(() => window.pc.ready);
  assert.deepEqual((await storedFiles(page))['ZOK.BE2'], saved);
  // The same board on the field (rows 2 to 21), read from the file at the start.
  const field = (bytes) => text(bytes).split('\n').slice(2, 22).join('\n');
  assert.equal(field(await screen(page)), field(shown));
  await page.context().close();
});

test('opening files keeps the editor\'s files whatever their case and refuses the rest',
     async () => {
  const page = await editor();
  const board = Buffer.alloc(200, 1);
  // The editor starts again on the files it reads (nothing was unsaved: at once).
  await Promise.all([page.waitForEvent('load'), page.setInputFiles('#chooser', [
    { name: 'zok3.bed', mimeType: 'application/octet-stream', buffer: board },
    { name: 'ZOK4.BED', mimeType: 'application/octet-stream', buffer: Buffer.alloc(150, 1) },
    { name: 'notes.txt', mimeType: 'text/plain', buffer: Buffer.from('hello') },
  ])]);
  await page.evaluate(() => window.pc.ready);
  const said = await page.textContent('#message');
  assert.match(said, /ZOK3\.BED: kept/);
  assert.match(said, /ZOK4\.BED: 150 bytes, but ZOK4\.BED has 200; not kept/);
  assert.match(said, /notes\.txt: not one of the editor's files; not kept/);
  const files = await storedFiles(page);
  assert.deepEqual(Object.keys(files).sort(), ['ZOK.BE2', 'ZOK3.BED']);
  assert.deepEqual(files['ZOK3.BED'], board);
  assert.match(await page.textContent('#list'), /ZOK3\.BED\s*200 bytes/);
  // The editor reads it: board 3 chosen, F7 shows its file, every cell filled.
  await type(page, 'F3', '3', 'F7');
  const cells = await screen(page);
  assert.notEqual(cells[(2 * 80 + 11) * 2], 0x20);
  await page.context().close();
});

test('each file downloads byte for byte', async () => {
  const page = await editor();
  await type(page, 'Enter', 'ArrowDown', 'Enter', 'F2', 'F8', 'F10');
  const files = await storedFiles(page);
  assert.equal(Object.keys(files).length, 12);
  for (const name of ['ZOK.BE2', 'ZOK0.BED', 'ZOK.BED']) {
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.click(`button[data-file="${name}"]`),
    ]);
    assert.equal(download.suggestedFilename(), name);
    assert.deepEqual(await readFile(await download.path()), files[name]);
    // The screen has the focus again, so that Enter is the program's and not the button's.
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
  }
  await page.context().close();
});

test('a full store is the editor\'s message and nothing is lost', async () => {
  const page = await editor();
  await type(page, 'Enter', 'F2');
  const before = await storedFiles(page);
  // The rest of the origin's storage taken by other entries.
  await page.evaluate(() => {
    for (let size = 1 << 20, n = 0; size >= 16; ) {
      try {
        localStorage.setItem('filler' + n++, 'x'.repeat(size));
      } catch {
        size >>= 1;
      }
    }
  });
  // The export makes ten new files and the pack one more: no room for any.
  await type(page, 'ArrowRight', 'Enter', 'F8', 'F10');
  assert.match(text(await screen(page)), new RegExp(message));
  const full = await storedFiles(page);
  for (const name in full) if (name.startsWith('filler')) delete full[name];
  assert.deepEqual(full, before);
  // Room again: the same export goes through.
  await page.evaluate(() => {
    for (const key of Object.keys(localStorage)) {
      if (key.startsWith('filler')) localStorage.removeItem(key);
    }
  });
  await type(page, 'F8');
  const exported = await storedFiles(page);
  assert.equal(exported['ZOK0.BED'].length, 200);
  assert.equal(exported['ZOK0.BED'][1], 1, 'the cell toggled after the save');
  await page.context().close();
});

test('an entry the page cannot read is the editor\'s message and stays as it was', async () => {
  const context = await it.browser.newContext();
  await context.addInitScript(() => localStorage.setItem('zokedit:ZOK.BE2', 'not a file!'));
  const page = await context.newPage();
  await page.goto(it.site.url);
  await page.evaluate(() => window.pc.ready);
  assert.match(text(await screen(page)), new RegExp(message));
  await type(page, 'Enter', 'F8');
  assert.equal(await page.evaluate(() => localStorage.getItem('zokedit:ZOK.BE2')), 'not a file!');
  assert.equal((await storedFiles(page))['ZOK0.BED'][0], 1, 'the export still works');
  await context.close();
});

test('Alt-X ends the program, the page says so, keeps the screen and starts it again',
     async () => {
  const page = await editor();
  await type(page, 'Enter');
  const last = await screen(page);
  await page.keyboard.press('Alt+x');
  await page.waitForFunction(() => !window.pc.running);
  assert.match(await page.textContent('#state'), /ended/);
  assert.deepEqual(await screen(page), last);
  await page.click('#again');
  await page.waitForFunction(() => window.pc && window.pc.running);
  await page.evaluate(() => window.pc.ready);
  await page.context().close();
});

test('the keys the program reads are held back from the browser', async () => {
  const page = await editor();
  // Seen after the page's own handler, as the browser sees the event when it acts on it.
  await page.evaluate(() => {
    window.heldBack = {};
    window.addEventListener('keydown', (e) => { window.heldBack[e.code] = e.defaultPrevented; });
  });
  // F5 and Ctrl-R would reload the page, F1 open help, Ctrl-P print, Alt-F a menu; the PC has
  // no key of the Meta key's, which stays the browser's.
  await type(page, 'F5', 'Control+r', 'F1', 'Control+p', 'Alt+f', 'F10', 'Meta');
  assert.deepEqual(await page.evaluate(() => window.heldBack), {
    F5: true, ControlLeft: true, KeyR: true, F1: true, KeyP: true, AltLeft: true, KeyF: true,
    F10: true, MetaLeft: false,
  });
  await page.context().close();
});

test('the keys reach the program wherever the focus is on the page', async () => {
  const page = await editor();
  await page.focus('button[data-file="ZOK.BE2"]');
  await type(page, 'ArrowRight', 'ArrowRight');
  assert.equal(await page.evaluate(() => window.pc.cursor().x), 13);
  await page.context().close();
});

test('a key held down repeats as the BIOS repeats it', async () => {
  const held = await editor();
  await held.keyboard.down('ArrowRight');
  await held.keyboard.down('ArrowRight');  // the browser's repeat: another keydown, no keyup
  await held.keyboard.down('ArrowRight');
  await held.keyboard.up('ArrowRight');
  await settle(held);
  const pressed = await editor();
  await type(pressed, 'ArrowRight', 'ArrowRight', 'ArrowRight');
  const at = async (page) => page.evaluate(() => window.pc.cursor().x);
  assert.equal(await at(held), await at(pressed));
  assert.notEqual(await at(held), 11);
  await held.context().close();
  await pressed.context().close();
});

test('the demo\'s page: the shift flags are the keys held, Insert the PC\'s own', async () => {
  const page = await open(it.browser, `${it.site.url}demo.html`);
  // On through the frames, the openings and the three fields of the form to the clock screen,
  // which looks for keys while it shows the time and never waits for one.
  for (const key of ['Space', 'Enter', 'Enter', 'Enter', 'Enter', 'Space']) {
    await page.keyboard.press(key);
  }
  const flags = (value) => page.waitForFunction((value) => {
    const bytes = window.pc.screen();
    let line = '';
    for (let x = 0; x < 80; ++x) line += String.fromCharCode(bytes[(17 * 80 + x) * 2]);
    return line.includes(`shift_state() = ${value}h`);
  }, value, { polling: 10, timeout: 5000 });
  await flags('00');
  await page.keyboard.down('Shift');
  await flags('02');
  await page.keyboard.down('Control');
  await flags('06');
  await page.keyboard.up('Shift');
  await page.keyboard.up('Control');
  await flags('00');
  await page.keyboard.press('Insert');
  await flags('80');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !window.pc.running);
  assert.deepEqual(page.problems, []);
  await page.context().close();
});
