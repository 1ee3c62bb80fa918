#!/usr/bin/env python3
"""The gallery: every screen of the game in each of its states (states.json), at several screen
sizes, in every language the game ships and with the cash feature closed and open, played
headless through the automation scripts. Each picture's state dump is checked by machine:

  text-overflow   a text wider or taller than its label
  missing-glyph   a character the font has no glyph for
  overlap         two interactive boxes overlapping (a full-screen catcher and nesting aside)
  off-screen      an interactive box leaving the screen
  under-banner    an interactive box reaching under the ad banner
  unreachable     a tap at an element's centre answers another element
  row-centre      a row of buttons not centred on its container
  background      the game's background, or a window's dim or backdrop, not covering the screen

A finding that the allow-list names (screen, state, check, defect number) is reported as known
and does not fail the run. Without --quick every picture is kept (OUT/shots) and laid out, from a
small copy of it (OUT/thumbs), in one contact sheet per screen and state (ImageMagick's montage),
with OUT/index.html over them all.

  gallery.py --bin build/bin --out build/gallery [--quick] [--allow FILE] [--jobs N]
             [--only SCREENS] [--sizes 720x1280,...] [--languages ja,ar,...]
Exit status: 0 no new finding, 1 new findings (each named on stderr), 2 a run that failed."""
import argparse, concurrent.futures, fnmatch, html, json, os, shutil, subprocess, sys, tempfile, threading, time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SIZES = ["720x1280", "1080x2160", "1170x2532", "1536x2048", "1366x768"]
QUICK_SIZES = ["720x1280", "1080x2160"]  # the sizes of `make test`, each in every language
CASH = {"closed": {"userCashSaveKey": "1"}, "open": {"userCashSaveKey": "31", "userCashOpenSaveKey": "1"}}
ADS = {"banner": "--ads latency=0", "none": "--ads fill=0"}
BANNER_HEIGHT = 50  # design units, the banner's height at the bottom of the canvas
SLACK = 1.0  # design units a box may stray before a check counts it
WIDEST = 3 / 4  # the widest aspect the canvas follows; past it the screen's sides are bars
THUMB = 300  # pixels, the longer side of a picture on a contact sheet
FONT = os.path.join(ROOT, "assets", "fonts", "DejaVuSans.ttf")  # the captions, in the game's own font


def languages():
    return sorted(f[:-4] for f in os.listdir(os.path.join(ROOT, "assets", "lang")) if f.endswith(".txt"))


# ---- the checks: one dump in, a list of (check, what) out -------------------------------------

def box(b):
    x, y, w, h = b
    return x, y, x + w, y + h


def contains(outer, inner, slack=SLACK):
    return inner[0] >= outer[0] - slack and inner[1] >= outer[1] - slack and \
        inner[2] <= outer[2] + slack and inner[3] <= outer[3] + slack


def intersect(a, b):
    return min(a[2], b[2]) - max(a[0], b[0]) > SLACK and min(a[3], b[3]) - max(a[1], b[1]) > SLACK


def drawn(frame):
    """The part of the screen the game draws on: all of it up to 3:4, its middle 3:4 beyond."""
    x0, y0, x1, y1 = frame
    half = min(x1 - x0, (y1 - y0) * WIDEST) / 2
    return (x0 + x1) / 2 - half, y0, (x0 + x1) / 2 + half, y1


