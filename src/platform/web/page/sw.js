// Keeps the game's files for later visits. Asset addresses carry the content version (?v=...), so
// a cached answer is never stale: those are served from the cache first. The page itself, its
// scripts and the manifest are asked of the network first and fall back to the cache offline.
'use strict';
var CACHE = 'whisker-rooms-v1';

self.addEventListener('install', function () { self.skipWaiting(); });
self.addEventListener('activate', function (event) { event.waitUntil(self.clients.claim()); });

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  var versioned = url.pathname.indexOf('/assets/') >= 0 && url.searchParams.has('v');
  event.respondWith(caches.open(CACHE).then(function (cache) {
    if (versioned) {
      return cache.match(request).then(function (hit) {
        return hit || fetch(request).then(function (response) {
          if (response.ok) cache.put(request, response.clone());
          return response;
        });
      });
    }
    return fetch(request).then(function (response) {
      if (response.ok) cache.put(request, response.clone());
      return response;
    }, function () {
      return cache.match(request).then(function (hit) { return hit || Response.error(); });
    });
  }));
});
