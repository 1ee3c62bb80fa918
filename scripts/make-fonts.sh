#!/usr/bin/env bash
# Cuts the shipped fonts (assets/fonts/DejaVuSans*.ttf) down to the letters the game can show,
# from Debian's full DejaVu fonts (fonts-dejavu-core) with fonttools' pyftsubset. The full fonts
# carry thousands of glyphs (Greek, Cyrillic, symbols) that no screen uses; the cut keeps every
# glyph's outline, hinting, kerning and metrics, so the text looks exactly as before.
# Kept: Latin letters for western European languages (Basic Latin, Latin-1, Latin Extended-A),
# punctuation, currency signs, arrows, check marks and the replacement character, plus every
# character that a language table or a template uses. The output is committed and identical
# from run to run (the fonts keep their original timestamps), so only someone adding a language
# with new letters needs this.
#   scripts/make-fonts.sh
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
source_dir=/usr/share/fonts/truetype/dejavu
if ! command -v pyftsubset >/dev/null || [ ! -f "$source_dir/DejaVuSans.ttf" ]; then
  "$root/scripts/setup.sh"
fi

# The ranges above, then whatever the game's texts add (lang tables, window, scene and ad templates).
unicodes="$(python3 - "$root/assets" <<'EOF'
import pathlib, sys
assets = pathlib.Path(sys.argv[1])
ranges = ["U+0020-007E", "U+00A0-017F", "U+2010-205E", "U+20A0-20BF", "U+2122", "U+2190-2199",
          "U+2713", "U+2717", "U+FFFD"]
used = set()
for pattern in ("lang/*.txt", "UI/**/*.json", "scenes/*.json", "ads/views/**/*.json"):
    for f in sorted(assets.glob(pattern)):
        used.update(c for c in f.read_text(encoding="utf-8") if ord(c) > 0x7E)
print(",".join(ranges + ["U+%04X" % ord(c) for c in sorted(used)]))
EOF
)"

for face in DejaVuSans DejaVuSans-Bold; do
  pyftsubset "$source_dir/$face.ttf" --unicodes="$unicodes" --layout-features='*' --notdef-outline \
    --name-IDs='*' --name-languages='*' --name-legacy --no-recalc-timestamp \
    --output-file="$root/assets/fonts/$face.ttf" 2> >(grep -v "FFTM NOT subset" >&2 || true)
done
ls -l "$root"/assets/fonts/*.ttf
