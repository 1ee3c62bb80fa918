#!/usr/bin/env bash
# Builds every library the game links, for WebAssembly, from Debian's own source packages.
#
# Installs what it needs first (Debian's emscripten, dpkg-dev, a deb-src entry for the archive
# the machine already uses), fetches each source package with `apt-get source` into a cache,
# and installs the static libraries, headers, pkg-config files and CMake package files into one
# sysroot, build-web/sysroot. Each library leaves a stamp keyed by its Debian source version,
# the versions of what it builds on, the emscripten version and this script's recipe for it, so
# a second run with nothing changed rebuilds nothing.
#
# Nothing is downloaded from anywhere but Debian's archive (a package whose version here the
# mirror no longer serves comes from Debian's pool, pinned by hash): emscripten's ports
# (USE_SDL=2 and friends fetch code of their own) are never used. Everything is built without
# threads, so the page needs no cross-origin isolation.
#
# Usage: web/build-deps.sh [BUILD_DIR]      (default: build-web beside web/)
# Environment: JOBS (default 8).
set -euo pipefail
shopt -s inherit_errexit

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(dirname "$here")
out=$(realpath -m "${1:-$repo/build-web}")
sysroot=$out/sysroot
sources=$out/deps-src
work=$out/deps-work
stamps=$sysroot/.stamps
logs=$out/deps-logs
jobs=${JOBS:-8}

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

say() { printf 'web deps: %s\n' "$*"; }

# --- tools -------------------------------------------------------------------------------------

tools=(emscripten dpkg-dev curl autoconf automake libtool cmake make pkg-config python3 perl nlohmann-json3-dev libcli11-dev fonttools pngquant imagemagick)
updated=0
apt_update() {
  [ "$updated" -eq 1 ] && return
  $sudo apt-get update -qq
  updated=1
}

