// A static file server for the browser build's site, as common static hosts serve one: the
// right types for wasm and the manifest, validators (ETag, Last-Modified) answered with 304,
// and a file's brotli or gzip copy beside it (name.br, name.gz, written by the build) sent to
// a browser that takes it. The caching it asks of browsers is chosen: by default "no-cache" (always
// revalidated); --max-age N as hosts that let browsers keep files for a while; and
// --no-validators for a host that gives neither validators nor compression (the tests use
// each). --tls serves https with a certificate of its own (see below).
//   node web/serve.mjs --root build-web/site [--host 127.0.0.1] [--port 8080]
//                      [--max-age N] [--no-validators] [--tls]
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { createServer as createSecureServer } from 'node:https';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { readFile, stat } from 'node:fs/promises';
import { networkInterfaces } from 'node:os';
import { extname, join, normalize, resolve } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.json': 'application/json',
};

export function parseArgs(argv) {
  const o = { root: 'build-web/site', host: '127.0.0.1', port: 8080, maxAge: -1, validators: true, tls: false };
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
    } else if (argv[i] === '--max-age') {
      o.maxAge = Number(v());
      if (!Number.isInteger(o.maxAge) || o.maxAge < 0) throw new Error('--max-age expects whole seconds');
    } else if (argv[i] === '--no-validators') o.validators = false;
    else if (argv[i] === '--tls') o.tls = true;
    else throw new Error(`unknown option ${argv[i]}`);
  }
  return o;
}

// The addresses a phone on the same network can reach this machine at.
export function networkAddresses() {
  const out = [];
  for (const list of Object.values(networkInterfaces())) {
    for (const a of list) if (a.family === 'IPv4' && !a.internal) out.push(a.address);
  }
  return out;
}

// A self-signed certificate for this machine's names and addresses, made once by openssl
// into `dir` and made again when the addresses change. A phone must be told to trust it
// (its file is `dir`/unlit-dev.crt, its own authority, so that a phone can install it as
// one); then the page is a secure context there.
export function certificate(dir, names) {
  mkdirSync(dir, { recursive: true });
  const key = join(dir, 'unlit-dev.key'), crt = join(dir, 'unlit-dev.crt'), list = join(dir, 'names');
  const want = names.join(',');
  if (!existsSync(crt) || !existsSync(list) || readFileSync(list, 'utf8') !== want) {
    const san = names.map((n) => (/^[\d.]+$/.test(n) ? `IP:${n}` : `DNS:${n}`)).join(',');
    execFileSync('openssl', ['req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-sha256', '-days', '825',
      '-subj', '/CN=Unlit development server', '-addext', `subjectAltName=${san}`,
      '-addext', 'basicConstraints=critical,CA:TRUE,pathlen:0', '-addext', 'keyUsage=critical,digitalSignature,keyEncipherment,keyCertSign',
      '-addext', 'extendedKeyUsage=serverAuth',
      '-keyout', key, '-out', crt], { stdio: ['ignore', 'ignore', 'pipe'] });
    writeFileSync(list, want);
  }
  return { key: readFileSync(key), cert: readFileSync(crt), file: crt };
}

