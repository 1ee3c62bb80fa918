#!/usr/bin/env python3
"""web/stage-site.py BIN ICONS SITE [--faces DIR] [--label TEXT]: lays out the site a web server
hands out.

BIN holds the linked zestwick.js, .wasm and .data; ICONS the program's icons (assets/appicon);
SITE is written afresh. Every file the page loads by script carries the first 12 hex digits of
its SHA-256 in its name (zestwick.3f2a….wasm), so a host that caches some files longer than
others can never hand a player one build's script with another build's code: a name is one
content, forever. The same build staged twice gives the same names and bytes.

  - The file packager writes a random uuid into the script on every link; it becomes the data
    file's own hash, so an unchanged rebuild keeps the script's name.
  - index.html learns the names and their SRI hashes; its inline script's hash goes into the
    page's Content-Security-Policy (the server sends the same policy: web/serve.py reads it
    from the page).
  - sw.js learns the build's version (a hash of every file) and the list of files with their
    hashes: what a new build's worker fetches, checks and caches before it offers itself.
  - cc.txt (the remote switch), term.html and privacy.html are the site's own: the web build's
    remote configuration host is the page's folder.
  - --faces DIR: the faces of further scripts (web/stage-assets.sh stages them, with
    languages.json naming each language's) go to fonts/, hashed likewise. The page learns each
    language's files and fetches them only when the game shows that language; the worker lists
    them as fetched on demand: it keeps what the page fetched, and a new build's worker brings
    along the faces the old one had kept.
  - --label TEXT adds a comment to the script: a second build for the update test.
"""
import base64, hashlib, json, os, re, shutil, subprocess, sys

HERE = os.path.dirname(os.path.abspath(__file__))
# Files the page fetches itself (and puts into the worker's cache on the first visit), by role.
BIG = ('wasm', 'data')


def sha(data):
    return hashlib.sha256(data).digest()


def sri(data):
    return 'sha256-' + base64.b64encode(sha(data)).decode()


def icon(src, size, out, *before):
    subprocess.run(['convert', src, *before, '-filter', 'Lanczos', '-resize', f'{size}x{size}', '-strip',
                    'PNG32:' + out], check=True)
    subprocess.run(['pngquant', '--skip-if-larger', '--strip', '--force', '--quality', '80-100', '--output',
                    out, out], stderr=subprocess.DEVNULL)


