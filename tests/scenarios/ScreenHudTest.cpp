// Headless scenarios of the playing screen: the knife marks of a level through throws and a
// bounce, the hearts, the level marks of a block of five, the boss level, the boss-end banner
// and the temporary-knife chooser that starts the next level; a game away from the player
// (focus lost, a gamepad's Start) stays in view under a veil with a pause sign.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenPicture.h"
#include "ScreenScenario.h"

namespace {

using nlohmann::json;
using testing_support::kStillBoard;
using testing_support::kThroughTheMenu;
using testing_support::levelRecord;
using testing_support::Picture;
using testing_support::readPicture;
using testing_support::ScreenScenario;

// Which knife marks show a knife still to throw, bottom first.
std::vector<bool> fullMarks(const json& d) {
    std::vector<bool> out;
    for (const auto& m : d["hud"]["knifeMarks"]) out.push_back(m["full"].get<bool>());
    return out;
}

class ScreenHud : public ScreenScenario {};

TEST_F(ScreenHud, KnifeMarksCountTheThrowsAndABounceGivesItsKnifeBack) {
    // The board holds still, turns half a turn between the first and the second knife and then
    // holds again, so the third knife strikes the second.
    play(kThroughTheMenu + dump("loaded") + "tap\nwait 0.5\ntap\nwait 0.1\n" + dump("two") +
             shot("level1-midplay") + "wait 0.4\ntap\nwait 0.1\n" + dump("bounce"),
         {{1, levelRecord(7, "[[0, 0.9, 1], [180, 0.05, 1], [0, 30, 1]]", "\"apples\":[90]")}});
    const json loaded = state("loaded"), two = state("two"), bounce = state("bounce");
    ASSERT_EQ(loaded["hud"]["knifeMarks"].size(), 7u) << loaded["hud"];
    for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(loaded["hud"]["knifeMarks"][i]["y"].get<float>(), 42.0f * i);
    EXPECT_EQ(fullMarks(loaded), std::vector<bool>(7, true));
    EXPECT_EQ(loaded["hud"]["hearts"], json::array({true, true, true}));

    ASSERT_EQ(two["game"]["score"], 2) << two["game"];
    // Marks are used from the top down.
    EXPECT_EQ(fullMarks(two), (std::vector<bool>{true, true, true, true, true, false, false}));
    EXPECT_EQ(two["hud"]["lifeCount"], 5);

    ASSERT_EQ(bounce["game"]["life"], 2) << bounce["game"];
    EXPECT_EQ(bounce["game"]["score"], 2);
    // The bounced knife was thrown and then given back: still five to throw.
    EXPECT_EQ(fullMarks(bounce), (std::vector<bool>{true, true, true, true, true, false, false}));
    EXPECT_EQ(bounce["hud"]["lifeCount"], 5);
    EXPECT_EQ(bounce["hud"]["hearts"], json::array({true, true, false}));
}

TEST_F(ScreenHud, LevelMarksBossLevelAndTheTemporaryKnifeChooser) {
    const std::string one = levelRecord(1, kStillBoard);
    const std::string next = "tap\nwait 1.9\n";
    play(kThroughTheMenu + dump("l1") + next + dump("l2") + shot("level2") + next + dump("l3") + next +
             dump("l4") +
             // level 5 is a boss: it loads 1.5 s after the break, its board a second later
             "tap\nwait 1.6\n" + dump("bossStart") + "wait 1.3\n" + dump("boss") + shot("boss-level") +
             // the break: end banner (1.7 s), then the chooser grows in and rolls for a second
             "tap\nwait 2.3\n" + dump("rolling") + "click 360 600\nwait 0.1\n" + dump("ignored") +
             "wait 1.2\n" + dump("offer") + shot("temp-knife-chooser") + "click 360 600\nwait 0.1\n" +
             dump("chosen") + "wait 0.4\n" + dump("l6"),
         {{1, one}, {2, one}, {3, one}, {4, one}, {5, levelRecord(1, kStillBoard, "", true)}, {6, one}});
    const std::string ok = state("l1")["hud"]["levelMarkOk"];
    const std::string w = "#ffffff";
    struct Case {
        const char* dump;
        int level;
        std::vector<std::string> marks;
    };
    // Mark 5 keeps the template's colour (the boss slot) whatever the level.
    const std::string boss5 = state("l1")["hud"]["levelMarks"][4];
    for (const Case& c : {Case{"l1", 1, {ok, w, w, w, boss5}}, Case{"l2", 2, {ok, ok, w, w, boss5}},
                          Case{"l3", 3, {ok, ok, ok, w, boss5}}, Case{"l4", 4, {ok, ok, ok, ok, boss5}},
                          Case{"l6", 6, {ok, w, w, w, boss5}}}) {
        SCOPED_TRACE(c.dump);
        const json d = state(c.dump);
        EXPECT_EQ(d["game"]["level"], c.level);
        EXPECT_EQ(d["labels"]["GameMainWindow/labelLevel"], "LEVEL " + std::to_string(c.level));
        EXPECT_EQ(d["hud"]["levelMarks"], json(c.marks));
        EXPECT_FALSE(d["hud"]["bossMark"]);
    }
    EXPECT_NE(boss5, w);
    EXPECT_TRUE(state("l1")["hud"]["passLevel"]);

    const json bossStart = state("bossStart"), boss = state("boss");
    EXPECT_EQ(bossStart["labels"]["GameMainWindow/labelLevel"], "BOSS");
    EXPECT_TRUE(bossStart["hud"]["bossStart"]);
    EXPECT_TRUE(bossStart["hud"]["bossMark"]);
    EXPECT_EQ(bossStart["hud"]["levelMarks"], json::array({"", "", "", "", ""}));
    EXPECT_FALSE(bossStart["hud"]["passLevel"]);
    EXPECT_FALSE(boss["hud"]["bossStart"]) << "grow 0.2 s, hold 0.5 s, shrink 0.2 s";
    EXPECT_TRUE(boss["game"]["knifeReady"]);

    // A press while the designs roll takes nothing.
    const json rolling = state("rolling"), ignored = state("ignored"), offer = state("offer"),
               chosen = state("chosen");
    EXPECT_TRUE(rolling["hud"]["chooser"]);
    EXPECT_FALSE(rolling["hud"]["bossEnd"]);
    EXPECT_EQ(rolling["hud"]["offer"], json::array({0, 0, 0}));
    EXPECT_TRUE(ignored["game"]["tempKnife"].is_null());
    EXPECT_TRUE(ignored["hud"]["chooser"]);
    // Three different designs from 2 to 16; the middle button takes the middle one.
    const json ids = offer["hud"]["offer"];
    for (const auto& id : ids) {
        EXPECT_GE(id.get<int>(), 2);
        EXPECT_LE(id.get<int>(), 16);
    }
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[1], ids[2]);
    EXPECT_NE(ids[0], ids[2]);
    EXPECT_EQ(chosen["game"]["tempKnife"], ids[1]);
    EXPECT_EQ(chosen["game"]["level"], 5) << "the next level waits for the panel to shrink";
    const json l6 = state("l6");
    EXPECT_FALSE(l6["hud"]["chooser"]);
    EXPECT_EQ(l6["game"]["tempKnife"], ids[1]);
}

