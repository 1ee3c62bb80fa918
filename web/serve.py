#!/usr/bin/env python3
"""web/serve.py SITE [PORT]: serves the web build on 127.0.0.1 (PORT 0: any free port, printed
on the first line as "serving http://127.0.0.1:PORT/"). Compresses with gzip what the browser
accepts, as a web server would, and names the types the browser checks (.wasm, .webmanifest)."""
import gzip, http.server, os, sys, functools

TYPES = {'.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
         '.js': 'text/javascript', '.svg': 'image/svg+xml', '.data': 'application/octet-stream'}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    cache = {}

    def log_message(self, *args):
        pass

    def do_GET(self):
        path = self.translate_path(self.path.split('?')[0])
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        if not os.path.isfile(path) or 'gzip' not in self.headers.get('Accept-Encoding', ''):
            return super().do_GET()
        key = (path, os.path.getmtime(path))
        body = self.cache.get(key)
        if body is None:
            with open(path, 'rb') as f:
                body = gzip.compress(f.read(), 6)
            self.cache[key] = body
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(len(body)))
        self.send_header('Cache-Control', 'no-cache')
        self.end_headers()
        self.wfile.write(body)


def main():
    site = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), functools.partial(Handler, directory=site))
    print(f'serving http://127.0.0.1:{server.server_address[1]}/', flush=True)
    server.serve_forever()


if __name__ == '__main__':
    main()