def check(dump):
    found = []
    layout = dump.get("layout") or {}
    screen = layout.get("screen", {})
    canvas_w, canvas_h = screen.get("canvas", [720, 1280])
    canvas = (0, 0, canvas_w, canvas_h)
    frame = box(screen.get("frame", [0, 0, canvas_w, canvas_h]))
    # What lies under a full-screen dim is out of reach on purpose: only what is drawn after the
    # topmost one takes taps and is checked.
    backdrops = layout.get("backdrops", {})
    floor = max([d["order"] for d in backdrops.values() if contains(box(d["box"]), canvas)], default=-1)
    floor_window = next((p.split("/", 1)[0] for p, d in backdrops.items() if d["order"] == floor), None)
    windows = dump.get("windows", [])
    live = windows[windows.index(floor_window):] if floor_window in windows else windows
    elements = {p: e for p, e in layout.get("elements", {}).items() if e["order"] > floor}
    in_live = lambda path: path.split("/", 1)[0] in live
    for path, t in layout.get("texts", {}).items():
        if not in_live(path):
            continue
        (w, h), (nw, nh) = t["size"], t["need"]
        # The ink of the last line is about one font size high; the line gap under it is air.
        lines = max(1, t.get("lines", 1))
        nh = nh / lines * (lines - 1) + t.get("fontSize", nh / lines)
        if nw > w + SLACK or nh > h + SLACK:
            found.append(("text-overflow", f"{path} \"{t['text'][:40]}\" needs {nw:.0f}x{nh:.0f} in {w:.0f}x{h:.0f}"))
        if t.get("missingGlyphs", 0) > 0:
            found.append(("missing-glyph", f"{path} \"{t['text'][:40]}\" lacks {t['missingGlyphs']} glyph(s)"))
    banner = dump.get("ads", {}).get("banner", False)
    for path, e in elements.items():
        b = box(e["box"])
        if e.get("coversScreen"):
            continue
        if not contains(frame, b):
            found.append(("off-screen", f"{path} at {fmt(b)} on a screen of {fmt(frame)}"))
        if banner and b[3] > canvas_h - BANNER_HEIGHT + SLACK and b[1] < canvas_h:
            found.append(("under-banner", f"{path} at {fmt(b)} reaches the banner from y={canvas_h - BANNER_HEIGHT:.0f}"))
        if not e.get("reachable", True):
            found.append(("unreachable", f"{path}: a tap at its centre reaches {e.get('hit')}"))
    paths = sorted(p for p, e in elements.items() if not e.get("coversScreen"))
    for i, p in enumerate(paths):
        for q in paths[i + 1:]:
            if q.startswith(p + "/") or p.startswith(q + "/"):
                continue
            if intersect(box(elements[p]["box"]), box(elements[q]["box"])):
                found.append(("overlap", f"{p} {fmt(box(elements[p]['box']))} and {q} {fmt(box(elements[q]['box']))}"))
    for path, row in layout.get("rows", {}).items():
        if not in_live(path):
            continue
        c = box(row["box"])
        bs = [box(b) for b in row["buttons"].values()]
        middle = (min(b[0] for b in bs) + max(b[2] for b in bs)) / 2
        if abs(middle - (c[0] + c[2]) / 2) > 2:
            found.append(("row-centre", f"{path}: buttons {sorted(row['buttons'])} centred at x={middle:.0f}, "
                                        f"the row at x={(c[0] + c[2]) / 2:.0f}"))
    background = dump.get("background")
    if background and not contains(box(background["box"]), frame):
        found.append(("background", f"{background['sprite']} covers {fmt(box(background['box']))} of {fmt(frame)}"))
    for path, d in backdrops.items():
        if in_live(path) and not contains(box(d["box"]), drawn(frame)):
            found.append(("background", f"{path} covers {fmt(box(d['box']))} of {fmt(drawn(frame))}"))
    return found


def fmt(b):
    return "(%.0f,%.0f)-(%.0f,%.0f)" % b


# ---- the allow-list -------------------------------------------------------------------------

def read_allow(file):
    """Lines 'screen state check defect [# note]'; screen and state may be '*' patterns."""
    rules = []
    if not file:
        return rules
    with open(file) as f:
        for n, line in enumerate(f, 1):
            line = line.split("#", 1)[0].split()
            if not line:
                continue
            if len(line) != 4:
                sys.exit(f"gallery: {file}:{n}: want 'screen state check defect'")
            rules.append(tuple(line))
    return rules


def allowed(rules, screen, state, check_name):
    for s, st, c, defect in rules:
        if fnmatch.fnmatch(screen, s) and fnmatch.fnmatch(state, st) and c == check_name:
            return defect
    return None


# ---- the runs -------------------------------------------------------------------------------

