// Headless scenarios of the gameplay: the phases of a level (when a throw is taken and when it
// is ignored), the crack marks, bounces, the rim items, the level change and the boss flow.
// Each scenario plays its own level records (--level-records) from level 1 (--play) and
// throws with the space bar, the desktop path that calls the same press handler as the HUD.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScenarioRun.h"

namespace {

using nlohmann::json;
using testing_support::ScenarioRun;

// A level record; rotates as JSON text, items as angle lists.
std::string record(int maxLife, const std::string& rotates, const std::string& extra = "", bool boss = false) {
    return "{\"maxLife\":" + std::to_string(maxLife) + ",\"rotates\":" + rotates +
           ",\"isBoss\":" + (boss ? "true" : "false") + ",\"img\":\"" + (boss ? "boss1" : "1") + "\"" +
           (extra.empty() ? "" : "," + extra) + "}";
}
const std::string kStill = "[[0, 30, 1]]";  // the board stands at 0 for the whole test

class GameplayScenario : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        run.dir = testing_support::freshTempDir(std::string("gameplay-") + info->name());
    }
    void TearDown() override { std::filesystem::remove_all(run.dir); }

    // Plays `script` with level 1 (and 2) given by the records; fails the test on a bad exit.
    void play(const std::string& level1, const std::string& script, const std::string& level2 = "") {
        std::string recs = "1=" + level1 + "\n";
        recs += "2=" + (level2.empty() ? record(6, kStill) : level2) + "\n";
        testing_support::writeText(run.dir / "records.txt", recs);
        auto r = run.play(script, "--seed 5 --play --level-records " + (run.dir / "records.txt").string());
        ASSERT_EQ(r.status, 0) << r.out;
    }
    json game(const std::string& name) {
        json d = run.dump(name);
        EXPECT_FALSE(d.is_discarded()) << name;
        return d.is_discarded() ? json::object() : d["game"];
    }
    std::string dump(const std::string& name) { return "dump " + run.dumpPath(name) + "\n"; }
    static int count(const json& list, const std::string& name) {
        return static_cast<int>(std::count(list.begin(), list.end(), name));
    }

    ScenarioRun run;
};

TEST_F(GameplayScenario, ThrowsAreTakenOnlyWhileAKnifeIsReady) {
    // A full turn a second, so the second knife lands well clear of the first.
    play(record(2, "[[360, 1, 1]]"),
         // loading: the first knife comes 0.2 s after the level
         "wait 0.1\nkey Space\n" + dump("loading") +
         "wait 0.5\n" + dump("ready") +
         // ten frames of presses: one throw, then flight and the next knife's move-in swallow
         // the presses until that knife is ready, which the second throw finds
         "key Space\nkey Space\nkey Space\nkey Space\nkey Space\nkey Space\nkey Space\nkey Space\n"
         "key Space\nkey Space\n" + dump("burst") +
         // the board broke with the second knife: presses until the next level are ignored
         "key Space\nwait 0.3\nkey Space\n" + dump("broken") +
         "wait 1.4\n" + dump("next"));
    json loading = game("loading"), ready = game("ready"), burst = game("burst"), broken = game("broken"),
         next = game("next");
    EXPECT_EQ(loading["level"], 1);
    EXPECT_EQ(loading["score"], 0);
    EXPECT_FALSE(loading["knifeWaiting"]);
    EXPECT_TRUE(ready["knifeReady"]);
    EXPECT_EQ(ready["boardLife"], 2);
    EXPECT_EQ(burst["score"], 2) << burst.dump();
    EXPECT_EQ(count(burst["sounds"], "ev_throw_1"), 2);
    EXPECT_EQ(broken["score"], 2);
    EXPECT_EQ(broken["level"], 1);
    EXPECT_FALSE(broken["knifeWaiting"]);
    EXPECT_FALSE(broken["boardShown"]);
    EXPECT_EQ(count(broken["sounds"], "ev_throw_1"), 2);
    EXPECT_EQ(next["level"], 2);
    EXPECT_TRUE(next["knifeReady"]);
}

TEST_F(GameplayScenario, StuckKnivesSitWhereTheyLandedOnTheTurningBoard) {
    // 90 degrees a second: knives thrown 0.25 s apart land about 22 degrees apart.
    play(record(8, "[[360, 4, 1]]"), "wait 0.5\nkey Space\nwait 0.25\nkey Space\nwait 0.25\n" + dump("two"));
    json two = game("two");
    ASSERT_EQ(two["stuck"].size(), 2u);
    const float a = two["stuck"][0], b = two["stuck"][1];
    // A knife arrives at the bottom (180 on screen): on the board it sits at 180 - boardAngle.
    EXPECT_NEAR(a - b, 22.5, 3.0) << two.dump();
    EXPECT_EQ(two["cracks"].size(), 2u);
}

