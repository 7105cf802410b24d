// digitrunner's service worker: keeps the game playable offline after the first visit.
// The app shell is cached whole at install under a name that carries the build's id (the
// build writes it in place of the marker below), so a new build replaces every file at once
// and a page never mixes the script of one build with the wasm of another.
// The page registers it once the game has started, so the shell is in the browser's HTTP cache
// by then; install revalidates each file against that copy (a 304 from a server with
// validators) instead of downloading the shell a second time. The page itself is cached as
// './' only: a navigation to index.html is answered with it.
// remote_config.json is fetched from the network first: tuning must not go stale while
// online; offline the last copy (or none) is used.
'use strict';
const CACHE = 'digitrunner-__BUILD_ID__';
const SHELL = ['./', 'digitrunner.js', 'digitrunner.wasm', 'digitrunner.data', 'manifest.webmanifest',
  'icon-192.png', 'icon-512.png', 'icon-maskable-512.png', 'apple-touch-icon.png'];
const REMOTE_CONFIG = 'remote_config.json';

self.addEventListener('install', (event) => {
  const requests = SHELL.map((url) => new Request(url, { cache: 'no-cache' }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('digitrunner-') && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

async function networkFirst(request) {
  const cache = await caches.open(CACHE);
  try {
    const response = await fetch(request, { cache: 'no-store' });
    if (response.ok) await cache.put(request, response.clone());
    return response;
  } catch (e) {
    return (await cache.match(request)) || new Response('', { status: 404, statusText: 'offline' });
  }
}

async function cacheFirst(request) {
  const cached = await caches.match(request, { cacheName: CACHE, ignoreSearch: true }) ||
    (request.mode === 'navigate' ? await caches.match('./', { cacheName: CACHE }) : undefined);
  return cached || fetch(request);
}

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(url.pathname.endsWith('/' + REMOTE_CONFIG) ? networkFirst(event.request) : cacheFirst(event.request));
});
