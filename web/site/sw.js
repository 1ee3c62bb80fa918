// The game's service worker: it keeps one whole build in a cache of its own, so the game starts
// without a network after the first visit and a player never runs a mix of two builds.
//   - FILES is this build's list (web/stage-site.py): every name but the page's carries its
//     content's hash, and each file is checked against its SRI hash when fetched.
//   - The first visit downloads once: the page fetches the code and the data itself and puts
//     what it got into this cache; the worker fetches only the small files (the icons, the
//     pages) and fills anything still missing from the page's own requests.
//   - A new build's worker fills its own cache first (a file already kept under the same name
//     is the same content and is copied, not fetched; the rest bypass the HTTP cache), then
//     waits: the page offers the reload at the menu and tells it to take over ("activate").
//     Until then the old worker answers from the old, complete cache.
//   - A language's own faces (fonts/, "lazy" in FILES) are kept only once the page has fetched
//     them for a language in use: a new build's worker brings along those the old cache held
//     (copied when unchanged, fetched when the face was redrawn) and leaves the others out.
var VERSION = '@VERSION@';
var CACHE = 'zestwick-' + VERSION;
var FILES = @FILES@;
var byUrl = {};
FILES.forEach(function (f) { byUrl[new URL(f.url, self.registration.scope).href] = f; });
var scopeUrl = self.registration.scope;

function fromOlderCache(url) {
  return caches.keys().then(function (keys) {
    var older = keys.filter(function (k) { return k.indexOf('zestwick-') === 0 && k !== CACHE; });
    return older.reduce(function (found, k) {
      return found.then(function (hit) {
        return hit || caches.open(k).then(function (c) { return c.match(url); });
      });
    }, Promise.resolve(undefined));
  });
}

// Whether an older build's cache holds this face, under whatever hash: its language is in use.
var HASHED_NAME = /\.[0-9a-f]{12}(\.[a-z]+)$/;
function olderHasFace(face) {
  return caches.keys().then(function (keys) {
    var older = keys.filter(function (k) { return k.indexOf('zestwick-') === 0 && k !== CACHE; });
    return Promise.all(older.map(function (k) {
      return caches.open(k).then(function (c) { return c.keys(); }).then(function (requests) {
        return requests.some(function (r) {
          return new URL(r.url).pathname.split('/').pop().replace(HASHED_NAME, '$1') === face;
        });
      });
    })).then(function (found) { return found.indexOf(true) >= 0; });
  });
}

// A hashed name is one content forever, so the HTTP cache's copy (the page's own download on
// the first visit) is as good as the server's; the other files bypass it, a careless host's
// max-age would otherwise hand the new worker the old page.
function fetchChecked(f) {
  var hashed = /\.[0-9a-f]{12}\.[a-z]+$/.test(f.url);
  return fetch(f.url, { cache: hashed ? 'default' : 'reload', integrity: f.integrity, credentials: 'same-origin' }).then(function (r) {
    if (!r.ok) throw new Error(f.url + ': ' + r.status);
    return r;
  });
}

self.addEventListener('install', function (e) {
  var firstVisit = !self.registration.active;
  e.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(FILES.map(function (f) {
      return cache.match(f.url).then(function (have) {
        if (have) return;
        // The page itself has just fetched these; it puts them here.
        if (firstVisit && f.big) return;
        // The page's own name is not hashed: always this build's copy.
        var reuse = f.url === 'index.html' ? Promise.resolve(undefined) : fromOlderCache(f.url);
        return reuse.then(function (hit) {
          if (hit || !f.lazy) return hit || fetchChecked(f);
          return olderHasFace(f.face).then(function (used) { return used ? fetchChecked(f) : null; });
        }).then(function (r) { if (r) return cache.put(f.url, r); });
      });
    }));
  }));
});

self.addEventListener('message', function (e) {
  if (e.data === 'activate') self.skipWaiting();
});

self.addEventListener('activate', function (e) {
  e.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.indexOf('zestwick-') === 0 && k !== CACHE; })
                           .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

// This build's files from its cache (the page for the site's folder); whatever is missing is
// fetched, checked and kept. Anything else (the remote switch, cc.txt) goes to the network.
self.addEventListener('fetch', function (e) {
  if (e.request.method !== 'GET') return;
  var url = new URL(e.request.url);
  url.search = '';
  var key = url.href === scopeUrl ? new URL('index.html', scopeUrl).href : url.href;
  var f = byUrl[key];
  if (!f) return;
  e.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(f.url).then(function (hit) {
      return hit || fetchChecked(f).then(function (r) {
        cache.put(f.url, r.clone());
        return r;
      });
    });
  }));
});
