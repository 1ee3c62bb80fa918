#!/usr/bin/env bash
# Turns the generated pictures under a folder into palette PNGs (pngquant), which takes the
# committed art and the downloads from about 7 MB to 4 MB with no difference anyone can see in
# our flat, cartoon-coloured drawings. Pictures that are already palette PNGs are left alone, so
# a second run changes nothing; pngquant gives the same bytes for the same input, so the output
# stays reproducible. A picture the quantiser cannot keep at quality 80 or better stays as drawn.
#   scripts/squeeze-pictures.sh DIR
set -euo pipefail

dir="${1:?usage: squeeze-pictures.sh DIR}"
if ! command -v pngquant >/dev/null; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "squeeze-pictures: installing pngquant"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends pngquant
fi

# The PNG colour type is the byte at offset 25: 3 means the picture already has a palette.
truecolour=()
while IFS= read -r -d '' png; do
  [ "$(od -An -tu1 -j25 -N1 "$png" | tr -d ' ')" = 3 ] || truecolour+=("$png")
done < <(find "$dir" -name '*.png' -print0 | sort -z)
[ ${#truecolour[@]} -eq 0 ] && exit 0

# Exit status 98/99 (not smaller, or below the quality floor) leave that picture as it is.
printf '%s\0' "${truecolour[@]}" |
  xargs -0 -n 8 -P "$(nproc 2>/dev/null || echo 2)" \
    sh -c 'pngquant --quality=80-98 --speed 4 --skip-if-larger --strip --force --ext .png -- "$@" || [ $? -ge 98 ]' sh
echo "squeeze-pictures: ${#truecolour[@]} true-colour pictures offered to the quantiser"
