// The knife collection without a screen: the fresh install, storing the knife, the coin price,
// the ten jumps of a random unlock over the locked designs only, the last locked design,
// requests while an unlock runs (refused, or a video reward waiting its turn), and an unlock
// that finishes with nobody looking.
#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "DataFixture.h"
#include "core/InvokeFunc.h"
#include "data/CodePlayerPrefs.h"
#include "data/KnifeCollection.h"
#include "data/StoredKeys.h"
#include "engine/Clock.h"
#include "engine/Random.h"

using game::CodePlayerPrefs;
using game::KnifeCollection;
using game::UserData;
using Request = KnifeCollection::Request;
namespace StoredKeys = game::StoredKeys;

namespace {

// Stands in for the collection screen: records what it is shown.
struct Screen : KnifeCollection::Listener {
    // The tenth jump is reported through both calls, so on a finished unlock the last entry of
    // jumps equals the one entry in unlocked.
    std::vector<int> jumps, unlocked;
    void onJump(int id) override { jumps.push_back(id); }
    void onUnlocked(int id) override { unlocked.push_back(id); }
};

// Adds to the data fixture a clock that moves only when a test moves it, a fixed random seed, and
// hooks that record what the collection announces.
class KnifeCollectionTest : public datatest::DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        engine::Clock::useVirtual(1'700'000'000.0);
        engine::Random::seed(11);
        // Both hooks write into this fixture, so they hold a pointer to it and must not outlive
        // it; TearDown empties them for that reason.
        KnifeCollection::hooks.unlocked = [this](int id) { heard.push_back(id); };
        KnifeCollection::hooks.knifeStored = [this] { ++knifeStored; };
        game::InvokeFunc::HandleInvokeFuncs();
    }
    void TearDown() override {
        KnifeCollection::hooks = {};
        DataFixture::TearDown();
    }
    // Scheduler passes `seconds` apart, as frames would run them.
    static void after(double seconds) {
        // The clock moves first and then a single pass runs, so whatever fell due in between runs
        // at the new time, not at the moment it was due.
        engine::Clock::advance(seconds);
        game::InvokeFunc::HandleInvokeFuncs();
    }
    // A frame or so more than a jump's 0.2 seconds: each pass then runs the next jump.
    static constexpr double kJump = 0.21;
    // Runs a whole unlock: its ten jumps.
    static void finishJumps() {
        // Without this pass the first 0.2 second wait would not have begun, and the ten steps
        // below would end one jump short.
        game::InvokeFunc::HandleInvokeFuncs();  // the jumps join the scheduler
        for (int i = 0; i < KnifeCollection::kJumps; ++i) after(kJump);
    }
    // Writes the list straight to the store, past the collection's own checks, so a test can also
    // set up lists with bad pieces. Each id is followed by a comma: firstN(3) gives "1,2,3,".
    static void storeUnlocked(const std::string& list) {
        CodePlayerPrefs::Set(StoredKeys::unlockKnifes, list);
    }
    static std::string storedList() { return CodePlayerPrefs::Get(StoredKeys::unlockKnifes); }
    static std::string firstN(int n) {
        std::string s;
        for (int id = 1; id <= n; ++id) s += std::to_string(id) + ",";
        return s;
    }

    std::vector<int> heard;  // designs whose unlock was announced (the unlock sound)
    int knifeStored = 0;
};

TEST_F(KnifeCollectionTest, AFreshInstallHasDesignOneAloneAndALockedDesignIsNeverStored) {
    EXPECT_EQ(KnifeCollection::UnlockedIds(), std::vector<int>{1});
    EXPECT_EQ(KnifeCollection::CountUnlocked(KnifeCollection::UnlockedIds()), 1);
    EXPECT_EQ(KnifeCollection::StoredKnife(), 1);
    EXPECT_FALSE(KnifeCollection::StoreKnife(7));
    EXPECT_EQ(KnifeCollection::StoredKnife(), 1);
    EXPECT_EQ(knifeStored, 0);

    storeUnlocked("1,7,");
    EXPECT_TRUE(KnifeCollection::StoreKnife(7));
    EXPECT_EQ(KnifeCollection::StoredKnife(), 7);
    EXPECT_EQ(knifeStored, 1) << "the menu redraws its knife";
}

