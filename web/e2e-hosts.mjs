// The browser build as site owners host it and players keep it: what a first visit
// downloads from a host with validators and from one without, how a new deploy reaches a
// returning player on a host with max-age caching, two copies of the site on one origin,
// two tabs of one site, blocked storage and a browser without IndexedDB. Headless Chromium
// as a phone, as web/e2e.mjs; the figures it prints are the ones the notes quote.
//   node web/e2e-hosts.mjs --site build-web/site
import { cpSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, symlinkSync,
  writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { PHONE, axText, expect, inspect, launch, levelAnswer, locate, openPage, sleep, steps, tap, waitFor }
  from './phone.mjs';
import { certificate, networkAddresses, serve } from './serve.mjs';


const HERE = dirname(fileURLToPath(import.meta.url));
const args = Object.fromEntries(process.argv.slice(2).reduce((a, v, i, all) =>
  (v.startsWith('--') ? [...a, [v.slice(2), all[i + 1]]] : a), []));
const run = steps({ only: args.only });
const step = run.step;
const site = resolve(args.site || join(HERE, '..', 'build-web', 'site'));
const il8n = (name) => Object.fromEntries(readFileSync(join(HERE, '..', 'assets', 'il8n', name), 'utf8')
  .split('\n').filter((l) => l && !l.startsWith('#')).map((l) => {
    const comma = l.indexOf(',');
    return [l.slice(0, comma), l.slice(comma + 1).replace(/\\n/g, '\n')];
  }));
const ENGLISH = il8n('English');
const out = resolve(args.out || join(HERE, '..', 'build-web', 'e2e-hosts'));
rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });
const shot = (page, name) => page.screenshot({ path: join(out, `${name.replace(/\W+/g, '-')}.png`) });
const LEVELS = readFileSync(join(HERE, '..', 'assets', 'map'), 'utf8').split('\n').filter(Boolean);
const oneLine = (t) => t.replace(/\s+/g, ' ').trim();

const temps = [];
function temp(prefix) {
  const dir = mkdtempSync(join(tmpdir(), prefix));
  temps.push(dir);
  return dir;
}

// A server on `root` whose answers are counted: requests[path] = [{status, bytes}].
async function host(root, options = {}) {
  const requests = {}, sequence = [];
  const server = await serve({ root, host: '127.0.0.1', port: 0, ...options,
    log: (path, status, bytes) => {
      (requests[path] = requests[path] || []).push({ status, bytes });
      sequence.push(`${path} ${status}`);
    } });
  return { server, requests, sequence, url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((ok) => { server.closeAllConnections?.(); server.close(ok); }) };
}
const bodiesSent = (requests) => Object.values(requests).flat().filter((r) => r.status === 200);
const bytesSent = (requests) => bodiesSent(requests).reduce((a, r) => a + r.bytes, 0);
function siteBytes(dir) {
  return readdirSync(dir).filter((n) => !/\.(gz|br)$/.test(n)).reduce((a, n) => a + statSync(join(dir, n)).size, 0);
}

// The offline copy installed and in charge of the page.
async function offlineReady(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitFor(page, () => page.evaluate(() => !!navigator.serviceWorker.controller), 'the service worker to take the page');
}

// The text the notice shows now, or null.
async function notice(page) {
  const t = await inspect(page, 'Notice/Fonts/Body/Text');
  return t && t.active && t.text ? t.text : null;
}
// The shapes the notices are seen at: the tests' own phone, a tall phone and one held
// sideways (where the word to turn the phone covers the game: it is put aside to play, as
// a player would turn the phone). What the other cases find does not hang on the shape:
// they keep to one.
const NOTICE_SHAPES = [
  ['', PHONE],
  [' (390 x 844)', { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true }],
  [' (844 x 390)', { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true }],
];
// The notice says `want` on screen and to a screen reader.
async function noticeSays(page, want) {
  const said = await waitFor(page, () => notice(page), 'the notice');
  expect(oneLine(said) === oneLine(want), `the notice says "${said}"`);
  const heard = await waitFor(page, async () => (await axText(page)).find((l) => oneLine(l).endsWith(`: ${oneLine(want)}`)),
                              'a screen reader to hear the notice', 5000);
  return heard;
}

