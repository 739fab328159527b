#!/usr/bin/env python3
"""Serves the page's folder over HTTP, gzipped where the browser accepts it (as a static host
would), and prints the address to open. Usage: web_serve.py DIR [--port N] [--host ADDR]"""
import argparse
import functools
import gzip
import http.server
import os
import sys

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
         ".html": "text/html; charset=utf-8"}


class Handler(http.server.SimpleHTTPRequestHandler):
    cache = {}

    def log_message(self, *args):
        pass

    def do_GET(self):
        path = self.translate_path(self.path.split("?", 1)[0])
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404)
            return
        with open(path, "rb") as f:
            body = f.read()
        gz = "gzip" in self.headers.get("Accept-Encoding", "")
        if gz:
            key = (path, os.path.getmtime(path))
            if key not in self.cache:
                self.cache[key] = gzip.compress(body, 9)
            body = self.cache[key]
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        if gz:
            self.send_header("Content-Encoding", "gzip")
        self.end_headers()
        self.wfile.write(body)


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("dir")
    p.add_argument("--port", type=int, default=8080)
    p.add_argument("--host", default="127.0.0.1", help="0.0.0.0 to reach it from a phone on the same network")
    a = p.parse_args()
    if not os.path.isfile(os.path.join(a.dir, "index.html")):
        sys.exit(f"web_serve: no page in {a.dir} (build it with ./web or tools/setup.sh web)")
    server = http.server.ThreadingHTTPServer((a.host, a.port), functools.partial(Handler, directory=a.dir))
    port = server.server_address[1]
    print(f"splitfire: open http://{'127.0.0.1' if a.host == '0.0.0.0' else a.host}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
