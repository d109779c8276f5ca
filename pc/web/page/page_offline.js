// Offline: the page's part of the site's service worker (worker.js), which keeps the pages' files
// for a start without a network. Sent after page.js, in the same script (make_page_script.py).
// Once the program has started, the page looks for a new build's worker; that one waits until
// the page has all of its own build's files (its program has started) and is then told to take
// over, while the running program goes on with what it has.
(function () {
  if (!navigator.serviceWorker) return;  // no workers at an insecure address or file:
  let started = false;  // the program has started: the new build's worker may take over
  let registration = null;
  function letTheNewOneIn() {
    if (started && registration && registration.waiting) {
      registration.waiting.postMessage('take over');
    }
  }
  function lookForANewBuild() {
    if (!started || !registration) return;
    registration.update().catch(() => {});  // offline, there is none to find
    letTheNewOneIn();
  }
  const watch = (worker) => { if (worker) worker.addEventListener('statechange', letTheNewOneIn); };
  // Registered once the first screen is shown: a first visit's worker fetches every file of the
  // site, which the start need not wait behind.
  zokPage.whenShown(() => {
    started = true;
    navigator.serviceWorker.register('worker.js').then((r) => {
      // The browser may have found the new build before this (at the navigation).
      registration = r;
      watch(r.installing);
      r.addEventListener('updatefound', () => watch(r.installing));
      lookForANewBuild();
    }, () => {});  // without a worker (offline, or none at the address) the page runs as it is
  });
})();
