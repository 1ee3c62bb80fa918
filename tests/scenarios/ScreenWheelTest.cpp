// Headless scenarios of the lucky wheel: the counter, video mark, bar and chest highlights over
// a day of 21 spins (spins past 5 through the local network's videos), the weighted result and
// its target angle, a video closed early, the chests and closing mid-turn. The day's reset and
// the prize rules on their own are the LuckyWheel model's tests (tests/game/data).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "ScreenScenario.h"
#include "SeedStore.h"

namespace {

using nlohmann::json;
using testing_support::ScreenScenario;

const std::string kOpenFromMenu = "wait 11\nclick MainMenuWindow openWheelWindow\nwait 0.5\n";
const std::string kSpin = "click LuckyWheelWindow callPlay\n";
const std::string kTurn = "wait 3.3\n";  // the 3-second turn and a little
// The ad close button (56 units in from the top right corner of the 720 canvas).
const std::string kCloseAd = "click 664 56\n";
// Videos load at once and pay after a second of watching.
const std::string kVideos = testing_support::kNoRemote + " --ads latency=0,video=1";
const std::string kWatchVideo = "wait 1.3\n" + kCloseAd + "wait 0.3\n";
const std::string kStart = " --start-time 1700000000";

class ScreenWheel : public ScreenScenario {
protected:
    void seed(const std::map<std::string, std::string>& entries) {
        testing_support::seedStore(run.data(), entries);
    }
    // The day number the game counts for the fixed start time: a run of its own opens the wheel
    // once and the store says; the store is wiped afterwards.
    std::string today() {
        play(kOpenFromMenu, {}, testing_support::kNoAds + kStart);
        const std::string day = run.store().value("LuckyWheelDay", "");
        EXPECT_FALSE(day.empty());
        std::filesystem::remove_all(run.data());
        return day;
    }
    static std::string label(const json& d) {
        const auto& l = d["labels"];
        return l.contains("LuckyWheelWindow/labelCount") ? l["LuckyWheelWindow/labelCount"].get<std::string>()
                                                         : "<absent>";
    }
    static bool open(const json& d) {
        for (const auto& w : d["windows"])
            if (w == "LuckyWheelWindow") return true;
        return false;
    }
    // Degrees the target lies from the centre of its result's segment after four turns.
    static float offCentre(const json& wheel) {
        return wheel["target"].get<float>() - (wheel["lastResult"].get<int>() * 45.0f + 1440.0f + 22.5f);
    }
};

TEST_F(ScreenWheel, FirstOpeningShowsNoSpinsUsedAndNothingLit) {
    play(kOpenFromMenu + dump("open") + kSpin + "wait 1.4\n" + shot("wheel-mid-turn") + dump("turning"));
    const json d = state("open"), turning = state("turning");
    ASSERT_TRUE(open(d)) << d["windows"];
    EXPECT_EQ(label(d), "(0/5)");
    EXPECT_FALSE(d["wheel"]["video"]);
    EXPECT_EQ(d["wheel"]["bar"], 0.0f);
    EXPECT_EQ(d["wheel"]["effs"], json::array({false, false, false, false}));
    // The spin counts at its start.
    EXPECT_TRUE(turning["wheel"]["isAnim"]);
    EXPECT_EQ(label(turning), "(1/5)");
}

// 21 spins in one day with the cash feature closed: five free, then a video each.
TEST_F(ScreenWheel, ADayOfTwentyOneSpins) {
    std::string script = kOpenFromMenu;
    for (int i = 1; i <= 21; ++i) {
        script += kSpin;
        if (i > 5) script += kWatchVideo;
        script += kTurn + dump("spin" + std::to_string(i));
    }
    play(script, {}, kVideos);
    int coins = 0;
    std::set<int> results;
    for (int i = 1; i <= 21; ++i) {
        SCOPED_TRACE("spin " + std::to_string(i));
        const json d = state("spin" + std::to_string(i));
        const json& w = d["wheel"];
        EXPECT_EQ(w["count"], i);
        EXPECT_FALSE(w["isAnim"]);
        EXPECT_EQ(label(d), i <= 4 ? "(" + std::to_string(i) + "/5)" : "");
        EXPECT_EQ(w["video"], i > 4);
        EXPECT_FLOAT_EQ(w["bar"].get<float>(), std::min(20, i) / 20.0f);
        const json lit = {i >= 5, i >= 10, i >= 15, i >= 20};
        EXPECT_EQ(w["effs"], lit);
        // Cash closed: always a coin segment, 5 to 19 coins, the target within 10 degrees of
        // the segment's centre four turns on, and the wheel resting there.
        const int result = w["lastResult"];
        results.insert(result);
        EXPECT_TRUE(result == 3 || result == 5) << result;
        EXPECT_LE(std::abs(offCentre(w)), 10.0f);
        EXPECT_FLOAT_EQ(w["angle"].get<float>(), w["target"].get<float>());
        const int gained = d["coins"].get<int>() - coins;
        EXPECT_GE(gained, 5);
        EXPECT_LE(gained, 19);
        coins = d["coins"];
    }
    EXPECT_EQ(results, (std::set<int>{3, 5}));
    const json last = state("spin21");
    ASSERT_EQ(last["ads"]["videos"].size(), 16u) << last["ads"];
    for (const auto& v : last["ads"]["videos"]) EXPECT_EQ(v["from"], "wheel");
    EXPECT_EQ(run.store().value("LuckyWheelCount", ""), "21");
}

// The coin pop-up of a prize grows over the wheel, holds a second and shrinks away; once it has
// shrunk nothing of it is drawn, not a speck on the spin button.
TEST_F(ScreenWheel, TheCoinPopUpLeavesNothingBehindOnceItHasShrunk) {
    play(kOpenFromMenu + kSpin + kTurn + dump("popped") + "wait 1.5\n" + dump("gone") +
             shot("wheel-popup-gone"),
         {}, kVideos);
    const json popped = state("popped"), gone = state("gone");
    const std::string popup = "LuckyWheelWindow/Panel/Popup/";
    auto drawn = [&](const json& d) {
        int parts = 0;
        for (const char* section : {"images", "texts"})
            for (const auto& [path, part] : d[section].items()) parts += path.rfind(popup, 0) == 0;
        return parts;
    };
    EXPECT_GT(drawn(popped), 0);
    EXPECT_EQ(drawn(gone), 0) << gone["images"];
    EXPECT_EQ(gone["wheel"].value("popup", true), false);
}

// Cash open: the first spin that lands on a cash segment opens the payment notice over the
// wheel with the amount just added to the balance.
TEST_F(ScreenWheel, ACashPrizeOpensThePaymentNoticeWithItsAmount) {
    // The notice covers the wheel's button: each run spins once more than the last, until the
    // last spin of a run lands on cash (the seed makes every run repeat the one before).
    for (int spins = 1; spins <= 5; ++spins) {
        std::filesystem::remove_all(run.data());
        seed({{"userCashSaveKey", "31"}, {"userCashOpenSaveKey", "1"}});
        std::string script = kOpenFromMenu;
        for (int i = 1; i <= spins; ++i) script += (i == spins ? dump("before") : "") + kSpin + kTurn;
        play(script + dump("after") + shot("wheel-cash-notice"));
        const json before = state("before"), d = state("after");
        ASSERT_TRUE(d["cashOpen"]);
        if (d["wheel"]["lastResult"].get<int>() % 2 != 0) {
            EXPECT_EQ(d["windows"].back(), "LuckyWheelWindow");
            continue;
        }
        EXPECT_EQ(before["windows"].back(), "LuckyWheelWindow");
        EXPECT_EQ(d["windows"].back(), "CashGetTipWindow");
        const float paid = d["cashGet"]["get"].get<float>();
        EXPECT_GT(paid, 0.0f);
        EXPECT_NEAR(d["cash"].get<float>(), before["cash"].get<float>() + paid, 1e-4);
        EXPECT_EQ(d["coins"], before["coins"]);
        EXPECT_EQ(d["labels"]["CashGetTipWindow/labelCash"], d["cashGet"]["labelCash"]);
        return;
    }
    FAIL() << "no cash segment in five spins of this seed";
}

TEST_F(ScreenWheel, AVideoClosedEarlyGivesNothingAndCountsNoSpin) {
    const std::string day = today();
    seed({{"LuckyWheelDay", day}, {"LuckyWheelCount", "5"}});
    play(kOpenFromMenu + kSpin + "wait 0.4\n" + kCloseAd + "wait 4\n" + dump("after"), {}, kVideos + kStart);
    const json d = state("after");
    EXPECT_EQ(d["wheel"]["count"], 5);
    EXPECT_EQ(d["wheel"]["lastResult"], -1);
    EXPECT_EQ(d["coins"], 0);
    EXPECT_EQ(d["ads"]["videos"].size(), 1u);
}

// Each chest pays its coin range once (cash closed), for a video of its own.
TEST_F(ScreenWheel, EachChestPaysItsRangeOnce) {
    struct Range {
        int lo, hi, step;
    };
    const Range ranges[] = {{5, 19, 1}, {8, 28, 2}, {12, 42, 3}, {16, 44, 4}};
    const std::string day = today();
    seed({{"LuckyWheelDay", day}, {"LuckyWheelCount", "20"}});
    std::string script = kOpenFromMenu + dump("open") + shot("wheel-chests-glowing");
    for (int i = 1; i <= 4; ++i) {
        const std::string chest = "click LuckyWheelWindow callChest" + std::to_string(i) + "\n";
        script += chest + kWatchVideo + "wait 1.5\n" + dump("chest" + std::to_string(i)) + chest + "wait 1\n" +
                  dump("again" + std::to_string(i));
    }
    play(script, {}, kVideos + kStart);
    EXPECT_EQ(state("open")["wheel"]["effs"], json::array({true, true, true, true}));
    int coins = 0;
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE("chest " + std::to_string(i));
        const json d = state("chest" + std::to_string(i)), again = state("again" + std::to_string(i));
        const int gained = d["coins"].get<int>() - coins;
        const Range& r = ranges[i - 1];
        EXPECT_GE(gained, r.lo);
        EXPECT_LE(gained, r.hi);
        EXPECT_EQ(gained % r.step, 0);
        EXPECT_FALSE(d["wheel"]["effs"][i - 1]);
        EXPECT_TRUE(d["wheel"]["get"][i - 1]);
        // The second press asks for no video and pays nothing.
        EXPECT_EQ(again["coins"], d["coins"]);
        EXPECT_EQ(again["ads"]["videos"].size(), static_cast<size_t>(i));
        EXPECT_EQ(again["ads"]["videos"][i - 1]["from"], "wheelChest" + std::to_string(i));
        coins = d["coins"];
    }
    EXPECT_EQ(run.store().value("LuckyWheelGet", ""), "True,True,True,True,");
}

