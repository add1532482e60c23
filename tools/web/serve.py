#!/usr/bin/env python3
"""Serves the browser version of fourfold from a directory on 127.0.0.1.

    tools/web/serve.py [--port N] [--dir build-web/site]

The game shares memory between threads, which a browser allows only on a
cross-origin isolated page, so every answer carries
    Cross-Origin-Opener-Policy: same-origin
    Cross-Origin-Embedder-Policy: require-corp
(and Cross-Origin-Resource-Policy: same-origin). A file with a gzip copy
beside it (name.gz, written by tools/web/build.sh) is sent compressed to a
browser that accepts gzip. Only files under the directory are served; the
server listens on the loopback address only.
"""

import argparse
import http.server
import os
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".json": "application/json",
}


class Handler(http.server.BaseHTTPRequestHandler):
    root = "."
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):  # quiet unless asked
        if self.server.verbose:
            sys.stderr.write("serve: " + (fmt % args) + "\n")

    def resolve(self):
        path = urllib.parse.urlsplit(self.path).path
        path = urllib.parse.unquote(path)
        if path.endswith("/"):
            path += "index.html"
        full = os.path.realpath(os.path.join(self.root, path.lstrip("/")))
        if full != self.root and not full.startswith(self.root + os.sep):
            return None
        return full if os.path.isfile(full) else None

    def send_file(self, head_only):
        full = self.resolve()
        if full is None:
            body = b"not found\n"
            self.send_response(404)
            self.send_common("text/plain; charset=utf-8", len(body))
            self.end_headers()
            if not head_only:
                self.wfile.write(body)
            return
        kind = TYPES.get(os.path.splitext(full)[1], "application/octet-stream")
        accepts = self.headers.get("Accept-Encoding", "")
        send = full
        encoded = False
        if "gzip" in accepts and os.path.isfile(full + ".gz"):
            send, encoded = full + ".gz", True
        size = os.path.getsize(send)
        self.send_response(200)
        self.send_common(kind, size)
        if encoded:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        if head_only:
            return
        with open(send, "rb") as f:
            while True:
                chunk = f.read(1 << 16)
                if not chunk:
                    break
                self.wfile.write(chunk)

    def send_common(self, kind, length):
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(length))
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("Cache-Control", "no-cache")

    def do_GET(self):
        self.send_file(False)

    def do_HEAD(self):
        self.send_file(True)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_dir = os.path.join(here, "..", "..", "build-web", "site")
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--dir", default=default_dir)
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()
    Handler.root = os.path.realpath(args.dir)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    server.verbose = args.verbose
    print(f"fourfold: serving {Handler.root} at http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
