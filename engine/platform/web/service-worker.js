// Offline play: caches the game's files under the build's version and serves them from there.
//
// Guarantees: a page is served by one version only. A new build's worker first caches every file
// of its version (all or nothing); it takes over only once no page runs the old one (no
// skipWaiting), and then deletes every other version's cache, once. Requests outside the game's
// own files go to the network untouched. The build writes @STARHAUL_BUILD@ and @STARHAUL_GAME@.
'use strict';
const version = '@STARHAUL_BUILD@';
const cacheName = 'starhaul-' + version;
const game = '@STARHAUL_GAME@';
const files = [game + '.html', game + '.js', game + '.wasm', game + '.data',
               'manifest.webmanifest', 'icon-192.png', 'icon-512.png', 'favicon.png'];
const scope = new URL(self.registration.scope);

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files.map((f) => new Request(f, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((n) => n.startsWith('starhaul-') && n !== cacheName).map((n) => caches.delete(n)))));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== scope.origin) return;
  let name = url.pathname.startsWith(scope.pathname) ? url.pathname.slice(scope.pathname.length) : null;
  if (name === '') name = game + '.html';
  if (!files.includes(name)) return;
  event.respondWith(caches.open(cacheName).then((cache) => cache.match(name)).then((hit) => hit || fetch(request)));
});
