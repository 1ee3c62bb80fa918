// The program's command line (zestwick --help lists every option with its sentence).
//   zestwick [--headless] [--data-dir DIR] [--seed N] [--fps N] [--size WxH] [--script FILE]
//            [--start-time SECONDS] [--demo] [--demo-out DIR] [--remote-config URL]
//            [--companion-query TEXT|none] [--companion-query-delay SECONDS]
//            [--autoplay] [--levels N] [--level-records FILE] [--play]
//            [--ads fill=F,latency=S,video=S,fail=load|play|none] [--sample]
//            [--fullscreen | --windowed] [--record FILE] [--frame-stats] [--quit-after-frames N]
//            [--verbose] [--version] [--help]
// Values go as "--name value" or "--name=value" (engine/CommandLine.h); a value that is not
// finite, out of its range or an empty name is a usage error.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    bool demo = false;
    // Where the demo leaves its contact sheet (and video); empty: demo/ in the build folder the
    // program runs from, else zestwick-demo/ in the current folder.
    std::string demoOut;
    // Records the whole run into this MP4 file (finished when the program ends); empty: no.
    std::string record;
    std::string dataDir;             // empty: the platform's per-user folder
    std::optional<uint64_t> seed;    // none: a fresh random seed
    int fps = 60;
    int width = 720, height = 1280;  // the screen (window or headless frame) in pixels
    bool sizeGiven = false;          // --size was given; otherwise a window picks a desktop-friendly size
    std::string script;
    double startTime = 1767268800.0; // the virtual clock's start in headless runs (2026-01-01 12:00 UTC)
    // Replaces the build's remote configuration host: https://HOST[:PORT], or plain http only
    // to this machine (tests run a local server). Empty: the build's host.
    std::string remoteConfig;
    // The companion's answer to the cash query; none: it never answers. Empty by default, which
    // keeps the cash feature closed.
    std::optional<std::string> companionQuery = std::string();
    double companionQueryDelay = 0.5;
    // The game plays itself; headless, it reports each level and ends after `levels` (0: never).
    bool autoplay = false;
    // Every log line on the terminal too, not only warnings and errors (app/LogFile.h).
    bool verbose = false;
    // Starts a game at level 1 at once, as the menu's play button would (scripts, tests).
    bool play = false;
    // Shows the sample screen set (a bench for the window framework) instead of the menu.
    bool sample = false;
    std::string language;            // --language: this run's table, by code; empty: the system's
    // Prints the run's frame times at exit (frames, median, 99th percentile, worst, over 20 ms).
    bool frameStats = false;
    // Quits after this many frames (0: never): exec to the first frame on screen, timed from outside.
    int quitAfterFrames = 0;
    int levels = 0;
    // A file of "level=record" lines that replace the level table's draw for those levels.
    std::string levelRecords;
    // The local ad network's behaviour (platform-sim/AdNetwork.h); empty: always fills, 1-second
    // loads, 5-second videos. Checked when parsed.
    std::string ads;
    // Fullscreen or a window for this run, whatever the last run chose (F11, Alt+Enter); none:
    // as the player left it.
    std::optional<bool> fullscreen;
};

// Reads the command line. Returns the options to run with, or nothing when the program ends at
// once with `exitStatus`: 0 after --help or --version (printed), 2 on bad usage (one line on
// stderr).
std::optional<Options> parseOptions(int argc, char** argv, int& exitStatus);
// "zestwick 1.0.0 (git 1a2b3c4d5e)": the version of this build.
std::string versionText();
// Whether a --remote-config address may be used: https anywhere, http only to this machine.
bool acceptableRemoteBase(const std::string& url);

}  // namespace app
