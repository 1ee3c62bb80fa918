#!/usr/bin/env bash
# web/stage-assets.sh ASSETS OUT GAME_SOURCES FACES: the copy of the assets the web build packs
# into its data file, trimmed for a phone's download:
#   - the sample screens' templates (the web build has no --sample), the program's icons (the
#     page has them as files of its own), the notes (*.md) and git's attribute files stay out;
#   - the main fonts keep only the characters the game can show: Latin with its accents, the
#     usual punctuation and currency signs, and every other character found in the language
#     tables, templates, configuration texts and the game's own sources;
#   - the faces of further scripts (Noto Sans Arabic, Devanagari, the CJK cuts, already cut to
#     their tables' letters) go to FACES instead, with languages.json saying which language
#     needs which (web/language-faces.py): the page fetches them only for a language in use;
#   - pictures are quantised to a palette (pngquant) where that keeps them close to the drawn
#     ones (quality 70-100; a picture it cannot keep that close stays as drawn).
# Leaves OUT/.staged when done; a failed step leaves no stamp, so the next build tries again.
set -euo pipefail
src=$1 out=$2 game=$3 faces=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out" "$faces"
mkdir -p "$out" "$faces"
cp -a "$src/." "$out/"
rm -f "$out"/UI/Sample*.json
rm -rf "$out/appicon"
find "$out" \( -name '*.md' -o -name '.gitattributes' -o -name 'gitattributes' \) -delete
mv "$out"/fonts/Noto* "$faces/"

shown=$(mktemp)
trap 'rm -f "$shown"' EXIT
cat "$src"/lang/*.txt "$src"/UI/*.json "$src"/UI/*/*.json "$src"/ads/views/*.json "$src"/config/* >"$shown" 2>/dev/null || true
find "$game" -name '*.cpp' -exec cat {} + >>"$shown"
ranges="U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+2190-2193,U+2212,U+FFFD"
for font in "$out"/fonts/*.ttf; do
  pyftsubset "$font" --unicodes="$ranges" --text-file="$shown" --layout-features='*' \
    --output-file="$font.cut" 2>/dev/null
  mv "$font.cut" "$font"
done
find "$out" -name '*.png' -print0 |
  xargs -0 -P "$(( $(nproc) < 8 ? $(nproc) : 8 ))" -n 16 pngquant --skip-if-larger --strip --force --ext .png \
    --quality 70-100 --speed 6 2>/dev/null || true  # 98/99: kept as drawn
# Debian's python: fontTools is its package (web/build-deps.sh installs it).
/usr/bin/python3 "$here/language-faces.py" "$faces" "$out/fonts/DejaVuSans.ttf" "$out/lang"
touch "$out/.staged"
