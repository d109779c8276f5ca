// What every browser test and tool shares: the pages served on 127.0.0.1 by a small static
// server, Debian's Chromium started headless through the DevTools protocol (playwright-core,
// which brings no browser of its own), and the page's window.pc read back.
import { writeFile } from 'node:fs/promises';
import { chromium } from 'playwright-core';

export { serve } from '../../../pc/web/serve.mjs';

// Chromium as the tests run it: headless, nothing reached over the network of its own, a
// profile of its own for every start (playwright-core makes a fresh one and removes it).
export function launch() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
}

// A page of the site, opened and started: the program waits for its first key (or has ended).
// With files, the page's storage holds them before the program starts.
export async function open(browser, url, { size = { width: 760, height: 620 }, files } = {}) {
  const context = await browser.newContext({ viewport: size, acceptDownloads: true });
  if (files) await context.addInitScript(files);
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(String(e)));
  await page.goto(url);
  await page.evaluate(() => window.pc.ready);
  page.problems = problems;
  return page;
}

// An init script that puts files into the page's storage as the page keeps them, once: a reload
// finds what the program left.
export function withFiles(files) {
  const entries = {};
  for (const name in files) entries[name] = Buffer.from(files[name]).toString('base64');
  return {
    content: `if (!sessionStorage.getItem('seeded')) {
      sessionStorage.setItem('seeded', '1');
      const entries = ${JSON.stringify(entries)};
      for (const name in entries) localStorage.setItem('zokedit:' + name, entries[name]);
    }`,
  };
}

// The text page as window.pc gives it: 4000 bytes, character and attribute by turns.
export async function screen(page) {
  return Buffer.from(await page.evaluate(() => Array.from(window.pc.screen())));
}

// The screen and the cursor in one file: the 4000 bytes, then column, row, shape start and end.
export async function saveScreen(page, path) {
  const cursor = await page.evaluate(() => window.pc.cursor());
  const bytes = Buffer.concat([await screen(page),
                               Buffer.from([cursor.x, cursor.y, cursor.start, cursor.end])]);
  await writeFile(path, bytes);
}

// The files of the page's storage, by name.
export async function storedFiles(page) {
  const files = await page.evaluate(() => {
    const all = window.pc.files();
    const plain = {};
    for (const name in all) plain[name] = Array.from(all[name]);
    return plain;
  });
  for (const name in files) files[name] = Buffer.from(files[name]);
  return files;
}

// One row of the screen as text (code page 437 bytes below 80h as ASCII).
export function row(bytes, y) {
  let text = '';
  for (let x = 0; x < 80; ++x) text += String.fromCharCode(bytes[(y * 80 + x) * 2]);
  return text;
}

// Waits until the program has taken every key typed and drawn what they did.
export async function settle(page) {
  await page.waitForFunction(() => window.pc.idle(), null, { polling: 5 });
}