class Runner:
    def __init__(self, bin_dir, out_dir, shots):
        self.game = os.path.join(bin_dir, "zestwick")
        self.tool = os.path.join(bin_dir, "zestwick-tool")
        self.out, self.shots = out_dir, shots
        self.work = tempfile.mkdtemp(prefix="zestwick-gallery-")
        self.ciphered = {}
        # The cash tip's draw follows the seed, not the size or the language: one probe per
        # state and cash side serves them all (a picture that drew otherwise probes for itself).
        self.openings, self.openings_lock = {}, threading.Lock()
        spec = json.load(open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "states.json")))
        self.snippets, self.records, self.screens = spec["snippets"], spec["records"], spec["screens"]

    def cipher(self, text):
        if text not in self.ciphered:
            r = subprocess.run([self.tool, "cipher", "encode", text], capture_output=True, text=True, check=True)
            self.ciphered[text] = r.stdout.strip()
        return self.ciphered[text]

    def script(self, lines):
        out = []
        for line in lines:
            out += self.script(self.snippets[line]) if line.startswith("@") else [line]
        return out

    def play(self, name, state, size, lang, cash, tail, prefix=()):
        """Plays a state's script, then `prefix` and `tail`; answers (status, output, folder)."""
        folder = os.path.join(self.work, name)
        shutil.rmtree(folder, ignore_errors=True)
        data = os.path.join(folder, "data")
        os.makedirs(data)
        store = dict(CASH[cash], **state.get("store", {}))
        with open(os.path.join(data, "prefs.json"), "w") as f:
            json.dump({self.cipher(k): self.cipher(v) for k, v in store.items()}, f)
        args = [self.game, "--headless", "--data-dir", data, "--seed", "5", "--size", size,
                "--start-time", "1700000000", "--remote-config", "http://127.0.0.1:1"]
        args += ADS[state.get("ads", "banner")].split()
        if state.get("records"):
            recs = os.path.join(folder, "records.txt")
            with open(recs, "w") as f:
                for level, rec in state["records"].items():
                    f.write(f"{level}={self.records[rec]}\n")
            args += ["--level-records", recs]
        lines = self.script(state["script"]) + list(prefix)
        script = os.path.join(folder, "script.txt")
        with open(script, "w") as f:
            f.write("\n".join(lines + tail) + "\n")
        # The language by its table's code, whatever the locale says ("pt-BR", "zh-TW" have no
        # locale name of one form); the locale is a plain C one, so nothing else follows it.
        args += ["--language", lang]
        env = dict(os.environ, LANG="C.UTF-8", TZ="UTC", ZW_HEADLESS="1")
        for var in ("LANGUAGE", "LC_ALL", "LC_MESSAGES"):
            env.pop(var, None)
        r = subprocess.run(args + ["--script", script], capture_output=True, text=True, env=env, timeout=300)
        return r.returncode, r.stdout + r.stderr, folder

    def cash_tip_openings(self, state, size, lang, cash):
        """The cash tip offers its extra button by a draw: the openings (shown and closed again
        before the last) it takes until the draw answers what the state wants, seed fixed."""
        tries = 16
        tail = []
        for i in range(tries):
            tail += [f"dump {{dir}}/tip{i}.json", "click CashTipWindow callClose", "wait 0.5", "show CashTipWindow", "wait 1"]
        name = f"probe-{state['state']}-{size}-{lang}-{cash}"
        tail = [t.replace("{dir}", os.path.join(self.work, name)) for t in tail]
        status, output, folder = self.play(name, state, size, lang, cash, tail)
        if status != 0:
            return None
        for i in range(tries):
            d = json.load(open(os.path.join(folder, f"tip{i}.json")))
            if d.get("cashTip", {}).get("extra") == state["extra"]:
                return i
        return None

    def thumbnail(self, name):
        """The picture's small copy for the contact sheets, made by the worker that took it:
        montage then lays out small files instead of reading thousands of full-size ones."""
        convert = shutil.which("convert")
        if convert:
            subprocess.run([convert, "-limit", "thread", "1", os.path.join(self.out, "shots", name + ".png"),
                            "-thumbnail", f"{THUMB}x{THUMB}", "-define", "png:compression-level=1",
                            os.path.join(self.out, "thumbs", name + ".png")], capture_output=True)

    def shared_openings(self, state, size, lang, cash):
        key = (state["state"], cash)
        with self.openings_lock:
            if key in self.openings:
                return self.openings[key]
        n = self.cash_tip_openings(state, size, lang, cash)
        with self.openings_lock:
            self.openings.setdefault(key, n)
        return n

    def one(self, screen, state, size, lang, cash):
        name = f"{screen}-{state['state']}-{size}-{lang}-cash-{cash}"
        dump_file = os.path.join(self.work, name + ".json")
        shot_file = os.path.join(self.out, "shots", name + ".png")
        tail = [f"dump {dump_file}"] + ([f"shot {shot_file}"] if self.shots else [])
        probes = [self.shared_openings, self.cash_tip_openings] if "extra" in state else [None]
        for probe in probes:
            prefix = []
            if probe:
                n = probe(state, size, lang, cash)
                if n is None:
                    return name, None, "the cash tip never drew what this state shows"
                prefix = ["click CashTipWindow callClose", "wait 0.5", "show CashTipWindow", "wait 1"] * n
            status, output, folder = self.play(name, state, size, lang, cash, tail, prefix)
            shutil.rmtree(folder, ignore_errors=True)
            if status != 0:
                return name, None, output.strip().splitlines()[-1] if output.strip() else f"exit {status}"
            with open(dump_file) as f:
                dump = json.load(f)
            if not probe or dump.get("cashTip", {}).get("extra") == state["extra"]:
                if self.shots:
                    self.thumbnail(name)
                return name, dump, None
        return name, None, "the cash tip drew otherwise than its probe"


