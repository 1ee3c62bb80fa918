// The player profile: fresh install, coin changes and their event, best score, the switches.
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "core/GameEvent.h"
#include "data/CodePlayerPrefs.h"
#include "data/UserData.h"

using game::CodePlayerPrefs;
using game::UserData;

namespace {

// Checks the profile through its getters, its stored text and the events it raises. A listener on
// CoinEvent counts its calls and reads the balance from inside the call, which shows whether the
// new value is in place before the event goes out. restart() stands between a write and a read
// where a test must show that the value was stored.
class UserDataTest : public datatest::DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        game::GameEvent::Register("CoinEvent", "UserDataTest", [this] {
            ++coinEvents;
            coinSeenByListener = UserData::getUserCoin();
        });
    }
    // The listener holds this, so it must go before the fixture object does; a later CoinEvent
    // would otherwise write into a dead object.
    void TearDown() override {
        game::GameEvent::Unregister("CoinEvent", "UserDataTest");
        DataFixture::TearDown();
    }
    int coinEvents = 0;
    // Starts at -1 so that a listener that never ran cannot pass for one that read a balance of 0.
    int coinSeenByListener = -1;
};

TEST_F(UserDataTest, FreshInstallHasNoCoinsNoScoreAndEverySwitchOn) {
    EXPECT_EQ(UserData::getUserCoin(), 0);
    EXPECT_EQ(UserData::getUserBestScore(), 0);
    EXPECT_EQ(UserData::getCurrentScore(), 0);
    EXPECT_TRUE(UserData::getUserSoundSwitch());
    EXPECT_TRUE(UserData::getUserSESwitch());
    EXPECT_TRUE(UserData::getUserBGMSwitch());
    EXPECT_TRUE(UserData::getUserVibrationSwitch());
    EXPECT_EQ(coinEvents, 0);
}

TEST_F(UserDataTest, CoinChangesAreStoredAtOnceAndAnnouncedOnce) {
    UserData::setUserCoin(100);
    EXPECT_EQ(coinEvents, 1);
    EXPECT_EQ(UserData::changeUserCoin(-100), 0);
    EXPECT_EQ(coinEvents, 2);
    EXPECT_EQ(coinSeenByListener, 0) << "listeners read the new balance";
    EXPECT_EQ(UserData::changeUserCoin(-5), -5) << "no bound: callers check before spending";
    restart();
    EXPECT_EQ(UserData::getUserCoin(), -5);
}

TEST_F(UserDataTest, CoinsAreReadFromTheStoreOnlyOnce) {
    CodePlayerPrefs::SetInt(std::string(game::StoredKeys::userCoin.name), 30);
    EXPECT_EQ(UserData::getUserCoin(), 30);
    CodePlayerPrefs::SetInt(std::string(game::StoredKeys::userCoin.name), 999);  // behind the cache's back
    EXPECT_EQ(UserData::getUserCoin(), 30);
    // The change starts from the cached 30, not the 999 in the store, and its result of 31
    // overwrites that 999.
    EXPECT_EQ(UserData::changeUserCoin(1), 31);
    restart();
    EXPECT_EQ(UserData::getUserCoin(), 31);
}

TEST_F(UserDataTest, BestScoreFollowsTheCurrentScoreUpwardOnly) {
    std::vector<int> heard;
    UserData::setScoreEvent([&] { heard.push_back(-1); });
    UserData::setScoreEvent([&] { heard.push_back(UserData::getCurrentScore()); });  // replaces the first
    for (int i = 0; i < 9; ++i) UserData::changeCurrentScore(1);
    EXPECT_EQ(UserData::getUserBestScore(), 9);
    EXPECT_EQ(UserData::changeCurrentScore(1), 10);
    restart();
    EXPECT_EQ(UserData::getUserBestScore(), 10) << "stored the moment it rose";

    UserData::setScoreEvent([&] { heard.push_back(UserData::getCurrentScore()); });
    heard.clear();
    UserData::setCurrentScore(0);  // a new game
    EXPECT_EQ(UserData::getUserBestScore(), 10);
    // Taken while the best is 10: only a higher score is written, so an equal one must leave these
    // bytes the same. The listener still hears both calls.
    const std::string before = storeBytes();
    UserData::setCurrentScore(10);
    EXPECT_EQ(storeBytes(), before) << "reaching the best again stores nothing";
    EXPECT_EQ(heard, (std::vector<int>{0, 10}));
    // The listener holds heard, a local of this test, by reference, so it must be removed before
    // the test returns.
    UserData::removeScoreEvent();
    UserData::setCurrentScore(3);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(UserDataTest, SwitchesAreOnOnlyWhenStoredAsOne) {
    // Text that is not a number reads as the key's default, which is on, while 2 and -1 are
    // numbers other than 1 and so read as off.
    struct {
        const char* stored;
        bool on;
    } cases[] = {{"1", true}, {"0", false}, {"2", false}, {"-1", false}, {"junk", true}};
    for (const auto& c : cases) {
        CodePlayerPrefs::SetString(std::string(game::StoredKeys::bgmSwitch.name), c.stored);
        EXPECT_EQ(UserData::getUserBGMSwitch(), c.on) << c.stored;
    }
    UserData::updateUserSoundSwitch(false);
    UserData::updateUserSESwitch(false);
    UserData::updateUserVibrationSwitch(true);
    EXPECT_FALSE(UserData::getUserSoundSwitch());
    EXPECT_FALSE(UserData::getUserSESwitch());
    EXPECT_TRUE(UserData::getUserVibrationSwitch());
    EXPECT_EQ(CodePlayerPrefs::GetString(std::string(game::StoredKeys::soundSwitch.name)), "0");
}

}  // namespace
