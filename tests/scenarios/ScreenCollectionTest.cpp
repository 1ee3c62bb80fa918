// Headless scenarios of the knife collection: the first opening, selecting locked and unlocked
// designs, a random unlock for 100 coins as the screen shows it, the last locked design, a
// second request while one runs, closing halfway, and the stored design being the knife thrown
// next game. The unlock's rules themselves (the price, the ten jumps and their timing, refusals)
// are the model's tests (tests/game/data/KnifeCollectionTest.cpp).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ScreenScenario.h"
#include "SeedStore.h"

namespace {

using nlohmann::json;
using testing_support::ScreenScenario;

// The 11 seconds outlast the menu's loading bar, which on a first run is still filling after 2
// seconds; a click sent earlier would meet a menu that has not finished loading. The last half
// second lets the window open before the first dump.
const std::string kOpenFromMenu = "wait 11\nclick MainMenuWindow openChooseWindow\nwait 0.5\n";
const std::string kByCoins = "click ChooseSetsWindow callUnlockCoin\n";

// Each test builds one text script, plays it to the end and only then reads the named dumps with
// state() and the persisted values with run.store(). A script is complete before it runs, so a
// test that taps grid items needs their positions from an earlier run: first layout(), then
// seed(), then play().
class ScreenCollection : public ScreenScenario {
protected:
    // The player's store before the run (names and values as the store's texts).
    void seed(const std::map<std::string, std::string>& entries) {
        testing_support::seedStore(run.data(), entries);
    }
    // A tap on design `id` where the dump says its grid item is.
    static std::string tapItem(const json& d, int id) {
        // The points are keyed by the design number as text, so design 7 is found under "7"; each
        // holds x and then y.
        const json& p = d["collection"]["itemPoints"][std::to_string(id)];
        return "click " + std::to_string(p[0].get<float>()) + " " + std::to_string(p[1].get<float>()) + "\n";
    }
    // Where the grid items are: a run of its own, whose store is wiped afterwards.
    json layout() {
        play(kOpenFromMenu + dump("layout"));
        json d = state("layout");
        // Wiping removes whatever the layout run stored, so the real run starts from a fresh
        // profile or from the seed alone. It would remove a seed too, which is why seed() has to
        // come after this call.
        std::filesystem::remove_all(run.data());
        return d;
    }
    static std::string label(const json& d, const std::string& field) {
        const std::string key = "ChooseSetsWindow/" + field;
        // Indexing a const json with a missing key is not allowed, hence the contains() check. The
        // marker text makes a missing label fail as a readable mismatch.
        return d["labels"].contains(key) ? d["labels"][key].get<std::string>() : "<absent>";
    }
    // A window that is still playing its close animation counts as open, because it stays in the
    // list until the animation ends.
    static bool open(const json& d) {
        for (const auto& w : d["windows"])
            if (w == "ChooseSetsWindow") return true;
        return false;
    }
    // Builds the stored form of the list, with a comma after the last number as well: unlocked(3)
    // gives "1,2,3,".
    static std::string unlocked(int upTo) {
        std::string s;
        for (int i = 1; i <= upTo; ++i) s += std::to_string(i) + ",";
        return s;
    }
};

TEST_F(ScreenCollection, FirstOpeningShowsDesignOneAloneUnlockedAndSelected) {
    play(kOpenFromMenu + dump("open") + shot("collection-first-run"));
    const json d = state("open");
    ASSERT_TRUE(open(d)) << d["windows"];
    EXPECT_EQ(d["collection"]["unlocked"], json::array({1}));
    EXPECT_EQ(d["collection"]["selectId"], 1);
    EXPECT_EQ(d["collection"]["preview"], "knife/1");
    EXPECT_FALSE(d["collection"]["previewDark"]);
    EXPECT_EQ(label(d, "labelCount"), "1/16");
    EXPECT_EQ(label(d, "labelCoin"), "0");
    EXPECT_EQ(label(d, "labelCash"), "$0.00");
    // Arrays compare in order, so the dark designs must be listed from 2 up to 16: fifteen of
    // them, which fits the "1/16" on the label.
    json dark = json::array();
    for (int id = 2; id <= 16; ++id) dark.push_back(id);
    EXPECT_EQ(d["collection"]["dark"], dark);
}

TEST_F(ScreenCollection, ALockedSelectionShowsDarkAndIsNotStoredOnClose) {
    const json first = layout();
    play(kOpenFromMenu + tapItem(first, 7) + dump("picked") + "click ChooseSetsWindow callHome\nwait 0.5\n" +
         dump("closed"));
    const json picked = state("picked"), closed = state("closed");
    EXPECT_EQ(picked["collection"]["selectId"], 7);
    EXPECT_EQ(picked["collection"]["preview"], "knife/7");
    EXPECT_TRUE(picked["collection"]["previewDark"]);
    EXPECT_FALSE(open(closed));
    EXPECT_EQ(closed["menu"]["knife"], "knife/1");
    // The key must be missing altogether: a stored "1" would mean that closing had written
    // something in spite of the locked selection.
    EXPECT_FALSE(run.store().contains("user_knife_id"));
}

TEST_F(ScreenCollection, TappingTheSelectedUnlockedDesignClosesAndStoresIt) {
    const json first = layout();
    seed({{"unlock_knifes", "1,5,"}, {"user_knife_id", "1"}});
    // The same point is tapped twice: the first tap selects design 5, the second finds it already
    // selected and unlocked and so closes the window. The dumps come 0.1 and 0.4 seconds after
    // that, on either side of the animation's end.
    play(kOpenFromMenu + tapItem(first, 5) + dump("picked") + tapItem(first, 5) + "wait 0.1\n" +
         dump("closing") + "wait 0.3\n" + dump("closed"));
    const json picked = state("picked"), closing = state("closing"), closed = state("closed");
    EXPECT_EQ(picked["collection"]["selectId"], 5);
    EXPECT_FALSE(picked["collection"]["previewDark"]);
    // Closes after its 0.2-second close animation.
    EXPECT_TRUE(open(closing));
    EXPECT_FALSE(open(closed));
    EXPECT_EQ(run.store().value("user_knife_id", ""), "5");
    // The menu redraws its knife.
    EXPECT_EQ(closed["menu"]["knife"], "knife/5");
}

TEST_F(ScreenCollection, AHundredCoinsUnlockADesignThatTheScreenShowsLitSelectedAndCounted) {
    seed({{"userCoinSaveKey", "100"}});
    play(kOpenFromMenu + kByCoins + "wait 1\n" + dump("mid") + shot("collection-mid-unlock") + "wait 1.2\n" +
         dump("after"));
    const json mid = state("mid"), after = state("after");
    EXPECT_TRUE(mid["collection"]["unlocking"]);
    // The selection jumps over the locked designs, shown dark in the preview.
    EXPECT_NE(mid["collection"]["selectId"], 1);
    EXPECT_TRUE(mid["collection"]["previewDark"]);
    EXPECT_EQ(label(mid, "labelCoin"), "0");
    EXPECT_EQ(after["collection"]["unlocking"], false);
    EXPECT_EQ(after["coins"], 0);
    EXPECT_EQ(after["collection"]["unlocked"].size(), 2u);
    EXPECT_EQ(label(after, "labelCount"), "2/16");
    EXPECT_NE(after["sounds"].dump().find("ev_shop_random_unlock"), std::string::npos);
    // The new design is selected, lit, and stored in the list.
    const int id = after["collection"]["unlocked"][1];
    EXPECT_NE(id, 1);
    EXPECT_EQ(after["collection"]["selectId"], id);
    EXPECT_FALSE(after["collection"]["previewDark"]);
    EXPECT_EQ(after["collection"]["dark"].size(), 14u);
    EXPECT_EQ(run.store().value("unlock_knifes", ""), "1," + std::to_string(id) + ",");
}

TEST_F(ScreenCollection, WithFifteenUnlockedTheLastDesignIsPickedOnEveryJump) {
    // With only design 16 locked, the random pick has a single outcome. The 250 coins pay for one
    // unlock and leave 150, enough for another, so the second request is not refused for want of
    // coins.
    seed({{"userCoinSaveKey", "250"}, {"unlock_knifes", unlocked(15)}});
    play(kOpenFromMenu + kByCoins + "wait 0.5\n" + dump("mid") + "wait 1.7\n" + dump("done") + kByCoins +
         "wait 0.5\n" + dump("again"));
    const json mid = state("mid"), done = state("done"), again = state("again");
    EXPECT_EQ(mid["collection"]["selectId"], 16);
    EXPECT_EQ(label(done, "labelCount"), "16/16");
    EXPECT_EQ(done["collection"]["dark"], json::array());
    EXPECT_EQ(done["coins"], 150);
    // Nothing is left to buy: the coins stay.
    EXPECT_FALSE(again["collection"]["unlocking"]);
    EXPECT_EQ(again["coins"], 150);
}

TEST_F(ScreenCollection, ASecondRequestWhileOneRunsIsRefused) {
    seed({{"userCoinSaveKey", "300"}});
    // Both further requests arrive half a second into the running unlock, one for coins and one
    // for a video.
    play(kOpenFromMenu + kByCoins + "wait 0.5\n" + kByCoins + "click ChooseSetsWindow callUnlockWatch\nwait 2\n" +
             dump("after"),
         {}, testing_support::kNoRemote + " --ads latency=0");
    const json after = state("after");
    // 300 coins would pay for three unlocks, so 200 left shows that exactly one was charged.
    EXPECT_EQ(after["coins"], 200);
    EXPECT_EQ(after["collection"]["unlocked"].size(), 2u);
    EXPECT_TRUE(after["ads"]["videos"].empty()) << after["ads"];
}

TEST_F(ScreenCollection, ClosingHalfwayStillUnlocksAndTheDesignIsThrownNextGame) {
    seed({{"userCoinSaveKey", "100"}});
    play(kOpenFromMenu + kByCoins + "wait 0.5\nclick ChooseSetsWindow callHome\nwait 0.3\n" + dump("closed") +
         "wait 2\n" + dump("menu") + "click MainMenuWindow StartGame\nwait 1\n" + dump("game"));
    const json closed = state("closed"), menu = state("menu"), game = state("game");
    EXPECT_FALSE(open(closed));
    EXPECT_TRUE(closed["knifeCollection"]["unlocking"]) << "the unlock runs on without the screen";
    EXPECT_FALSE(menu["knifeCollection"]["unlocking"]);
    const json s = run.store();
    const std::string list = s.value("unlock_knifes", "");
    ASSERT_EQ(list.rfind("1,", 0), 0u) << list;
    ASSERT_EQ(list.back(), ',') << list;
    const std::string id = list.substr(2, list.size() - 3);
    ASSERT_EQ(id.find(','), std::string::npos) << list;
    EXPECT_EQ(s.value("user_knife_id", ""), id);
    EXPECT_EQ(menu["coins"], 0);
    EXPECT_EQ(menu["menu"]["knife"], "knife/" + id);
    EXPECT_EQ(game["game"]["knifeSprite"], "knife/" + id);
}

TEST_F(ScreenCollection, SeveralUnlockedDesigns) {
    seed({{"unlock_knifes", "1,3,6,9,11,14,"}, {"user_knife_id", "11"}, {"userCoinSaveKey", "420"}});
    play(kOpenFromMenu + dump("open") + shot("collection-several-unlocked"));
    const json d = state("open");
    EXPECT_EQ(label(d, "labelCount"), "6/16");
    // The selection opens on the stored design 11, not on the first or last unlocked one.
    EXPECT_EQ(d["collection"]["selectId"], 11);
    // Sixteen designs less the six unlocked ones leave ten dark.
    EXPECT_EQ(d["collection"]["dark"].size(), 10u);
}

}  // namespace
