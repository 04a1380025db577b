// The service worker: the site's files are kept once the first visit has loaded them, and
// every later visit is served from them, with or without a network. A new build names a
// new cache (the version below is filled in with a hash of the files), so it replaces the
// old one whole; the game's files carry a hash of their bytes in their names.
//
// Downloads: the first install takes the files from the browser's HTTP cache, where the
// page has just put them, so a first visit fetches each file once. An update asks the
// server again for the files whose names stay the same (a conditional request where the
// host gives validators), so a host's max-age caching cannot hand it the old ones; the
// hashed files are new names and come as they are.
//
// Names: the caches of a copy of the site are named after its own path, so that copies on
// one origin ("/a/", "/b/") never touch each other's.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;  // relative to the site; "./" is the page
const HASHED = @HASHED@;  // names that change with their bytes
const SCOPE = new URL(self.registration.scope).pathname;
const PREFIX = 'unlit ' + SCOPE + ' ';
const CACHE = PREFIX + VERSION;

self.addEventListener('install', (event) => {
  // The very first install has nothing older: what the page loaded is this version.
  const first = !self.registration.active;
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await Promise.all(FILES.map(async (name) => {
      const fresh = first || HASHED.includes(name) ? 'force-cache' : 'no-cache';
      const response = await fetch(new Request(name, { cache: fresh }));
      if (!response.ok) throw new Error(`${name}: ${response.status}`);
      await cache.put(name, response);
    }));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith(PREFIX) && k !== CACHE)
      .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== location.origin || !url.pathname.startsWith(SCOPE)) return;
  const rest = url.pathname.slice(SCOPE.length);
  // The page is kept once, under "./", whichever of its addresses was asked for.
  const key = rest === '' || rest === 'index.html' ? './' : request;
  event.respondWith(caches.open(CACHE).then((c) =>
    c.match(key, { ignoreSearch: true }).then((hit) => hit || fetch(request))));
});
