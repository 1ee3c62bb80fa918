// zestwick-tool prefs dump: a player's preference store, every name and value deciphered.
// Entries that do not decipher (the plain language entries, foreign or damaged data) are listed
// with their stored text, never fatal. Only reads: nothing in the folder is written or removed,
// so a store file or a damaged copy (prefs.json.damaged-*) can be looked at as it is.
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "BuildSettings.h"
#include "Commands.h"
#include "ToolArgs.h"
#include "data/EncryptCode.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"

namespace tool {
namespace {

constexpr const char* kHelp =
    "usage: zestwick-tool prefs dump [FILE] [--data-dir DIR] [--pass PHRASE]\n"
    "  dump   print a store file (default: the store of DIR or of the game's data folder)\n"
    "         as one JSON object\n";
constexpr const char* kDumpHelp =
    "usage: zestwick-tool prefs dump [FILE] [--data-dir DIR] [--pass PHRASE]\n"
    "  prints {name: value} with names and values deciphered. An entry that does not decipher\n"
    "  appears under its stored name (or its deciphered name) as {\"undeciphered\": STORED VALUE},\n"
    "  with \"nameDeciphered\": false when the name itself does not decipher.\n"
    "  FILE            a store file to read, such as a damaged copy prefs.json.damaged-*\n"
    "  --data-dir DIR  the folder holding prefs.json (default: the game's data folder)\n"
    "  --pass PHRASE   decipher with this pass phrase instead of the build's own\n"
    "  exit 0; 1 when the file is damaged (then the entries that could still be read are printed)\n";

int dump(const ToolArgs& args) {
    if (args.help()) {
        std::fputs(kDumpHelp, stdout);
        return kOk;
    }
    if (args.positionals().size() > 2) args.expectPositionals(2);
    std::string path;
    if (args.positionals().size() == 2) {
        if (args.option("data-dir")) throw UsageError{"give either FILE or --data-dir, not both"};
        path = args.positionals()[1];
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) throw UsageError{"no store file at '" + path + "'"};
    } else {
        if (auto dir = args.option("data-dir")) {
            std::error_code ec;
            if (!std::filesystem::is_directory(*dir, ec)) throw UsageError{"no data folder at '" + *dir + "'"};
            engine::paths::setDataDir(*dir);
        }
        path = engine::Preferences::filePath();
    }
    const std::string pass = args.option("pass").value_or(game::BuildSettings::PREFS_PASS_PHRASE);

    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // Read on its own, not through the game's store: that one clears stale temporary files.
    const auto file = engine::Preferences::readFile(path);
    for (const auto& [storedName, storedValue] : file.entries) {
        const auto name = game::EncryptCode::decodeString(storedName, pass);
        const auto value = game::EncryptCode::decodeString(storedValue, pass);
        if (name && value) {
            out[*name] = *value;
            continue;
        }
        nlohmann::ordered_json raw{{"undeciphered", storedValue}};
        if (!name) raw["nameDeciphered"] = false;
        out[name.value_or(storedName)] = raw;
    }
    std::printf("%s\n", out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    if (file.damaged) {
        if (!file.error.empty()) std::fprintf(stderr, "zestwick-tool prefs: %s\n", file.error.c_str());
        std::fprintf(stderr, "zestwick-tool prefs: %s is damaged\n", path.c_str());
        return kNegative;
    }
    return kOk;
}

}  // namespace

int runPrefs(const Args& args) {
    const ToolArgs parsed(args, {"data-dir", "pass"}, {});
    if (parsed.positionals().empty()) {
        if (parsed.help()) {
            std::fputs(kHelp, stdout);
            return kOk;
        }
        throw UsageError{"missing subcommand: dump (try --help)"};
    }
    const std::string& sub = parsed.positionals()[0];
    if (sub == "dump") return dump(parsed);
    throw UsageError{"unknown subcommand '" + sub + "' (try --help)"};
}

}  // namespace tool
