#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, when any is missing.
# Runs apt-get directly as root and through sudo otherwise; does nothing when all are present.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libasound2-dev
  libbox2d-dev nlohmann-json3-dev libssl-dev libcurl4-openssl-dev libpng-dev zlib1g-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core python3 ca-certificates
  # text in every script: bidi (Arabic), Unicode line breaking (CJK), and the Noto fonts that
  # scripts/make-fonts.sh cuts the Arabic, Devanagari and CJK subsets from
  libfribidi-dev libunibreak-dev fonts-noto-core fonts-noto-cjk
  # screen recorder (H.264/AAC in MP4) and the tests that probe its files
  libavcodec-dev libavformat-dev libswscale-dev libswresample-dev libavutil-dev ffmpeg
  # the programs' shared command-line parser (header-only), the desktop-window tests under a
  # virtual X screen (openbox draws the title bars there), the font subsetter for the shipped
  # font, and the .deb check
  libcli11-dev xvfb xauth x11-utils openbox fonttools dpkg-dev
  # the package check validates the .desktop file and the software centres' metainfo, and
  # holds the .deb to Debian's policy
  desktop-file-utils appstream lintian
)

# make fuzz (./scripts/setup.sh fuzz): clang and its libFuzzer runtime, only when asked.
if [ "${1:-}" = fuzz ]; then
  packages+=(clang libclang-rt-dev)
fi
# make gallery (./scripts/setup.sh gallery): montage lays the pictures out in contact sheets.
if [ "${1:-}" = gallery ]; then
  packages+=(imagemagick)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
