#!/usr/bin/env python3
"""Serves the web build's site folder as static files, as a host would (docs/web.md).

    tools/web/serve.py build-web/site [--host 127.0.0.1] [--port 8080]

Each file goes out with its MIME type (application/wasm for the game's code, the manifest's own
type) and "Cache-Control: no-cache", so a reload always asks for the newest build; the service
worker keeps the offline copy. Host 0.0.0.0 opens it to phones on the same network.
"""
import argparse
import functools
import http.server
import os
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".html": "text/html; charset=utf-8",
    ".css": "text/css",
    ".png": "image/png",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):  # one quiet line per request
        sys.stderr.write("serve-web: %s\n" % (format % args))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        sys.exit("serve-web: %s has no index.html; run make web first" % args.site)
    handler = functools.partial(Handler, directory=args.site)
    with http.server.ThreadingHTTPServer((args.host, args.port), handler) as server:
        print("serve-web: %s on http://%s:%d/ (Ctrl-C stops)" % (args.site, args.host, args.port), flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
