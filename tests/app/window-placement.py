#!/usr/bin/env python3
"""The desktop window under a window manager: on a 1366x768 screen (a virtual X server) run by
openbox, the game's window and the title bar openbox draws over it fit the screen, and the
window keeps the game's 9:16 shape. The frame's size is known only some time after the window
shows, so this catches a window placed once, before it, with its top under the title bar.

  window-placement.py PROGRAM [--shot FILE]     (exit 0 pass, 1 fail, 77 skipped)

Skips without Xvfb, openbox, xwininfo or xprop. --shot keeps a picture of the whole screen
(ImageMagick's import)."""
import argparse, os, re, shutil, signal, subprocess, sys, tempfile, time

SCREEN_W, SCREEN_H = 1366, 768
SKIP = 77


def wait_for(what, timeout, step=0.1):
    end = time.time() + timeout
    while time.time() < end:
        value = what()
        if value:
            return value
        time.sleep(step)
    return None


def x(env, *args):
    r = subprocess.run(list(args), env=env, capture_output=True, text=True, timeout=10)
    return r.stdout if r.returncode == 0 else ""


def game_window(env):
    """The id of the game's top-level window (its class names the program), or None."""
    for line in x(env, "xwininfo", "-root", "-tree").splitlines():
        m = re.match(r"\s*(0x[0-9a-f]+) .*\(\"zestwick\" ", line, re.I)
        if m and "has no name" not in line:
            return m.group(1)
    return None


def geometry(env, wid):
    """(x, y, width, height) of the window's inside on the screen, and the frame (left, right,
    top, bottom) its manager put round it, or None before the manager has told."""
    info = x(env, "xwininfo", "-id", wid)
    values = {k: int(v) for k, v in re.findall(r"(Absolute upper-left [XY]|Width|Height):\s+(-?\d+)", info)}
    frame = re.search(r"_NET_FRAME_EXTENTS\(CARDINAL\) = (\d+), (\d+), (\d+), (\d+)",
                      x(env, "xprop", "-id", wid, "_NET_FRAME_EXTENTS"))
    if len(values) < 4 or not frame:
        return None
    box = (values["Absolute upper-left X"], values["Absolute upper-left Y"], values["Width"], values["Height"])
    return box, tuple(int(v) for v in frame.groups())


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("program")
    ap.add_argument("--shot")
    a = ap.parse_args()
    for tool in ("Xvfb", "openbox", "xwininfo", "xprop"):
        if not shutil.which(tool):
            print(f"window-placement: skipped, no {tool}")
            return SKIP
    work = tempfile.mkdtemp(prefix="zestwick-window-")
    started = []
    try:
        env = None
        # A display number no other server holds: a lock file is not the whole story (another
        # server may hold the socket), so a screen that does not answer makes way for the next.
        free = [n for n in range(90 + os.getpid() % 50, 400, 7) if not os.path.exists(f"/tmp/.X{n}-lock")]
        for number in free[:5]:
            if os.path.exists(f"/tmp/.X{number}-lock"):
                continue
            server = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24",
                                       "-nolisten", "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            candidate = dict(os.environ, DISPLAY=f":{number}", SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy",
                             XDG_CONFIG_HOME=os.path.join(work, "config"), HOME=work)
            candidate.pop("WAYLAND_DISPLAY", None)
            if wait_for(lambda: server.poll() is None and x(candidate, "xwininfo", "-root"), 10):
                started.append(server)
                env = candidate
                break
            server.kill()
            server.wait()
        if not env:
            print("window-placement: skipped, no virtual screen would start")
            return SKIP
        wm = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, text=True)
        started.append(wm)
        # A loaded machine can take a while to start the window manager; one that never comes up
        # leaves nothing to place the window under, which says nothing about the game.
        if not wait_for(lambda: "window id" in x(env, "xprop", "-root", "_NET_SUPPORTING_WM_CHECK"), 30):
            why = wm.stderr.read().strip() if wm.poll() is not None else "still starting after 30 s"
            print(f"window-placement: skipped, openbox did not take the screen ({why or 'no reason given'})")
            return SKIP
        game = subprocess.Popen([a.program, "--data-dir", os.path.join(work, "data"),
                                 "--remote-config", "http://127.0.0.1:1", "--ads", "fill=0"],
                                env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        started.append(game)
        wid = wait_for(lambda: game_window(env), 15)
        if not wid:
            print("window-placement: FAIL, the game's window never showed")
            return 1
        # Settled: the same place twice, half a second apart, once the frame is known.
        last, placed = None, None
        end = time.time() + 10
        while time.time() < end:
            now = geometry(env, wid)
            if now and now == last:
                placed = now
                break
            last = now
            time.sleep(0.5)
        if a.shot and shutil.which("import"):
            x(env, "import", "-window", "root", a.shot)
        if not placed:
            print("window-placement: FAIL, the window never settled with a frame")
            return 1
        (wx, wy, ww, wh), (left, right, top, bottom) = placed
        found = []
        if wy - top < 0:
            found.append(f"the title bar starts at y={wy - top}, above the screen")
        if wy + wh + bottom > SCREEN_H:
            found.append(f"the window ends at y={wy + wh + bottom}, below the screen's {SCREEN_H}")
        if wx - left < 0 or wx + ww + right > SCREEN_W:
            found.append(f"the window spans x={wx - left}..{wx + ww + right}, off the screen's {SCREEN_W}")
        if abs(ww / wh - 9 / 16) > 0.01:
            found.append(f"the window is {ww}x{wh}, not the game's 9:16")
        print(f"window-placement: window {ww}x{wh} at {wx},{wy}, frame left {left} right {right} top {top} "
              f"bottom {bottom}")
        for f in found:
            print("window-placement: FAIL, " + f)
        return 1 if found else 0
    finally:
        for p in reversed(started):
            p.send_signal(signal.SIGTERM)
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                p.kill()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
