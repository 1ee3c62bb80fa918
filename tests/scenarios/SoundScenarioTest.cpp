// Headless scenarios of what the player hears: the menu tune fading in at start-up and staying
// through play, the switches a previous session stored muting music and effects by volume, the
// effect pool under a burst of throws, and the buttons' click sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ScreenScenario.h"
#include "data/CodePlayerPrefs.h"
#include "data/UserData.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"

namespace {

using nlohmann::json;
using testing_support::kNoAds;
using testing_support::kThroughTheMenu;
using testing_support::levelRecord;

// Turns fast enough that knives thrown as quickly as the game allows never meet.
const std::string kFastBoard = "[[3600, 20, 1]]";
const std::string kPlayAtOnce = kNoAds + " --play";

std::string frameName(int i) {
    std::string name = "frame";
    return name.append(std::to_string(i));
}

int count(const json& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

class SoundScenario : public testing_support::ScreenScenario {
protected:
    // Writes a switch into the run's store the way the game's own profile does, as a session
    // before this one would have left it.
    void storeSwitch(const std::string& key, int value) {
        std::filesystem::create_directories(run.data());
        engine::paths::setDataDir(run.data().string());
        game::CodePlayerPrefs::SetInt(key, value);
        engine::Preferences::reload();
    }
    std::string burst(int frames) const {
        std::string s;
        for (int i = 0; i < frames; ++i) s += "key Space\n";
        return s;
    }
    static float musicVolume(const json& d) { return d["audio"]["musicVolume"].get<float>(); }
};

TEST_F(SoundScenario, TheMenuTuneFadesInHalfASecondAfterStartAndPlaysOnThroughTheGame) {
    play("wait 0.45\n" + dump("before") + "wait 0.1\n" + dump("started") + "wait 0.2\n" + dump("rising") +
         "wait 0.5\n" + dump("full") + "wait 10.5\nclick MainMenuWindow StartGame\nwait 1\ntap\nwait 1\n" +
         "background\nwait 2\nforeground\nwait 1\n" + dump("playing"));
    const json before = state("before"), started = state("started"), rising = state("rising"),
               full = state("full"), playing = state("playing");
    EXPECT_TRUE(before["music"].is_null()) << before["music"];
    EXPECT_EQ(started["music"], "m_startmenu");
    // The fade-in takes the volume from 0 to 1 over its half second.
    EXPECT_NEAR(musicVolume(started), 0.1f, 0.05f);
    EXPECT_NEAR(musicVolume(rising), 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(musicVolume(full), 1.0f);
    // One tune for the whole run: the game, a throw and a trip to the background leave it be.
    EXPECT_EQ(playing["windows"], json::array({"GameMainWindow", "ReplayButtonWindow"}));
    EXPECT_EQ(playing["music"], "m_startmenu");
    EXPECT_FLOAT_EQ(musicVolume(playing), 1.0f);
    EXPECT_EQ(count(playing["sounds"], "ev_throw_1"), 1);
}

TEST_F(SoundScenario, StoredSwitchesMuteByVolumeWhileEverythingStillPlays) {
    struct Case {
        std::string key;
        int stored;
        float music, effects;
    };
    const std::vector<Case> cases = {
        {std::string(game::StoredKeys::soundSwitch.name), 0, 0, 0},
        {std::string(game::StoredKeys::soundSwitch.name), 2, 0, 0},  // only 1 reads as on
        {std::string(game::StoredKeys::bgmSwitch.name), 0, 0, 1},
        {std::string(game::StoredKeys::seSwitch.name), 0, 1, 0},
    };
    const std::map<int, std::string> records = {{1, levelRecord(20, kFastBoard)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + "=" + std::to_string(c.stored));
        std::filesystem::remove_all(run.data());
        storeSwitch(c.key, c.stored);
        // Mid fade-in and after it: a muted tune stays at 0 all the way.
        play("wait 0.75\n" + dump("rising") + "wait 0.5\n" + burst(12) + dump("thrown"), records,
             kPlayAtOnce);
        const json rising = state("rising"), thrown = state("thrown");
        EXPECT_EQ(thrown["music"], "m_startmenu");
        EXPECT_FLOAT_EQ(musicVolume(thrown), c.music);
        if (c.music == 0) {
            EXPECT_FLOAT_EQ(musicVolume(rising), 0.0f);
        }
        ASSERT_GE(count(thrown["sounds"], "ev_throw_1"), 2) << thrown["sounds"];
        bool anyPlaying = false;
        for (const json& source : thrown["audio"]["effects"]) {
            EXPECT_FLOAT_EQ(source["volume"].get<float>(), c.effects) << source;
            anyPlaying = anyPlaying || source["playing"].get<bool>();
        }
        EXPECT_TRUE(anyPlaying) << "a muted effect still plays, at volume 0";
    }
}

TEST_F(SoundScenario, ABurstOfThrowsFillsTheEffectPoolAndTheNextSoundCutsTheFirstSource) {
    const int frames = 60;  // a second of presses: a throw whenever a knife is ready
    std::string script = "wait 1.25\n";
    for (int i = 0; i < frames; ++i) script += "key Space\n" + dump(frameName(i));
    play(script, {{1, levelRecord(40, kFastBoard)}}, kPlayAtOnce);

    std::vector<json> f;
    for (int i = 0; i < frames; ++i) f.push_back(state(frameName(i)));
    const auto allPlaying = [](const json& d) {
        const json& e = d["audio"]["effects"];
        return std::all_of(e.begin(), e.end(), [](const json& s) { return s["playing"].get<bool>(); });
    };
    int fullFrames = 0, cuts = 0;
    for (int i = 1; i < frames; ++i) {
        if (allPlaying(f[i])) ++fullFrames;
        const json &before = f[i - 1]["audio"]["effects"], &after = f[i]["audio"]["effects"];
        const json& sounds = f[i]["sounds"];
        // One new sound while every source was busy, the first source changing its clip and the
        // others keeping theirs: the first source's sound was cut for it.
        if (allPlaying(f[i - 1]) && sounds.size() == f[i - 1]["sounds"].size() + 1 &&
            after[0]["clip"] == sounds.back() && before[0]["clip"] != sounds.back() &&
            std::equal(before.begin() + 1, before.end(), after.begin() + 1))
            ++cuts;
    }
    const json& last = f.back();
    ASSERT_EQ(last["audio"]["effects"].size(), 6u);
    EXPECT_GT(fullFrames, 10) << "the burst never filled the pool";
    EXPECT_GE(cuts, 1);
    // Every throw and every landing was played, pool full or not.
    const int score = last["game"]["score"];
    EXPECT_GE(score, 10);
    EXPECT_EQ(last["game"]["life"], 3);
    EXPECT_EQ(count(last["sounds"], "ev_throw_1"), score);
    EXPECT_EQ(count(last["sounds"], "ev_hit_1"), score);
}

TEST_F(SoundScenario, ButtonsSoundOnClickEvenWhenTheClickClosesTheirWindow) {
    // Play closes the menu, skip level finds no video and opens the notice, OK closes it.
    play(kThroughTheMenu + dump("game") + "click GameMainWindow callPassLevel\nwait 4\n" + dump("notice") +
         "click DialogWindow callOk\nwait 0.5\n" + dump("closed"));
    const json game = state("game"), notice = state("notice"), closed = state("closed");
    EXPECT_EQ(game["windows"], json::array({"GameMainWindow", "ReplayButtonWindow"}));
    EXPECT_EQ(game["sounds"], json::array({"fx_button"}));
    EXPECT_EQ(notice["windows"], json::array({"GameMainWindow", "ReplayButtonWindow", "DialogWindow"}));
    EXPECT_EQ(notice["sounds"], json::array({"fx_button", "fx_button"}));
    EXPECT_EQ(closed["windows"], json::array({"GameMainWindow", "ReplayButtonWindow"}));
    EXPECT_EQ(closed["sounds"], json::array({"fx_button", "fx_button", "fx_button"}));
}

}  // namespace
