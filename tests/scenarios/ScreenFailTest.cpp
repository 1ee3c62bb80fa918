// Headless scenarios of the fail and continue screen: the countdown from 9, declining, the
// game-over panel, restart, home, the continue for a rewarded video and the invite-code prompt.
// Every run loses its lives on a still board with a knife already stuck at the bottom, so each
// throw bounces off it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ScreenScenario.h"

namespace {

using nlohmann::json;
using testing_support::kStillBoard;
using testing_support::kThroughTheMenu;
using testing_support::levelRecord;
using testing_support::ScreenScenario;

// A level where every throw bounces off the knife stuck at the bottom.
std::string losingLevel() {
    return levelRecord(5, kStillBoard, "\"knifes\":[180]");
}
// A level whose first throw sticks at the bottom and takes the `apples` apples waiting there;
// every later throw bounces off it.
std::string applesLevel(int apples) {
    std::string extra = "\"apples\":[";
    for (int i = 0; i < apples; ++i) extra += (i ? ",180" : "180");
    return levelRecord(5, kStillBoard, extra + "]");
}

// Three bounces 1 second apart; the fail screen opens 0.5 seconds after the last one.
const std::string kBounceThrice = "tap\nwait 1\ntap\nwait 1\ntap\nwait 0.6\n";
const std::string kLoseTheRun = kThroughTheMenu + kBounceThrice;
const std::string kTakeApplesAndLose = kThroughTheMenu + "tap\nwait 0.5\n" + kBounceThrice;

class ScreenFail : public ScreenScenario {
protected:
    static std::string label(const json& d, const std::string& field) {
        const auto& labels = d["labels"];
        const std::string key = "GameFailWindow/" + field;
        return labels.contains(key) ? labels[key].get<std::string>() : "<absent>";
    }
    static bool failOpen(const json& d) {
        for (const auto& w : d["windows"])
            if (w == "GameFailWindow") return true;
        return false;
    }
};

TEST_F(ScreenFail, CountsDownFromNineThenTurnsIntoTheGameOverPanel) {
    play(kLoseTheRun + dump("open") + shot("continue-panel") + "wait 4.5\n" + dump("mid") + "wait 4.6\n" +
             dump("ended") + "wait 0.3\n" + dump("over"),
         {{1, losingLevel()}});
    const json open = state("open"), mid = state("mid"), ended = state("ended"), over = state("over");
    ASSERT_TRUE(failOpen(open)) << open["windows"];
    EXPECT_EQ(open["game"]["life"], 0);
    EXPECT_EQ(label(open, "labelCountDown"), "9");
    EXPECT_TRUE(open["fail"]["continue"]);
    EXPECT_FALSE(open["fail"]["over"]);
    EXPECT_EQ(label(mid, "labelCountDown"), "5") << mid["fail"];
    EXPECT_GT(mid["fail"]["countDown"].get<float>(), 4.0f);
    // The 9 seconds have run out; the panel turns 0.3 seconds later.
    EXPECT_LT(ended["fail"]["countDown"].get<float>(), 0.0f);
    EXPECT_EQ(label(ended, "labelCountDown"), "1");
    EXPECT_FALSE(ended["fail"]["over"]);
    EXPECT_FALSE(over["fail"]["continue"]);
    EXPECT_TRUE(over["fail"]["over"]);
    // Only the fail screen's own history: it is a child of the playing screen.
    EXPECT_EQ(over["history"], json::array({"MainMenuWindow", "GameMainWindow"}));
}

TEST_F(ScreenFail, DecliningStopsTheCountdownAndShowsScoreLevelAndNewBest) {
    play(kLoseTheRun + "wait 4.7\n" + dump("before") + "click GameFailWindow callNoRespawn\n" +
             dump("declined") + "wait 2\n" + dump("later") + "wait 0.3\n" + dump("over") +
             shot("game-over-panel"),
         {{1, losingLevel()}});
    const json before = state("before"), declined = state("declined"), later = state("later"),
               over = state("over");
    EXPECT_EQ(label(before, "labelCountDown"), "5");
    EXPECT_EQ(declined["fail"]["countDown"], -1);
    // The label keeps the last second it showed.
    EXPECT_EQ(label(later, "labelCountDown"), "5");
    EXPECT_TRUE(over["fail"]["over"]);
    EXPECT_FALSE(over["fail"]["continue"]);
    EXPECT_EQ(label(over, "labelScore"), "0");
    EXPECT_EQ(label(over, "labelScore2"), "0");
    EXPECT_EQ(label(over, "labelLevel"), "Level 1");
    EXPECT_EQ(label(over, "labelBest"), "BEST 0");
    // 0 on a fresh profile ties the best: the badge shows.
    EXPECT_TRUE(over["fail"]["newBest"]);
}

TEST_F(ScreenFail, RestartStartsANewGameAtLevelOneAndHomeGoesBackToTheMenu) {
    play(kLoseTheRun + "click GameFailWindow callNoRespawn\nwait 0.4\nclick GameFailWindow callRestart\n" +
             dump("closing") + "wait 0.6\n" + dump("restarted") +
             "tap\nwait 1\ntap\nwait 1\ntap\nwait 0.6\n" +
             "click GameFailWindow callNoRespawn\nwait 0.4\nclick GameFailWindow callBackHome\nwait 0.1\n" +
             dump("home"),
         {{1, losingLevel()}});
    const json closing = state("closing"), restarted = state("restarted"), home = state("home");
    // Still open while its close animations play.
    EXPECT_TRUE(failOpen(closing));
    EXPECT_EQ(restarted["windows"], json::array({"GameMainWindow", "ReplayButtonWindow"}));
    EXPECT_EQ(restarted["game"]["level"], 1);
    EXPECT_EQ(restarted["game"]["life"], 3);
    EXPECT_EQ(restarted["game"]["score"], 0);
    EXPECT_EQ(restarted["hud"]["hearts"], json::array({true, true, true}));
    EXPECT_TRUE(restarted["game"]["knifeReady"]);
    // The second fail screen was a new one, counting from 9 again; home replaced the HUD.
    EXPECT_EQ(home["windows"], json::array({"MainMenuWindow"}));
    EXPECT_EQ(home["history"], json::array({"MainMenuWindow"}));
    EXPECT_FALSE(home["game"]["boardShown"]);
    // A later menu of the run skips the loading panel.
    EXPECT_TRUE(home["menu"]["loaded"]);
    EXPECT_TRUE(home["menu"]["normal"]);
    EXPECT_FALSE(home["menu"]["loading"]);
}

TEST_F(ScreenFail, ALowScoreGameOverAsksForTheGameFailInterstitial) {
    play(kLoseTheRun + "click GameFailWindow callNoRespawn\nwait 0.2\n" + dump("turning") + "wait 0.2\n" +
             dump("over"),
         {{1, losingLevel()}}, testing_support::kNoRemote);
    const json turning = state("turning"), over = state("over");
    EXPECT_TRUE(turning["ads"]["interstitials"].empty()) << turning["ads"];
    ASSERT_EQ(over["ads"]["interstitials"].size(), 1u) << over["ads"];
    EXPECT_EQ(over["ads"]["interstitials"][0]["from"], "GameFail");
}

TEST_F(ScreenFail, AWatchedVideoContinuesTheLevelWithTheKnivesStillStuck) {
    play(kLoseTheRun + "click GameFailWindow callRespawn\nwait 8\n" + dump("continued"), {{1, losingLevel()}},
         testing_support::kNoRemote);
    const json d = state("continued");
    EXPECT_EQ(d["windows"], json::array({"GameMainWindow", "ReplayButtonWindow"})) << d["ads"];
    EXPECT_EQ(d["game"]["life"], 1);
    EXPECT_EQ(d["game"]["level"], 1);
    EXPECT_EQ(d["hud"]["hearts"], json::array({true, false, false}));
    EXPECT_TRUE(d["game"]["knifeReady"]);
    ASSERT_EQ(d["game"]["stuck"].size(), 1u);
    ASSERT_EQ(d["ads"]["videos"].size(), 1u) << d["ads"];
    EXPECT_EQ(d["ads"]["videos"][0]["from"], "respawn");
}

// A reward that comes after the countdown ran out during the video still continues the run,
// and the record button, back on the screen for the game over, leaves the playfield again: a
// tap on the spot where it sat, over the ready knife, throws.
TEST_F(ScreenFail, AContinuePaidAfterTheCountdownLeavesThePlayfieldToTheThrow) {
    // Where the record button sits at game over comes from a first run.
    play(kLoseTheRun + "click GameFailWindow callNoRespawn\nwait 1.5\n" + dump("over"), {{1, losingLevel()}});
    const json over = state("over");
    const json& record = over["images"]["ReplayButtonWindow/Button/Record"]["box"];
    ASSERT_TRUE(record.is_array()) << over["images"];
    const std::string tapRecord =
        "click " + std::to_string(record[0].get<int>() + record[2].get<int>() / 2) + " " +
        std::to_string(record[1].get<int>() + record[3].get<int>() / 2) + "\n";
    // The video is asked for 2 seconds before the countdown ends; the reward comes after it,
    // before the panel turns into the game over or after it turned.
    struct Case {
        const char* video;
        const char* when;
    };
    for (const Case& c : {Case{"2.12", "before the panel turned"}, Case{"2.5", "after the panel turned"}}) {
        SCOPED_TRACE(c.when);
        std::filesystem::remove_all(run.data());
        play(kLoseTheRun + "wait 7\nclick GameFailWindow callRespawn\nwait 3\nclick 664 56\nwait 1\n" +
                 dump("continued") + shot(std::string("late-continue-") + c.video) + tapRecord + "wait 1\n" +
                 dump("tapped"),
             {{1, losingLevel()}}, testing_support::kNoRemote + " --ads video=" + c.video);
        const json continued = state("continued"), tapped = state("tapped");
        EXPECT_EQ(continued["windows"], json::array({"GameMainWindow", "ReplayButtonWindow"}));
        EXPECT_EQ(continued["game"]["life"], 1);
        EXPECT_TRUE(continued["game"]["knifeReady"]);
        EXPECT_FALSE(continued["replay"]["button"]) << continued["replay"];
        // The tap threw the knife (it bounced off the stuck one: the last life is gone) and
        // armed no recording.
        EXPECT_EQ(tapped["game"]["life"], 0);
        EXPECT_FALSE(tapped["replay"]["isReplay"]);
    }
}

// The two invite flags each let the prompt open once per install; above 30 coins the cash
// switch is recorded instead.
TEST_F(ScreenFail, InvitePromptFlagsOpenOncePerInstall) {
    // 12 coins: the "10" prompt.
    play(kTakeApplesAndLose, {{1, applesLevel(12)}});
    json s = run.store();
    EXPECT_EQ(s.value("userCoinSaveKey", ""), "12");
    EXPECT_EQ(s.value("InviteCodeWindow_10", ""), "1");
    EXPECT_FALSE(s.contains("InviteCodeWindow_5"));
    // 12 coins again: the "10" prompt was shown, so the "5" one opens.
    play(kLoseTheRun, {{1, losingLevel()}});
    s = run.store();
    EXPECT_EQ(s.value("InviteCodeWindow_5", ""), "1");
    // A third time there is nothing left to show; the flags stay.
    play(kLoseTheRun, {{1, losingLevel()}});
    s = run.store();
    EXPECT_EQ(s.value("InviteCodeWindow_10", ""), "1");
    EXPECT_EQ(s.value("InviteCodeWindow_5", ""), "1");
}

TEST_F(ScreenFail, FewOrManyCoinsOpenNoInvitePrompt) {
    struct Case {
        int coins;
        const char* what;
    };
    for (const Case& c : {Case{5, "below 6"}, Case{31, "above 30"}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(run.data());
        play(kTakeApplesAndLose, {{1, applesLevel(c.coins)}});
        const json s = run.store();
        EXPECT_EQ(s.value("userCoinSaveKey", ""), std::to_string(c.coins));
        EXPECT_FALSE(s.contains("InviteCodeWindow_10"));
        EXPECT_FALSE(s.contains("InviteCodeWindow_5"));
        // Either way the feature stays closed, with a decision on record.
        EXPECT_EQ(s.value("userCashOpenSaveKey", ""), "0");
    }
}

}  // namespace