struct CrackCase {
    int maxLife;
    int thrown;
    std::vector<std::string> cracks;
};

TEST_F(GameplayScenario, CrackMarksGrowHeavierAsTheBoardFills) {
    // Board life before each knife: 8 -> 1.0 .875 .75 light, .625 .5 .375 medium, .25 heavy;
    // 6 -> 1.0 .833 light, .667 .5 .333 medium (the boundaries belong to the lighter mark).
    const std::vector<CrackCase> cases = {
        {8, 7, {"Crack1", "Crack1", "Crack1", "Crack2", "Crack2", "Crack2", "Crack3"}},
        {6, 5, {"Crack1", "Crack1", "Crack2", "Crack2", "Crack2"}},
    };
    for (const CrackCase& c : cases) {
        std::string script = "wait 0.5\n";
        for (int i = 0; i < c.thrown; ++i) script += "key Space\nwait 0.3\n";
        script += dump("cracks");
        play(record(c.maxLife, "[[360, 3, 1]]"), script);
        json g = game("cracks");
        EXPECT_EQ(g["score"], c.thrown) << "board of " << c.maxLife;
        EXPECT_EQ(g["cracks"], json(c.cracks)) << "board of " << c.maxLife;
        EXPECT_EQ(g["boardLife"], c.maxLife - c.thrown);
    }
}

TEST_F(GameplayScenario, TheLastKnifeBreaksTheBoardAtOnceAndTheNextLevelFollowsAfterOneAndAHalfSeconds) {
    play(record(1, kStill), "wait 0.5\nkey Space\nwait 0.1\n" + dump("broken") + "wait 1.3\n" + dump("before") +
                                "wait 0.2\n" + dump("after"));
    json broken = game("broken"), before = game("before"), after = game("after");
    EXPECT_EQ(broken["score"], 1);
    EXPECT_EQ(count(broken["sounds"], "ev_hit_last"), 1);
    EXPECT_EQ(count(broken["sounds"], "ev_hit_1"), 0);
    EXPECT_FALSE(broken["boardShown"]);
    EXPECT_TRUE(broken["stuck"].empty());
    // The knife and the three pieces fall away.
    EXPECT_EQ(broken["dropped"], 4);
    EXPECT_EQ(before["level"], 1);
    EXPECT_EQ(after["level"], 2);
    EXPECT_EQ(after["dropped"], 0);
    EXPECT_TRUE(after["boardShown"]);
}

TEST_F(GameplayScenario, ABounceCostsALifeAndTheNextKnifeComesAfterEightTenthsOfASecond) {
    // A knife already stuck at the bottom of a still board takes every throw.
    play(record(6, kStill, "\"knifes\":[180]"),
         "wait 0.5\nkey Space\nwait 0.2\n" + dump("bounced") + "wait 0.5\n" + dump("waiting") + "wait 0.3\n" +
             dump("again") + "key Space\nwait 1.0\nkey Space\nwait 1.5\n" + dump("out"));
    json bounced = game("bounced"), waiting = game("waiting"), again = game("again"), out = game("out");
    EXPECT_EQ(bounced["life"], 2);
    EXPECT_EQ(bounced["score"], 0);
    EXPECT_EQ(bounced["vibrations"], 1);
    EXPECT_EQ(count(bounced["sounds"], "ev_knife_hit_1"), 1);
    EXPECT_EQ(bounced["boardLife"], 6);  // a bounced knife does not count
    EXPECT_FALSE(waiting["knifeWaiting"]);
    EXPECT_TRUE(again["knifeReady"]);
    // Without lives left no knife is prepared: the fail path takes over.
    EXPECT_EQ(out["life"], 0);
    EXPECT_FALSE(out["knifeWaiting"]);
    EXPECT_EQ(out["stuck"].size(), 1u);
}

TEST_F(GameplayScenario, AnAppleGivesACoinAndItsHalvesFlyAwayForThreeSeconds) {
    play(record(6, kStill, "\"apples\":[180, 0]"),
         "wait 0.5\nkey Space\nwait 0.2\n" + dump("cut") + "wait 3.0\n" + dump("later"));
    json cut = game("cut"), later = game("later");
    EXPECT_EQ(run.dump("cut")["coins"], 1);
    EXPECT_EQ(cut["score"], 1);  // it also sticks
    ASSERT_EQ(cut["items"].size(), 1u);
    EXPECT_EQ(cut["items"][0]["angle"], 0.0);
    EXPECT_EQ(cut["dropped"], 2);
    EXPECT_EQ(count(cut["sounds"], "ev_apple_hit_1"), 1);
    EXPECT_EQ(later["dropped"], 0);
}

