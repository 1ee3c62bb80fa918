// zestwick-tool prefs dump: a player's preference store, every name and value deciphered.
// Entries that do not decipher (the plain language entries, foreign or damaged data) are listed
// with their stored text, never fatal. Only reads: the store file is never written.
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
    "usage: zestwick-tool prefs dump [--data-dir DIR] [--pass PHRASE]\n"
    "  dump   print the store of DIR (default: the game's data folder) as one JSON object\n";
constexpr const char* kDumpHelp =
    "usage: zestwick-tool prefs dump [--data-dir DIR] [--pass PHRASE]\n"
    "  prints {name: value} with names and values deciphered. An entry that does not decipher\n"
    "  appears under its stored name (or its deciphered name) as {\"undeciphered\": STORED VALUE},\n"
    "  with \"nameDeciphered\": false when the name itself does not decipher.\n"
    "  --data-dir DIR  the folder holding prefs.json (default: the game's data folder)\n"
    "  --pass PHRASE   decipher with this pass phrase instead of the build's own\n"
    "  exit 0; 1 when the store file is damaged (then {} is printed)\n";

int dump(const ToolArgs& args) {
    if (args.help()) {
        std::fputs(kDumpHelp, stdout);
        return kOk;
    }
    args.expectPositionals(1);
    if (auto dir = args.option("data-dir")) {
        std::error_code ec;
        if (!std::filesystem::is_directory(*dir, ec)) throw UsageError{"no data folder at '" + *dir + "'"};
        engine::paths::setDataDir(*dir);
    }
    const std::string pass = args.option("pass").value_or(game::BuildSettings::PREFS_PASS_PHRASE);

    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    const auto entries = engine::Preferences::entries();
    for (const auto& [storedName, storedValue] : entries) {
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
    if (engine::Preferences::loadedDamaged()) {
        std::fprintf(stderr, "zestwick-tool prefs: %s is damaged\n", engine::Preferences::filePath().c_str());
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
