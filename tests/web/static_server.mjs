// A static file server for the browser tests: the site folder on 127.0.0.1 at a free port, with
// the MIME types a host must send (docs/web.md) and no caching, and a log of what was asked for.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';

export const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.css': 'text/css',
  '.png': 'image/png',
};

// Starts serving; resolves to { url, requests, rewrite, close() }. rewrite maps a path to a
// function of the file's text, to serve another build's version of a file.
export function serve(site) {
  const requests = [];
  const rewrite = {};
  const server = createServer(async (req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    requests.push(path);
    const file = normalize(join(site, path.endsWith('/') ? path + 'index.html' : path));
    if (!file.startsWith(normalize(site))) {
      res.writeHead(403).end();
      return;
    }
    try {
      let body = await readFile(file);
      if (rewrite[path]) body = Buffer.from(rewrite[path](body.toString('utf8')));
      res.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      resolve({
        url: `http://127.0.0.1:${port}/`,
        requests,
        rewrite,
        close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
      });
    });
  });
}