TEST_F(GameplayScenario, AHeartGivesALifeBackButNeverAFourth) {
    play(record(6, kStill, "\"hearts\":[180]"), "wait 0.5\nkey Space\nwait 0.2\n" + dump("heart"));
    json heart = game("heart");
    EXPECT_EQ(heart["life"], 3);
    EXPECT_TRUE(heart["items"].empty());
    EXPECT_EQ(count(heart["sounds"], "ev_apple_hit_1"), 1);
}

TEST_F(GameplayScenario, ABombJustDisappears) {
    play(record(6, kStill, "\"bombs\":[180]"), "wait 0.5\nkey Space\nwait 0.2\n" + dump("bomb"));
    json bomb = game("bomb");
    EXPECT_TRUE(bomb["items"].empty());
    EXPECT_EQ(bomb["life"], 3);
    EXPECT_EQ(bomb["score"], 1);
    EXPECT_EQ(run.dump("bomb")["coins"], 0);
    EXPECT_EQ(count(bomb["sounds"], "ev_apple_hit_1"), 0);
}

TEST_F(GameplayScenario, SnowSlowsOnlyTheCycleUnderWayAndTheBackgroundReturnsAfterFiveSeconds) {
    // A 1.3-second cycle: the board holds still long enough for the first throw to take the
    // snowflake, then turns a quarter.
    play(record(6, "[[0, 0.8, 1], [90, 0.5, 1]]", "\"snows\":[180]"),
         "wait 0.5\nkey Space\nwait 0.2\n" + dump("slow") + "wait 2.5\n" + dump("cycle") + "wait 2.5\n" +
             dump("over"));
    json slow = game("slow"), cycle = game("cycle"), over = game("over");
    EXPECT_TRUE(slow["items"].empty());
    EXPECT_NEAR(slow["rotationScale"].get<double>(), 0.6, 1e-6);
    EXPECT_EQ(slow["background"], "game/bg_snow");
    EXPECT_TRUE(slow["snow"]);
    // The next cycle runs at full speed while the snow background stays.
    EXPECT_NEAR(cycle["rotationScale"].get<double>(), 1.0, 1e-6);
    EXPECT_EQ(cycle["background"], "game/bg_snow");
    EXPECT_EQ(over["background"], "game/bg_normal");
    EXPECT_FALSE(over["snow"]);
}

TEST_F(GameplayScenario, ABossBoardComesASecondLateAndWaitsForThePlayingScreenAfterItBreaks) {
    play(record(1, kStill, "", true),
         "wait 0.9\n" + dump("early") + "wait 0.6\n" + dump("loaded") + "key Space\nwait 0.2\n" + dump("broken") +
             "wait 3.0\n" + dump("waiting"));
    json early = game("early"), loaded = game("loaded"), broken = game("broken"), waiting = game("waiting");
    EXPECT_TRUE(early["boss"]);
    EXPECT_FALSE(early["boardShown"]);
    EXPECT_FALSE(early["knifeWaiting"]);
    EXPECT_TRUE(loaded["boardShown"]);
    EXPECT_EQ(loaded["background"], "game/bg_boss");
    EXPECT_TRUE(loaded["knifeReady"]);
    EXPECT_EQ(count(broken["sounds"], "ev_hit_last_special"), 1);
    // A boss board breaks without pieces: only the knife falls.
    EXPECT_EQ(broken["dropped"], 1);
    EXPECT_EQ(waiting["level"], 1);
}

TEST(GameplayAutoplay, FortyLevelsWithEveryFifthABoss) {
    const auto dir = testing_support::freshTempDir("gameplay-autoplay");
    auto r = testing_support::runProgram(
        "zestwick", "--headless --autoplay --levels 40 --seed 3 --data-dir " + (dir / "data").string());
    std::filesystem::remove_all(dir);
    ASSERT_EQ(r.status, 0) << r.out;
    int levels = 0, bosses = 0;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("level ", 0) == 0) {
            ++levels;
            if (line.find(" boss ") != std::string::npos) ++bosses;
        }
    EXPECT_EQ(levels, 40) << r.out;
    EXPECT_GE(bosses, 5) << r.out;
    EXPECT_NE(r.out.find("autoplay: 40 levels"), std::string::npos) << r.out;
}

}  // namespace
