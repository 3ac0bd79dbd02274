#!/usr/bin/env python3
"""Serves the web page (build-web/site) on this machine only, for playing and for the browser test.

usage: serve_web.py SITE_DIR [PORT]   (PORT 0 picks a free one; the chosen port is printed)
"""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript', '.svg': 'image/svg+xml',
                      '.json': 'application/json', '.ogg': 'audio/ogg', '.wav': 'audio/wav'}

    def end_headers(self):
        # Assets are asked for with their content version, so they may be kept; the rest is checked.
        if '?v=' in self.path:
            self.send_header('Cache-Control', 'public, max-age=31536000, immutable')
        else:
            self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def log_message(self, fmt, *args):
        pass


def main():
    site = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), functools.partial(Handler, directory=site))
    print(f'serving http://127.0.0.1:{server.server_address[1]}/', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
