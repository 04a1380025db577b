// The later pack: the files the first screen does not draw (web/make-data.py): the short
// sounds first, then the titles, the other picture sets, the music and the level-end sound.
// On a first visit the page fetches it after the game's first picture and hands its bytes
// over here as they arrive (Module.unlitLateBytes); each file is written where the first
// pack's lie as soon as it is whole. Until then a sound of it is silent, and a picture of it
// asked for early is fetched there and then (Module.unlitBringLate, called by the game), as
// the game cannot draw without it. A page the offline copy serves has it at hand: the page
// fetches it with the rest, and the game starts once the titles are in.
(function () {
  'use strict';
  var state = 'waiting';  // then 'in'
  var bytes = null, received = 0, index = null, next = 0, at = 0;
  var ready = false;  // the file system is up
  var waitingForTitles = false, titles = -1;

  function take(chunk) {
    if (!bytes) bytes = new Uint8Array(Math.max(Module.unlitLateSize || 0, chunk.length));
    if (received + chunk.length > bytes.length) {
      var grown = new Uint8Array(Math.max(bytes.length * 2, received + chunk.length));
      grown.set(bytes.subarray(0, received));
      bytes = grown;
    }
    bytes.set(chunk, received);
    received += chunk.length;
  }

  // [length of the index][JSON index of [path, size]][the files' bytes, in its order]:
  // writes every file now whole; true once all are.
  function mountWhole() {
    if (!ready) return false;
    if (!index) {
      if (received < 4) return false;
      var length = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (bytes[3] << 24);
      if (received < 4 + length) return false;
      index = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + length)));
      at = 4 + length;
      // A returning game starts once the files up to the last title are in.
      titles = 0;
      index.forEach(function (f, i) { if (f[0].indexOf('assets/T/') === 0) titles = i + 1; });
    }
    while (next < index.length && at + index[next][1] <= received) {
      var path = '/unlit/' + index[next][0];
      FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
      FS.writeFile(path, bytes.subarray(at, at + index[next][1]));
      at += index[next][1];
      next++;
    }
    if (waitingForTitles && next >= titles) startGame();
    return next === index.length;
  }

  function startGame() {
    waitingForTitles = false;
    removeRunDependency('unlit-late-titles');
  }

  function arrived() {
    state = 'in';
    bytes = null;
    // Whether the game asked for its music again (the tests read it).
    if (Module.calledRun && Module._unlit_web_files_arrived) Module.unlitLateMusic = Module._unlit_web_files_arrived();
  }

  Module.unlitLateBytes = function (chunk) {
    if (state === 'in') return;
    try {
      take(chunk);
      if (mountWhole()) arrived();
    } catch (e) {
      console.warn('unlit: the later pack could not be read: ' + e);
      Module.unlitLateFailed();
    }
  };

  Module.unlitLateFailed = function () {
    if (waitingForTitles) startGame();  // the game asks for them when it wants them
  };

  // Blocks until the pack is in: only when a player outruns its download.
  Module.unlitBringLate = function () {
    if (state === 'in' || !Module.unlitLateUrl) return state === 'in';
    try {
      var request = new XMLHttpRequest();
      request.open('GET', Module.unlitLateUrl, false);
      request.overrideMimeType('text/plain; charset=x-user-defined');
      request.send(null);
      if (request.status !== 200) return false;
      var text = request.responseText;
      var whole = new Uint8Array(text.length);
      for (var i = 0; i < text.length; i++) whole[i] = text.charCodeAt(i) & 0xff;
      // The same bytes from the start: what came already is not written again.
      bytes = whole;
      received = whole.length;
      if (mountWhole()) arrived();
    } catch (e) {
      console.warn('unlit: the later pack could not be fetched: ' + e);
    }
    return state === 'in';
  };

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    var queue = Module.unlitLateQueue || [];
    Module.unlitLateQueue = null;
    if (Module.unlitLateEarly && queue.indexOf('failed') < 0) {
      // The start screen shows the title: the game waits for it (it is at hand).
      waitingForTitles = true;
      addRunDependency('unlit-late-titles');
    }
    queue.forEach(function (chunk) {
      if (chunk === 'failed') Module.unlitLateFailed();
      else take(chunk);
    });
    // The first pack is unpacked by a preRun of its own, which runs after this one (emscripten
    // calls them last first) and at once, the page having handed the pack over whole. Some of
    // the later files replace what it holds: they are written from the next turn on.
    addRunDependency('unlit-late-mount');
    setTimeout(function () {
      ready = true;
      Module.unlitLateBytes(new Uint8Array(0));
      removeRunDependency('unlit-late-mount');
    }, 0);
  });

  // For the tests: where the pack stands, and whether a file of the game's folder is there.
  Module.unlitLateState = function () { return state; };
  Module.unlitHasFile = function (path) { return FS.analyzePath('/unlit/' + path).exists; };
})();
