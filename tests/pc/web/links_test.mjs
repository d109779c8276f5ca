// Boards shared by a link, between zokboards and the editor's page both ways: a link zokboards
// gives, opened in the page and loaded, is the stored ZOK.BE2 byte for byte, and the page's link
// is zokboards' file; a damaged link is refused by both, nothing stored or written. In Debian's
// headless Chromium.
//   ZOKEDIT_WEB_SITE=build-web ZOKBOARDS=build/zokboards/zokboards node --test links_test.mjs
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { deflateRawSync } from 'node:zlib';
import { launch, serve, settle, storedFiles, withFiles } from './browser.mjs';

let site, browser, work;

before(async () => {
  site = await serve(process.env.ZOKEDIT_WEB_SITE);
  browser = await launch();
  work = mkdtempSync(join(tmpdir(), 'zokedit-links-'));
});
after(async () => {
  await browser.close();
  await site.close();
  rmSync(work, { recursive: true, force: true });
});

function zokboards(...args) {
  return spawnSync(process.env.ZOKBOARDS, args, { cwd: work, encoding: 'latin1' });
}

// Random files: every byte value in the head and the cells over the runs, and in some runs the
// editor's own values and header, so that both odd and usual files go through.
function randomFile(seed) {
  let state = seed;
  const next = () => {
    state = (state * 1103515245 + 12345) >>> 0;
    return state >>> 24;
  };
  const file = Buffer.alloc(2050);
  for (let i = 0; i < file.length; ++i) {
    file[i] = seed % 2 ? next() : (next() % 4 === 0 ? next() % 11 : 0);
  }
  if (seed % 2 === 0) {
    Buffer.from('ZOK QUIBAR Version 0.7 -- Program / Pelmarostevin\x1a', 'latin1').copy(file);
  }
  return file;
}

function base64url(bytes) {
  return Buffer.from(bytes).toString('base64url');
}
const linkOf = (bytes) => '#b=1' + base64url(deflateRawSync(bytes, { level: 9 }));

// A page of the editor, its storage holding the given files, opened on the given fragment.
async function opened(fragment, files) {
  const context = await browser.newContext({ acceptDownloads: true });
  if (files) await context.addInitScript(withFiles(files));
  const page = await context.newPage();
  page.problems = [];
  page.on('pageerror', (e) => page.problems.push(String(e)));
  await page.goto(site.url + fragment);
  await page.evaluate(() => window.pc.ready);
  return page;
}

async function started(page) {
  await page.waitForFunction(() => window.pc && window.pc.running);
  await page.evaluate(() => window.pc.ready);
  await settle(page);
}

test('a link from zokboards, opened in the page and loaded, is the stored ZOK.BE2 byte for byte',
     async () => {
  for (let seed = 1; seed <= 4; ++seed) {
    const file = randomFile(seed);
    // A header that would be markup, were it taken as such.
    if (seed === 3) Buffer.from('<img src=x onerror="window.fired=1"><b>', 'latin1').copy(file);
    writeFileSync(join(work, 'ZOK.BE2'), file);
    const made = zokboards('link', 'ZOK.BE2', '--base', site.url + '#another');
    assert.equal(made.status, 0, made.stderr);
    assert.ok(made.stdout.startsWith(site.url + '#b=1'), made.stdout);

    // With a ZOK.BE2 kept already, it is offered for download before it is replaced.
    const kept = seed % 2 ? { 'ZOK.BE2': Buffer.alloc(2050) } : undefined;
    const page = await opened(made.stdout.trim().slice(site.url.length), kept);
    await page.waitForSelector('#link-boards');
    assert.equal(await page.locator('#link-download').count(), kept ? 1 : 0);
    assert.equal(await page.locator('#link img, #link b').count(), 0, 'the header as text');
    if (seed === 3) assert.match(await page.textContent('#link'), /<img src=x/);
    let asked = 0;
    page.on('dialog', (d) => { ++asked; d.dismiss(); });
    await Promise.all([page.waitForEvent('load'), page.click('#link-load')]);
    await started(page);
    assert.equal(asked, 0, 'nothing unsaved: no question');
    assert.deepEqual((await storedFiles(page))['ZOK.BE2'], file, `file ${seed}`);
    assert.equal(new URL(page.url()).hash, '', 'the link forgotten once loaded');
    assert.equal(await page.evaluate(() => window.fired), undefined);
    assert.deepEqual(page.problems, []);
    await page.context().close();
  }
});

