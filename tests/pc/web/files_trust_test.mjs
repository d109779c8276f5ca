// The editor's page and the boards a person trusts it with: files opened while the program runs,
// two tabs on one storage, closing the tab with edits not saved. In Debian's headless Chromium.
//   ZOKEDIT_WEB_SITE=build-web node --test files_trust_test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { screen, settle, storedFiles } from './browser.mjs';
import { servedInBrowser } from './page_tests.mjs';

const message = 'File Creation is failed! Check your disk!';
const it = servedInBrowser();

async function started(page) {
  await page.waitForFunction(() => window.pc && window.pc.running);
  await page.evaluate(() => window.pc.ready);
  await settle(page);
}

// A page of the editor in the context, started.
async function editor(context) {
  const page = await context.newPage();
  page.problems = [];
  page.on('pageerror', (e) => page.problems.push(String(e)));
  await page.goto(it.site.url);
  await started(page);
  return page;
}

async function type(page, ...keys) {
  for (const key of keys) await page.keyboard.press(key);
  await settle(page);
}

const filled = 0xB1;
// The character on the field's cell (column, row) of the screen.
const shown = (bytes, x, y) => bytes[((2 + y) * 80 + 11 + x) * 2];
// The working file's cell (column, row) of board 0: the header of 50 bytes, then 10 a row.
const cell = (file, x, y) => file[50 + y * 10 + x];
const screenText = (bytes) => String.fromCharCode(...bytes.filter((_, i) => i % 2 === 0));

// A working file with the four corner cells of board 0 filled, as another editor saved it.
function corners() {
  const file = Buffer.alloc(2050);
  Buffer.from('ZOK QUIBAR Version 0.7 -- Program / Pelmarostevin\x1a', 'latin1').copy(file);
  for (const [x, y] of [[0, 0], [9, 0], [0, 19], [9, 19]]) file[50 + y * 10 + x] = 1;
  return file;
}

async function openFile(page, name, buffer) {
  await page.setInputFiles('#chooser', [{ name, mimeType: 'application/octet-stream', buffer }]);
}

test('files opened while the editor runs start it again on them, asking first when edits ' +
     'would be lost', async () => {
  const context = await it.browser.newContext();
  const page = await editor(context);
  const file = corners();

  // Nothing unsaved: the editor starts again on the file at once, and F2 keeps what it read.
  let asked = 0;
  page.on('dialog', (d) => { ++asked; d.dismiss(); });
  await Promise.all([page.waitForEvent('load'), openFile(page, 'zok.be2', file)]);
  await started(page);
  assert.equal(asked, 0);
  assert.match(await page.textContent('#message'), /ZOK\.BE2: kept/);
  assert.equal(shown(await screen(page), 9, 19), filled);
  await type(page, 'F2');
  assert.deepEqual((await storedFiles(page))['ZOK.BE2'], file);

  // An edit not saved: the question, and when it is refused nothing is opened.
  await type(page, 'ArrowRight', 'Enter');
  await openFile(page, 'ZOK.BE2', Buffer.alloc(2050));
  await page.waitForFunction(() => /Nothing opened/.test(document.getElementById('message')
                                                             .textContent));
  assert.equal(asked, 1);
  assert.deepEqual((await storedFiles(page))['ZOK.BE2'], file);
  assert.equal(shown(await screen(page), 1, 0), filled, 'the edit is still there');

  // Said yes to: the opened file replaces the stored one and the editor starts on it.
  page.removeAllListeners('dialog');
  page.on('dialog', (d) => d.accept());
  await Promise.all([page.waitForEvent('load'), openFile(page, 'ZOK.BE2', Buffer.alloc(2050))]);
  await started(page);
  assert.equal(shown(await screen(page), 0, 0), 0x20);
  assert.deepEqual(page.problems, []);
  await context.close();
});

test('two tabs: a save never replaces what the other tab stored since, and each list follows',
     async () => {
  const context = await it.browser.newContext();
  const a = await editor(context);
  const b = await editor(context);
  await type(a, 'Enter', 'F2');
  const saved = (await storedFiles(a))['ZOK.BE2'];

  // B read the blank file A replaced: its save fails with the editor's message, and the page
  // says why; A's file stays.
  const seenBy = (page, file) => page.waitForFunction(
    (text) => localStorage.getItem('zokedit:ZOK.BE2') === text,
    Buffer.from(file).toString('base64'));
  await seenBy(b, saved);
  await type(b, 'ArrowDown', 'Enter', 'F2');
  assert.match(screenText(await screen(b)), new RegExp(message));
  assert.match(await b.textContent('#warning'), /ZOK\.BE2 was .*changed/);
  assert.deepEqual((await storedFiles(b))['ZOK.BE2'], saved);

  // A's export shows in B's list, without a reload.
  await type(a, 'F8');
  await b.waitForFunction(() => /ZOK9\.BED/.test(document.getElementById('list').textContent),
                          null, { timeout: 1000 });

  // B's user lets the next save replace it: B's boards then are the file.
  await b.click('#overrule');
  await type(b, 'F2');
  const replaced = (await storedFiles(b))['ZOK.BE2'];
  assert.equal(cell(replaced, 0, 0), 0);
  assert.equal(cell(replaced, 0, 1), 1);
  // Then A, which read nothing since its own save, is the one refused, once B's save has reached
  // it (a tab sees another's storage a moment later, as a person at the other tab does).
  await seenBy(a, replaced);
  await type(a, 'F2');
  assert.deepEqual((await storedFiles(a))['ZOK.BE2'], replaced);
  assert.match(await a.textContent('#warning'), /ZOK\.BE2/);

  // Starting again takes the stored boards (A has nothing unsaved against them: no question).
  await Promise.all([a.waitForEvent('load'), a.click('#restart')]);
  await started(a);
  assert.equal(shown(await screen(a), 0, 1), filled);
  assert.deepEqual([...a.problems, ...b.problems], []);
  await context.close();
});

test('closing the tab asks when the boards have edits not saved with F2, and only then',
     async () => {
  const cases = [
    { what: 'an edit not saved', keys: ['Enter'], asks: true },
    { what: 'an edit saved', keys: ['Enter', 'F2'], asks: false },
    { what: 'an edit undone', keys: ['Enter', 'Enter'], asks: false },
    { what: 'the boards emptied, as they were', keys: ['F4'], asks: false },
    { what: 'the program left with Alt-X', keys: ['Enter', 'Alt+x'], asks: false },
  ];
  for (const { what, keys, asks } of cases) {
    const context = await it.browser.newContext();
    const page = await editor(context);
    for (const key of keys) await page.keyboard.press(key);
    await settle(page);
    let asked = false;
    page.on('dialog', (d) => {
      asked = d.type() === 'beforeunload';
      d.dismiss();
    });
    const closed = page.waitForEvent('close', { timeout: 3000 }).then(() => true, () => false);
    await page.close({ runBeforeUnload: true });
    assert.equal(await closed, !asks, what);
    assert.equal(asked, asks, what);
    if (asks) {
      assert.equal(await page.evaluate(() => window.pc.running), true, what);
    }
    await context.close();
  }
});
