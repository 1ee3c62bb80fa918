#!/usr/bin/env python3
"""The soak's runs: one headless autoplay per ad behaviour, watched from outside.

Each run plays `seconds` of virtual time (a script of one long wait, then quit) with the
autoplayer on and --levels 0, so it never stops by itself. Twice a second the monitor notes the
process's resident memory (VmRSS) next to the number of levels played so far (the autoplayer's
report lines). Sanitizer reports are counted from stderr. AddressSanitizer's quarantine is
kept at 16 MB: at its default (256 MB) the freed memory it holds back fills for hundreds of
levels and reads as growth."""
import os, re, subprocess, sys, threading, time

program, seconds, out_dir, suppressions = sys.argv[1], float(sys.argv[2]), sys.argv[3], sys.argv[4]
ADS = ["fill=0.7,fail=play", "fill=1", "fill=0.5,fail=load", "fill=0.9,video=3,latency=2"]
FINDING = re.compile(r"ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|SUMMARY: UndefinedBehaviorSanitizer")
os.makedirs(out_dir, exist_ok=True)


def rss_kb(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def soak(ads, index):
    script = os.path.join(out_dir, "soak.txt")
    with open(script, "w") as f:
        f.write(f"wait {seconds}\nquit\n")
    data = os.path.join(out_dir, f"data-{index}")
    subprocess.run(["rm", "-rf", data])
    env = dict(os.environ, LSAN_OPTIONS=f"suppressions={suppressions}:print_suppressions=0",
               ASAN_OPTIONS="detect_leaks=1:halt_on_error=0:quarantine_size_mb=16", UBSAN_OPTIONS="print_stacktrace=1")
    err_path = os.path.join(out_dir, f"stderr-{index}.txt")
    with open(err_path, "w") as err:
        p = subprocess.Popen([program, "--headless", "--autoplay", "--levels", "0", "--seed", str(11 + index),
                              "--ads", ads, "--data-dir", data, "--script", script],
                             stdout=subprocess.PIPE, stderr=err, text=True, env=env)
        levels = [0]

        def read():
            for line in p.stdout:
                if line.startswith("level "):
                    levels[0] += 1
        reader = threading.Thread(target=read)
        reader.start()
        samples = []
        start = time.time()
        while p.poll() is None:
            r = rss_kb(p.pid)
            if r:
                samples.append((levels[0], r))
            time.sleep(0.5)
        reader.join()
    with open(err_path, errors="replace") as f:
        findings = sum(1 for line in f if FINDING.search(line))
    total = levels[0]
    warm = next((s for s in samples if s[0] >= total // 4), samples[0] if samples else (0, 0))
    end = samples[-1] if samples else (0, 0)
    grown = end[1] - warm[1]
    per_level = grown / (end[0] - warm[0]) if end[0] > warm[0] else 0.0
    print(f"{ads:28s} exit {p.returncode}  {total:5d} levels in {time.time() - start:6.1f} s  "
          f"RSS start {samples[0][1] if samples else 0} KB, warm {warm[1]} KB (level {warm[0]}), "
          f"end {end[1]} KB (level {end[0]}): {per_level:+.3f} KB/level  sanitizer findings {findings}"
          f"  ({err_path})", flush=True)
    return findings == 0 and p.returncode == 0


print(f"soak: {seconds:.0f} s of simulated autoplay per ad behaviour, sanitizers on", flush=True)
ok = all([soak(ads, i) for i, ads in enumerate(ADS)])
print("soak: clean" if ok else "soak: FINDINGS (see the stderr files)")
sys.exit(0 if ok else 1)