def plan(runner, langs, sizes):
    pairs = [(s, l) for s in sizes for l in langs]
    for entry in runner.screens:
        for state in entry["states"]:
            for size, lang in pairs:
                for cash in CASH:
                    if state.get("cash", cash) == cash:
                        yield entry["screen"], state, size, lang, cash


def sheets(out, results, jobs):
    """One contact sheet per screen and state: a row per language and cash side, a column per
    size (a sheet of every state would outgrow what ImageMagick lays out). Sheets are laid out
    `jobs` at a time, from the thumbnails the workers made."""
    montage = shutil.which("montage")
    by_screen = {}
    for (screen, state, size, lang, cash), name in results:
        by_screen.setdefault(screen, []).append((state, lang, cash, size, name))

    def lay_out(screen, state, cells):
        cells.sort(key=lambda c: (c[1], c[2], SIZES.index(c[3]) if c[3] in SIZES else 99))
        files = [os.path.join(out, "thumbs", c[4] + ".png") for c in cells]
        cells = [c for c, f in zip(cells, files) if os.path.exists(f)]
        files = [f for f in files if os.path.exists(f)]
        sheet = f"sheet-{screen}-{state}.png"
        if not montage or not files:
            return None
        cmd = [montage, "-limit", "thread", "1", "-background", "#20232a", "-fill", "#e8e8e8",
               "-pointsize", "13", "-font", FONT]
        for f, c in zip(files, cells):
            cmd += ["-label", f"{c[1]} cash {c[2]} {c[3]}", f]
        cmd += ["-tile", f"{len(SIZES)}x", "-geometry", f"{THUMB}x{THUMB}+6+6", "-depth", "8",
                "-define", "png:compression-level=1",
                os.path.join(out, sheet)]
        return sheet if subprocess.run(cmd, capture_output=True).returncode == 0 else None

    jobs_by_sheet = {}
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for screen, cells in by_screen.items():
            for state in dict.fromkeys(c[0] for c in cells):
                jobs_by_sheet[(screen, state)] = pool.submit(lay_out, screen, state, [c for c in cells if c[0] == state])
    made = {}
    for (screen, state), job in jobs_by_sheet.items():
        if job.result():
            made.setdefault(screen, []).append((state, job.result()))
    return by_screen, made


