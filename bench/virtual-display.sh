# Sourced by the window benchmarks: where there is no display, start_virtual_display NAME starts
# an Xvfb of its own (the server picks a free display number and tells it through -displayfd),
# exports DISPLAY and leaves the server's pid in xvfb_pid for the script's own clean-up.
# Exits 2 without Xvfb and 1 when it does not start, naming the script.
start_virtual_display() {  # script name
    [[ -n "${DISPLAY:-}" ]] && return 0
    command -v Xvfb >/dev/null || { echo "$1: no display and no Xvfb" >&2; exit 2; }
    local display_fd display_number
    exec {display_fd}<> <(:)
    Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    read -r -t 10 display_number <&"$display_fd" || { echo "$1: Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$display_number"
}
