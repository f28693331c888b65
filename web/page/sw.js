// Plays offline and starts at once: every start is answered from the cache of the build that
// installed, while the browser looks for a newer sw.js in the background. The build writes
// BUILD (a hash of the site's files) and FILES (the site's files) above this, so every new
// build is a new worker with a cache of its own. It installs beside the running one, fetching
// every file past the HTTP cache, and waits; the page's next start hands over to it (see
// hoops-page.js), and the old caches go.
const CACHE = "hoops-" + BUILD;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE).then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: "reload" }))))
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("hoops") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim())
  );
});

self.addEventListener("message", (event) => {
  if (event.data === "take-over") self.skipWaiting();
  if (event.data === "build?" && event.ports[0]) event.ports[0].postMessage(BUILD);
});

// The page is told the build it comes from (a meta element), and may ask the active worker for
// its build ("build?"): when a newer one took over while the page was on its way, the page
// starts again rather than load another build's program. The address's query (?scene=,
// ?manual=) names no other file.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) return;
  event.respondWith(
    caches
      .open(CACHE)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((kept) => {
        if (!kept) return fetch(request);
        if (request.mode !== "navigate") return kept;
        return kept.text().then((page) => new Response(
          page.replace("<head>", `<head>\n<meta name="hoops-build" content="${BUILD}">`),
          { headers: kept.headers }));
      })
  );
});
