/*
 * Declares the options on a CLI11 parser, most of them bound straight to a field of Options with a
 * validator beside them, then parses the whole line at once. The seed, the size and the
 * companion's answer go into local strings first and become fields after a successful parse. By
 * then the validators have accepted the text, so the conversions dereference their results without
 * a check. Fields whose option was not given keep the defaults set in Options.
 */
#include "Options.h"

#include <cstdint>
#include <utility>

#include "BuildVersion.h"
#include "engine/CommandLine.h"
#include "engine/Http.h"
#include "platform-sim/AdNetwork.h"

namespace app {
namespace {
// "WxH" with each side from 16 to 8192 pixels.
std::optional<std::pair<int, int>> sizeOf(const std::string& text) {
    // Splits at the first lowercase 'x', so "720x1280" gives "720" and "1280". Text without one is
    // refused.
    const auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    const auto w = engine::cli::parseWhole(text.substr(0, x), 16, 8192);
    const auto h = engine::cli::parseWhole(text.substr(x + 1), 16, 8192);
    if (!w || !h) return std::nullopt;
    // The range check above keeps both values at 8192 or less, so narrowing them to int loses
    // nothing.
    return std::pair{static_cast<int>(*w), static_cast<int>(*h)};
}
}  // namespace

// The rule belongs to the HTTP layer. The --remote-config validator asks through this function, so
// an address it refuses is reported as a usage error before the game starts.
bool acceptableRemoteBase(const std::string& url) { return engine::Http::isAllowedBase(url); }

std::string versionText() {
    return engine::cli::versionLine("zestwick", ZW_BUILD_VERSION, ZW_BUILD_REVISION);
}

// `exitStatus` is written on both paths, so the caller need not initialise it, but it means
// something to the caller only when nothing is returned.
std::optional<Options> parseOptions(int argc, char** argv, int& exitStatus) {
    namespace cli = engine::cli;
    // The parser keeps references to these fields and to the local strings below, so they all have
    // to stay alive and in place until cli::parse has run.
    Options o;
    CLI::App app("Zestwick: throw knives into the turning board, and never hit a knife already in it.",
                 "zestwick");
    cli::prepare(app, versionText());

    // A run without a window
    app.add_flag("--headless", o.headless,
                 "Runs without a window against a virtual clock (needs --script or --autoplay).");
    app.add_option("--script", o.script, "Plays the automation script FILE (implies --headless).")
        ->type_name("FILE")
        ->check(cli::nonEmpty("a file name"));
    app.add_option("--data-dir", o.dataDir,
                   "Keeps the player's saves and settings in DIR instead of the per-user data folder.")
        ->type_name("DIR")
        ->check(cli::nonEmpty("a folder name"));
    // Held as text so that "not given" stays distinct from a number: --seed 0 is a seed of 0,
    // while leaving the option out keeps o.seed empty and the draws random.
    std::string seed;
    app.add_option("--seed", seed, "Seeds the random draws with N, so a run can be repeated.")
        ->type_name("N")
        ->check(cli::unsignedWhole());
    // The lower bound of 1 matters beyond the message: HeadlessRunner divides by this number to
    // get its frame length.
    app.add_option("--fps", o.fps, "Runs N frames a second (1 to 1000; 60 by default); in a window a screen "
                   "refreshing at most 10 % faster sets the pace instead.")
        ->type_name("N")
        ->check(cli::wholeIn(1, 1000, "a whole number from 1 to 1000"));
    std::string size;
    app.add_option("--size", size,
                   "Sets the window or the headless frame to W by H pixels (16 to 8192 each, e.g. 720x1280).")
        ->type_name("WxH")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // By CLI11's convention an empty result accepts the value and other text is the
                // error shown. sizeOf() serves as the check here and as the conversion after the
                // parse, so the two cannot disagree.
                return sizeOf(text) ? ""
                                    : "needs WIDTHxHEIGHT from 16x16 to 8192x8192, e.g. 720x1280, not '" + text +
                                          "'";
            },
            ""));
    app.add_option("--start-time", o.startTime,
                   "Starts the headless virtual clock at SECONDS since 1970 UTC (up to the year 2100).")
        ->type_name("SECONDS")
        ->check(cli::finiteIn(0, 4102444800.0, "seconds since 1970 from 0 to 4102444800 (the year 2100)"));
    // Windows
    auto* fullscreen = app.add_flag_function(
        "--fullscreen", [&o](std::int64_t) { o.fullscreen = true; },
        "Opens fullscreen this time, whatever the last run chose.");
    // Like --fullscreen, this sets an optional through a callback. With neither flag given it
    // stays empty, a third state that a plain bool could not hold.
    auto* windowed = app.add_flag_function(
        "--windowed", [&o](std::int64_t) { o.fullscreen = false; },
        "Opens in a window this time, whatever the last run chose.");
    // Both at once has no answer (the last one given used to win unnoticed).
    fullscreen->excludes(windowed);
    // The game's play
    app.add_flag("--verbose", o.verbose,
                 "Prints every log line on the terminal, not only warnings and errors (all of them go to the log file).");
    app.add_flag("--play", o.play, "Starts a game at level 1 at once, as the menu's play button does.");
    app.add_flag("--autoplay", o.autoplay,
                 "Lets the game play itself; headless, it reports each level and ends after --levels.");
    app.add_option("--levels", o.levels, "Ends an autoplay run after N levels (0: never; 100000 at most).")
        ->type_name("N")
        ->check(cli::wholeIn(0, 100000, "a whole number from 0 to 100000"));
    app.add_option("--level-records", o.levelRecords,
                   "Reads FILE of \"level=record\" lines that replace those levels of the level table.")
        ->type_name("FILE")
        ->check(cli::nonEmpty("a file name"));
    app.add_flag("--demo", o.demo, "Plays a short demo by itself where there is no display.");
    app.add_option("--demo-out", o.demoOut, "Leaves the demo's pictures in DIR.")
        ->type_name("DIR")
        ->check(cli::nonEmpty("a folder name"));
    app.add_option("--record", o.record,
                   "Records the whole run as a video into FILE (MP4); with --autoplay, a demo video without a display.")
        ->type_name("FILE")
        ->check(cli::nonEmpty("a file name"));
    app.add_option("--language", o.language,
                   "Shows the game in the language CODE (\"ja\", \"zh-TW\", a table in assets/lang/) for this run, "
                   "whatever the system's language; the language the game keeps stays the system's.")
        ->type_name("CODE")
        ->check(cli::nonEmpty("a language code"));
    app.add_flag("--sample", o.sample, "Shows the sample screens of the window framework instead of the menu.");
    app.add_flag("--frame-stats", o.frameStats,
                 "Prints the frame times at exit: in a window between presents, headless the CPU time per frame.");
    app.add_option("--quit-after-frames", o.quitAfterFrames,
                   "Quits after N frames, the first drawn one included (0: never): times the start-up.")
        ->type_name("N")
        ->check(cli::wholeIn(0, 1000000, "a whole number from 0 to 1000000"));
    // Outside services, played locally
    app.add_option("--remote-config", o.remoteConfig,
                   "Asks URL (https://HOST[:PORT], or http only to this machine) for the remote settings.")
        ->type_name("URL")
        ->check(CLI::Validator(
            [](std::string& url) -> std::string {
                return acceptableRemoteBase(url)
                           ? ""
                           : "needs https://HOST[:PORT] (http only to 127.0.0.1 or localhost), not '" + url + "'";
            },
            ""));
    std::string query;
    // The option's handle is kept because its count tells after the parse whether it was given at
    // all.
    auto* queryOption = app.add_option("--companion-query", query,
                                       "Makes the companion answer the cash query with TEXT, or never with none.")
                            ->type_name("TEXT|none");
    app.add_option("--companion-query-delay", o.companionQueryDelay,
                   "Lets the companion take SECONDS to answer (0 to 3600; 0.5 by default).")
        ->type_name("SECONDS")
        ->check(cli::finiteIn(0, 3600, "seconds from 0 to 3600"));
    app.add_option("--ads", o.ads,
                   "Sets the local ad network's fill rate (0..1), load latency, video length (seconds) and a "
                   "failure to play.")
        ->type_name("fill=F,latency=S,video=S,fail=load|play|none")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                // Parsed into a throwaway to test the text; o.ads keeps the string itself, so
                // whoever applies the settings has to parse it again. On failure `why` becomes the
                // usage message.
                engine::ads::Settings ads;
                std::string why;
                return engine::ads::parseSettings(text, ads, why) ? "" : why;
            },
            ""));

    // A status that is present ends the program even when it is 0, as after --help, so the test is
    // on the optional and not on the number. The half-filled options are dropped.
    if (auto status = cli::parse(app, argc, argv, "zestwick")) {
        exitStatus = *status;
        return std::nullopt;
    }
    if (!seed.empty()) o.seed = *cli::parseUnsigned(seed);
    if (!size.empty()) {
        // The validator has already accepted this text through the same function, so the result is
        // present. "1080x1920" gives width 1080 and height 1920.
        const auto wh = *sizeOf(size);
        o.width = wh.first;
        o.height = wh.second;
        // Lets a size typed equal to the default still count as the player's choice.
        o.sizeGiven = true;
    }
    // There are three outcomes: left out, the default answer stays; "none" empties the optional,
    // so no answer comes; other text is stored as it is. The word "none" itself therefore cannot
    // be sent as an answer.
    if (queryOption->count() > 0) {
        if (query == "none")
            o.companionQuery.reset();
        else
            o.companionQuery = query;
    }
    // Done after the parse, so --script brings headless mode wherever it stands on the line and
    // whether or not --headless was given too.
    if (!o.script.empty()) o.headless = true;
    exitStatus = 0;
    return o;
}

}  // namespace app
