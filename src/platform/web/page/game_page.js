// The page around the game: fits the canvas to the page, puts the assets into the game's file
// system (fetched over HTTP scene by scene, the first screen behind a progress bar), keeps the
// saved progress in localStorage, turns pointer events into the game's touches and the back key or
// the browser's back gesture into Escape, and starts the game.
'use strict';
var WhiskerRooms = window.WhiskerRooms || {};
window.WhiskerRooms = WhiskerRooms;

WhiskerRooms.page = (function () {
  var PREFS_KEY = 'whisker-rooms/prefs.json';
  var canvas = null;
  var manifest = null;
  var loaded = {};      // asset path -> true once its bytes are in the file system
  var packLoads = {};   // scene -> promise while its pack is fetched
  var progress = {shown: false, done: 0, total: 0};
  var started = false;
  var errors = [];      // what the game reported (the test and the console read these)

  function assetUrl(path) { return 'assets/' + path + '?v=' + manifest.version; }

  function showProgress(on) {
    var bar = document.getElementById('progress');
    if (bar) bar.hidden = !on;
    progress.shown = on;
  }
  function drawProgress() {
    var fill = document.getElementById('progress-fill');
    if (fill) fill.style.width = (progress.total ? Math.round(100 * progress.done / progress.total) : 0) + '%';
  }
  function showError(text) {
    errors.push(text);
    var box = document.getElementById('error');
    if (box) {
      box.textContent = text;
      box.hidden = false;
    }
  }

  // The canvas covers the page in device px; the game fits its 9:16 frame inside.
  function fitCanvas() {
    var ratio = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(window.innerWidth * ratio));
    var h = Math.max(1, Math.round(window.innerHeight * ratio));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
  }

  // Files are made in the file system at once, empty; a file's bytes come with its scene's pack, or
  // on its first opening if no pack brought them (a picture the game picks by name at run time).
  function makeFiles() {
    var FS = Module.FS;
    Object.keys(manifest.files).forEach(function (path) {
      var full = '/assets/' + path;
      var dir = full.substring(0, full.lastIndexOf('/'));
      FS.mkdirTree(dir);
      FS.writeFile(full, new Uint8Array(0));
      var node = FS.lookupPath(full).node;
      node.stream_ops = Object.assign({}, node.stream_ops, {
        open: function (stream) { if (!loaded[path]) fetchNow(path, stream.node); },
      });
    });
  }
  function store(path, bytes) {
    var node = Module.FS.lookupPath('/assets/' + path).node;
    node.contents = bytes;
    node.usedBytes = bytes.length;
    loaded[path] = true;
  }
  // A synchronous fetch: the game's file reads cannot wait. Bytes come through as text of
  // user-defined characters, the one binary form a page's synchronous request still gives.
  function fetchNow(path) {
    var xhr = new XMLHttpRequest();
    xhr.open('GET', assetUrl(path), false);
    xhr.overrideMimeType('text/plain; charset=x-user-defined');
    xhr.send(null);
    if (xhr.status !== 200) {
      console.warn('whisker-rooms: cannot fetch ' + path + ' (' + xhr.status + ')');
      throw new Module.FS.ErrnoError(44);
    }
    var text = xhr.responseText;
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
    WhiskerRooms.page.lateFetches.push(path);
    store(path, bytes);
  }

  function fetchPack(paths, quiet) {
    var todo = paths.filter(function (p) { return !loaded[p]; });
    if (!quiet) {
      progress.total += todo.reduce(function (sum, p) { return sum + (manifest.files[p] || 0); }, 0);
      drawProgress();
    }
    var next = 0;
    // A few requests at a time keep the connection busy without queueing hundreds.
    function worker() {
      if (next >= todo.length) return Promise.resolve();
      var path = todo[next++];
      return fetch(assetUrl(path)).then(function (response) {
        if (!response.ok) throw new Error('cannot fetch ' + path + ' (' + response.status + ')');
        return response.arrayBuffer();
      }).then(function (buffer) {
        if (!loaded[path]) store(path, new Uint8Array(buffer));
        if (!quiet) {
          progress.done += manifest.files[path] || 0;
          drawProgress();
        }
        return worker();
      });
    }
    var workers = [];
    for (var i = 0; i < (quiet ? 2 : 6); ++i) workers.push(worker());
    return Promise.all(workers);
  }

  // The folder of the language the game will pick (the rules of the game's own language choice:
  // the page's lang option, else the browser's first language; English for any other).
  function languageFolder() {
    var q = new URLSearchParams(window.location.search);
    var tag = (q.get('lang') || (navigator.languages && navigator.languages[0]) || navigator.language || 'en');
    tag = tag.toLowerCase().replace(/_/g, '-');
    if (/^zh/.test(tag)) return /-(hant)(-|$)/.test(tag) || (!/-hans(-|$)/.test(tag) && /-(tw|hk|mo)(-|$)/.test(tag)) ? 'ch_han' : 'ch_kan';
    if (/^ja/.test(tag)) return 'ja';
    if (/^ko/.test(tag)) return 'ko';
    return 'en';
  }
  // Scenes name their localised pictures in Japanese, and the game swaps in the language it plays.
  function expand(paths) {
    var out = [];
    var folders = ['ja', languageFolder()];
    paths.forEach(function (p) {
      if (p.indexOf('{lang}') < 0) {
        out.push(p);
        return;
      }
      folders.forEach(function (f) {
        var real = p.replace('{lang}', f);
        if (manifest.files[real] !== undefined && out.indexOf(real) < 0) out.push(real);
      });
    });
    return out;
  }
  function packOf(scene) { return expand(manifest.scenes[scene] || []); }
  function packReady(scene) { return packOf(scene).every(function (p) { return loaded[p]; }); }

  // A pack fetched while the game plays on: no progress bar; a load that asks for it waits for it.
  function prefetchPack(scene) {
    if (packLoads[scene] || !manifest.scenes[scene]) return;
    var load = fetchPack(packOf(scene), true).catch(function () { delete packLoads[scene]; });
    load.quiet = true;
    packLoads[scene] = load;
  }

  function loadPack(scene) {
    if (packLoads[scene] && !packLoads[scene].quiet) return packLoads[scene];
    if (packLoads[scene]) {
      // Asked for while prefetched: show the bar for what is left.
      var quiet = packLoads[scene];
      showProgress(true);
      packLoads[scene] = quiet.then(function () { showProgress(false); });
      return packLoads[scene];
    }
    if (!packLoads[scene]) {
      // A new bar for this pack.
      progress.done = 0;
      progress.total = 0;
      showProgress(true);
      packLoads[scene] = fetchPack(packOf(scene)).then(function () {
        showProgress(false);
      }, function (e) {
        delete packLoads[scene];
        showProgress(false);
        showError(String(e.message || e));
      });
    }
    return packLoads[scene];
  }

  function restorePrefs() {
    Module.FS.mkdirTree('/data');
    var text = null;
    try { text = window.localStorage.getItem(PREFS_KEY); } catch (e) { text = null; }
    if (text !== null) Module.FS.writeFile('/data/prefs.json', text);
  }

  function options() {
    var q = new URLSearchParams(window.location.search);
    var args = [];
    ['scene', 'lang', 'seed'].forEach(function (name) {
      var v = q.get(name);
      if (v) args.push('--' + name, v);
    });
    if (q.has('fresh')) args.push('--fresh-data');
    return args;
  }

  function pointerKind(e) { return e.pointerType === 'touch' ? 1 : e.pointerType === 'pen' ? 2 : 0; }
  function sendPointer(e, phase) {
    if (!started) return;
    if (e.pointerType === 'mouse' && e.button !== 0 && phase !== 1) return;
    var ratio = window.devicePixelRatio || 1;
    var rect = canvas.getBoundingClientRect();
    var took = Module._wr_web_pointer(pointerKind(e), e.pointerId, phase, (e.clientX - rect.left) * ratio,
                                      (e.clientY - rect.top) * ratio);
    if (phase === 0 && took) {
      // Moves and the release reach the canvas even off its edge.
      try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* a pointer already gone */ }
    }
  }

  function listen() {
    canvas.addEventListener('pointerdown', function (e) {
      e.preventDefault();
      WhiskerRooms.sound.unlock();
      sendPointer(e, 0);
    });
    canvas.addEventListener('pointermove', function (e) { sendPointer(e, 1); });
    canvas.addEventListener('pointerup', function (e) { sendPointer(e, 2); });
    canvas.addEventListener('pointercancel', function (e) { sendPointer(e, 3); });
    canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    // Touches stay the game's: no scrolling, zooming or the browser's own mouse copies.
    canvas.addEventListener('touchstart', function (e) { e.preventDefault(); }, {passive: false});
    window.addEventListener('keydown', function (e) {
      WhiskerRooms.sound.unlock();
      if (e.key === 'Escape' && !e.repeat && started) Module._wr_web_key(1);
    });
    window.addEventListener('keyup', function (e) {
      if (e.key === 'Escape' && started) Module._wr_web_key(0);
    });
    // The browser's back button or gesture is the game's back key; the page stays.
    history.pushState({game: true}, '');
    window.addEventListener('popstate', function () {
      history.pushState({game: true}, '');
      if (!started) return;
      Module._wr_web_key(1);
      setTimeout(function () { Module._wr_web_key(0); }, 50);
    });
    document.addEventListener('visibilitychange', function () {
      WhiskerRooms.sound.setHidden(document.hidden);
      if (document.hidden && started) Module._wr_web_cancel_pointers();
    });
    window.addEventListener('resize', fitCanvas);
  }

  function start() {
    var args = options();
    var q = new URLSearchParams(window.location.search);
    var first = q.get('scene') || manifest.buildList[0];
    makeFiles();
    restorePrefs();
    if (!manifest.scenes[first]) first = manifest.buildList[0];
    progress.done = 0;
    progress.total = 0;
    showProgress(true);
    fetchPack(expand(manifest.boot).concat(packOf(first))).then(function () {
      showProgress(false);
      fitCanvas();
      started = true;
      var code = Module.callMain(args);
      if (code) showError('The game could not start (' + code + ').');
      else (manifest.prefetch || []).forEach(prefetchPack);
    }, function (e) {
      showProgress(false);
      showError('The game could not load: ' + String(e.message || e));
    });
  }

  // The worker keeps the files for later visits; on a first visit the page gives it a moment to take
  // over before fetching, so the first screen's files are kept too.
  function registerCache() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return Promise.resolve();
    navigator.serviceWorker.register('sw.js').catch(function () { /* the HTTP cache still helps */ });
    if (navigator.serviceWorker.controller) return Promise.resolve();
    return new Promise(function (resolve) {
      navigator.serviceWorker.addEventListener('controllerchange', resolve);
      setTimeout(resolve, 1500);
    });
  }

  return {
    lateFetches: [],
    errors: errors,
    boot: function () {
      canvas = document.getElementById('canvas');
      fitCanvas();
      listen();
      var cacheReady = registerCache();
      WhiskerRooms.draw.attach(canvas);
      var gotManifest = fetch('manifest.json', {cache: 'no-cache'}).then(function (r) {
        if (!r.ok) throw new Error('no manifest.json (' + r.status + ')');
        return r.json();
      });
      var gotRuntime = new Promise(function (resolve) { Module.onRuntimeInitialized = resolve; });
      Promise.all([gotManifest, gotRuntime, cacheReady]).then(function (results) {
        manifest = results[0];
        start();
      }, function (e) { showError('The game could not load: ' + String(e.message || e)); });
    },
    canvasSize: function () { return canvas && canvas.width > 0 ? [canvas.width, canvas.height] : null; },
    pixelRatio: function () { return window.devicePixelRatio || 1; },
    openUrl: function (url) {
      // Only web addresses leave the game; a new tab without a way back into this page.
      if (/^https?:\/\//i.test(url)) window.open(url, '_blank', 'noopener,noreferrer');
      else console.warn('whisker-rooms: not opening ' + url);
    },
    prefsSaved: function (file) {
      try {
        window.localStorage.setItem(PREFS_KEY, Module.FS.readFile(file, {encoding: 'utf8'}));
      } catch (e) {
        showError('The progress could not be saved in this browser: ' + String(e.message || e));
      }
    },
    sceneReady: function (name) {
      if (!manifest.scenes[name] || packReady(name)) return true;
      loadPack(name);
      return false;
    },
    loading: function () { return progress.shown; },
    // Asks the running game (see wr_web_query in web_main.cpp).
    query: function (what, arg) {
      if (!started) return '';
      return Module.ccall('wr_web_query', 'string', ['string', 'string'], [what, arg || '']);
    },
    started: function () { return started; },
    reportError: showError,
  };
})();

var Module = {
  canvas: null,
  print: function (text) { console.log(text); },
  printErr: function (text) {
    console.warn(text);
    if (/^whisker-rooms:/.test(text)) WhiskerRooms.page.reportError(text);
  },
};
