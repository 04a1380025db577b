// Runs in the game's module before main: the game's folders and arguments, the persistent
// data folder, which tab holds the game, and the page events the game must hear of.

// Everything kept in the browser is named after the site's own path, so that two copies on
// one origin ("/a/" and "/b/") keep their own progress. The copy at the origin's root keeps
// the folder it always had, and so the progress saved there.
Module['unlitSite'] = new URL('.', location.href).pathname;
Module['unlitDataDir'] = Module['unlitSite'] === '/' ? '/unlit/data'
  : '/unlit/data' + Module['unlitSite'].replace(/\/+$/, '');
Module['arguments'] = Module['arguments'] ||
  ['--assets-dir', '/unlit/assets', '--data-dir', Module['unlitDataDir']];
Module['preRun'] = Module['preRun'] || [];
// What the browser lets the game keep: 'saved' (IndexedDB), or 'none' (no IndexedDB, or
// site data blocked): the game then plays without saving and says so at its first save.
Module['unlitStorage'] = 'saved';
Module['preRun'].push(function () {
  // The data folder (progress record, preferences) lives in the browser's IndexedDB; it is
  // read in before main, so the game starts from what was saved.
  var dir = Module['unlitDataDir'];
  FS.mkdirTree(dir);
  var idb = null;
  try { idb = typeof indexedDB === 'undefined' ? null : indexedDB; } catch (e) { idb = null; }
  if (!idb) {
    Module['unlitStorage'] = 'none';
    console.warn('unlit: this browser has no IndexedDB: nothing will be saved');
    return;
  }
  FS.mount(IDBFS, {}, dir);
  addRunDependency('unlit-data');
  try {
    FS.syncfs(true, function (err) {
      if (err) {
        Module['unlitStorage'] = 'none';
        console.warn('unlit: the browser storage cannot be read, nothing will be saved: ' + err);
      }
      removeRunDependency('unlit-data');
    });
  } catch (e) {
    Module['unlitStorage'] = 'none';
    console.warn('unlit: the browser storage cannot be used, nothing will be saved: ' + e);
    removeRunDependency('unlit-data');
  }
});

// One game per site and browser profile: the tab holding the lock plays and saves; another
// shows the game's notice of a second game and saves nothing, and once the first one closes
// it reloads, so that it starts from what the first one saved.
(function () {
  var name = 'unlit ' + Module['unlitSite'];
  function decided(owns) {
    Module['unlitOwnsGame'] = owns;
    removeRunDependency('unlit-lock');
  }
  function takeOver() { location.reload(); }
  function withWebLocks() {
    navigator.locks.request(name, { ifAvailable: true }, function (lock) {
      if (!lock) {
        decided(false);
        navigator.locks.request(name, function () {
          takeOver();
          return new Promise(function () {});
        });
        return null;
      }
      decided(true);
      return new Promise(function () {});  // held while the page lives
    }).catch(function (e) {
      console.warn('unlit: no lock on the game (' + e + '): this tab plays as the only one');
      decided(true);
    });
  }
  // Without Web Locks: a claim in localStorage, renewed while the page lives; one not renewed
  // for a while belongs to a page that has gone.
  function withStorage() {
    var key = 'unlit-owner ' + Module['unlitSite'], me = String(Math.random()).slice(2);
    var renew = 1000, stale = 4000;
    function read() {
      try { return JSON.parse(localStorage.getItem(key) || 'null'); } catch (e) { return null; }
    }
    function free() {
      var o = read();
      return !o || o.id === me || !(Date.now() - o.at < stale);
    }
    function write() { localStorage.setItem(key, JSON.stringify({ id: me, at: Date.now() })); }
    try {
      localStorage.getItem(key);
    } catch (e) {
      decided(true);  // nothing to tell tabs apart with, and nothing is kept either
      return;
    }
    if (free()) {
      write();
      setInterval(write, renew);
      window.addEventListener('pagehide', function () {
        var o = read();
        if (o && o.id === me) localStorage.removeItem(key);
      });
      decided(true);
      return;
    }
    decided(false);
    var poll = setInterval(function () {
      if (!free()) return;
      clearInterval(poll);
      takeOver();
    }, renew);
  }
  Module['preRun'].push(function () {
    addRunDependency('unlit-lock');
    if (navigator.locks && navigator.locks.request) withWebLocks();
    else withStorage();
  });
})();

