// The screen's accessible copy (app/WebMirror.cpp says what is on it): a page element a
// screen reader reads instead of the canvas, which is a picture to it. The title, a notice
// shown over the game (said at once), the screen's other texts, a button for every button
// that can be pressed, the board as a grid of cells, and the level, lights on and steps,
// said politely after each tap and when the screen's title changes (a clear). Pressing one
// of its elements taps the game at the same point. Kept out of sight: the canvas is what
// the eye sees.
(function () {
  var root, title, status, notice, texts, buttons, grid, said, last = '', lastStatus = '', lastTitle = '';
  function make(tag, attrs, parent) {
    var e = document.createElement(tag);
    Object.keys(attrs || {}).forEach(function (k) { e.setAttribute(k, attrs[k]); });
    if (parent) parent.appendChild(e);
    return e;
  }
  function build() {
    var canvas = document.getElementById('canvas');
    if (canvas) canvas.setAttribute('aria-hidden', 'true');
    root = make('div', { id: 'mirror' }, document.body);
    root.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;overflow:hidden;' +
      'clip-path:inset(50%);white-space:nowrap';
    title = make('h1', {}, root);
    status = make('p', {}, root);
    notice = make('p', { role: 'alert' }, root);
    texts = make('div', {}, root);
    buttons = make('div', {}, root);
    grid = make('div', { role: 'grid' }, root);
    said = make('div', { 'aria-live': 'polite', 'aria-atomic': 'true' }, root);
  }
  function tap(e) {
    var x = Number(e.currentTarget.dataset.x), y = Number(e.currentTarget.dataset.y);
    Module.ccall('unlit_web_tap', null, ['number', 'number'], [x, y]);
    Module['_unlit_web_wake']();
  }
  // `count` buttons in `parent`, kept where they are so that the one a reader is on stays.
  function buttonsIn(parent, count) {
    while (parent.children.length > count) parent.removeChild(parent.lastChild);
    while (parent.children.length < count) make('button', { type: 'button' }, parent).addEventListener('click', tap);
    return parent.children;
  }
  function place(button, item) {
    if (button.textContent !== item.label) button.textContent = item.label;
    button.dataset.x = item.x;
    button.dataset.y = item.y;
  }
  function show(screen) {
    if (!root) build();
    title.textContent = screen.title;
    status.textContent = screen.status;
    if (notice.textContent !== screen.notice) notice.textContent = screen.notice;
    while (texts.children.length > screen.texts.length) texts.removeChild(texts.lastChild);
    while (texts.children.length < screen.texts.length) make('p', {}, texts);
    screen.texts.forEach(function (t, i) {
      if (texts.children[i].textContent !== t) texts.children[i].textContent = t;
    });
    var list = buttonsIn(buttons, screen.buttons.length);
    screen.buttons.forEach(function (b, i) { place(list[i], b); });
    var board = screen.board;
    grid.hidden = !board;
    if (board) {
      grid.setAttribute('aria-label', board.label);
      grid.setAttribute('aria-rowcount', board.rows);
      grid.setAttribute('aria-colcount', board.cols);
      while (grid.children.length > board.rows) grid.removeChild(grid.lastChild);
      while (grid.children.length < board.rows) make('div', { role: 'row' }, grid);
      for (var r = 0; r < board.rows; r++) {
        var row = grid.children[r];
        var cells = board.cells.filter(function (c) { return c.row === r + 1; });
        while (row.children.length > cells.length) row.removeChild(row.lastChild);
        while (row.children.length < cells.length) {
          make('div', { role: 'gridcell' }, row).appendChild(make('button', { type: 'button' }))
            .addEventListener('click', tap);
        }
        cells.forEach(function (c, i) {
          var cell = row.children[i];
          cell.setAttribute('aria-rowindex', c.row);
          cell.setAttribute('aria-colindex', c.col);
          place(cell.firstChild, c);
        });
      }
    }
    // Said after a tap (the steps change) and at a new screen title (a clear).
    var whole = !screen.status ? screen.title
      : screen.status.indexOf(screen.title) === 0 ? screen.status : screen.title + '. ' + screen.status;
    var news = screen.title !== lastTitle ? whole : screen.status !== lastStatus ? screen.status : '';
    lastTitle = screen.title;
    lastStatus = screen.status;
    if (news) said.textContent = news;
  }
  Module['unlitMirror'] = function () {
    var text = Module.ccall('unlit_web_mirror', 'string', [], []);
    if (text === last) return;
    last = text;
    show(JSON.parse(text));
  };
})();
