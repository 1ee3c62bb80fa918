// Test helper for the screens' headless scenarios: a run in a folder of the test's own, level
// records of the test's choosing (--level-records), and a script that starts from the main
// menu as a player does: the first menu of a run waits on its loading bar, then play is pressed.
#pragma once
#include <stdexcept>
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ScenarioRun.h"

namespace testing_support {

// A level record: rotation steps as JSON text, anything else as extra JSON members.
inline std::string levelRecord(int maxLife, const std::string& rotates, const std::string& extra = "",
                               bool boss = false) {
    return "{\"maxLife\":" + std::to_string(maxLife) + ",\"rotates\":" + rotates +
           ",\"isBoss\":" + (boss ? "true" : "false") + ",\"img\":\"" + (boss ? "boss1" : "1") + "\"" +
           (extra.empty() ? "" : "," + extra) + "}";
}
inline const std::string kStillBoard = "[[0, 30, 1]]";
// The remote switch is never reachable in these runs: the cash decision comes from the fallback.
inline const std::string kNoRemote = "--remote-config http://127.0.0.1:1";
// No ad ever fills, so no interstitial covers the screens; scenarios about the ads say their own.
inline const std::string kNoAds = kNoRemote + " --ads fill=0";
// Long enough for the first menu's loading bar to end with the fallback decision.
inline const std::string kThroughTheMenu = "wait 11\nclick MainMenuWindow StartGame\nwait 1\n";

class ScreenScenario : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        run.dir = freshTempDir(std::string("screens-") + info->name());
    }
    void TearDown() override { std::filesystem::remove_all(run.dir); }

    // Plays `script` with the given records (level number -> record); fails on a bad exit.
    ProgramResult play(const std::string& script, const std::map<int, std::string>& records = {},
                       const std::string& args = kNoAds) {
        std::string recs;
        for (const auto& [level, rec] : records) recs += std::to_string(level) + "=" + rec + "\n";
        std::string all = "--seed 5 " + args;
        if (!recs.empty()) {
            writeText(run.dir / "records.txt", recs);
            all += " --level-records " + (run.dir / "records.txt").string();
        }
        ProgramResult r = run.play(script, all, program);
        EXPECT_EQ(r.status, 0) << r.out;
        return r;
    }
    std::string dump(const std::string& name) const { return "dump " + run.dumpPath(name) + "\n"; }
    std::string shot(const std::string& name) const {
        const char* keep = std::getenv("ZW_SHOTS_DIR");
        if (!keep) return "";
        return "shot " + (std::filesystem::path(keep) / (name + ".png")).string() + "\n";
    }
    // A dump the script never wrote ends the test with a clear failure: reading keys of an
    // empty stand-in through const json would abort the whole test program instead.
    nlohmann::json state(const std::string& name) const {
        nlohmann::json d = run.dump(name);
        if (d.is_discarded()) throw std::runtime_error("no dump '" + name + "' (did the script stop early?)");
        return d;
    }

    ScenarioRun run;
    std::filesystem::path program;  // another copy of the game to play; empty: the build's own
};

}  // namespace testing_support
