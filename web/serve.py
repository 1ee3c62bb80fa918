#!/usr/bin/env python3
"""web/serve.py SITE [PORT] [--cache POLICY]: serves the web build on 127.0.0.1 (PORT 0: any
free port, printed on the first line as "serving http://127.0.0.1:PORT/").

It sends what web/README.md asks of a static host for this site:
  - the types a browser checks (.wasm as application/wasm, .webmanifest);
  - Brotli where the browser accepts it, else gzip, else the plain file (Vary: Accept-Encoding);
  - a strong ETag per file and encoding, answering If-None-Match with 304;
  - Cache-Control per file: names carrying their content's hash are immutable for a year, the
    page, the worker, the manifest, the icons and the remote switch are revalidated every time;
  - the page's Content-Security-Policy as a header too (read from its meta tag), with nosniff
    and a referrer policy.
--cache POLICY replaces every Cache-Control with POLICY ("max-age=600": a careless host, for
the update test). With ZW_SERVE_LOG set, each body sent is logged to stderr ("sent NAME BYTES").
"""
import gzip, hashlib, http.server, os, re, sys, functools

try:
    import brotli
except ImportError:  # Debian's python3-brotli; without it gzip only
    brotli = None

TYPES = {'.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
         '.js': 'text/javascript', '.svg': 'image/svg+xml', '.data': 'application/octet-stream',
         '.html': 'text/html; charset=utf-8', '.css': 'text/css', '.txt': 'text/plain; charset=utf-8',
         '.png': 'image/png', '.ttf': 'font/ttf', '.otf': 'font/otf'}
HASHED = re.compile(r'\.[0-9a-f]{12}\.(js|wasm|data|ttf|otf)$')
COMPRESSIBLE = ('.html', '.js', '.wasm', '.data', '.css', '.txt', '.webmanifest', '.svg', '.ttf', '.otf')


def cache_policy(name):
    if HASHED.search(name):
        return 'public, max-age=31536000, immutable'
    return 'no-cache'


class Handler(http.server.SimpleHTTPRequestHandler):
    bodies = {}
    forced_cache = None

    def log_message(self, fmt, *args):
        pass

    def site_file(self):
        path = self.translate_path(self.path.split('?')[0].split('#')[0])
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        return path if os.path.isfile(path) else None

    def encoded(self, path, encoding):
        key = (path, os.path.getmtime(path), os.path.getsize(path), encoding)
        hit = self.bodies.get(key)
        if hit is None:
            with open(path, 'rb') as f:
                body = f.read()
            if encoding == 'br':
                body = brotli.compress(body, quality=9)
            elif encoding == 'gzip':
                body = gzip.compress(body, 6, mtime=0)
            hit = (body, '"' + hashlib.sha256(body).hexdigest()[:32] + '"')
            self.bodies[key] = hit
        return hit

    def csp(self, path):
        with open(path, 'rb') as f:
            m = re.search(rb'http-equiv="Content-Security-Policy" content="([^"]*)"', f.read())
        return m.group(1).decode() if m else "default-src 'self'; object-src 'none'; base-uri 'none'"

    def send_file(self, head_only):
        path = self.site_file()
        if not path:
            return self.send_error(404)
        accept = self.headers.get('Accept-Encoding', '')
        ext = os.path.splitext(path)[1]
        encoding = 'identity'
        if ext in COMPRESSIBLE:
            if brotli and re.search(r'\bbr\b', accept):
                encoding = 'br'
            elif 'gzip' in accept:
                encoding = 'gzip'
        body, etag = self.encoded(path, encoding)
        not_modified = etag in [t.strip() for t in self.headers.get('If-None-Match', '').split(',')]
        self.send_response(304 if not_modified else 200)
        self.send_header('Content-Type', TYPES.get(ext, 'application/octet-stream'))
        self.send_header('ETag', etag)
        self.send_header('Cache-Control', self.forced_cache or cache_policy(os.path.basename(path)))
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('X-Content-Type-Options', 'nosniff')
        self.send_header('Referrer-Policy', 'strict-origin-when-cross-origin')
        if ext == '.html':
            self.send_header('Content-Security-Policy', self.csp(path))
        if not_modified:
            self.end_headers()
            return
        if encoding != 'identity':
            self.send_header('Content-Encoding', encoding)
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        if not head_only:
            self.wfile.write(body)
            if os.environ.get('ZW_SERVE_LOG'):
                sys.stderr.write(f'sent {os.path.basename(path)} {len(body)}\n')
                sys.stderr.flush()

    def do_GET(self):
        self.send_file(False)

    def do_HEAD(self):
        self.send_file(True)


def main():
    args = sys.argv[1:]
    forced = None
    if '--cache' in args:
        i = args.index('--cache')
        forced = args[i + 1]
        del args[i:i + 2]
    site = args[0]
    port = int(args[1]) if len(args) > 1 else 8080
    handler = type('SiteHandler', (Handler,), {'forced_cache': forced})
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), functools.partial(handler, directory=site))
    print(f'serving http://127.0.0.1:{server.server_address[1]}/', flush=True)
    server.serve_forever()


if __name__ == '__main__':
    main()
