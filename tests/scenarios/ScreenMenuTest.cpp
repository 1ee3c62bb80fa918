// Headless scenarios of the main menu: the loading bar of the first menu of a run, waiting for
// the cash decision on a first run and filling at once from a recorded one, the first entry on a
// device, and play.
#include <gtest/gtest.h>

#include <string>

#include "ScreenScenario.h"

namespace {

using nlohmann::json;
using testing_support::kNoRemote;
using testing_support::ScreenScenario;

class ScreenMenu : public ScreenScenario {
protected:
    static float bar(const json& d) { return d["menu"]["bar"].get<float>(); }
};

TEST_F(ScreenMenu, AFirstRunHoldsTheBarUntilTheCashDecisionArrives) {
    // No remote switch and a companion that never answers: nothing decides the switch, so the
    // bar waits at 0.9 until the menu's own time limit lets it fill.
    play("wait 0.05\n" + dump("start") + shot("loading") + "wait 9\n" + dump("held") + "wait 8\n" +
             dump("still") + "wait 4\n" + dump("limit"),
         {}, testing_support::kNoAds + " --companion-query none");
    const json start = state("start"), held = state("held"), still = state("still"), limit = state("limit");
    EXPECT_EQ(start["windows"], json::array({"MainMenuWindow"}));
    EXPECT_NEAR(bar(start), 0.05f, 0.01f);
    EXPECT_TRUE(start["menu"]["loading"]);
    EXPECT_FALSE(start["menu"]["normal"]);
    EXPECT_FLOAT_EQ(bar(held), 0.9f);
    EXPECT_FLOAT_EQ(bar(still), 0.9f);
    EXPECT_FALSE(still["menu"]["loaded"]);
    EXPECT_TRUE(limit["menu"]["loaded"]);
    EXPECT_TRUE(limit["menu"]["normal"]);
    EXPECT_FALSE(limit["menu"]["loading"]);
}

TEST_F(ScreenMenu, TheFallbackDecisionLetsTheBarFillAndTheFirstEntryIsRecorded) {
    play("wait 2\n" + dump("decided") + "wait 9\n" + dump("menu") + shot("menu"));
    const json decided = state("decided"), menu = state("menu");
    // The unreachable switch falls back to the companion, whose empty answer decides at once:
    // the bar stands above 0.3 and goes on at a tenth a second.
    EXPECT_FALSE(decided["cashOpen"]);
    EXPECT_GT(bar(decided), 0.3f);
    EXPECT_LT(bar(decided), 0.6f);
    EXPECT_FALSE(decided["menu"]["loaded"]);
    EXPECT_TRUE(menu["menu"]["loaded"]);
    EXPECT_EQ(menu["menu"]["knife"], "knife/1");
    EXPECT_EQ(menu["labels"]["MainMenuWindow/labelCoin"], "0");
    EXPECT_EQ(menu["labels"]["MainMenuWindow/labelBest"], "BEST 0");
    const json s = run.store();
    EXPECT_EQ(s.value("FirstEnter", ""), "1");
    EXPECT_EQ(s.value("userCashOpenSaveKey", ""), "0");
}

TEST_F(ScreenMenu, ARecordedDecisionAndAReadyInterstitialEndTheLoadingAtOnce) {
    const std::string instantAds = kNoRemote + " --ads latency=0";
    play("wait 11\n" + dump("first"), {}, instantAds);
    const json first = state("first");
    // The very first entry on a device asks for no interstitial, but shows the banner.
    EXPECT_TRUE(first["ads"]["interstitials"].empty()) << first["ads"];
    EXPECT_TRUE(first["ads"]["banner"]);
    play("wait 0.1\n" + dump("ready") + "wait 0.6\n" + dump("menu"), {}, instantAds);
    const json ready = state("ready"), menu = state("menu");
    EXPECT_NEAR(bar(ready), 0.95f, 0.02f);
    EXPECT_FALSE(ready["menu"]["loaded"]);
    EXPECT_TRUE(menu["menu"]["loaded"]);
    ASSERT_EQ(menu["ads"]["interstitials"].size(), 1u) << menu["ads"];
    EXPECT_EQ(menu["ads"]["interstitials"][0]["from"], "MainWindow");
    EXPECT_TRUE(menu["ads"]["banner"]);
}

TEST_F(ScreenMenu, ARecordedDecisionFillsTheBarFromTheFirstFrame) {
    play("wait 11\n");  // a first run records the closed decision
    play("wait 0.1\n" + dump("first") + "wait 6.6\n" + dump("almost") + "wait 0.8\n" + dump("loaded"));
    const json first = state("first"), almost = state("almost"), loaded = state("loaded");
    EXPECT_NEAR(bar(first), 0.31f, 0.01f);
    EXPECT_FALSE(almost["menu"]["loaded"]);
    EXPECT_TRUE(loaded["menu"]["loaded"]);
}

TEST_F(ScreenMenu, PlayReplacesTheMenuWithTheHudAndStartsLevelOne) {
    play(testing_support::kThroughTheMenu + dump("playing"));
    const json d = state("playing");
    EXPECT_EQ(d["windows"], json::array({"GameMainWindow", "ReplayButtonWindow"}));
    EXPECT_EQ(d["history"], json::array({"MainMenuWindow", "GameMainWindow"}));
    EXPECT_EQ(d["game"]["level"], 1);
    EXPECT_EQ(d["game"]["life"], 3);
    EXPECT_EQ(d["labels"]["GameMainWindow/labelLevel"], "LEVEL 1");
    EXPECT_EQ(d["labels"]["GameMainWindow/labelScore"], "0");
}

}  // namespace
