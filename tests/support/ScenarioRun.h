// Test helper for headless end-to-end scenarios: runs a script with the game program in a data
// folder of the test's own, reads the dumps it wrote and the player's store as the inspector
// shows it (zestwick-tool prefs dump).
#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "RunProgram.h"

namespace testing_support {

struct ScenarioRun {
    std::filesystem::path dir;  // dumps and the script live here; the data folder is dir/data

    std::filesystem::path data() const { return dir / "data"; }
    std::string dumpPath(const std::string& name) const { return (dir / (name + ".json")).string(); }

    // --verbose: scenarios read the game's log lines, which a player's terminal leaves out.
    // `program`: another copy of the game to run; empty: the build's own.
    ProgramResult play(const std::string& script, const std::string& args = "",
                       const std::filesystem::path& program = {}) const {
        writeText(dir / "script.txt", script);
        std::string line = "--headless --verbose --data-dir ";
        line += data().string();
        line += " --script ";
        line += (dir / "script.txt").string();
        line += " ";
        line += args;
        if (!program.empty()) return detail::runCommand(program.string() + " " + line + " 2>&1");
        return runProgram("zestwick", line);
    }
    nlohmann::json dump(const std::string& name) const {
        return nlohmann::json::parse(readText(dumpPath(name)), nullptr, false);
    }
    nlohmann::json store() const {
        auto r = runProgram("zestwick-tool", "prefs dump --data-dir " + data().string());
        const auto start = r.out.find('{');
        if (start == std::string::npos) return nlohmann::json::value_t::discarded;
        return nlohmann::json::parse(r.out.substr(start, r.out.rfind('}') - start + 1), nullptr, false);
    }
};

}  // namespace testing_support
