// The browser run: every editor scenario and toolkit sequence that prepare_web_run wrote, each in
// a fresh page of Debian's headless Chromium, the mouse moved and clicked on the canvas and keys
// typed as key events; what window.pc shows and holds is saved for the comparison with the fake
// front (browser_tests).
//   node run_browser.mjs RUN.json SITE_DIR TEST_SITE_DIR OUT_DIR
import { mkdir, readFile, rm, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { launch, serve, open, saveScreen, settle, storedFiles, withFiles } from './browser.mjs';

const [runFile, siteDir, testSiteDir, out] = process.argv.slice(2);
const run = JSON.parse(await readFile(runFile, 'utf8'));
await rm(out, { recursive: true, force: true });
await mkdir(out, { recursive: true });

// The scenario's mouse, before its keys: the pointer moved to each event's cell on the canvas and
// its buttons pressed and let go as the event has them down (bit 0 left, 1 right, 2 middle).
async function useMouse(page, events) {
  if (!events.length) return;
  const box = await page.locator('canvas').boundingBox();
  const names = ['left', 'right', 'middle'];
  let down = 0;
  for (const [x, y, buttons] of events) {
    await page.mouse.move(box.x + (x + 0.5) * box.width / 80, box.y + (y + 0.5) * box.height / 25);
    for (let b = 0; b < 3; ++b) {
      const bit = 1 << b;
      if ((buttons & bit) && !(down & bit)) await page.mouse.down({ button: names[b] });
      if (!(buttons & bit) && (down & bit)) await page.mouse.up({ button: names[b] });
    }
    down = buttons;
  }
  await settle(page);
}

const site = await serve(siteDir);
const testSite = await serve(testSiteDir);
const browser = await launch();
let failed = false;
try {
  for (const scenario of run.scenarios) {
    const files = {};
    for (const name in scenario.files) files[name] = Uint8Array.from(scenario.files[name]);
    const page = await open(browser, site.url, { files: withFiles(files) });
    await useMouse(page, scenario.mouse);
    let snapshot = 0;
    for (const key of scenario.keys) {
      if (key === 'snap') {
        await settle(page);
        await saveScreen(page, join(out, `${scenario.name}.S${++snapshot}.scr`));
      } else {
        await page.keyboard.press(key);
      }
    }
    await page.waitForFunction(() => !window.pc.running);
    await saveScreen(page, join(out, `${scenario.name}.scr`));
    const dir = join(out, `${scenario.name}.files`);
    await mkdir(dir);
    const stored = await storedFiles(page);
    for (const name in stored) await writeFile(join(dir, name), stored[name]);
    if (page.problems.length) {
      console.error(`${scenario.name}: ${page.problems.join('; ')}`);
      failed = true;
    }
    await page.context().close();
  }
  for (let n = 0; n < run.sequences; ++n) {
    const page = await open(browser, `${testSite.url}difftest.html?n=${n}`);
    await page.waitForFunction(() => !window.pc.running);
    await saveScreen(page, join(out, `D${String(n).padStart(2, '0')}.scr`));
    await page.context().close();
  }
} finally {
  await browser.close();
  await site.close();
  await testSite.close();
}
process.exit(failed ? 1 : 0);
