// A player with a gamepad alone: the focus ring moves over the menu's buttons with the d-pad,
// A presses the focused one (the collection opens), the ring moves to the collection's close
// button (the menu's buttons under it are out of reach), back on the menu the ring shows on
// settings, goes down to the row's Invite and up to PLAY, A on PLAY starts a game and A throws
// until the first level breaks. Screenshots of the ring on the menu and the collection
// go to $ZW_SHOTS_DIR when it is set.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ScreenScenario.h"

namespace {

using testing_support::kNoAds;

bool isOpen(const nlohmann::json& state, const std::string& window) {
    const auto& open = state["windows"];
    return std::find(open.begin(), open.end(), window) != open.end();
}

class Gamepad : public testing_support::ScreenScenario {};

TEST_F(Gamepad, ThePadAloneOpensTheCollectionAndPlaysTheFirstLevel) {
    std::string throws;
    for (int i = 0; i < 14; ++i) throws += "pad a\nwait 0.7\n";
    // The first move shows the ring on the first button (settings, top right); down twice
    // reaches the row of round buttons under PLAY, and left twice their first, the knives.
    const std::string script = "wait 11\npad dpad-down\nwait 0.1\npad dpad-down\nwait 0.1\npad dpad-down\nwait 0.1\n"
                               "pad dpad-left\nwait 0.1\npad dpad-left\nwait 0.2\n" + shot("pad-menu-ring") +
                               dump("menu") + "pad a\nwait 1.5\n" + shot("pad-collection-ring") +
                               "pad dpad-right\nwait 0.2\n" + shot("pad-collection-moved") + dump("collection") +
                               "pad dpad-right\nwait 0.1\npad a\nwait 1.5\n" + dump("back") +
                               "pad dpad-down\nwait 0.1\npad dpad-down\nwait 0.1\npad dpad-up\nwait 0.1\npad a\nwait 2\n" +
                               throws +
                               "wait 2\n" + dump("played");
    play(script, {}, kNoAds);
    EXPECT_TRUE(isOpen(state("menu"), "MainMenuWindow"));
    const auto collection = state("collection");
    EXPECT_TRUE(isOpen(collection, "ChooseSetsWindow")) << collection["windows"].dump();
    const auto back = state("back");
    EXPECT_FALSE(isOpen(back, "ChooseSetsWindow")) << back["windows"].dump();
    const auto played = state("played");
    EXPECT_TRUE(isOpen(played, "GameMainWindow")) << played["windows"].dump();
    EXPECT_GE(played["game"]["level"].get<int>(), 2) << "the first level did not break: " << played["game"].dump();
}

TEST_F(Gamepad, AScriptNamesOnlyButtonsThePadHas) {
    const auto r = run.play("pad z\n", kNoAds);
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("no pad button is called 'z'"), std::string::npos) << r.out;
}

}  // namespace