TEST_F(ScreenWheel, AChestBeforeItsThresholdDoesNothing) {
    play(kOpenFromMenu + "click LuckyWheelWindow callChest1\nwait 2\n" + dump("after"), {}, kVideos);
    const json d = state("after");
    EXPECT_TRUE(d["ads"]["videos"].empty());
    EXPECT_EQ(d["wheel"]["get"], json::array({false, false, false, false}));
}

TEST_F(ScreenWheel, ClosingWhileTheWheelTurnsStillPaysAndGivesTheLevelBack) {
    // From the playing screen's wheel button, so the controller has a level of its own.
    play(testing_support::kThroughTheMenu + "wait 1\n" + dump("playing") +
         "click GameMainWindow openWheelWindow\nwait 0.5\n" + kSpin + "wait 1\n" + dump("turning") +
         "click LuckyWheelWindow callHome\nwait 0.5\n" + dump("closed"));
    const json playing = state("playing"), turning = state("turning"), closed = state("closed");
    EXPECT_EQ(playing["game"]["level"], 1);
    EXPECT_EQ(turning["game"]["level"], 10);
    EXPECT_FALSE(open(closed));
    EXPECT_EQ(closed["game"]["level"], 1);
    EXPECT_GE(closed["coins"].get<int>(), 5);
    EXPECT_LE(closed["coins"].get<int>(), 19);
}

}  // namespace
