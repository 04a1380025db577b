// Runs in the game's module before main: the game's folders and arguments, the persistent
// data folder, and the page events the game must hear of.
Module['arguments'] = Module['arguments'] ||
  ['--assets-dir', '/unlit/assets', '--data-dir', '/unlit/data'];
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // The data folder (progress record, preferences) lives in the browser's IndexedDB; it is
  // read in before main, so the game starts from what was saved.
  FS.mkdirTree('/unlit/data');
  FS.mount(IDBFS, {}, '/unlit/data');
  addRunDependency('unlit-data');
  FS.syncfs(true, function (err) {
    if (err) console.error('unlit: could not read the saved data: ' + err);
    removeRunDependency('unlit-data');
  });
});

// Flushes of the data folder to IndexedDB, one at a time: one asked for while another runs
// is made once that ends, so the last save always goes out. Each flush is one IndexedDB
// transaction: a page closed in the middle keeps the files as they were before it.
(function () {
  var running = false, again = false;
  Module['flushes'] = 0;
  Module['flushFailures'] = 0;
  function flush() {
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) {
        Module['flushFailures']++;
        console.error('unlit: could not save to the browser storage: ' + err);
      } else {
        Module['flushes']++;
      }
      if (again) { again = false; flush(); }
    });
  }
  Module['flushStorage'] = flush;
  // Whether every save so far has reached the storage.
  Module['storageFlushed'] = function () { return !running && !again; };

  document.addEventListener('visibilitychange', function () {
    if (document.hidden) flush();
    // After SDL's own listener has queued the page's hiding or showing.
    setTimeout(function () {
      if (runtimeInitialized) Module['_unlit_web_page_hidden'](document.hidden ? 1 : 0);
    }, 0);
  });
  window.addEventListener('pagehide', flush);
})();

// Browsers start sound only after a gesture. SDL resumes its audio on touchstart, which
// does not count as one in every browser; the end of a touch does.
(function () {
  function unlock() {
    var sdl = Module['SDL2'];
    var ctx = sdl && sdl.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }
  ['touchend', 'pointerup', 'mouseup', 'keydown'].forEach(function (type) {
    document.addEventListener(type, unlock, true);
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
    if (Module['_unlit_web_back']()) history.pushState(ours, '');
    else history.back();
  });
})();
