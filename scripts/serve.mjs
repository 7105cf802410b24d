#!/usr/bin/env node
// A tiny static file server for the web build: `node scripts/serve.mjs [DIR] [--port N]
// [--host H]`. Serves DIR (default build-web/web) on 127.0.0.1 with the MIME types the game
// needs (application/wasm for streaming compilation), gzip for the text and binary files that
// shrink (a FILE.gz beside FILE is sent as it is, else FILE is compressed once and kept in
// memory), and ETag / Last-Modified validators, so a revalidation (the service worker's
// install, a reload) costs a 304 instead of the file. Also imported by the browser test, which
// reads what was sent through `onSent`.
// Deliberately absent: HTTPS, range requests, directory listings, Brotli.
import { createServer } from 'node:http';
import { gzipSync } from 'node:zlib';
import { createReadStream, promises as fs } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const MIME = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
};

export function mimeType(file) {
  return MIME[path.extname(file).toLowerCase()] || 'application/octet-stream';
}

// PNG is compressed already; everything else the game sends shrinks.
const COMPRESSIBLE = new Set(['.html', '.js', '.mjs', '.wasm', '.data', '.json', '.webmanifest', '.css', '.svg', '.ico', '.txt']);

function acceptsGzip(req) {
  return String(req.headers['accept-encoding'] || '').split(',').some((part) => {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    return (name.trim() === 'gzip' || name.trim() === '*') && (q === undefined || Number(q.slice(2)) > 0);
  });
}

// One validator for the file as it is on disk; the gzip form gets its own (a cache must not
// hand the compressed bytes to a client that asked for plain ones).
function etagOf(stat, gzip) {
  return `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${gzip ? '-gz' : ''}"`;
}

// Whether the request's validators still match: If-None-Match wins over If-Modified-Since.
function notModified(req, etag, stat) {
  const match = req.headers['if-none-match'];
  if (match !== undefined) return match.split(',').some((t) => t.trim().replace(/^W\//, '') === etag || t.trim() === '*');
  const since = Date.parse(req.headers['if-modified-since'] || '');
  return !Number.isNaN(since) && Math.floor(stat.mtimeMs / 1000) * 1000 <= since;
}

// Resolves to { server, url } once listening; port 0 picks a free port.
// Resolves to { server, url } once listening; port 0 picks a free port. `onSent({ path,
// status, bytes, encoding })` hears of every response (bytes: the body as sent).
export function startServer({ root, port = 8080, host = '127.0.0.1', quiet = true, onSent } = {}) {
  const base = path.resolve(root);
  const gzipped = new Map();  // file -> { key, body }: compressed once per version of the file
  const server = createServer(async (req, res) => {
    let pathname = req.url;
    const finish = (status, bytes, encoding) => {
      if (onSent) onSent({ path: pathname, status, bytes, encoding });
      if (!quiet) console.log(`${req.method} ${pathname} ${status} ${bytes}${encoding ? ` ${encoding}` : ''}`);
    };
    const send = (code, text) => {
      res.writeHead(code, { 'Content-Type': 'text/plain; charset=utf-8' });
      res.end(req.method === 'HEAD' ? undefined : text);
      finish(code, req.method === 'HEAD' ? 0 : Buffer.byteLength(text));
    };
    if (req.method !== 'GET' && req.method !== 'HEAD') return send(405, 'method not allowed\n');
    try {
      pathname = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      return send(400, 'bad request\n');
    }
    let file = path.join(base, pathname);
    if (file !== base && !file.startsWith(base + path.sep)) return send(403, 'forbidden\n');
    let stat;
    try {
      stat = await fs.stat(file);
      if (stat.isDirectory()) {
        file = path.join(file, 'index.html');
        stat = await fs.stat(file);
      }
    } catch {
      return send(404, 'not found\n');
    }
    const compress = COMPRESSIBLE.has(path.extname(file).toLowerCase()) && acceptsGzip(req);
    const etag = etagOf(stat, compress);
    const headers = {
      'Content-Type': mimeType(file),
      // Always revalidate: a rebuilt game must never mix with a cached one.
      'Cache-Control': 'no-cache',
      ETag: etag,
      'Last-Modified': stat.mtime.toUTCString(),
    };
    if (COMPRESSIBLE.has(path.extname(file).toLowerCase())) headers.Vary = 'Accept-Encoding';
    if (notModified(req, etag, stat)) {
      res.writeHead(304, headers);
      res.end();
      return finish(304, 0);
    }
    try {
      if (compress) {
        const key = etag;
        let entry = gzipped.get(file);
        if (!entry || entry.key !== key) {
          let body;
          try {
            const pre = await fs.stat(file + '.gz');
            body = pre.mtimeMs >= stat.mtimeMs ? await fs.readFile(file + '.gz') : undefined;
          } catch { /* no precompressed copy */ }
          entry = { key, body: body || gzipSync(await fs.readFile(file), { level: 9 }) };
          gzipped.set(file, entry);
        }
        res.writeHead(200, { ...headers, 'Content-Encoding': 'gzip', 'Content-Length': entry.body.length });
        res.end(req.method === 'HEAD' ? undefined : entry.body);
        return finish(200, req.method === 'HEAD' ? 0 : entry.body.length, 'gzip');
      }
      res.writeHead(200, { ...headers, 'Content-Length': stat.size });
      if (req.method === 'HEAD') {
        res.end();
        return finish(200, 0);
      }
      createReadStream(file).pipe(res);
      finish(200, stat.size);
    } catch {
      send(500, 'cannot read the file\n');
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      const address = server.address();
      resolve({ server, url: `http://${host}:${address.port}/` });
    });
  });
}

const isMain = process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url);
if (isMain) {
  const args = process.argv.slice(2);
  let root = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'build-web', 'web');
  let port = 8080;
  let host = '127.0.0.1';
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--port') port = Number(args[++i]);
    else if (args[i] === '--host') host = args[++i];
    else root = args[i];
  }
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('serve.mjs: --port needs a number from 0 to 65535');
    process.exit(2);
  }
  startServer({ root, port, host, quiet: false })
    .then(({ url }) => console.log(`digitrunner: serving ${path.resolve(root)} at ${url} (Ctrl-C to stop)`))
    .catch((e) => {
      console.error(`serve.mjs: cannot listen on ${host}:${port}: ${e.message}`);
      process.exit(1);
    });
}