// Plays the tutorial through, which saves the progress record: level 1 opens after it.
async function playTutorial(page) {
  const area = await waitFor(page, () => locate(page, 'Canvas/IntroPanel/MapArea'), 'the tutorial');
  await sleep(1200);  // its opening animation
  await tap(page, { x: area.x, y: area.y - 820 });
  await sleep(1500);
  const board = await inspect(page, 'Canvas/IntroPanel/Board');
  const cells = board.children.filter((c) => c.active);
  await tap(page, cells[Math.floor(cells.length / 2)]);
  await sleep(1500);
  await tap(page, { x: area.x, y: area.y - 820 });
  await waitFor(page, async () => (await locate(page, 'Canvas/StartPanel/StartButton')) ||
                                  (await inspect(page, 'Canvas/GamePanel/Level')), 'the screen after the tutorial');
}
// From the screen after the tutorial, opens level 1 and clears it: its stars are saved.
async function clearLevel1(page) {
  const start = await locate(page, 'Canvas/StartPanel/StartButton');
  if (start) {
    await sleep(800);
    await tap(page, start);
  }
  await waitFor(page, () => inspect(page, 'Canvas/GamePanel/Level'), 'the game screen');
  await sleep(800);
  const board = await waitFor(page, async () => {
    const b = await inspect(page, 'Canvas/GamePanel/Board');
    return b && b.children.filter((c) => c.active).length ? b : null;
  }, 'the board');
  const cells = board.children.filter((c) => c.active);
  for (const i of levelAnswer(LEVELS[1]).taps) {
    await tap(page, cells[i]);
    await sleep(350);
  }
  await waitFor(page, () => locate(page, 'Canvas/GameOverPanel'), 'the level-cleared screen', 8000);
}
const onTutorial = async (page) => !!(await locate(page, 'Canvas/IntroPanel/MapArea'));

