// The program's command line.
//   zestwick [--headless] [--data-dir DIR] [--seed N] [--fps N] [--size WxH] [--script FILE]
//            [--start-time SECONDS] [--demo]
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    bool demo = false;
    std::string dataDir;             // empty: the platform's per-user folder
    std::optional<uint64_t> seed;    // none: a fresh random seed
    int fps = 60;
    int width = 720, height = 1280;  // the screen (window or headless frame) in pixels
    std::string script;
    double startTime = 1767268800.0; // the virtual clock's start in headless runs (2026-01-01 12:00 UTC)
};

// Parses argv; on bad usage returns nothing and fills error with a one-line message.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
const char* usageText();

}  // namespace app
