#!/usr/bin/env bash
# Which threads touch the disk during play: strace -f of a windowed autoplay of LEVELS levels,
# counting per thread the calls that write to a file, rename one or sync one. Writes to sockets,
# pipes and terminals (the X server, the sound server, the program's own output) are not the
# disk and are left out; strace -y names each descriptor, which tells them apart. The main thread
# is the one whose id is the process's. Target: no such call from the main thread.
#
#   bench/main-thread-disk.sh [BIN_DIR] [LEVELS]     (defaults: build/bin, 20)
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/virtual-display.sh"

bin_dir=${1:-"$(dirname "$0")/../build/bin"}
levels=${2:-20}
game="$bin_dir/zestwick"
[[ -x "$game" ]] || { echo "main-thread-disk.sh: no $game" >&2; exit 2; }
command -v strace >/dev/null || { echo "main-thread-disk.sh: needs strace" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
start_virtual_display main-thread-disk.sh

calls=write,pwrite64,writev,pwritev,pwritev2,rename,renameat,renameat2,fsync,fdatasync,sync_file_range,syncfs
echo "strace -f -y -e trace=$calls of $levels windowed levels of autoplay"
# The data folder is made first, so the trace holds play and not the folder's creation.
mkdir -p "$work/data"
# Its output goes through a pipe, so that it is not a file write of its own.
start=$(date +%s)
strace -f -y -qq -e trace="$calls" -o "$work/trace" \
    "$game" --autoplay --levels "$levels" --ads fill=0 --data-dir "$work/data" --seed 1 \
    --remote-config http://127.0.0.1:1 2>&1 | cat >"$work/game.log"
((PIPESTATUS[0] == 0)) || { echo "main-thread-disk.sh: the game failed" >&2; tail -5 "$work/game.log" >&2; exit 1; }
echo "played $levels levels in $(($(date +%s) - start)) s"

# The first line's thread id is the process's own: the main thread.
main=$(awk 'NR == 1 { print $1; exit }' "$work/trace")
awk -v main="$main" '
    # A descriptor strace names as a socket, pipe or terminal is not the disk.
    /<(socket|pipe|anon_inode|UNIX|TCP|UDP|NETLINK):|<\/dev\// { next }
    / = -1 / { next }
    {
        name = $2; sub(/\(.*/, "", name)
        if (name !~ /^(write|pwrite64|writev|pwritev|pwritev2|rename|renameat|renameat2|fsync|fdatasync|sync_file_range|syncfs)$/) next
        who = ($1 == main) ? "main thread" : "thread " $1
        n[who " " name]++
        total[who]++
        # Which files, for the main thread: start-up (the rotation of the log, the write check
        # of the data folder, the device id of a first start) is told apart from play by them.
        if ($1 == main) { file = $0; sub(/^[^<"]*[<"]/, "", file); sub(/[>"].*/, "", file); files[file]++ }
    }
    END {
        if (!("main thread" in total)) print "main thread: no write, rename or sync of a file"
        for (k in n) print k ": " n[k]
        for (f in files) print "  main thread, " f ": " files[f]
    }' "$work/trace" | sort