TEST_F(KnifeCollectionTest, StoredPiecesThatAreNoDesignCountForNothing) {
    struct Case {
        const char* stored;
        int count;
    };
    // A missing last comma does no harm, "x" is skipped, the second 3 is not counted again, and
    // 17, 0 and -2 lie outside the designs 1 to 16, which leaves only design 1.
    for (const Case& c : {Case{"1", 1}, Case{"1,x,3,", 2}, Case{"1,3,3,", 2}, Case{"1,17,0,-2,", 1}}) {
        SCOPED_TRACE(c.stored);
        storeUnlocked(c.stored);
        EXPECT_EQ(KnifeCollection::CountUnlocked(KnifeCollection::UnlockedIds()), c.count);
    }
}

TEST_F(KnifeCollectionTest, TheCoinUnlockNeedsAHundredCoinsAndTakesThemOnlyWhenItStarts) {
    struct Case {
        int coins;
        std::string unlocked;
        Request result;
        int coinsAfter;
    };
    // The third case has coins enough for two unlocks but all 16 designs, so the full collection
    // must be noticed before any coins are taken.
    for (const Case& c : {Case{99, "1,", Request::TooFewCoins, 99}, Case{100, "1,", Request::Started, 0},
                          Case{250, firstN(16), Request::AllUnlocked, 250}}) {
        SCOPED_TRACE(c.coins);
        storeUnlocked(c.unlocked);
        UserData::setUserCoin(c.coins);
        EXPECT_EQ(KnifeCollection::UnlockByCoins(), c.result);
        EXPECT_EQ(UserData::getUserCoin(), c.coinsAfter);
        EXPECT_EQ(KnifeCollection::IsUnlocking(), c.result == Request::Started);
        // Lets the started unlock end before the next case; one still running would make the next
        // request Busy.
        finishJumps();
    }
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(KnifeCollectionTest, TenJumpsOverLockedDesignsTwoTenthsOfASecondApartThenTheLastIsUnlocked) {
    storeUnlocked("1,4,9,");
    Screen screen;
    KnifeCollection::Attach(&screen);
    ASSERT_EQ(KnifeCollection::UnlockRandom(), Request::Started);
    game::InvokeFunc::HandleInvokeFuncs();
    after(0.19);
    EXPECT_TRUE(screen.jumps.empty()) << "the first jump comes 0.2 seconds after the request";
    after(0.02);
    EXPECT_EQ(screen.jumps.size(), 1u);
    // After i jumps the clock stands at 0.21 * i. The third jump shows the rule: on a fixed 0.2
    // grid it would be due at 0.60 and already seen by the pass at 0.61, so each wait has to count
    // from the pass that ran the jump before.
    for (int i = 1; i < KnifeCollection::kJumps; ++i) {
        after(0.19);
        EXPECT_EQ(screen.jumps.size(), static_cast<size_t>(i)) << "jumps are 0.2 seconds apart";
        EXPECT_TRUE(screen.unlocked.empty()) << "no unlock before the tenth jump";
        after(0.02);
    }
    ASSERT_EQ(screen.jumps.size(), 10u);
    // Checks the range and the locked state rather than exact ids, so it holds for any seed.
    for (int id : screen.jumps) {
        EXPECT_GE(id, 2);
        EXPECT_LE(id, 16);
        EXPECT_TRUE(id != 4 && id != 9) << id << " is unlocked already";
    }
    ASSERT_EQ(screen.unlocked, std::vector<int>{screen.jumps.back()});
    const int won = screen.unlocked[0];
    // The new id goes at the end, so the list keeps the order of winning: a won 2 would give
    // "1,4,9,2,".
    EXPECT_EQ(storedList(), "1,4,9," + std::to_string(won) + ",");
    EXPECT_EQ(heard, std::vector<int>{won});
    EXPECT_FALSE(KnifeCollection::IsUnlocking());
    // The step count stays at ten after the unlock ends; IsUnlocking, not the step, tells whether
    // one runs.
    EXPECT_EQ(KnifeCollection::Step(), 10);
    // The screen stores the selection when it closes; the collection does not while it shows.
    EXPECT_EQ(KnifeCollection::StoredKnife(), 1);
    EXPECT_EQ(knifeStored, 0);
    // The collection calls the screen through this pointer, so it must let go before the local
    // object ends.
    KnifeCollection::Detach(&screen);
}

TEST_F(KnifeCollectionTest, WithFifteenUnlockedEveryJumpLandsOnTheLastDesign) {
    storeUnlocked(firstN(15));
    Screen screen;
    KnifeCollection::Attach(&screen);
    ASSERT_EQ(KnifeCollection::UnlockRandom(), Request::Started);
    finishJumps();
    // Ten copies of 16, not the pair 10 and 16: with one locked design left, successive jumps may
    // repeat it.
    EXPECT_EQ(screen.jumps, std::vector<int>(10, 16));
    EXPECT_EQ(KnifeCollection::CountUnlocked(KnifeCollection::UnlockedIds()), 16);
    // Nothing is left: neither button starts anything.
    UserData::setUserCoin(100);
    EXPECT_EQ(KnifeCollection::UnlockByCoins(), Request::AllUnlocked);
    EXPECT_EQ(KnifeCollection::VideoRewarded(), Request::AllUnlocked);
    EXPECT_EQ(UserData::getUserCoin(), 100);
    EXPECT_TRUE(KnifeCollection::MayAskVideo()) << "the video is still offered";
    KnifeCollection::Detach(&screen);
}

TEST_F(KnifeCollectionTest, WhileOneRunsASecondRequestIsRefusedAndAVideoRewardWaitsItsTurn) {
    UserData::setUserCoin(300);
    ASSERT_EQ(KnifeCollection::UnlockByCoins(), Request::Started);
    game::InvokeFunc::HandleInvokeFuncs();
    // Late by more than one interval, this pass still runs a single jump, so nine more passes
    // complete the ten.
    after(0.5);
    EXPECT_EQ(KnifeCollection::UnlockByCoins(), Request::Busy);
    EXPECT_EQ(UserData::getUserCoin(), 200) << "a refused request costs nothing";
    EXPECT_FALSE(KnifeCollection::MayAskVideo());
    // A video asked for before the unlock began pays while it runs.
    EXPECT_EQ(KnifeCollection::VideoRewarded(), Request::Queued);
    for (int i = 1; i < KnifeCollection::kJumps; ++i) after(kJump);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_TRUE(KnifeCollection::IsUnlocking()) << "the waiting reward runs next";
    // The waiting reward is a full unlock of its own: one pass to join the scheduler, then ten
    // jumps.
    finishJumps();
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_NE(heard[0], heard[1]);
    EXPECT_FALSE(KnifeCollection::IsUnlocking());
    EXPECT_EQ(KnifeCollection::CountUnlocked(KnifeCollection::UnlockedIds()), 3);
}

TEST_F(KnifeCollectionTest, ARewardWaitingWhenTheLastDesignIsWonHasNothingToWin) {
    storeUnlocked(firstN(15));
    ASSERT_EQ(KnifeCollection::UnlockRandom(), Request::Started);
    // The reward is queued although the running unlock will take the last design; what is left to
    // win is looked at only when its turn comes.
    EXPECT_EQ(KnifeCollection::VideoRewarded(), Request::Queued);
    finishJumps();
    // Gives the queued reward the time of a whole unlock, to show that no second one is announced.
    finishJumps();
    EXPECT_EQ(heard, std::vector<int>{16});
    EXPECT_FALSE(KnifeCollection::IsUnlocking());
    EXPECT_EQ(KnifeCollection::dumpState()["queued"], 0);
}

TEST_F(KnifeCollectionTest, AnUnlockWithNobodyLookingFinishesAndItsDesignBecomesTheKnife) {
    Screen screen;
    KnifeCollection::Attach(&screen);
    ASSERT_EQ(KnifeCollection::UnlockRandom(), Request::Started);
    game::InvokeFunc::HandleInvokeFuncs();
    after(kJump);
    after(kJump);
    KnifeCollection::Detach(&screen);  // the screen closed halfway
    for (int i = 2; i < KnifeCollection::kJumps; ++i) after(kJump);
    EXPECT_EQ(screen.jumps.size(), 2u);
    EXPECT_TRUE(screen.unlocked.empty());
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(storedList(), "1," + std::to_string(heard[0]) + ",");
    // With no screen attached at the end, the collection stores the won design as the knife itself
    // and fires the knifeStored hook, which it leaves undone while a screen shows.
    EXPECT_EQ(KnifeCollection::StoredKnife(), heard[0]);
    EXPECT_EQ(knifeStored, 1);
    EXPECT_EQ(KnifeCollection::dumpState(), (nlohmann::json{{"unlocked", {1, heard[0]}},
                                                            {"stored", heard[0]},
                                                            {"unlocking", false},
                                                            {"step", 10},
                                                            {"queued", 0}}));
}

}  // namespace