def main():
    args = sys.argv[1:]
    label = None
    if '--label' in args:
        i = args.index('--label')
        label = args[i + 1]
        del args[i:i + 2]
    faces = None
    if '--faces' in args:
        i = args.index('--faces')
        faces = args[i + 1]
        del args[i:i + 2]
    bin_dir, icons, site = args
    src = os.path.join(HERE, 'site')
    if os.path.isdir(site):
        shutil.rmtree(site)
    os.makedirs(site)

    game = {}
    with open(os.path.join(bin_dir, 'zestwick.data'), 'rb') as f:
        game['data'] = f.read()
    with open(os.path.join(bin_dir, 'zestwick.wasm'), 'rb') as f:
        game['wasm'] = f.read()
    with open(os.path.join(bin_dir, 'zestwick.js'), 'rb') as f:
        js = f.read()
    js, n = re.subn(rb'"package_uuid":"[^"]*"', b'"package_uuid":"' + sha(game['data']).hex()[:32].encode() + b'"', js)
    if n != 1:
        sys.exit('stage-site: the script has no package uuid to replace (emscripten changed?)')
    if label:
        js += b'\n// build ' + label.encode() + b'\n'
    game['js'] = js
    names = {}
    for kind, data in game.items():
        names[kind] = f'zestwick.{sha(data).hex()[:12]}.{kind}'
        with open(os.path.join(site, names[kind]), 'wb') as f:
            f.write(data)

    # Each language's further faces, by name, hashed address and SRI hash.
    lazy = {}
    by_language = {}
    if faces:
        os.makedirs(os.path.join(site, 'fonts'))
        with open(os.path.join(faces, 'languages.json')) as f:
            needs = json.load(f)
        for name in sorted({n for files in needs.values() for n in files}):
            with open(os.path.join(faces, name), 'rb') as f:
                data = f.read()
            stem, ext = os.path.splitext(name)
            url = f'fonts/{stem}.{sha(data).hex()[:12]}{ext}'
            with open(os.path.join(site, url), 'wb') as f:
                f.write(data)
            lazy[url] = {'name': name, 'url': url, 'integrity': sri(data), 'size': len(data)}
        by_language = {code: [lazy[u] for n in files for u in lazy if lazy[u]['name'] == n]
                       for code, files in sorted(needs.items()) if files}

    # The icons: the favicon is the 48 px drawing, the manifest's 192 and 512 px and the
    # home-screen icon of iPhones (180 px, the tile filling the square: the phone rounds the
    # corners itself) come from the 512 px one; the maskable icon is its own drawing, with
    # everything that matters inside the middle 80 % circle a launcher may cut it to.
    big = os.path.join(icons, '512.png')
    shutil.copy(big, os.path.join(site, 'icon-512.png'))
    shutil.copy(os.path.join(icons, '48.png'), os.path.join(site, 'favicon.png'))
    shutil.copy(os.path.join(icons, 'maskable-512.png'), os.path.join(site, 'icon-maskable-512.png'))
    icon(big, 192, os.path.join(site, 'icon-192.png'))
    # The tile spans 24..488 of the drawing's 512 units; what its rounded corners leave clear
    # takes the tile's rim colour, so no dark speck shows inside the phone's own corner.
    icon(big, 180, os.path.join(site, 'apple-touch-icon.png'), '-crop', '464x464+24+24', '+repage',
         '-background', '#15407c', '-flatten')

    texts = {}
    for name in sorted(os.listdir(src)):
        with open(os.path.join(src, name), 'rb') as f:
            texts[name] = f.read().decode()

    page = texts.pop('index.html')
    for kind in game:
        page = page.replace(f'@{kind.upper()}@', names[kind]).replace(f'@{kind.upper()}_SRI@', sri(game[kind]))
        page = page.replace(f'@{kind.upper()}_SIZE@', str(len(game[kind])))
    page = page.replace('@FACES@', json.dumps(by_language, separators=(',', ':')))
    # Every other file of the site, for the worker's list and the version.
    for name, text in texts.items():
        if name != 'sw.js':
            with open(os.path.join(site, name), 'w') as f:
                f.write(text)
    files = sorted(n for n in os.listdir(site) if n != 'fonts') + sorted(lazy)
    version = hashlib.sha256()
    for name in files:
        with open(os.path.join(site, name), 'rb') as f:
            version.update(name.encode() + b'\0' + f.read())
    version.update(page.encode())
    version = version.hexdigest()[:16]
    page = page.replace('@VERSION@', version)
    scripts = re.findall(r'<script>(.*?)</script>', page, re.S)
    if len(scripts) != 1:
        sys.exit('stage-site: the page must have exactly one inline script')
    page = page.replace('@SCRIPT_SRI@', sri(scripts[0].encode()))
    styles = re.findall(r'<style>(.*?)</style>', page, re.S)
    if len(styles) != 1:
        sys.exit('stage-site: the page must have exactly one style sheet')
    page = page.replace('@STYLE_SRI@', sri(styles[0].encode()))
    with open(os.path.join(site, 'index.html'), 'w') as f:
        f.write(page)

    listed = []
    # The remote switch is not part of a build: it changes on its own, and goes to the network.
    for name in ['index.html'] + [n for n in files if n != 'cc.txt']:
        with open(os.path.join(site, name), 'rb') as f:
            data = f.read()
        role = next((k for k in BIG if names.get(k) == name), '')
        entry = {'url': name, 'integrity': sri(data), 'big': bool(role)}
        if name in lazy:
            entry.update(lazy=True, face=lazy[name]['name'])
        listed.append(entry)
    worker = texts['sw.js'].replace('@VERSION@', version).replace('@FILES@', json.dumps(listed, indent=1))
    with open(os.path.join(site, 'sw.js'), 'w') as f:
        f.write(worker)
    print(f'web: site {version}: ' + ', '.join(names[k] for k in ('js', 'wasm', 'data')))


if __name__ == '__main__':
    main()
