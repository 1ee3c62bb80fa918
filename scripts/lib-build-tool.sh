# Shared by the asset generator scripts (make-assets.sh, make-sounds.sh): each one builds a
# single host tool whose extra libraries are build-time dependencies of that tool alone, so
# they are installed here on first use rather than by setup.sh.
# Source this file; it defines one function and runs nothing.
#   build_tool NAME ROOT BUILD_DIR TARGET PACKAGE...
# installs the Debian PACKAGEs that are missing (messages prefixed "NAME:"), configures ROOT in
# BUILD_DIR as a Release build and builds TARGET there; the tool ends up in BUILD_DIR/bin/.
# Fails (set -e in the caller) when an install, the configure step or the build fails.

build_tool() {
  local name="$1" root="$2" build="$3" target="$4"
  shift 4
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "$name: installing ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi

  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target "$target" -j "$(nproc 2>/dev/null || echo 2)"
}
