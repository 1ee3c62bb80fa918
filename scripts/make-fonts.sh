#!/usr/bin/env bash
# Cuts the shipped fonts (assets/fonts/) down to the letters the game can show, with fonttools'
# pyftsubset; the cut keeps every kept glyph's outline, hinting, kerning, metrics and the
# OpenType layout tables HarfBuzz shapes with (Arabic joining, Devanagari conjuncts).
#   - DejaVu Sans and its bold (fonts-dejavu-core): Latin for western and central European
#     languages, Turkish and Vietnamese, Cyrillic, punctuation, currency signs, arrows, check marks
#     and the replacement character, plus every Latin or Cyrillic character a text uses.
#   - Noto Sans Arabic and Noto Sans Devanagari (fonts-noto-core): the letters, marks and
#     digits the Arabic and Hindi tables use.
#   - Noto Sans CJK (fonts-noto-cjk), one cut per language family, each from its own face so
#     that a Han character has the form its readers expect: Japanese (JP), Korean (KR),
#     Simplified Chinese (SC), Traditional Chinese (TC), each with the characters of its table.
# The texts read are the language tables, the window, scene and ad templates. The output is
# committed and identical from run to run (the fonts keep their original timestamps), so only
# someone who changes a table's letters needs this.
#   scripts/make-fonts.sh
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
dejavu=/usr/share/fonts/truetype/dejavu
noto=/usr/share/fonts/truetype/noto
cjk=/usr/share/fonts/opentype/noto
if ! command -v pyftsubset >/dev/null || [ ! -f "$dejavu/DejaVuSans.ttf" ] ||
   [ ! -f "$noto/NotoSansArabic-Regular.ttf" ] || [ ! -f "$cjk/NotoSansCJK-Regular.ttc" ]; then
  "$root/scripts/setup.sh"
fi

# unicodes FAMILY: the code points one cut keeps, as pyftsubset's list.
unicodes() {
  python3 - "$root/assets" "$1" <<'PY'
import pathlib, sys
assets, family = pathlib.Path(sys.argv[1]), sys.argv[2]
def texts(patterns):
    used = set()
    for pattern in patterns:
        for f in sorted(assets.glob(pattern)):
            used.update(ord(c) for c in f.read_text(encoding="utf-8") if ord(c) > 0x7E)
    return used
every = ("lang/*.txt", "UI/**/*.json", "scenes/*.json", "ads/views/**/*.json")
# What a cut keeps besides its table's letters: spaces, digits and the punctuation a text in
# that script puts between them, so that a run of it shapes as one piece.
ascii = ["U+0020-007E", "U+00A0"]
marks = ["U+200B-200F", "U+2010-2027", "U+25CC"]  # joiners, dashes, quotes, dotted circle
if family == "latin":
    ranges = ["U+0020-007E", "U+00A0-024F", "U+0300-036F", "U+0400-045F", "U+1E00-1EFF",
              "U+2010-205E", "U+20A0-20BF", "U+2122", "U+2190-2199", "U+2713", "U+2717", "U+FFFD"]
    used = {c for c in texts(every) if c < 0x0590 or 0x1E00 <= c <= 0x1EFF}
elif family == "arabic":
    ranges = ascii + marks + ["U+060C", "U+061B", "U+061F", "U+0640"]
    used = {c for c in texts(["lang/ar.txt"]) if 0x0600 <= c <= 0x06FF or 0xFB50 <= c <= 0xFEFF}
elif family == "devanagari":
    ranges = ascii + marks + ["U+0964-0965"]
    used = {c for c in texts(["lang/hi.txt"]) if 0x0900 <= c <= 0x097F or 0xA8E0 <= c <= 0xA8FF}
else:  # a CJK language code: its table's characters beyond Latin, and full-width punctuation
    ranges = ascii + ["U+2010-2027", "U+3000-303F", "U+FF01-FF5E"]
    used = {c for c in texts([f"lang/{family}.txt"]) if c >= 0x2E80}
print(",".join(ranges + ["U+%04X" % c for c in sorted(used)]))
PY
}

# cut SOURCE OUTPUT FAMILY [FONT-NUMBER]
cut() {
  pyftsubset "$1" --unicodes="$(unicodes "$3")" --layout-features='*' --notdef-outline \
    --name-IDs='*' --name-languages='*' --name-legacy --no-recalc-timestamp \
    ${4:+--font-number=$4} --output-file="$root/assets/fonts/$2" \
    2> >(grep -v "FFTM NOT subset" >&2 || true)
}

for face in DejaVuSans DejaVuSans-Bold; do cut "$dejavu/$face.ttf" "$face.ttf" latin; done
for weight in Regular Bold; do
  cut "$noto/NotoSansArabic-$weight.ttf" "NotoSansArabic-$weight.ttf" arabic
  cut "$noto/NotoSansDevanagari-$weight.ttf" "NotoSansDevanagari-$weight.ttf" devanagari
  # The faces of the CJK collection, in its order: JP, KR, SC, TC.
  number=0
  for code in ja ko zh-CN zh-TW; do
    cut "$cjk/NotoSansCJK-$weight.ttc" "NotoSansCJK-$code-$weight.otf" "$code" "$number"
    number=$((number + 1))
  done
done
ls -l "$root"/assets/fonts/*.ttf "$root"/assets/fonts/*.otf
