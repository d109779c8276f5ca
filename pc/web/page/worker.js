// The site's service worker: it keeps the pages' files in a cache of their build and serves them
// from there, so that after one load the pages start without a network. make_worker.py writes
// the build's hash of the files into it, so that a new build is a new worker. The new worker
// fetches the new files, then waits until a page of the old build has everything of its own
// loaded and says so ('take over'): no page ever runs one build's program on the other's files.
// Once in charge it deletes the caches of the builds before.
// (scripts/web-size and bench/web read the list of files from its line below.)
const build = '@BUILD@';
const files = @FILES@;

const scope = self.registration.scope;
const cacheName = `${scope} ${build}`;

self.addEventListener('install', (event) => {
  // Past the browser's HTTP cache, which may hold an older build's file.
  event.waitUntil(caches.open(cacheName).then((cache) =>
    cache.addAll(files.map((file) => new Request(file, { cache: 'reload' })))));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take over') self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names
    .filter((name) => name.startsWith(`${scope} `) && name !== cacheName)
    .map((name) => caches.delete(name)))).then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || !url.href.startsWith(scope)) return;
  const file = url.pathname.slice(new URL(scope).pathname.length) || 'index.html';
  if (!files.includes(file)) return;
  event.respondWith(caches.open(cacheName).then((cache) => cache.match(file))
    .then((kept) => kept || fetch(event.request)));
});