try {
  for (const [name, options] of [['with validators and gzip', {}], ['without validators', { validators: false }]]) {
    await step(`a first visit from a host ${name} downloads each file once`, async () => {
      const h = await host(site, options);
      const b = await launch(temp('unlit-hosts-'));
      try {
        const p = await openPage(b, h.url);
        await offlineReady(p);
        await sleep(500);
        // The browser itself asks for the tab's icon (and the manifest's) as it likes; from a
        // host without validators each of its asks is a download. The page and the offline
        // copy ask for each file once.
        const twice = Object.entries(h.requests).filter(([path, list]) => !/\/icon-\d+\.png$/.test(path) &&
          list.filter((r) => r.status === 200).length > 1);
        const icons = Object.entries(h.requests).filter(([path]) => /icon/.test(path))
          .map(([path, list]) => `${path} ${list.filter((r) => r.status === 200).length}x`);
        console.log(`     icons downloaded: ${icons.join(', ')}`);
        expect(twice.length === 0, `downloaded twice: ${twice.map(([path]) => path).join(', ')} ` +
                                   `(answers in turn: ${h.sequence.join(', ')})`);
        console.log(`     ${bytesSent(h.requests)} bytes sent in ${bodiesSent(h.requests).length} answers ` +
                    `for a site of ${siteBytes(site)} bytes`);
        expect(p.errors.length === 0, `console errors: ${p.errors.join(' | ')}`);
      } finally {
        await b.close();
        await h.close();
      }
    });
  }

  await step('a new deploy reaches a returning player on a host with max-age caching', async () => {
    const root = temp('unlit-deploy-');
    cpSync(site, root, { recursive: true });
    const h = await host(root, { maxAge: 3600 });
    const profile = temp('unlit-hosts-');
    const build = async () => (await (await launch(profile)));
    const marker = (p) => p.evaluate(() => (document.documentElement.innerHTML.match(/deploy (\d+)/) || [])[1] || '1');
    try {
      let b = await build();
      let p = await openPage(b, h.url);
      await offlineReady(p);
      await b.close();
      // The next deploy: a page that says so, and a service worker of a new version.
      const page = readFileSync(join(root, 'index.html'), 'utf8').replace('<title>', '<!-- deploy 2 --><title>');
      writeFileSync(join(root, 'index.html'), page);
      for (const z of ['gz', 'br']) rmSync(join(root, `index.html.${z}`), { force: true });
      const worker = readFileSync(join(root, 'sw.js'), 'utf8').replace(/const VERSION = '([^']+)'/, "const VERSION = '$1-2'");
      writeFileSync(join(root, 'sw.js'), worker);
      const newVersion = worker.match(/const VERSION = '([^']+)'/)[1];
      for (const z of ['gz', 'br']) rmSync(join(root, `sw.js.${z}`), { force: true });
      let reached = 0;
      for (let launchNo = 1; launchNo <= 3 && !reached; launchNo++) {
        b = await build();
        p = await openPage(b, h.url);
        const shown = await marker(p);
        if (shown === '2') reached = launchNo;
        // A player on the game while the update installs behind it: the page is never reloaded.
        const before = await p.evaluate(() => performance.timeOrigin);
        await waitFor(p, () => p.evaluate(async (version) => {
          const r = await navigator.serviceWorker.getRegistration();
          return !!(r && r.active && r.active.state === 'activated' && !r.installing && !r.waiting &&
                    (await caches.keys()).includes(`unlit / ${version}`));
        }, newVersion), 'the update to install', 20000);
        await sleep(1500);
        expect(await p.evaluate(() => performance.timeOrigin) === before, 'the page was reloaded under the player');
        await b.close();
      }
      console.log(`     the new deploy showed at launch ${reached || 'none of 3'} after it`);
      expect(reached && reached <= 2, 'the new deploy did not reach the player by the second launch');
    } finally {
      await h.close();
    }
  });

  await step('two copies on one origin keep their own offline copy and progress', async () => {
    const root = temp('unlit-copies-');
    symlinkSync(site, join(root, 'a'));
    symlinkSync(site, join(root, 'b'));
    const h = await host(root);
    const b = await launch(temp('unlit-hosts-'));
    try {
      const a = await openPage(b, `${h.url}a/`);
      await offlineReady(a);
      await playTutorial(a);
      await waitFor(a, () => a.evaluate(() => Module.flushes > 0 && Module.storageFlushed()), 'the save of /a/');
      const other = await openPage(b, `${h.url}b/`);
      await offlineReady(other);
      expect(await onTutorial(other), '/b/ opened past the tutorial played in /a/');
      const keys = await other.evaluate(() => caches.keys());
      expect(keys.some((k) => k.startsWith('unlit /a/ ')) && keys.some((k) => k.startsWith('unlit /b/ ')),
             `the caches are ${JSON.stringify(keys)}`);
      const dbs = await other.evaluate(async () => (await indexedDB.databases()).map((d) => d.name));
      console.log(`     caches ${JSON.stringify(keys)}; saved data ${JSON.stringify(dbs)}`);
      await a.bringToFront();  // a page behind another draws no frame
      await a.reload();
      await a.waitForFunction('window.unlitFirstFrame', { timeout: 20000 });
      expect(!(await waitFor(a, async () => (await onTutorial(a)) ? 'tutorial' :
        (await locate(a, 'Canvas/StartPanel/StartButton')) || (await inspect(a, 'Canvas/GamePanel/Level')) ? 'on' : null,
      'a first screen') === 'tutorial'), "/a/ lost its progress to /b/'s install");
    } finally {
      await b.close();
      await h.close();
    }
  });

  const noLocks = (p) => p.evaluateOnNewDocument(() => {
    Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined });
  });
  for (const [name, before, shape, label] of [
    ...NOTICE_SHAPES.map(([label, shape]) => ['Web Locks', null, shape, label]),
    ['no Web Locks (the fallback)', noLocks, PHONE, ''],
  ]) {
    await step(`with ${name}${label}, a second tab says the game is open elsewhere, saves nothing and takes over`, async () => {
      const h = await host(site);
      const b = await launch(temp('unlit-hosts-'));
      try {
        // The first tab plays upright; the second opens at the shape.
        const first = await openPage(b, h.url, { before });
        await playTutorial(first);
        await waitFor(first, () => first.evaluate(() => Module.flushes > 0 && Module.storageFlushed()), 'the first tab\'s save');
        const second = await openPage(b, h.url, { before, viewport: shape });
        await noticeSays(second, ENGLISH.NoticeSecondInstance);
        await shot(second, `second-tab ${name}${label}`);
        expect(await second.evaluate(() => Module.unlitOwnsGame) === false, 'the second tab holds the game');
        await first.close({ runBeforeUnload: false });
        // Once the first is gone, the second reloads and plays as the only one.
        await waitFor(second, () => second.evaluate(() => window.unlitFirstFrame && Module.unlitOwnsGame === true),
                      'the second tab to take over', 20000);
        expect(!(await onTutorial(second)), 'the tab that took over does not have the saved progress');
      } finally {
        await b.close();
        await h.close();
      }
    });
  }

  const noIndexedDB = (p) => p.evaluateOnNewDocument(() => {
    delete window.indexedDB;
    Object.defineProperty(window, 'indexedDB', { value: undefined });
  });
  const blocked = (p) => p.evaluateOnNewDocument(() => {
    const denied = () => { throw new DOMException('access to the Indexed Database API is denied in this context', 'SecurityError'); };
    IDBFactory.prototype.open = denied;
    IDBFactory.prototype.deleteDatabase = denied;
  });
  for (const [name, before, shape] of NOTICE_SHAPES.flatMap(([label, shape]) => [
    [`without IndexedDB${label}`, noIndexedDB, shape],
    [`with site data blocked${label}`, blocked, shape],
  ])) {
    await step(`${name}, the game plays and says once that nothing is saved`, async () => {
      const h = await host(site);
      const b = await launch(temp('unlit-hosts-'));
      try {
        const p = await openPage(b, h.url, { before, viewport: shape });
        if (shape.width > shape.height) await p.addStyleTag({ content: '#turn { display: none !important; }' });
        expect(await p.evaluate(() => Module.unlitStorage) === 'none', 'the page thinks it can save');
        await playTutorial(p);
        await clearLevel1(p);
        await noticeSays(p, ENGLISH.NoticeSaveFailed);
        await sleep(400);
        await shot(p, `no-saving ${name}`);
        const errors = p.errors.filter((e) => !/could not save/.test(e));
        expect(errors.length === 0, `console errors: ${errors.join(' | ')}`);
      } finally {
        await b.close();
        await h.close();
      }
    });
  }
  // What scripts/web serve tells of a phone on the network, tried: over plain http on the
  // network address the page is no secure context (no offline copy, no install); over https
  // with the certificate it makes, trusted (here: certificate errors ignored, as on a phone
  // told to trust it), the offline copy is made.
  const lan = networkAddresses()[0];
  await step('a phone on the network: plain http keeps no offline copy, https with the certificate does', async () => {
    if (!lan) {
      console.log('     no network address on this machine: left out');
      return;
    }
    const tls = certificate(temp('unlit-tls-'), ['localhost', '127.0.0.1', lan]);
    const plain = await serve({ root: site, host: lan, port: 0 });
    const secure = await serve({ root: site, host: lan, port: 0, tlsOptions: tls });
    const b = await launch(temp('unlit-hosts-'), 'en-US', ['--ignore-certificate-errors']);
    try {
      const p = await openPage(b, `http://${lan}:${plain.address().port}/`);
      expect(await p.evaluate(() => !window.isSecureContext && !('serviceWorker' in navigator)),
             'plain http on the network address is a secure context');
      const q = await openPage(b, `https://${lan}:${secure.address().port}/`);
      await offlineReady(q);
      expect(q.errors.length === 0, `console errors: ${q.errors.join(' | ')}`);
      const san = (await import('node:crypto')).X509Certificate;
      const names = new san(tls.cert).subjectAltName;
      expect(names.includes(`IP Address:${lan}`), `the certificate names ${names}`);
    } finally {
      await b.close();
      plain.close();
      secure.close();
    }
  });

  for (const [name, before, words] of [
    ['with scripts off', (p) => p.setJavaScriptEnabled(false), ['needs JavaScript', '需要 JavaScript', '請為此網站開啟']],
    ['without WebAssembly', (p) => p.evaluateOnNewDocument(() => { delete window.WebAssembly; }),
     ['needs WebAssembly', '此浏览器没有', '此瀏覽器沒有']],
  ]) {
    await step(`${name}, the page says what is missing in English and Chinese`, async () => {
      const h = await host(site);
      const b = await launch(temp('unlit-hosts-'));
      try {
        const p = await b.newPage();
        await before(p);
        await p.goto(h.url);
        await sleep(1000);
        const text = await p.evaluate(() => document.body.innerText);
        for (const w of words) expect(text.includes(w), `the page does not say "${w}": "${text}"`);
        await shot(p, `missing ${name}`);
      } finally {
        await b.close();
        await h.close();
      }
    });
  }
} finally {
  for (const dir of temps) {
    try { rmSync(dir, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 }); } catch { /* a browser still closing */ }
  }
}
if (run.failed) {
  console.log(`web hosts end-to-end: ${run.failed} FAILED`);
  process.exit(1);
}
