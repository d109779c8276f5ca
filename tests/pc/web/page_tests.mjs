// What every file of page tests shares: the site served and Chromium started before its tests,
// both ended after them.
import { after, before } from 'node:test';
import { launch, serve } from './browser.mjs';

// The served site (its url) and the browser, set once the tests start.
export function servedInBrowser() {
  const it = {};
  before(async () => {
    it.site = await serve(process.env.ZOKEDIT_WEB_SITE);
    it.browser = await launch();
  });
  after(async () => {
    await it.browser.close();
    await it.site.close();
  });
  return it;
}
