// The web front's pictures for the README, from the real pages in Debian's headless Chromium:
//   zokedit-web.png   the editor's page with a board drawn and the files it saved listed
//   web-glyphs.png    the font and colour chart: every byte of code page 437, the line characters
//                     joined, the 16 colours, to check by eye
//   node web_pictures.mjs SITE_DIR TEST_SITE_DIR OUTPUT_DIR
import { join } from 'node:path';
import { launch, open, serve, settle } from '../../tests/pc/web/browser.mjs';

// Whether the cursor is in its on phase: its bottom scan line differs from the cell's top one.
function cursorOn(page) {
  return page.evaluate(() => {
    const { x, y } = window.pc.cursor();
    const context = document.getElementById('screen').getContext('2d');
    const top = context.getImageData(x * 9 + 2, y * 16, 1, 1).data;
    const bottom = context.getImageData(x * 9 + 2, y * 16 + 15, 1, 1).data;
    return top.some((v, i) => v !== bottom[i]);
  });
}

// A picture with the cursor shown: taken again until the cursor was on before and after it (a
// phase lasts longer than a picture takes).
async function withCursor(page, take) {
  for (let attempt = 0; attempt < 50; ++attempt) {
    if (await cursorOn(page)) {
      await take();
      if (await cursorOn(page)) return;
    }
    await page.waitForTimeout(20);
  }
  throw new Error('the cursor never showed');
}

const [siteDir, testSiteDir, out] = process.argv.slice(2);
const site = await serve(siteDir);
const testSite = await serve(testSiteDir);
const browser = await launch();
try {
  const page = await open(browser, site.url, { size: { width: 760, height: 640 } });
  // A few cells of board 0 and of board 1, saved and exported.
  const keys = ['Enter', 'ArrowRight', 'Enter', 'ArrowDown', 'Enter', 'ArrowDown', 'Enter',
                'ArrowRight', 'Enter', 'F2', 'F8', 'ArrowLeft'];
  for (const key of keys) await page.keyboard.press(key);
  await settle(page);
  await withCursor(page, () => page.screenshot({ path: join(out, 'zokedit-web.png') }));

  const chart = await open(browser, `${testSite.url}glyphs.html`, { size: { width: 1480, height: 820 } });
  await withCursor(chart, () => chart.locator('#screen').screenshot({
    path: join(out, 'web-glyphs.png') }));
} finally {
  await browser.close();
  await site.close();
  await testSite.close();
}
