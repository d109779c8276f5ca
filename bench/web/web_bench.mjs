// The web front's figures, in Debian's headless Chromium (make bench):
// - transfer size: everything the pages load, the service worker and the files it keeps, as a
//   web server sends them (pc/web/site_size.mjs, as `make web` prints it), against the limit of
//   64 KB;
// - start: from navigation to the first screen drawn, against a blank page's load from the same
//   server in the same run (median of several loads each);
// - keys per second through the editor: keys queued as key events in batches, until the last
//   one shows, over 1,000 keys and over 20,000 after the same warm-up, which should give the same
//   rate.
//   node web_bench.mjs SITE_DIR
import { limit, siteSizes, total } from '../../pc/web/site_size.mjs';
import { launch, open, serve } from '../../tests/pc/web/browser.mjs';

const siteDir = process.argv[2];
const loads = 9;
const keyCounts = [1000, 20000];

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Milliseconds from navigation start to the page's mark (or its load event, for the blank page).
async function startTimes(browser, url, mark) {
  const times = [];
  for (let i = 0; i < loads; ++i) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(url);
    times.push(await page.evaluate(async (mark) => {
      if (!mark) {
        const navigation = performance.getEntriesByType('navigation')[0];
        return navigation.loadEventEnd || navigation.duration;
      }
      await window.pc.ready;
      return performance.getEntriesByName(mark)[0].startTime;
    }, mark));
    await context.close();
  }
  return median(times);
}

// Enter on the first cell, again and again: each toggles the cell and redraws it. The keys go
// in as key events, a batch per task (the keyboard buffer holds 256), until the last one shows.
// Between batches the page hands control back by a message to itself: a chain of setTimeout(0)
// is held to 4 ms a step after its fifth, which a longer run meets more often, so that its rate
// would fall for the timer's sake alone.
async function keysPerSecond(browser, url, keys) {
  const page = await open(browser, url);
  const seconds = await page.evaluate(async (count) => {
    const canvas = document.getElementById('screen');
    const channel = new MessageChannel();
    const handBack = () => new Promise((resolve) => {
      channel.port1.onmessage = () => resolve();
      channel.port2.postMessage(0);
    });
    const type = async (keys) => {
      for (let i = 0; i < keys; ++i) {
        for (const type of ['keydown', 'keyup']) {
          canvas.dispatchEvent(new KeyboardEvent(type, { code: 'Enter', key: 'Enter', bubbles: true }));
        }
        if (i % 100 === 99) await handBack();
      }
      while (!window.pc.idle()) await handBack();
    };
    // The same warm-up before either run (an even count, which leaves the cell as it was), so
    // that the first keys' compiling and caching is in neither.
    await type(4000);
    const cellBefore = window.pc.screen()[(2 * 80 + 11) * 2];
    const start = performance.now();
    await type(count);
    const elapsed = (performance.now() - start) / 1000;
    // An even number of toggles leaves the cell as it was; an odd one changes it.
    const cellAfter = window.pc.screen()[(2 * 80 + 11) * 2];
    if ((cellAfter === cellBefore) !== (count % 2 === 0)) throw new Error('keys were lost');
    return elapsed;
  }, keys);
  await page.context().close();
  return keys / seconds;
}

const site = await serve(siteDir);
const blankSite = await serve(new URL('.', import.meta.url).pathname);
const browser = await launch();
try {
  const sizes = await siteSizes(siteDir);
  const size = total(sizes);
  console.log(`web: transfer size of everything the pages load (${sizes.length} files): ` +
              `${size} bytes (${(size / 1024).toFixed(1)} KB, limit 64 KB)`);
  const blank = await startTimes(browser, `${blankSite.url}blank.html`, null);
  const editor = await startTimes(browser, site.url, 'zokedit-first-screen');
  console.log(`web: start, navigation to the first screen drawn: ${editor.toFixed(1)} ms; ` +
              `a blank page loads in ${blank.toFixed(1)} ms (${(editor / blank).toFixed(1)} times)`);
  const rates = [];
  for (const keys of keyCounts) rates.push(await keysPerSecond(browser, site.url, keys));
  console.log(`web: keys per second through the editor, as key events until the last one shows: ` +
              keyCounts.map((keys, i) => `${Math.round(rates[i])} over ${keys} keys`).join(', ') +
              ` (${(rates[1] / rates[0]).toFixed(2)} times)`);
  if (size > limit) process.exitCode = 1;
} finally {
  await browser.close();
  await site.close();
  await blankSite.close();
}