test('the page\'s Copy link, imported by zokboards, is the stored ZOK.BE2 byte for byte',
     async () => {
  for (let seed = 5; seed <= 8; ++seed) {
    const file = randomFile(seed);
    const page = await opened('', { 'ZOK.BE2': file });
    await started(page);
    await page.click('#copy-link');
    await page.waitForFunction(() => document.getElementById('link-copied').value !== '');
    const link = await page.inputValue('#link-copied');
    assert.ok(link.startsWith(site.url + '#b=1'), link);
    writeFileSync(join(work, 'link.txt'), link + '\n');
    rmSync(join(work, 'back.be2'), { force: true });
    const imported = zokboards('import', 'link.txt', '-o', 'back.be2');
    assert.equal(imported.status, 0, imported.stderr);
    assert.deepEqual(readFileSync(join(work, 'back.be2')), file, `file ${seed}`);
    await page.context().close();
  }
});

test('loading a link asks first when the boards have edits not saved, and keeps nothing when ' +
     'refused', async () => {
  const kept = randomFile(10), linked = randomFile(11);
  const page = await opened('', { 'ZOK.BE2': kept });
  await started(page);
  await page.keyboard.press('Enter');
  await settle(page);
  await page.evaluate((fragment) => { location.hash = fragment; }, linkOf(linked));
  await page.waitForSelector('#link-load');
  let asked = 0;
  page.on('dialog', (d) => { ++asked; d.dismiss(); });
  await page.click('#link-load');
  assert.equal(asked, 1);
  assert.deepEqual((await storedFiles(page))['ZOK.BE2'], kept);
  page.removeAllListeners('dialog');
  page.on('dialog', (d) => d.accept());
  await Promise.all([page.waitForEvent('load'), page.click('#link-load')]);
  await started(page);
  assert.deepEqual((await storedFiles(page))['ZOK.BE2'], linked);
  await page.context().close();
});

// Each damaged link, with what the page says of it; zokboards' own words are checked by its
// tests, here only that it refuses the same links.
const file = randomFile(12);
const packed = deflateRawSync(file, { level: 9 });
const damaged = [
  { what: 'nothing after the mark', fragment: '#b=', says: /it is empty/ },
  { what: 'an unknown version', fragment: '#b=2' + base64url(packed), says: /version "2"/ },
  { what: 'a character outside base64url', fragment: '#b=1ab+d', says: /characters/ },
  { what: 'cut inside a byte', fragment: '#b=1AAAAA', says: /length/ },
  { what: 'cut', fragment: '#b=1' + base64url(packed.subarray(0, packed.length >> 1)),
    says: /cut short or damaged/ },
  { what: 'not a deflate stream', fragment: '#b=1____', says: /cut short or damaged/ },
  { what: 'one byte short', fragment: linkOf(file.subarray(1)), says: /holds 2049 bytes/ },
  { what: 'a compressed bomb', fragment: linkOf(Buffer.alloc(1 << 20)),
    says: /more than the 2050 bytes/ },
];

test('a damaged link is said on the page and refused by zokboards, nothing stored or written',
     async () => {
  const kept = randomFile(13);
  for (const { what, fragment, says } of damaged) {
    const page = await opened(fragment, { 'ZOK.BE2': kept });
    await page.waitForSelector('#link-problem');
    assert.match(await page.textContent('#link-problem'), says, what);
    assert.equal(await page.locator('#link-load').count(), 0, what);
    assert.deepEqual(Object.keys(await storedFiles(page)), ['ZOK.BE2'], what);
    assert.deepEqual((await storedFiles(page))['ZOK.BE2'], kept, what);
    assert.deepEqual(page.problems, [], what);
    await page.context().close();

    const dir = mkdtempSync(join(work, 'damaged-'));
    writeFileSync(join(dir, 'link.txt'), site.url + fragment + '\n');
    const refused = spawnSync(process.env.ZOKBOARDS, ['import', 'link.txt'], { cwd: dir,
                                                                              encoding: 'latin1' });
    assert.equal(refused.status, 1, what);
    assert.match(refused.stderr, /^zokboards: link\.txt: .*; nothing written\n$/, what);
    assert.deepEqual(readdirSync(dir), ['link.txt'], what);
  }
});