// Flushes of the data folder to IndexedDB, one at a time: one asked for while another runs
// is made once that ends, so the last save always goes out. Each flush is one IndexedDB
// transaction: a page closed in the middle keeps the files as they were before it. The
// files a failed flush carried are reported to the game as lost writes, which it tells the
// player of once.
(function () {
  var running = false, again = false;
  var pending = {};  // paths written since the last flush that reached the storage
  var carried = [];  // the paths the flush under way carries
  Module['flushes'] = 0;
  Module['flushFailures'] = 0;
  function lost(paths, why) {
    // From a task of its own: the game finishes the write it is in before it hears.
    setTimeout(function () {
      paths.forEach(function (p) {
        Module.ccall('unlit_web_write_lost', null, ['string', 'string'], [p, why]);
      });
    }, 0);
  }
  function flush(path) {
    if (path) pending[path] = true;
    if (Module['unlitStorage'] !== 'saved') {
      var paths = Object.keys(pending);
      pending = {};
      if (paths.length) lost(paths, 'the browser keeps no data for this site');
      return;
    }
    if (running) { again = true; return; }
    running = true;
    carried = Object.keys(pending);
    pending = {};
    try {
      FS.syncfs(false, done);
    } catch (e) {
      done(e);
    }
    function done(err) {
      running = false;
      var paths = carried;
      carried = [];
      if (err) {
        Module['flushFailures']++;
        console.error('unlit: could not save to the browser storage: ' + err);
        lost(paths, String(err));
      } else {
        Module['flushes']++;
        settled(paths);
        if (paths.some(function (p) { return /\/map$/.test(p); })) askToKeep();
      }
      if (again) { again = false; flush(); }
    }
  }
  Module['flushStorage'] = flush;
  // Whether every save so far has reached the storage.
  Module['storageFlushed'] = function () { return !running && !again; };

  // Once the progress record holds something, the browser is asked not to evict the site's
  // data; whatever it answers is its answer, so the question is asked once.
  function askToKeep() {
    var key = 'unlit-persist-asked ' + Module['unlitSite'];
    if (Module['unlitPersistAsked'] || !navigator.storage || !navigator.storage.persist) return;
    Module['unlitPersistAsked'] = true;
    try {
      if (localStorage.getItem(key)) return;
      localStorage.setItem(key, '1');
    } catch (e) { /* asked once in this page */ }
    navigator.storage.persisted().then(function (already) {
      return already || navigator.storage.persist();
    }).then(function (kept) {
      Module['unlitPersisted'] = kept;
    }, function () {});
  }

  function hidden() {
    // After SDL's own listener has queued the page's hiding or showing: the game pauses or
    // goes on in a step of its own.
    setTimeout(function () {
      if (runtimeInitialized) Module['_unlit_web_page_hidden'](document.hidden ? 1 : 0);
    }, 0);
  }
  // A page that is closed or navigated away runs no callback after its last event: a flush
  // begun then never reaches IndexedDB, which answers only later. What is not yet there is
  // also put in localStorage, which keeps it at once; the next start puts it back in the
  // data folder and flushes it. A flush that reaches IndexedDB takes its paths out again.
  var spareKey = 'unlit-unflushed ' + Module['unlitSite'];
  function readSpare() {
    try { return JSON.parse(localStorage.getItem(spareKey) || 'null'); } catch (e) { return null; }
  }
  function writeSpare(spare) {
    try {
      if (Object.keys(spare).length) localStorage.setItem(spareKey, JSON.stringify(spare));
      else localStorage.removeItem(spareKey);
    } catch (e) { /* no localStorage: IndexedDB alone */ }
  }
  function keepSpare() {
    var spare = readSpare() || {};
    Object.keys(pending).concat(carried).forEach(function (path) {
      try {
        var bytes = FS.readFile(path), text = '';
        for (var i = 0; i < bytes.length; i++) text += String.fromCharCode(bytes[i]);
        spare[path] = btoa(text);
      } catch (e) { /* removed since it was written */ }
    });
    writeSpare(spare);
  }
  function settled(paths) {
    var spare = readSpare();
    if (!spare) return;
    paths.forEach(function (p) { delete spare[p]; });
    writeSpare(spare);
  }
  // Before main, in the tab that holds the game: what a closed page kept aside goes back.
  Module['unlitRestoreSpare'] = function () {
    var spare = readSpare();
    if (!spare || Module['unlitStorage'] !== 'saved' || Module['unlitOwnsGame'] === false) return;
    Object.keys(spare).forEach(function (path) {
      if (path.indexOf(Module['unlitDataDir'] + '/') !== 0) return;
      try {
        var text = atob(spare[path]), bytes = new Uint8Array(text.length);
        for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
        FS.writeFile(path, bytes);
        pending[path] = true;
      } catch (e) {
        console.warn('unlit: a save kept aside could not be put back: ' + e);
      }
    });
    flush();
  };
  var initialized = Module['onRuntimeInitialized'];
  Module['onRuntimeInitialized'] = function () {
    Module['unlitRestoreSpare']();
    if (initialized) initialized();
  };

  // A page hidden or closed may never run another step: a clear still waiting for its level
  // end is scored and saved at once, then flushed with the rest.
  function leaving() {
    if (runtimeInitialized) Module['_unlit_web_page_leaving']();
    flush();
    if (Module['unlitStorage'] === 'saved' && (running || Object.keys(pending).length)) keepSpare();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.hidden) leaving();
    hidden();
  });
  window.addEventListener('pagehide', function () {
    leaving();
    hidden();
  });
})();

