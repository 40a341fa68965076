#!/usr/bin/env python3
"""Serves the page's folder on 127.0.0.1, cross-origin isolated, so that the
page takes the module's build with threads, and compressed (gzip) where the
browser takes it, as a static host does.

    python3 web/serve.py [FOLDER] [--port PORT] [--not-isolated]

FOLDER is build-web/page by default; PORT 8000, or 0 for any free one. The
address is printed once the server listens. --not-isolated leaves the two
headers out, as a static host that sets none: the page then runs on one
thread.
"""
import argparse
import functools
import gzip
import http.server
import io
import os
import sys


# What is worth compressing: text, and the module's code.
COMPRESSED = {".html", ".js", ".css", ".csv", ".wasm", ".svg", ".md"}


class Isolated(http.server.SimpleHTTPRequestHandler):
    """Files with the two headers of cross-origin isolation, checked again
    on each use, and compressed where the browser takes it."""

    isolated = True
    compressed = {}  # path -> (mtime, gzip bytes)

    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".js": "text/javascript",
        ".wasm": "application/wasm",
        ".csv": "text/csv",
        ".md": "text/plain; charset=utf-8",
    }

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        wants = "gzip" in self.headers.get("Accept-Encoding", "")
        if (not wants or os.path.splitext(path)[1] not in COMPRESSED
                or not os.path.isfile(path)):
            return super().send_head()
        mtime = os.path.getmtime(path)
        known = self.compressed.get(path)
        if known is None or known[0] != mtime:
            with open(path, "rb") as f:
                known = (mtime, gzip.compress(f.read(), 6, mtime=0))
            self.compressed[path] = known
        body = known[1]
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return io.BytesIO(body)

    def end_headers(self):
        if self.isolated:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", nargs="?", default="build-web/page")
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--not-isolated", action="store_true")
    a = parser.parse_args()
    Isolated.isolated = not a.not_isolated
    handler = functools.partial(Isolated, directory=a.folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", a.port), handler) as s:
        print(f"http://127.0.0.1:{s.server_address[1]}/", flush=True)
        try:
            s.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
