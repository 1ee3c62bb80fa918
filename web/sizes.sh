#!/usr/bin/env bash
# web/sizes.sh SITE: what a phone downloads, raw and compressed as a web server sends it
# (gzip -9; brotli too when the brotli tool is there): the site's files, then apart the faces in
# fonts/ that a page fetches only for their language.
set -euo pipefail
site=$1
have_br=0; command -v brotli >/dev/null && have_br=1
printf '%-38s %12s %12s' file raw gzip
[ $have_br -eq 1 ] && printf ' %12s' brotli
printf '\n'
# list LABEL FILES...: a line per file and their total.
list() {
  local label=$1 f raw gz br total=0 totalgz=0 totalbr=0
  shift
  for f in "$@"; do
    [ -f "$f" ] || continue
    raw=$(stat -c %s "$f"); gz=$(gzip -9 -c "$f" | wc -c)
    total=$((total + raw)); totalgz=$((totalgz + gz))
    printf '%-38s %12d %12d' "$(basename "$f")" "$raw" "$gz"
    if [ $have_br -eq 1 ]; then
      br=$(brotli -c -q 11 "$f" | wc -c); totalbr=$((totalbr + br)); printf ' %12d' "$br"
    fi
    printf '\n'
  done
  printf '%-38s %12d %12d' "$label" "$total" "$totalgz"
  [ $have_br -eq 1 ] && printf ' %12d' "$totalbr"
  printf '\n'
}
list total "$site"/*
if [ -d "$site/fonts" ]; then
  echo "fetched only for their language:"
  list "faces, every language" "$site"/fonts/*
fi