// Sound: browsers start it only after a gesture. SDL resumes its audio on touchstart, which
// does not count as one in every browser; the end of a touch does. A hidden page suspends
// its audio whole, so that no mixing callback runs while nobody listens.
(function () {
  function context() {
    var sdl = Module['SDL2'];
    return sdl && sdl.audioContext;
  }
  function unlock() {
    var ctx = context();
    if (ctx && ctx.state === 'suspended' && !document.hidden) ctx.resume();
  }
  ['touchend', 'pointerup', 'mouseup', 'keydown'].forEach(function (type) {
    document.addEventListener(type, unlock, true);
  });
  document.addEventListener('visibilitychange', function () {
    var ctx = context();
    if (!ctx) return;
    if (document.hidden) {
      if (ctx.state === 'running') ctx.suspend();
    } else if (ctx.state === 'suspended') {
      ctx.resume();
    }
  });
})();

// The system's "reduce motion" setting, followed live: the game reads it at each step.
(function () {
  var query = window.matchMedia ? window.matchMedia('(prefers-reduced-motion: reduce)') : null;
  Module['unlitReducedMotion'] = !!(query && query.matches);
  if (!query) return;
  var follow = function () {
    Module['unlitReducedMotion'] = query.matches;
    if (runtimeInitialized) Module['_unlit_web_wake']();
  };
  if (query.addEventListener) query.addEventListener('change', follow);
  else if (query.addListener) query.addListener(follow);
})();

// The game's loop sleeps while nothing is due; whatever the game must answer wakes it, and
// so does the timer it sets for what is due next.
(function () {
  function wake() {
    if (runtimeInitialized) Module['_unlit_web_wake']();
  }
  Module['unlitWake'] = function () {
    Module['unlitWakeTimer'] = 0;
    wake();
  };
  ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'touchstart', 'touchmove', 'touchend',
   'touchcancel', 'mousedown', 'mousemove', 'mouseup', 'wheel', 'keydown', 'keyup'].forEach(function (type) {
    window.addEventListener(type, wake, { capture: true, passive: true });
  });
  ['resize', 'focus', 'blur', 'orientationchange'].forEach(function (type) {
    window.addEventListener(type, wake);
  });
  document.addEventListener('visibilitychange', wake);
})();

// Two fingers zoom the page (its viewport lets them); one finger plays. Once a second finger
// touches, the game lets go of the first one's press and hears nothing of the touch until
// every finger is up, so a pinch is never a tap or a drag. A cancelled touchstart would stop
// the browser from zooming, and SDL's listener on the canvas cancels every one: it is kept
// from doing so, and touch-action (pinch-zoom) keeps one finger from panning or zooming
// instead. SDL still cancels the end of a touch, so no mouse click follows a tap.
(function () {
  var zooming = false;
  function keep() {}
  function touch(e) {
    if (e.type === 'touchstart') {
      e.preventDefault = keep;
      if (e.touches.length > 1 && !zooming) {
        zooming = true;
        if (runtimeInitialized) Module['_unlit_web_let_go']();
      }
    }
    if (!zooming) return;
    e.stopPropagation();
    if (e.touches.length === 0) zooming = false;
  }
  ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function (type) {
    window.addEventListener(type, touch, { capture: true, passive: true });
  });
})();

// A phone's Back walks the page's history: one entry of our own is kept on top, so Back
// closes what the game has open (as its Escape does) and the page stays; when there is
// nothing to close, the browser goes back past the page as usual.
(function () {
  var ours = { unlit: 'game' };
  Module['preRun'].push(function () {
    if (!history.state || history.state.unlit !== 'game') history.pushState(ours, '');
  });
  window.addEventListener('popstate', function () {
    if (!runtimeInitialized) return;
    Module['_unlit_web_wake']();
    if (Module['_unlit_web_back']()) history.pushState(ours, '');
    else history.back();
  });
})();
