// The screen in words, as Chromium's accessibility tree gives it to a screen reader: the rows of
// the text page (the editor's field rows as their ten cells), the cursor, and what a key changed
// said through a polite live region.
//   ZOKEDIT_WEB_SITE=build-web node --test screen_words_test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { open, settle } from './browser.mjs';
import { servedInBrowser } from './page_tests.mjs';

const it = servedInBrowser();

// The names of the tree's text nodes, and the text of its polite live region, once they
// satisfy until (the copy is made a little after the program waits for a key).
async function heard(page, until) {
  const cdp = await page.context().newCDPSession(page);
  for (let tries = 0; ; ++tries) {
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    const byId = new Map(nodes.map((n) => [n.nodeId, n]));
    const texts = nodes.filter((n) => n.role.value === 'StaticText').map((n) => n.name.value);
    const live = nodes.find((n) => (n.properties || []).some(
      (p) => p.name === 'live' && p.value.value === 'polite'));
    const liveText = (live.childIds || []).map((id) => byId.get(id))
      .filter((n) => n && n.role.value === 'StaticText').map((n) => n.name.value).join('');
    const now = { texts, live: liveText };
    if (until(now) || tries === 100) {
      await cdp.detach();
      return now;
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

test('the editor\'s screen reads as rows, its field as cells, and a key\'s change is said',
     async () => {
  const page = await open(it.browser, it.site.url);
  // Keys go to the program with the words' copy in the focus, as a screen reader user has it.
  await page.focus('#text-screen');
  await page.keyboard.press('Enter');
  await page.keyboard.press('ArrowRight');
  await settle(page);
  let now = await heard(page, (h) => h.live.startsWith('X:12'));
  assert.ok(now.texts.includes('Row 3: \u25A0' + '\u25A1'.repeat(9)));
  assert.ok(now.texts.includes('Row 4: ' + '\u25A1'.repeat(10)));
  assert.ok(now.texts.includes('Row 23: X:12( 1) Y: 2( 0)'));
  assert.ok(now.texts.includes('Cursor: row 3, column 13'));
  assert.equal(now.live, 'X:12( 1) Y: 2( 0). EDIT FILE NO.  0');

  await page.keyboard.press('F3');
  await page.keyboard.press('4');
  await page.keyboard.press('ArrowDown');
  await settle(page);
  now = await heard(page, (h) => h.live.includes('Y: 3'));
  assert.equal(now.live, 'X:12( 1) Y: 3( 1). EDIT FILE NO.  4');
  assert.ok(now.texts.includes('Row 3: ' + '\u25A1'.repeat(10)), 'board 4 is empty');
  assert.deepEqual(page.problems, []);
  await page.context().close();
});

test('another program\'s screen reads as its rows, the rows a key changed said', async () => {
  const page = await open(it.browser, `${it.site.url}demo.html`);
  await page.keyboard.press('Space');  // on to the openings
  await settle(page);
  const now = await heard(page, (h) => h.texts.some((t) => t.includes('2/6')));
  assert.ok(now.texts.some((t) => /^Row 1: zokdemo: the console toolkit .*2\/6/.test(t)));
  assert.ok(now.live.length > 0 && now.live.split('. ').length <= 4, now.live);
  await page.context().close();
});
