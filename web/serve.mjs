// A static file server for the browser build's site: the right types for wasm and the
// manifest, no caching by the browser itself (the service worker keeps the offline copy).
//   node web/serve.mjs --root build-web/site [--host 127.0.0.1] [--port 8080]
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { networkInterfaces } from 'node:os';
import { extname, join, normalize, resolve } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.json': 'application/json',
};

export function parseArgs(argv) {
  const o = { root: 'build-web/site', host: '127.0.0.1', port: 8080 };
  for (let i = 0; i < argv.length; i++) {
    const v = () => {
      if (i + 1 >= argv.length) throw new Error(`${argv[i]} expects a value`);
      return argv[++i];
    };
    if (argv[i] === '--root') o.root = v();
    else if (argv[i] === '--host') o.host = v();
    else if (argv[i] === '--port') {
      o.port = Number(v());
      if (!Number.isInteger(o.port) || o.port < 0 || o.port > 65535) throw new Error('--port expects 0 to 65535');
    } else throw new Error(`unknown option ${argv[i]}`);
  }
  return o;
}

// Resolves to the server, listening; its address is server.address().
export function serve({ root, host, port }) {
  const base = resolve(root);
  const server = createServer(async (req, res) => {
    try {
      const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
      let file = normalize(join(base, path));
      if (!file.startsWith(base)) throw Object.assign(new Error('outside'), { code: 'ENOENT' });
      if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
      const body = await readFile(file);
      res.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
                           'Cache-Control': 'no-cache' });
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch (e) {
      res.writeHead(e.code === 'ENOENT' || e.code === 'ENOTDIR' ? 404 : 500);
      res.end();
    }
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => ok(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  let o;
  try {
    o = parseArgs(process.argv.slice(2));
  } catch (e) {
    console.error(`serve: ${e.message}\nusage: scripts/web serve [--host H] [--port P]`);
    process.exit(2);
  }
  const server = await serve(o).catch((e) => {
    console.error(`serve: cannot listen on ${o.host}:${o.port}: ${e.message}`);
    process.exit(1);
  });
  const { port } = server.address();
  console.log(`Serving ${o.root} at http://${o.host === '0.0.0.0' ? 'localhost' : o.host}:${port}/`);
  if (o.host === '0.0.0.0') {
    // A phone on the same network opens one of these.
    for (const list of Object.values(networkInterfaces())) {
      for (const a of list) if (a.family === 'IPv4' && !a.internal) console.log(`  on the network: http://${a.address}:${port}/`);
    }
  }
  console.log('Ctrl-C stops it.');
}