TEST_F(ScreenHud, AGameAwayStaysInViewUnderAVeilWithAPauseSign) {
    const std::string away = (run.dir / "away.png").string(), back = (run.dir / "back.png").string();
    play(kThroughTheMenu + "wait 0.5\nbackground\nwait 0.2\nshot " + away + "\n" + shot("away-paused") +
             "foreground\nwait 0.1\nshot " + back + "\n",
         {{1, levelRecord(5, kStillBoard)}});
    const Picture a = readPicture(away), b = readPicture(back);
    ASSERT_GT(a.w, 0);
    ASSERT_EQ(a.w, b.w);
    // The sign's two bars stand either side of the middle, sized by the short side (720 here).
    const int cx = a.w / 2, cy = a.h / 2, halfGap = 720 * 16 / 100 * 26 / 200, bar = 720 * 16 / 100 * 30 / 100;
    for (const int x : {cx - halfGap - bar / 2, cx + halfGap + bar / 2})
        EXPECT_GT(a.grey(x, cy), 225) << "no bar of the pause sign at x=" << x;
    EXPECT_LT(a.grey(cx, cy), 200) << "the bars run together";
    // Everything else is the game's own picture, darkened; back in the foreground, veil and sign
    // are gone.
    const double veiled = a.meanGrey(0, 0, a.w, a.h / 3), open = b.meanGrey(0, 0, b.w, b.h / 3);
    EXPECT_LT(veiled, open * 0.6) << veiled << " against " << open;
}

}  // namespace
