// The pages on a phone, in Debian's headless Chromium at 390 x 844 CSS pixels with touch: the
// whole screen in the width at every pixel ratio, a finger's taps and drags on the field (real
// touch events through the DevTools protocol), and the key bar's keys.
//   ZOKEDIT_WEB_SITE=build-web node --test phone_test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { row, screen, settle, storedFiles } from './browser.mjs';
import { servedInBrowser } from './page_tests.mjs';

const it = servedInBrowser();

async function phone(ratio = 3, path = '') {
  const context = await it.browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: ratio, isMobile: true,
    hasTouch: true, acceptDownloads: true,
  });
  const page = await context.newPage();
  page.problems = [];
  page.on('pageerror', (e) => page.problems.push(String(e)));
  await page.goto(it.site.url + path);
  await page.evaluate(() => window.pc.ready);
  return page;
}

const filled = 0xB1;
// The field's cells (column, row) that show filled.
function filledCells(bytes) {
  const cells = [];
  for (let y = 0; y < 20; ++y) {
    for (let x = 0; x < 10; ++x) {
      if (bytes[((2 + y) * 80 + 11 + x) * 2] === filled) cells.push(`${x},${y}`);
    }
  }
  return cells;
}

test('the whole screen shows in a phone\'s width at pixel ratios 1, 2 and 3', async () => {
  for (const ratio of [1, 2, 3]) {
    const page = await phone(ratio);
    const fit = await page.evaluate(() => ({
      scrolled: document.documentElement.scrollWidth > window.innerWidth,
      width: document.getElementById('screen').getBoundingClientRect().width,
      height: document.getElementById('screen').getBoundingClientRect().height,
    }));
    assert.equal(fit.scrolled, false, `ratio ${ratio}`);
    assert.ok(fit.width >= 360 && fit.width <= 390, `ratio ${ratio}: ${fit.width} px`);
    assert.ok(Math.abs(fit.height - fit.width * 400 / 720) < 1, `ratio ${ratio}`);
    // At ratio 2 one display pixel for each of the PC's is 360 CSS pixels: sharp.
    if (ratio === 2) assert.equal(fit.width, 360);
    await page.context().close();
  }
});

// A finger on the canvas, at the middle of screen cells, through the DevTools protocol's touch
// events as a phone's screen gives them.
async function finger(page) {
  const session = await page.context().newCDPSession(page);
  const box = await page.locator('canvas').boundingBox();
  const at = (x, y) => ({ x: box.x + (x + 0.5) * box.width / 80,
                          y: box.y + (y + 0.5) * box.height / 25 });
  const send = (type, points) => session.send('Input.dispatchTouchEvent',
                                               { type, touchPoints: points });
  return {
    down: (x, y) => send('touchStart', [at(x, y)]),
    move: (x, y) => send('touchMove', [at(x, y)]),
    up: () => send('touchEnd', []),
    cancel: () => send('touchCancel', []),
  };
}

