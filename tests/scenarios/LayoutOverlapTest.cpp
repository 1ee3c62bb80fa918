// Headless scenarios of what covers what on the screens, through their animations: the
// game-over panel's new-best badge never covers the score, its caption or the best line while
// it pops in; the temporary-knife chooser's ribbon covers the boss title and mark in no frame; knives
// stuck at the top of a boss board stay clear of the level title and its mark.
// Boxes come from the state dump ("texts" and "images": design coordinates, x y width height,
// with the scale and rotation of the moment).
#include <gtest/gtest.h>

#include <string>

#include "ScreenScenario.h"

namespace {

using nlohmann::json;
using testing_support::kStillBoard;
using testing_support::kThroughTheMenu;
using testing_support::levelRecord;
using testing_support::ScreenScenario;

struct Box {
    float x0, y0, x1, y1;
};
Box boxOf(const json& part) {
    const json& b = part["box"];
    const float x = b[0], y = b[1], w = b[2], h = b[3];
    return {x, y, x + w, y + h};
}
// The ink of a centred label: the size its text needs, scaled as the label is, around its centre.
Box inkOf(const json& text, int characters = 0) {
    const Box b = boxOf(text);
    const float k = (b.x1 - b.x0) / text["size"][0].get<float>();
    float w = text["need"][0].get<float>() * k, h = text["need"][1].get<float>() * k;
    // As wide as a text of that many characters like this one (digits are all one width).
    if (characters > 0) w = w / text["text"].get<std::string>().size() * characters;
    const float cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2;
    return {cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
}
bool overlap(const Box& a, const Box& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}
std::string text(const Box& b) {
    return "(" + std::to_string(int(b.x0)) + "," + std::to_string(int(b.y0)) + ")-(" + std::to_string(int(b.x1)) +
           "," + std::to_string(int(b.y1)) + ")";
}

class LayoutOverlap : public ScreenScenario {};

TEST_F(LayoutOverlap, TheNewBestBadgeCoversNoTextOfThePanelWhileItPopsIn) {
    // Three bounces off the knife stuck at the bottom; a fresh profile's 0 is a new best.
    std::string script = kThroughTheMenu + "tap\nwait 1\ntap\nwait 1\ntap\nwait 0.6\n" +
                         "click GameFailWindow callNoRespawn\n";
    // Every 0.05 s from before the game-over panel turns up to the end of the badge's pop-in.
    const int moments = 20;
    for (int i = 0; i < moments; ++i)
        script += "wait 0.05\n" + dump("f" + std::to_string(i)) + (i % 3 == 1 ? shot("badge-" + std::to_string(i)) : "");
    play(script, {{1, levelRecord(5, kStillBoard, "\"knifes\":[180]")}});

    int seen = 0;
    for (int i = 0; i < moments; ++i) {
        SCOPED_TRACE("moment " + std::to_string(i));
        const json d = state("f" + std::to_string(i));
        const json& texts = d["texts"];
        const std::string panel = "GameFailWindow/Over/Panel/";
        if (!d["fail"]["over"] || !d["images"].contains(panel + "NewBest")) continue;
        ++seen;
        const Box badge = boxOf(d["images"][panel + "NewBest"]);
        ASSERT_TRUE(texts.contains(panel + "Score")) << texts;
        // Room for a three-digit score, whatever this run scored.
        const Box score = inkOf(texts[panel + "Score"], 3);
        EXPECT_FALSE(overlap(badge, score)) << "badge " << text(badge) << " score " << text(score);
        for (const char* part : {"ScoreCaption", "Best", "Level", "Title"}) {
            const Box ink = inkOf(texts[panel + part]);
            EXPECT_FALSE(overlap(badge, ink)) << part << " " << text(ink) << " badge " << text(badge);
        }
        // Its text stays on the tag.
        const Box label = inkOf(texts[panel + "NewBest/Label"]);
        EXPECT_GE(label.x0, badge.x0);
        EXPECT_LE(label.x1, badge.x1);
    }
    EXPECT_GE(seen, 10) << "the badge was not there for most of the moments";
}

TEST_F(LayoutOverlap, TheChooserRibbonAndStuckBossKnivesLeaveTheLevelTitleAndMarkClear) {
    const std::string one = levelRecord(1, kStillBoard);
    // Level 5 is a boss with knives stuck all over its top half.
    const std::string boss = levelRecord(1, kStillBoard, "\"knifes\":[0,15,345,30,330,45,315]", true);
    std::string script = kThroughTheMenu + "tap\nwait 1.9\ntap\nwait 1.9\ntap\nwait 1.9\ntap\nwait 2.9\n" +
                         dump("boss") + shot("boss-knives") + "tap\nwait 2.0\n";
    for (int i = 0; i < 20; ++i) script += "wait 0.05\n" + dump("c" + std::to_string(i));
    script += shot("chooser");
    play(script, {{1, one}, {2, one}, {3, one}, {4, one}, {5, boss}});

    const json b = state("boss");
    ASSERT_TRUE(b["game"]["boss"]) << b["game"];
    const Box title = inkOf(b["texts"]["GameMainWindow/Level/Title"]);
    const Box mark = boxOf(b["images"]["GameMainWindow/Level/Marks/Boss"]);
    // The highest point a stuck knife reaches: the board's top rim plus a knife's length out of
    // it, both in layout units (the board's centre and radius and the knife come from the dump).
    const float knifeTop = b["game"]["knifeTopY"].get<float>();
    EXPECT_GT(knifeTop, mark.y1 + 4) << "knives reach the boss mark " << text(mark);
    EXPECT_GT(knifeTop, title.y1 + 4);

    int chooser = 0;
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE("chooser moment " + std::to_string(i));
        const json d = state("c" + std::to_string(i));
        const std::string ribbon = "GameMainWindow/TempKnife/Panel/Ribbon";
        if (!d["images"].contains(ribbon)) continue;
        ++chooser;
        const Box r = boxOf(d["images"][ribbon]);
        const Box t = inkOf(d["texts"]["GameMainWindow/Level/Title"]);
        EXPECT_FALSE(overlap(r, t)) << "ribbon " << text(r) << " title " << text(t);
        const Box m = boxOf(d["images"]["GameMainWindow/Level/Marks/Boss"]);
        EXPECT_FALSE(overlap(r, m)) << "ribbon " << text(r) << " boss mark " << text(m);
    }
    EXPECT_GE(chooser, 10);
}

}  // namespace