install_tools() {
  local missing=() p
  for p in "${tools[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  say "installing ${missing[*]}"
  apt_update
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

has_deb_src() {
  grep -Eqs '^[[:space:]]*(Types:.*deb-src|deb-src[[:space:]])' \
    /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources
}

# The source entries mirror the binary ones already configured (same archive, suites and
# components), in a file of their own so the machine's files stay as they were.
add_deb_src() {
  has_deb_src && return
  local f tmp
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed -e 's/^Types:.*/Types: deb-src/' "$f" >>"$tmp"
    echo >>"$tmp"
  done
  if [ -s "$tmp" ]; then
    say "adding deb-src entries (/etc/apt/sources.list.d/zestwick-deb-src.sources)"
    $sudo install -m 0644 "$tmp" /etc/apt/sources.list.d/zestwick-deb-src.sources
  else
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$f" ] || continue
      sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$tmp"
    done
    [ -s "$tmp" ] || { rm -f "$tmp"; echo "web deps: no Debian archive configured in /etc/apt" >&2; exit 1; }
    say "adding deb-src entries (/etc/apt/sources.list.d/zestwick-deb-src.list)"
    $sudo install -m 0644 "$tmp" /etc/apt/sources.list.d/zestwick-deb-src.list
  fi
  rm -f "$tmp"
  updated=0
  apt_update
}

# --- sources -----------------------------------------------------------------------------------

# The versions of a source package the archive lists, newest first (epochs kept).
source_versions() {
  local list v sorted=() i
  list=$(apt-cache showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -u)
  if [ -z "$list" ]; then
    apt_update >&2
    list=$(apt-cache showsrc --only-source "$1" | sed -n 's/^Version: //p' | sort -u)
  fi
  for v in $list; do
    i=${#sorted[@]}
    sorted+=("$v")
    while [ "$i" -gt 0 ] && dpkg --compare-versions "${sorted[i-1]}" lt "$v"; do
      sorted[i]=${sorted[i-1]}
      sorted[i-1]=$v
      i=$((i - 1))
    done
  done
  [ ${#sorted[@]} -gt 0 ] || { echo "web deps: the archive lists no source package $1" >&2; return 1; }
  printf '%s\n' "${sorted[@]}"
}

# Source packages whose version in this machine's suite its mirror may not serve (bookworm's
# libunibreak 1.1 is gone from the pool): a newer upload of the same package from Debian's pool,
# "VERSION SHA-256 of its .dsc". The pinned hash vouches for the .dsc, and dpkg-source checks
# every tarball against the .dsc's own checksums, so nothing unchecked is ever built.
declare -A pinned_source=(
  [libunibreak]="6.1-3 e8e1281d03862879a3933fb55066da4327c2b0b925645edb1b0ba4a8a3d352d6"
)
pool=https://deb.debian.org/debian/pool/main

# Fetches pinned source package $1 in version $2 (.dsc hash $3) into folder $4 and unpacks it.
fetch_pinned() {
  local pkg=$1 ver=$2 sum=$3 dir=$4 url dsc f files
  url=$pool/${pkg:0:1}/$pkg
  [[ $pkg == lib* ]] && url=$pool/${pkg:0:4}/$pkg
  dsc=${pkg}_$ver.dsc
  curl -fsS --proto =https --retry 2 -o "$dir/$dsc" "$url/$dsc"
  if ! echo "$sum  $dir/$dsc" | sha256sum -c --quiet >/dev/null 2>&1; then
    echo "web deps: $dsc from $url does not match its pinned SHA-256" >&2
    return 1
  fi
  # The files the .dsc names (plain file names only: they become paths here).
  files=$(sed -n '/^Checksums-Sha256:/,/^[^ ]/s/^ [0-9a-f]\{64\} [0-9]\{1,\} \([A-Za-z0-9][A-Za-z0-9.+~_-]*\)$/\1/p' "$dir/$dsc")
  [ -n "$files" ] || { echo "web deps: $dsc names no files" >&2; return 1; }
  for f in $files; do
    curl -fsS --proto =https --retry 2 -o "$dir/$f" "$url/$f"
  done
  (cd "$dir" && dpkg-source -x "$dsc")
}

# Picks the newest version of source package $1 that the archive actually serves, unpacks it
# once (Debian patches applied) and prints "VERSION FOLDER". A version whose files the mirror
# does not have (an update listed before its files arrive) is remembered and passed over, so a
# warm run neither asks the network nor changes its mind. When the archive serves none, a
# pinned newer upload from the pool (above) is the one.
resolve_source() {
  local pkg=$1 full ver dir tree versions pin=${pinned_source[$1]:-}
  versions=$(source_versions "$pkg") || [ -n "$pin" ] || return 1
  [ -n "$pin" ] && versions+=$'\n'"pinned:${pin%% *}"
  for full in $versions; do
    ver=${full#*:}
    dir=$sources/${pkg}_$ver
    [ -f "$dir.unavailable" ] && continue
    if [ ! -f "$dir/.unpacked" ]; then
      rm -rf "$dir"
      mkdir -p "$dir"
      if [ "$full" = "pinned:$ver" ]; then
        say "the archive serves no $pkg; fetching $pkg $ver from Debian's pool (pinned)" >&2
        if ! fetch_pinned "$pkg" "$ver" "${pin#* }" "$dir" >"$dir.fetch.log" 2>&1; then
          cat "$dir.fetch.log" >&2
          echo "web deps: fetching $pkg $ver from $pool failed" >&2
          return 1
        fi
      else
        say "fetching $pkg $ver" >&2
        if ! (cd "$dir" && apt-get source -qq --only-source "$pkg=$full" >"$dir.fetch.log" 2>&1); then
          if ! grep -q ' 404 ' "$dir.fetch.log"; then
            cat "$dir.fetch.log" >&2
            echo "web deps: fetching $pkg $ver failed" >&2
            return 1
          fi
          say "the archive does not serve $pkg $ver; trying an older version" >&2
          rm -rf "$dir"
          mv "$dir.fetch.log" "$dir.unavailable"
          continue
        fi
      fi
      rm -f "$dir.fetch.log"
      touch "$dir/.unpacked"
    fi
    tree=$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n1)
    [ -n "$tree" ] && [ -d "$tree/debian" ] || { echo "web deps: no unpacked tree in $dir" >&2; return 1; }
    printf '%s %s\n' "$ver" "$tree"
    return 0
  done
  echo "web deps: the archive serves no version of $pkg" >&2
  return 1
}

# --- build helpers -----------------------------------------------------------------------------

# Configure checks that run a test program run it under node. emscripten 3.1.6's loader picks
# fetch() when it exists, and node's fetch cannot read a local file, so it is switched off.
node_runner="$(command -v node);--no-experimental-fetch"

cmake_build() {  # cmake_build SRC BUILD [cmake options...]
  local src=$1 bld=$2
  shift 2
  emcmake cmake -S "$src" -B "$bld" -G "Unix Makefiles" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$sysroot" \
    -DCMAKE_INSTALL_LIBDIR=lib \
    -DCMAKE_PREFIX_PATH="$sysroot" \
    -DCMAKE_FIND_ROOT_PATH="$sysroot" \
    -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$node_runner" \
    "$@"
  cmake --build "$bld" -j "$jobs"
  cmake --install "$bld"
}

# SDL's add-on libraries write a pkg-config file only for shared builds; these static ones
# name their dependencies as public (static linking needs them all) and the archive by its
# path: `-lSDL2_mixer` would make emcc switch to its own downloading port.
write_pc() {  # write_pc NAME VERSION REQUIRES
  mkdir -p "$sysroot/lib/pkgconfig"
  cat >"$sysroot/lib/pkgconfig/$1.pc" <<PC
prefix=$sysroot
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: $1
Description: $1 for WebAssembly, built from Debian's source package
Version: $2
Requires: $3
Libs: \${libdir}/lib$1.a
Cflags: -I\${includedir}/SDL2
PC
}

# Each recipe gets the unpacked source ($1), a fresh work folder ($2) and the upstream
# version ($3).

# In-tree builds (configure scripts) work on a copy so the cached source stays clean.
copy_source() {
  [ -n "$1" ] && [ -d "$1/debian" ] || { echo "web deps: not a source tree: '$1'" >&2; return 1; }
  cp -a "$1/." "$2/"
}

build_zlib() {
  copy_source "$1" "$2"
  cd "$2"
  CFLAGS="-O2" emconfigure ./configure --static --prefix="$sysroot"
  emmake make -j "$jobs" libz.a
  emmake make install
}

build_libpng() {
  cmake_build "$1" "$2" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DPNG_BUILD_ZLIB=OFF -DZLIB_ROOT="$sysroot"
}

# Only the modules the game's faces need (TrueType and CFF outlines, their hinters, the smooth
# and mono rasterisers, the autohinter): the Type 1, CID, PFR, Type 42, bitmap-font, SDF and
# SVG drivers stay out of the phone's download.
build_freetype() {
  mkdir -p "$2/src"
  copy_source "$1" "$2/src"
  cat >"$2/src/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
MODULES
  cmake_build "$2/src" "$2/build" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$sysroot"
}

build_libogg() {
  cmake_build "$1" "$2" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
}

build_libvorbis() {
  cmake_build "$1" "$2" -DBUILD_TESTING=OFF
}

build_sdl2() {
  cmake_build "$1" "$2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
    -DSDL_PTHREADS=OFF -DSDL_TESTS=OFF
}

build_sdl2_image() {
  cmake_build "$1" "$2" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
    -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DZLIB_ROOT="$sysroot"
  write_pc SDL2_image "$3" "sdl2 libpng16 zlib"
}

# HarfBuzz shapes what SDL_ttf draws (Arabic joining, Devanagari clusters), with FreeType's
# font functions; the subsetter, utilities and tests are not built. Cut for a phone's download
# (HB_TINY, -Os: about a third of its code): OpenType shaping of every script stays, what goes is
# what SDL_ttf never calls (HarfBuzz's own font loading, metrics, drawing, variations, colour,
# Apple's layout tables, deprecated calls, thread safety: the page has one thread).
build_harfbuzz() {
  cmake_build "$1" "$2" -DCMAKE_C_FLAGS_RELEASE="-Os -DNDEBUG -DHB_TINY" \
    -DCMAKE_CXX_FLAGS_RELEASE="-Os -DNDEBUG -DHB_TINY" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
    -DHB_HAVE_GRAPHITE2=OFF -DHB_HAVE_GOBJECT=OFF -DHB_HAVE_INTROSPECTION=OFF -DHB_BUILD_UTILS=OFF \
    -DHB_BUILD_SUBSET=OFF -DHB_BUILD_TESTS=OFF -DZLIB_ROOT="$sysroot"
  # The archive by its path (emcc may read -lharfbuzz as its own downloading port) and no
  # -pthread: everything here is built without threads.
  sed -i -e 's|^Libs: .*|Libs: ${libdir}/libharfbuzz.a|' -e 's| -pthread||' "$sysroot/lib/pkgconfig/harfbuzz.pc"
}

# FriBidi: the embedding levels of right-to-left text. Only its library: the command-line tool,
# the tests and the documentation stay out (the generated tables ship in the source).
build_fribidi() {
  copy_source "$1" "$2"
  cd "$2"
  CFLAGS="-O2" emconfigure ./configure --host=wasm32-unknown-linux --build="$(./config.guess)" \
    --prefix="$sysroot" --libdir="$sysroot/lib" \
    --enable-static --disable-shared
  emmake make -j "$jobs" -C lib
  emmake make -C lib install
  emmake make install-pkgconfigDATA
}

# libunibreak: where lines may break by Unicode's rules (between the characters of Chinese and
# Japanese, between words elsewhere). Its tarball carries no configure script: made as Debian
# makes it (autoreconf).
build_libunibreak() {
  copy_source "$1" "$2"
  cd "$2"
  autoreconf -fi
  CFLAGS="-O2" emconfigure ./configure --host=wasm32-unknown-linux --build="$(./config.guess)" \
    --prefix="$sysroot" --libdir="$sysroot/lib" \
    --enable-static --disable-shared
  emmake make -j "$jobs" -C src
  emmake make -C src install
  emmake make install-pkgconfigDATA
}

build_sdl2_ttf() {
  cmake_build "$1" "$2" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=ON \
    -DZLIB_ROOT="$sysroot"
  write_pc SDL2_ttf "$3" "sdl2 freetype2 harfbuzz"
}

build_sdl2_mixer() {
  cmake_build "$1" "$2" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF -DSDL2MIXER_WAVE=ON \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_CMD=OFF
  write_pc SDL2_mixer "$3" "sdl2 vorbisfile vorbis ogg"
}

build_box2d() {
  cmake_build "$1" "$2" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

# Only libcrypto: the game uses its ciphers and digests, never TLS (the browser does that).
build_openssl() {
  copy_source "$1" "$2"
  cd "$2"
  emconfigure ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine \
    no-afalgeng no-async no-sock no-ui-console no-tests no-module \
    --prefix="$sysroot" --openssldir=/etc/ssl --libdir=lib -O2 \
    CC=emcc AR=emar RANLIB=emranlib CROSS_COMPILE=
  emmake make -j "$jobs" build_generated
  emmake make -j "$jobs" libcrypto.a libcrypto.pc
  mkdir -p "$sysroot/include" "$sysroot/lib/pkgconfig"
  cp -a include/openssl "$sysroot/include/"
  install -m 0644 libcrypto.a "$sysroot/lib/"
  install -m 0644 libcrypto.pc "$sysroot/lib/pkgconfig/"
}

# --- driver ------------------------------------------------------------------------------------

declare -A built_key
# dep NAME SOURCE-PACKAGE [NAMES IT BUILDS ON...]
dep() {
  local name=$1 pkg=$2
  shift 2
  local ver key d stamp src bld started upstream
  read -r ver src < <(resolve_source "$pkg") || true
  [ -n "$src" ] && [ -d "$src/debian" ] || exit 1
  key="$pkg=$ver recipe=$(declare -f "build_$name" | sha1sum | cut -c1-12) emscripten=$toolchain"
  for d in "$@"; do key+=" [$d: ${built_key[$d]}]"; done
  built_key[$name]=$key
  stamp=$stamps/$name
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$key" ]; then
    return
  fi
  bld=$work/$name
  rm -rf "$bld"
  mkdir -p "$bld" "$stamps" "$logs"
  say "building $name ($pkg $ver)"
  started=$SECONDS
  # Run apart and waited for: set -e would not stop a recipe whose status an `if` tests.
  upstream=${ver%%[-+~]*}
  ("build_$name" "$src" "$bld" "$upstream") >"$logs/$name.log" 2>&1 &
  if ! wait $!; then
    echo "web deps: building $name failed; the end of $logs/$name.log:" >&2
    tail -n 40 "$logs/$name.log" >&2
    exit 1
  fi
  printf '%s\n' "$key" >"$stamp"
  rm -rf "$bld"
  say "built $name in $((SECONDS - started)) s"
}

# nlohmann_json and CLI11 are headers only: the installed Debian packages are copied into the
# sysroot, so the cross build finds them without seeing the host's /usr/include.
copy_headers() {  # name debian-package include-dir
  local name=$1 pkg=$2 dir=$3 ver stamp=$stamps/$1
  ver=$(dpkg-query -W -f='${Version}' "$pkg")
  [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$pkg=$ver" ] && return
  mkdir -p "$sysroot/include" "$sysroot/share/cmake" "$stamps"
  rm -rf "$sysroot/include/$dir" "$sysroot/share/cmake/$name"
  cp -a "/usr/include/$dir" "$sysroot/include/"
  cp -a "/usr/share/cmake/$name" "$sysroot/share/cmake/"
  printf '%s=%s\n' "$pkg" "$ver" >"$stamp"
  say "copied $name $ver"
}

install_tools
add_deb_src
mkdir -p "$out"
# One run at a time per build folder: a second one would wipe the first one's work folders.
exec 9>"$out/.deps.lock"
flock 9
toolchain=$(dpkg-query -W -f='${Version}' emscripten)
mkdir -p "$sysroot" "$sources" "$work"
# emconfigure and emcmake point pkg-config at emscripten's own sysroot; ours comes first.
export EM_PKG_CONFIG_PATH=$sysroot/lib/pkgconfig
# A configure check links a test program, and emcc's JavaScript tools need Debian's acorn when
# the node on PATH is not Debian's.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
export PKG_CONFIG_LIBDIR=$sysroot/lib/pkgconfig

dep zlib zlib
dep libpng libpng1.6 zlib
dep freetype freetype zlib
dep libogg libogg
dep libvorbis libvorbis libogg
dep sdl2 libsdl2
dep sdl2_image libsdl2-image sdl2 libpng zlib
dep harfbuzz harfbuzz freetype
dep fribidi fribidi
dep libunibreak libunibreak
dep sdl2_ttf libsdl2-ttf sdl2 freetype harfbuzz
dep sdl2_mixer libsdl2-mixer sdl2 libvorbis libogg
dep box2d box2d
dep openssl openssl
copy_headers nlohmann_json nlohmann-json3-dev nlohmann
copy_headers CLI11 libcli11-dev CLI
say "sysroot ready: $sysroot"
