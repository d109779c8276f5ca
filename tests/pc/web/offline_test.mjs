// The site offline and installable, in Debian's headless Chromium: the service worker that keeps
// the pages' files (an offline reload starts the editor, and F2 saves), a new build's worker
// taking over, the manifest and its icons, and a load that asks for nothing missing and nothing
// of another origin; and the server of `make web-serve` ended by Ctrl-C as by its user.
//   ZOKEDIT_WEB_SITE=build-web node --test offline_test.mjs
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { once } from 'node:events';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch, serve, settle, storedFiles } from './browser.mjs';

const siteDir = process.env.ZOKEDIT_WEB_SITE;
const source = (path) => fileURLToPath(new URL(`../../../${path}`, import.meta.url));
let browser;

before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

// A page of a site opened, its program waiting for its first key and the site's worker active
// (so holding every file of the site).
async function load(url) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(String(e)));
  page.problems = problems;
  await page.goto(url);
  await page.evaluate(() => window.pc.ready);
  await workerActive(page);
  return page;
}

// Until check(arg), run in the page (it may return a promise), holds; waitForFunction would take
// the promise itself for a truthy value.
async function until(page, check, arg) {
  for (let tries = 0; !await page.evaluate(check, arg); ++tries) {
    if (tries === 1000) throw new Error(`never: ${check}`);
    await page.waitForTimeout(20);
  }
}

async function workerActive(page) {
  await until(page, async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return registration?.active?.state === 'activated';
  });
}

// The files the site's worker keeps, as its build wrote them into it.
async function workerFiles(dir) {
  const worker = await readFile(join(dir, 'worker.js'), 'utf8');
  return JSON.parse(worker.match(/^const files = (\[.*\]);$/m)[1]);
}

test('after one load, the pages start without a network and F2 saves', async () => {
  const site = await serve(siteDir);
  const page = await load(site.url);
  await page.goto(`${site.url}demo.html`);
  await page.evaluate(() => window.pc.ready);
  // Nothing to reach: the server gone as well as the browser's network.
  await site.close();
  await page.context().setOffline(true);
  for (const html of ['demo.html', '']) {
    const response = await page.goto(site.url + html);
    assert.equal(response.fromServiceWorker(), true, html);
    await page.evaluate(() => window.pc.ready);
    assert.equal(await page.evaluate(() => window.pc.running), true, html);
  }
  for (const key of ['Enter', 'ArrowRight', 'Enter', 'F2']) await page.keyboard.press(key);
  await settle(page);
  const saved = (await storedFiles(page))['ZOK.BE2'];
  assert.equal(saved.length, 2050);
  // Cells 0 and 1 of board 0's first row filled, the third not.
  assert.deepEqual([...saved.subarray(50, 53)].map((cell) => cell !== 0), [true, true, false]);
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test('a new build is a new worker: it takes over from the page, and its cache is the only one',
     async () => {
  const dir = await mkdtemp(join(tmpdir(), 'zokedit-site-'));
  await cp(siteDir, dir, { recursive: true });
  const site = await serve(dir);
  try {
    const page = await load(site.url);
    const cachesNow = () => page.evaluate(() => caches.keys());
    const [first] = await cachesNow();
    // The next build: a page changed, and the worker made again as the build makes it.
    const index = join(dir, 'index.html');
    await writeFile(index, (await readFile(index, 'utf8')).replace('<title>zokedit</title>',
                                                                  '<title>zokedit, anew</title>'));
    const worker = await readFile(join(dir, 'worker.js'), 'utf8');
    execFileSync('python3', [source('pc/web/make_worker.py'), source('pc/web/page/worker.js'),
                             dir, ...await workerFiles(dir)]);
    assert.notEqual(await readFile(join(dir, 'worker.js'), 'utf8'), worker);
    // This load is still the old build's, whole; once it has started, the new worker takes over.
    await page.reload();
    await page.evaluate(() => window.pc.ready);
    assert.equal(await page.title(), 'zokedit');
    await until(page, async (first) => {
      const keys = await caches.keys();
      return keys.length === 1 && keys[0] !== first;
    }, first);
    await page.reload();
    await page.evaluate(() => window.pc.ready);
    assert.equal(await page.title(), 'zokedit, anew');
    assert.deepEqual(page.problems, []);
    await page.context().close();
  } finally {
    await site.close();
    await rm(dir, { recursive: true, force: true });
  }
});

test('the manifest makes the editor an app, with icons of the sizes it says', async () => {
  const site = await serve(siteDir);
  const page = await load(site.url);
  const cdp = await page.context().newCDPSession(page);
  const { url, errors } = await cdp.send('Page.getAppManifest');
  assert.equal(url, `${site.url}manifest.webmanifest`);
  assert.deepEqual(errors, []);
  // A test's browser context is of the incognito kind, where nothing is installed; any other
  // reason counts.
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== 'in-incognito'), []);
  const manifest = await page.evaluate(async (url) => {
    const response = await fetch(url);
    return { type: response.headers.get('Content-Type'), ...await response.json() };
  }, url);
  assert.equal(manifest.type, 'application/manifest+json');
  assert.equal(manifest.name.startsWith('zokedit'), true);
  assert.equal(manifest.short_name, 'zokedit');
  assert.equal(new URL(manifest.start_url, url).href, site.url);
  assert.equal(manifest.display, 'standalone');
  assert.match(manifest.background_color, /^#[0-9a-f]{6}$/);
  assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
  assert.deepEqual(manifest.icons.map((icon) => icon.sizes), ['192x192', '512x512']);
  const icons = [...manifest.icons.map((icon) => new URL(icon.src, url).href),
                 await page.evaluate(() => document.querySelector('link[rel=icon]').href)];
  const decoded = await page.evaluate((icons) => Promise.all(icons.map(async (icon) => {
    const response = await fetch(icon);
    const picture = await createImageBitmap(await response.blob());
    return `${response.headers.get('Content-Type')} ${picture.width}x${picture.height}`;
  })), icons);
  assert.deepEqual(decoded, ['image/png 192x192', 'image/png 512x512', 'image/png 192x192']);
  await page.context().close();
  await site.close();
});

test('a load asks for nothing missing and nothing of another origin', async () => {
  for (const html of ['', 'demo.html']) {
    const answered = [];
    const site = await serve(siteDir, 0, (path, status) => answered.push(`${status} ${path}`));
    const context = await browser.newContext();
    const asked = [];
    context.on('request', (request) => asked.push(request.url()));
    const page = await context.newPage();
    page.on('request', (request) => asked.push(request.url()));
    await page.goto(site.url + html);
    await page.evaluate(() => window.pc.ready);
    await workerActive(page);
    assert.deepEqual(asked.filter((url) => !url.startsWith(site.url)), [], html);
    assert.deepEqual(answered.filter((line) => !line.startsWith('200 ')), [], html);
    // The worker holds every file of the site.
    const kept = await page.evaluate(async () => {
      const cache = await caches.open((await caches.keys())[0]);
      return (await cache.keys()).map((request) => request.url);
    });
    assert.deepEqual(kept, (await workerFiles(siteDir)).map((file) => site.url + file));
    await context.close();
    await site.close();
  }
});

test('Ctrl-C ends the server of make web-serve as it should end, with status 0', async () => {
  const server = spawn('node', [source('pc/web/serve.mjs'), siteDir, '0'],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  const [said] = await once(server.stdout, 'data');
  assert.match(String(said), /^Serving .* Ctrl-C stops\.\n$/);
  server.kill('SIGINT');
  assert.deepEqual(await once(server, 'exit'), [0, null]);
});