// Resolves to the server, listening; its address is server.address(). `tlsOptions`: a key
// and a certificate, for https. `log`, when given, hears of every answer: (path, status,
// bytes of body sent).
export function serve({ root, host, port, maxAge = -1, validators = true, tlsOptions = null, log = null }) {
  const base = resolve(root);
  const handler = async (req, res) => {
    try {
      const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
      let file = normalize(join(base, path));
      if (!file.startsWith(base)) throw Object.assign(new Error('outside'), { code: 'ENOENT' });
      let info = await stat(file);
      if (info.isDirectory()) {
        // A folder's address without its slash would resolve the page's files one level up.
        if (!path.endsWith('/')) {
          res.writeHead(301, { Location: `${path}/` });
          res.end();
          return;
        }
        file = join(file, 'index.html');
        info = await stat(file);
      }
      const headers = {
        'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
        'Cache-Control': maxAge >= 0 ? `max-age=${maxAge}` : 'no-cache',
      };
      if (!validators) headers['Cache-Control'] = 'no-cache';
      let body = file;
      if (validators) {
        const gz = `${file}.gz`, br = `${file}.br`;
        const takes = req.headers['accept-encoding'] || '';
        headers.Vary = 'Accept-Encoding';
        if (/\bbr\b/.test(takes) && existsSync(br)) {
          body = br;
          headers['Content-Encoding'] = 'br';
        } else if (/\bgzip\b/.test(takes) && existsSync(gz)) {
          body = gz;
          headers['Content-Encoding'] = 'gzip';
        }
        const coded = body === br ? '-br' : body === gz ? '-gz' : '';
        const tag = `"${info.size.toString(36)}-${Math.floor(info.mtimeMs).toString(36)}${coded}"`;
        headers.ETag = tag;
        headers['Last-Modified'] = new Date(Math.floor(info.mtimeMs / 1000) * 1000).toUTCString();
        const match = req.headers['if-none-match'];
        const since = req.headers['if-modified-since'];
        if (match ? match.split(/\s*,\s*/).includes(tag)
                  : since && Math.floor(info.mtimeMs / 1000) * 1000 <= Date.parse(since)) {
          res.writeHead(304, headers);
          res.end();
          if (log) log(path, 304, 0);
          return;
        }
      }
      const bytes = await readFile(body);
      headers['Content-Length'] = bytes.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : bytes);
      if (log) log(path, 200, req.method === 'HEAD' ? 0 : bytes.length);
    } catch (e) {
      const status = e.code === 'ENOENT' || e.code === 'ENOTDIR' ? 404 : 500;
      res.writeHead(status);
      res.end();
      if (log) log(new URL(req.url, 'http://x').pathname, status, 0);
    }
  };
  const server = tlsOptions ? createSecureServer(tlsOptions, handler) : createServer(handler);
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
    console.error(`serve: ${e.message}\nusage: scripts/web serve [--host H] [--port P] [--max-age N] ` +
                  '[--no-validators] [--tls]');
    process.exit(2);
  }
  const everywhere = o.host === '0.0.0.0';
  const addresses = everywhere ? networkAddresses() : [];
  if (o.tls) {
    try {
      const names = ['localhost', '127.0.0.1', ...(everywhere ? addresses : [o.host])];
      o.tlsOptions = certificate(join(resolve(o.root), '..', 'tls'), [...new Set(names)]);
    } catch (e) {
      console.error(`serve: could not make a certificate with openssl: ${e.stderr || e.message}`);
      process.exit(1);
    }
  }
  const server = await serve(o).catch((e) => {
    console.error(`serve: cannot listen on ${o.host}:${o.port}: ${e.message}`);
    process.exit(1);
  });
  const { port } = server.address();
  const scheme = o.tls ? 'https' : 'http';
  console.log(`Serving ${o.root} at ${scheme}://${everywhere ? 'localhost' : o.host}:${port}/`);
  for (const a of addresses) console.log(`  on the network: ${scheme}://${a}:${port}/`);
  if (everywhere && !o.tls) {
    console.log(`A phone opening a network address over plain http can play while this server runs,
but cannot install the game or play offline: browsers keep a site offline only over https
or on the phone's own localhost. Either
  - forward the phone's localhost here: on Android, with USB debugging,
      adb reverse tcp:${port} tcp:${port}
    then open http://localhost:${port}/ on the phone; or
  - serve https: scripts/web serve --host 0.0.0.0 --tls, and install the certificate it
    makes (build-web/tls/unlit-dev.crt) on the phone as a trusted one.`);
  }
  if (o.tls) {
    console.log(`The certificate is self-signed: ${o.tlsOptions.file}. A browser that has not been told to
trust it warns before the page opens, and a page it does not trust keeps no offline copy.`);
  }
  console.log('Ctrl-C stops it.');
}
