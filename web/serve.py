#!/usr/bin/env python3
"""Serves the page's folder on 127.0.0.1, cross-origin isolated, so that the
page takes the module's build with threads.

    python3 web/serve.py [FOLDER] [--port PORT] [--not-isolated]

FOLDER is build-web/page by default; PORT 8000, or 0 for any free one. The
address is printed once the server listens. --not-isolated leaves the two
headers out, as a static host that sets none: the page then runs on one
thread.
"""
import argparse
import functools
import http.server
import sys


class Isolated(http.server.SimpleHTTPRequestHandler):
    """Files with the two headers of cross-origin isolation, never cached."""

    isolated = True

    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".js": "text/javascript",
        ".wasm": "application/wasm",
        ".csv": "text/csv",
    }

    def end_headers(self):
        if self.isolated:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-store")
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