test('a finger\'s tap toggles one cell, its drag fills every cell crossed, a cancel ends it',
     async () => {
  const page = await phone(3);
  const touch = await finger(page);
  // Across row 0 of the field (screen row 2) in three moves, over columns 11 to 20.
  await touch.down(11, 2);
  for (const x of [14, 17, 20]) await touch.move(x, 2);
  await touch.up();
  await settle(page);
  const row0 = Array.from({ length: 10 }, (_, x) => `${x},0`);
  assert.deepEqual(filledCells(await screen(page)), row0);

  // A drag the browser cancels half-way, then a tap: the tap toggles its cell alone.
  await touch.down(11, 5);
  await touch.move(14, 5);
  await touch.cancel();
  await touch.down(18, 12);
  await touch.up();
  await settle(page);
  assert.deepEqual(filledCells(await screen(page)),
                   [...row0, '0,3', '1,3', '2,3', '3,3', '7,10']);
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test('every key of the bar does what its key does', async () => {
  const page = await phone(3);
  assert.equal(await page.isVisible('#keybar'), true, 'shown on a touch screen');
  const tap = async (...keys) => {
    for (const key of keys) await page.tap(`#keybar button[data-key="${key}"]`);
    await settle(page);
  };
  for (const key of ['Up', 'Down', 'Left', 'Right', 'Enter', 'F2', 'Alt-X', '7', 'Keyboard']) {
    const box = await page.locator(`#keybar button[data-key="${key}"]`).boundingBox();
    assert.ok(box.width >= 44 && box.height >= 44, key);
    const label = await page.getAttribute(`#keybar button[data-key="${key}"]`, 'aria-label') ||
      await page.textContent(`#keybar button[data-key="${key}"]`);
    assert.ok(label.startsWith(key), label);
  }
  const cursor = () => page.evaluate(() => window.pc.cursor());
  await tap('Enter');
  assert.deepEqual(filledCells(await screen(page)), ['0,0']);
  await tap('Right');
  assert.equal((await cursor()).x, 12);
  await tap('Down');
  assert.equal((await cursor()).y, 3);
  await tap('Left');
  assert.equal((await cursor()).x, 11);
  await tap('Up');
  assert.equal((await cursor()).y, 2);

  await tap('F2', 'F8', 'F10');
  const files = await storedFiles(page);
  assert.equal(files['ZOK.BE2'][50], 1);
  assert.equal(files['ZOK0.BED'][0], 1);
  assert.equal(files['ZOK9.BED'].length, 200);
  assert.deepEqual(files['ZOK.BED'], files['ZOK.BE2']);

  for (const digit of '1234567890') {
    await tap('F3', digit);
    assert.match(row(await screen(page), 23), new RegExp(`NO\\.\\s+${digit}`));
  }
  await tap('F4');
  assert.deepEqual(filledCells(await screen(page)), []);
  await tap('F7');
  assert.deepEqual(filledCells(await screen(page)), ['0,0'], 'ZOK0.BED shown');

  await tap('Keyboard');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'typing');
  await tap('Alt-X');
  await page.waitForFunction(() => !window.pc.running);
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

// The key viewer of the demo lists each keystroke word: the bar's keys list the words of the
// keys of a physical keyboard, and a soft keyboard's text the words of its characters.
test('the bar\'s keys and a soft keyboard\'s text give the physical keys\' words', async () => {
  const page = await phone(2, 'demo.html');
  const viewer = async () => {
    await settle(page);
    const bytes = await screen(page);
    const lines = [];
    for (let y = 7; y < 20; ++y) {
      const text = row(bytes, y).slice(6, 10);
      if (/^[0-9A-F]{4}$/.test(text)) lines.push(text);
    }
    return lines;
  };
  // On to the key viewer: past the frames, the openings, the form's three fields, the clock and
  // the mouse's screen (the clock's screen moves on with Enter).
  for (const key of ['Space', 'Enter', 'Enter', 'Enter', 'Enter', 'Space', 'Enter', 'Space']) {
    await page.keyboard.press(key);
  }
  await page.waitForFunction(() => {
    const bytes = window.pc.screen();
    let text = '';
    for (let i = 0; i < 4000; i += 2) text += String.fromCharCode(bytes[i]);
    return text.includes('keystroke words');
  });
  const physical = ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Enter', 'F2', 'F3', 'F4',
                    'F7', 'F8', 'F10', '7'];
  for (const key of physical) await page.keyboard.press(key);
  const typed = await viewer();
  for (const key of ['Up', 'Down', 'Left', 'Right', 'Enter', 'F2', 'F3', 'F4', 'F7', 'F8', 'F10',
                     '7']) {
    await page.tap(`#keybar button[data-key="${key}"]`);
  }
  const tapped = await viewer();
  assert.equal(typed.length, 12);
  assert.deepEqual(tapped.slice(-12), typed);
  // The keys the bar has for other programs than the editor.
  for (const key of ['Tab', 'Insert', 'Backspace']) await page.keyboard.press(key);
  const others = (await viewer()).slice(-3);
  for (const key of ['Tab', 'Ins', 'Backspace']) {
    await page.tap(`#keybar button[data-key="${key}"]`);
  }
  assert.deepEqual((await viewer()).slice(-3), others);
  assert.deepEqual(others, ['0F09', '52E0', '0E08']);
  await page.tap('#keybar button[data-key="Keyboard"]');
  await page.keyboard.insertText('a!');
  assert.deepEqual((await viewer()).slice(-2), ['1E61', '0221']);
  assert.deepEqual(page.problems, []);
  await page.context().close();
});
