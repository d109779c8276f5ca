// The own web page of docs/web.md, its CMakeLists.txt and commands as they stand, built for a
// program on the toolkit (on the checkout's build-web-toolkit) and a Turbo C program on conio
// (on a scratch `cmake --install` of the web build), each page opened in Chromium and its keys
// typed: the screen and the cursor are the same program's on the fake front, byte for byte, the
// conio program's printf on the screen among them.
//   OWN_PAGE_WORK=DIR ZOKEDIT_WEB_TREE=build-web-tree FAKE_RUN_HELLO=... FAKE_RUN_ASCII=...
//   node --test own_page_test.mjs
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch, open, row, screen, serve, settle } from './browser.mjs';

const root = fileURLToPath(new URL('../../../', import.meta.url));
const work = process.env.OWN_PAGE_WORK;

// Each program: its source, the toolkit it is built on, its keys as the page is typed them and
// as keystroke words for the fake front, whether it ends after them, and a row it then shows.
const programs = [
  { program: 'hello', source: 'examples/hello/hello.cpp', toolkit: 'checkout',
    fake: process.env.FAKE_RUN_HELLO, type: 'Zoe', keys: ['Enter'],
    words: ['2C5A', '186F', '1265', '1C0D'], ends: false, shows: [11, 'Hello, Zoe'] },
  { program: 'ascii', source: 'examples/conio/ascii.c', toolkit: 'prefix',
    fake: process.env.FAKE_RUN_ASCII, type: '', keys: ['ArrowRight', 'Escape'],
    words: ['4DE0', '011B'], ends: true, shows: [18, 'The last character was 66.'] },
];

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

function build(p) {
  const dir = join(work, p.program);
  const env = { ...process.env, SOURCE: join(root, p.source), PROGRAM: p.program };
  delete env.ZOKEDIT_PREFIX;
  delete env.ZOKEDIT_CHECKOUT;
  if (p.toolkit === 'prefix') {
    env.ZOKEDIT_PREFIX = join(work, 'prefix');
    execFileSync('cmake', ['--install', process.env.ZOKEDIT_WEB_TREE, '--prefix',
                           env.ZOKEDIT_PREFIX], { stdio: 'ignore' });
  } else {
    env.ZOKEDIT_CHECKOUT = root;
  }
  execFileSync('sh', [join(root, 'tests/pc/web/readme_web_page.sh'), dir], { env });
  return join(dir, 'site');
}

for (const p of programs) {
  test(`${p.source} on its own page shows what it shows on the fake front`, async () => {
    const siteDir = build(p);
    const worker = await readFile(join(siteDir, 'worker.js'), 'utf8');
    assert.deepEqual(JSON.parse(worker.match(/^const files = (\[.*\]);$/m)[1]),
                     [`${p.program}.html`, 'page.js', `${p.program}.js`, `${p.program}.wasm`,
                      'manifest.webmanifest', 'icon-192.png', 'icon-512.png']);

    const expected = join(work, `${p.program}.fake`);
    execFileSync(p.fake, [expected, ...p.words]);
    const fake = await readFile(expected);

    const site = await serve(siteDir);
    const page = await open(browser, `${site.url}${p.program}.html`);
    await page.focus('#screen');
    if (p.type) await page.keyboard.type(p.type);
    for (const key of p.keys) await page.keyboard.press(key);
    if (p.ends) {
      await page.waitForFunction(() => !window.pc.running, null, { polling: 5 });
    } else {
      await settle(page);
    }
    const shown = await screen(page);
    const c = await page.evaluate(() => window.pc.cursor());
    assert.ok(row(shown, p.shows[0]).includes(p.shows[1]), row(shown, p.shows[0]));
    assert.ok(shown.equals(fake.subarray(0, 4000)), 'the screen is the fake front\'s');
    assert.deepEqual([c.x, c.y, c.start, c.end], Array.from(fake.subarray(4000)));
    assert.deepEqual(page.problems, []);
    await page.context().close();
    await site.close();
  });
}