def write_index(out, by_screen, made, findings, size_text, seconds):
    parts = ["<!doctype html><meta charset=utf-8><title>Zestwick gallery</title>",
             "<style>body{font:14px sans-serif;background:#15171c;color:#ddd;margin:24px}"
             "img{max-width:100%}a{color:#8cf}.new{color:#f77}.known{color:#fc6}</style>",
             f"<h1>Zestwick gallery</h1><p>{html.escape(size_text)}, played in {seconds:.0f} s.</p><ul>"]
    for screen in by_screen:
        parts.append(f"<li><a href='#{screen}'>{screen}</a>")
    parts.append("</ul>")
    for screen, cells in by_screen.items():
        parts.append(f"<h2 id='{screen}'>{screen}</h2>")
        for state, sheet in made.get(screen, []):
            parts.append(f"<h3>{html.escape(state)}</h3><a href='{sheet}'><img src='{sheet}' loading=lazy></a>")
        mine = [f for f in findings if f[0] == screen]
        if mine:
            parts.append("<ul>")
            for _, state, size, lang, cash, check_name, what, defect in mine:
                cls, tag = ("known", f"known, defect {defect}") if defect else ("new", "new")
                parts.append(f"<li class={cls}>{state} {size} {lang} cash {cash}: <b>{check_name}</b> "
                             f"{html.escape(what)} ({tag})")
            parts.append("</ul>")
        parts.append("<p>" + " ".join(f"<a href='shots/{c[4]}.png'>{html.escape(c[0])} {c[1]} {c[2]} {c[3]}</a>"
                                      for c in cells) + "</p>")
    with open(os.path.join(out, "index.html"), "w") as f:
        f.write("\n".join(parts) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--bin", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--quick", action="store_true", help="checks only, on two sizes in every language")
    ap.add_argument("--allow", help="the allow-list of known defects")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--only", help="screens to play (comma-separated)")
    ap.add_argument("--sizes", help="sizes to play (comma-separated; default all, or the quick pair)")
    ap.add_argument("--languages", help="language codes to play (comma-separated; default every table)")
    a = ap.parse_args()
    rules = read_allow(a.allow)
    os.makedirs(os.path.join(a.out, "shots"), exist_ok=True)
    if not a.quick:
        os.makedirs(os.path.join(a.out, "thumbs"), exist_ok=True)
    runner = Runner(a.bin, a.out, shots=not a.quick)
    if a.only:
        runner.screens = [s for s in runner.screens if s["screen"] in a.only.split(",")]
    langs = a.languages.split(",") if a.languages else languages()
    sizes = a.sizes.split(",") if a.sizes else QUICK_SIZES if a.quick else SIZES
    todo = list(plan(runner, langs, sizes))
    start = time.time()
    findings, failed, results = [], [], []
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        jobs = {pool.submit(runner.one, *t): t for t in todo}
        for job in concurrent.futures.as_completed(jobs):
            screen, state, size, lang, cash = jobs[job]
            name, dump, error = job.result()
            if error:
                failed.append(f"{screen} {state['state']} {size} {lang} cash {cash}: {error}")
                continue
            results.append(((screen, state["state"], size, lang, cash), name))
            for check_name, what in check(dump):
                defect = allowed(rules, screen, state["state"], check_name)
                findings.append((screen, state["state"], size, lang, cash, check_name, what, defect))
    seconds = time.time() - start
    results.sort()
    findings.sort(key=lambda f: f[:6])
    screens = len(runner.screens)
    states = sum(len(s["states"]) for s in runner.screens)
    sizes = len({r[0][2] for r in results})
    size_text = (f"{screens} screens, {states} states, {sizes} sizes, {len({r[0][3] for r in results})} languages, "
                 f"cash closed and open: {len(results)} pictures")
    if not a.quick:
        by_screen, made = sheets(a.out, results, a.jobs)
        write_index(a.out, by_screen, made, findings, size_text, seconds)
    shutil.rmtree(runner.work, ignore_errors=True)
    new = [f for f in findings if not f[7]]
    known = len(findings) - len(new)
    for f in new:
        print(f"gallery: {f[0]} / {f[1]} / {f[2]} / {f[3]} / cash {f[4]}: {f[5]}: {f[6]}", file=sys.stderr)
    for f in failed:
        print(f"gallery: run failed: {f}", file=sys.stderr)
    per_language = {}
    for f in findings:
        per_language.setdefault(f[3], {}).setdefault(f[5], [0, 0])[0 if f[7] is None else 1] += 1
    for lang in sorted(per_language):
        counts = ", ".join(f"{c} {n}+{k} known" if k else f"{c} {n}" for c, (n, k) in sorted(per_language[lang].items()))
        print(f"gallery: {lang}: {counts}")
    print(f"gallery: {size_text} in {seconds:.1f} s; {len(new)} new finding(s), {known} known"
          + ("" if a.quick else f"; {os.path.join(a.out, 'index.html')}"))
    return 2 if failed else 1 if new else 0


if __name__ == "__main__":
    sys.exit(main())
