// The later pack: the files the start screen, the tutorial and the first levels do not need
// (web/make-data.py). The page fetches it after the game's first picture and hands it over
// here (Module.unlitLateArrived); its files are written where the first pack's lie. Until
// then a sound of it is silent; a picture of it asked for early is fetched there and then
// (Module.unlitBringLate, called by the game), as the game cannot draw without it.
(function () {
  'use strict';
  var state = 'waiting';  // then 'in'

  // [length of the index][JSON index of [path, size]][the files' bytes]
  function mount(buffer) {
    if (state === 'in') return;
    var bytes = new Uint8Array(buffer);
    var length = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (bytes[3] << 24);
    var index = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + length)));
    var at = 4 + length;
    index.forEach(function (entry) {
      var path = '/unlit/' + entry[0];
      FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
      FS.writeFile(path, bytes.subarray(at, at + entry[1]));
      at += entry[1];
    });
    state = 'in';
  }

  Module.unlitLateArrived = function (buffer) {
    if (state === 'in') return;
    try {
      mount(buffer);
    } catch (e) {
      console.warn('unlit: the later pack could not be read: ' + e);
      return;
    }
    // Whether the game asked for its music again (the tests read it).
    if (Module.calledRun && Module._unlit_web_files_arrived) Module.unlitLateMusic = Module._unlit_web_files_arrived();
  };
  // For the tests: where the pack stands, and whether a file of the game's folder is there.
  Module.unlitLateState = function () { return state; };
  Module.unlitHasFile = function (path) { return FS.analyzePath('/unlit/' + path).exists; };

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
      var buffer = new Uint8Array(text.length);
      for (var i = 0; i < text.length; i++) buffer[i] = text.charCodeAt(i) & 0xff;
      mount(buffer.buffer);
    } catch (e) {
      console.warn('unlit: the later pack could not be fetched: ' + e);
    }
    return state === 'in';
  };
})();
