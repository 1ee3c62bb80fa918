// Headless scenarios of the settings and the rating prompt: the switches with their sound and
// vibration answers, the contact and privacy links, the prompt shown once per install from a
// good game over (never with an interstitial; fourteen points get the interstitial), stars lit
// by a press, OK with four and with five stars.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "ScreenScenario.h"

namespace {

using nlohmann::json;
using testing_support::levelRecord;
using testing_support::ScreenScenario;

const std::string kOpenSettings = "wait 11\nclick MainMenuWindow openSettings\nwait 0.5\n";

// Three levels of five knives on a board turning once a second, then a level where every throw
// bounces off the knife stuck at the bottom: a game over with a score of 15.
const std::map<int, std::string> kGoodGame = {
    {1, levelRecord(5, "[[360, 1, 1]]")},
    {2, levelRecord(5, "[[360, 1, 1]]")},
    {3, levelRecord(5, "[[360, 1, 1]]")},
    {4, levelRecord(5, testing_support::kStillBoard, "\"knifes\":[180]")},
};
std::string scoreFifteenAndLose(bool fromTheMenu = true) {
    std::string s = fromTheMenu ? testing_support::kThroughTheMenu : "";
    for (int level = 0; level < 3; ++level) {
        for (int i = 0; i < 5; ++i) s += "tap\nwait 0.35\n";
        s += "wait 2\n";
    }
    return s + "tap\nwait 1\ntap\nwait 1\ntap\nwait 0.6\nclick GameFailWindow callNoRespawn\nwait 0.5\n";
}

class ScreenSettings : public ScreenScenario {
protected:
    static int count(const json& list, const std::string& name) {
        return static_cast<int>(std::count(list.begin(), list.end(), name));
    }
    // Effect sources now playing the OK sound at a volume one can hear.
    static int audibleOk(const json& d) {
        int n = 0;
        for (const auto& e : d["audio"]["effects"])
            if (e["playing"] && e["clip"] == "fx_button" && e["volume"].get<float>() > 0) ++n;
        return n;
    }
    static bool open(const json& d, const std::string& cls) {
        for (const auto& w : d["windows"])
            if (w == cls) return true;
        return false;
    }
    static std::string pressStar(const json& d, int n) {
        const json& p = d["rate"]["starPoints"][n - 1];
        const std::string at = std::to_string(p[0].get<float>()) + " " + std::to_string(p[1].get<float>());
        return "press " + at + "\n" + "release " + at + "\n";
    }
};

TEST_F(ScreenSettings, SwitchesAnswerWithTheirSoundAndVibration) {
    play(kOpenSettings + dump("open") + shot("settings") + "click SettingsWindow changeSound\n" + dump("soundOff") +
         "wait 1\nclick SettingsWindow changeSound\n" + dump("soundOn") + "wait 1\n" +
         "click SettingsWindow changeVibration\n" + dump("vibOff") + "click SettingsWindow changeVibration\n" +
         dump("vibOn"));
    const json d = state("open"), off = state("soundOff"), on = state("soundOn"), vOff = state("vibOff"),
               vOn = state("vibOn");
    EXPECT_TRUE(d["settings"]["sound"]);
    EXPECT_FALSE(d["settings"]["soundOff"]);
    EXPECT_TRUE(d["settings"]["vibration"]);
    EXPECT_FALSE(off["settings"]["sound"]);
    EXPECT_TRUE(off["settings"]["soundOff"]);
    EXPECT_EQ(audibleOk(off), 0) << off["audio"];
    EXPECT_TRUE(on["settings"]["sound"]);
    EXPECT_GE(audibleOk(on), 1) << on["audio"];
    // Off: no vibration; on again: exactly one.
    EXPECT_FALSE(vOff["settings"]["vibration"]);
    EXPECT_EQ(vOff["vibrations"], d["vibrations"]);
    EXPECT_TRUE(vOn["settings"]["vibration"]);
    EXPECT_EQ(vOn["vibrations"].get<int>(), d["vibrations"].get<int>() + 1);
    const json s = run.store();
    EXPECT_EQ(s.value("soundSwitchSaveKey", ""), "1");
    EXPECT_EQ(s.value("vibrationSwitchSaveKey", ""), "1");
}

TEST_F(ScreenSettings, ContactAndPrivacyOpenTheBuildsLinks) {
    play(kOpenSettings + "click SettingsWindow callContact\nclick SettingsWindow callPrivacy\n" + dump("links"));
    EXPECT_EQ(state("links")["settings"]["openedUrls"],
              json::array({"mailto:support@zestwick.invalid", "https://config.zestwick.invalid/privacy.html"}));
}

TEST_F(ScreenSettings, AGoodGameOverShowsTheRatingPromptOncePerInstall) {
    // A second good game in the same run, after closing the prompt without a rating.
    play(scoreFifteenAndLose() + dump("over") + "click GameRateWindow callClose\nwait 0.5\n" +
             "click GameFailWindow callRestart\nwait 1\n" + scoreFifteenAndLose(false) + dump("again"),
         kGoodGame, testing_support::kNoRemote);
    const json over = state("over");
    EXPECT_EQ(over["game"]["score"], 15);
    ASSERT_TRUE(open(over, "GameRateWindow")) << over["windows"];
    EXPECT_TRUE(over["ads"]["interstitials"].empty()) << over["ads"];
    EXPECT_EQ(over["rate"]["lit"], 0);
    EXPECT_EQ(run.store().value("GameRateShow", ""), "1");
    // The next good game over: no prompt, and still no interstitial.
    const json again = state("again");
    EXPECT_EQ(again["game"]["score"], 15);
    EXPECT_TRUE(open(again, "GameFailWindow")) << again["windows"];
    EXPECT_FALSE(open(again, "GameRateWindow"));
    EXPECT_TRUE(again["ads"]["interstitials"].empty()) << again["ads"];
}

// Where nothing can record, as in a browser without a recorder, the record button is never
// offered, not even at the good game over above the rating prompt. A
// copy of the game without the video codecs beside it is such a machine.
TEST_F(ScreenSettings, TheRecordButtonShowsOnlyWhereTheMachineCanRecord) {
    const std::filesystem::path bare = run.dir / "bare";
    std::filesystem::create_directories(bare);
    std::filesystem::copy_file(std::filesystem::path(ZW_BIN_DIR) / "zestwick", bare / "zestwick");
    struct Case {
        const char* what;
        std::filesystem::path program;
        bool offered;
    };
    for (const Case& c : {Case{"the build's own", {}, true}, Case{"without the codecs", bare / "zestwick", false}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(run.data());
        program = c.program;
        play(testing_support::kThroughTheMenu + dump("playing") + scoreFifteenAndLose(false) + dump("over") +
                 shot(std::string("rating-record-") + (c.offered ? "offered" : "not-offered")),
             kGoodGame, testing_support::kNoRemote);
        const json playing = state("playing"), over = state("over");
        EXPECT_EQ(playing["replay"]["offered"], c.offered);
        ASSERT_TRUE(open(over, "GameRateWindow")) << over["windows"];
        EXPECT_EQ(over["replay"]["button"], c.offered);
        EXPECT_EQ(over["images"].contains("ReplayButtonWindow/Button/Record"), c.offered);
    }
}

TEST_F(ScreenSettings, AGameOverWithFourteenAsksForTheInterstitialInstead) {
    // Score 14: the same good game with one knife less in the first level.
    std::map<int, std::string> fourteen = kGoodGame;
    fourteen[1] = levelRecord(4, "[[360, 1, 1]]");
    std::string lowGame = testing_support::kThroughTheMenu;
    for (int level = 0; level < 3; ++level) {
        for (int i = 0; i < (level == 0 ? 4 : 5); ++i) lowGame += "tap\nwait 0.35\n";
        lowGame += "wait 2\n";
    }
    lowGame += "tap\nwait 1\ntap\nwait 1\ntap\nwait 0.6\nclick GameFailWindow callNoRespawn\nwait 0.5\n";
    play(lowGame + dump("low"), fourteen, testing_support::kNoRemote);
    const json low = state("low");
    EXPECT_EQ(low["game"]["score"], 14);
    EXPECT_FALSE(open(low, "GameRateWindow"));
    ASSERT_EQ(low["ads"]["interstitials"].size(), 1u) << low["ads"];
    EXPECT_EQ(low["ads"]["interstitials"][0]["from"], "GameFail");
    EXPECT_EQ(run.store().value("GameRateShow", ""), "");
}

TEST_F(ScreenSettings, PressingAStarLightsItAndTheOnesBefore) {
    const std::string toPrompt = scoreFifteenAndLose();
    play(toPrompt + dump("layout"), kGoodGame, testing_support::kNoRemote);
    const json layout = state("layout");
    struct Case {
        int stars;
        bool storePage;
    };
    for (const Case& c : {Case{3, false}, Case{4, false}, Case{5, true}}) {
        SCOPED_TRACE(c.stars);
        std::filesystem::remove_all(run.data());
        const std::string shotName = c.stars == 3 ? shot("rating-three-stars") : "";
        play(toPrompt + "press " + std::to_string(layout["rate"]["starPoints"][c.stars - 1][0].get<float>()) + " " +
                 std::to_string(layout["rate"]["starPoints"][c.stars - 1][1].get<float>()) + "\n" + dump("down") +
                 shotName + "release " +
                 std::to_string(layout["rate"]["starPoints"][c.stars - 1][0].get<float>()) + " " +
                 std::to_string(layout["rate"]["starPoints"][c.stars - 1][1].get<float>()) + "\n" +
                 "click GameRateWindow callOk\nwait 0.5\n" + dump("ok"),
             kGoodGame, testing_support::kNoRemote);
        const json down = state("down"), ok = state("ok");
        // Lit on the pointer going down.
        EXPECT_EQ(down["rate"]["lit"], c.stars);
        EXPECT_EQ(down["rate"]["score"], c.stars);
        EXPECT_FALSE(open(ok, "GameRateWindow"));
        const json urls = ok["companion"]["openedUrls"];
        EXPECT_EQ(!urls.empty(), c.storePage) << urls;
    }
}

}  // namespace
