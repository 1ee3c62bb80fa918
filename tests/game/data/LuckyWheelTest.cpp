// The lucky wheel's rules without its window: the day and its reset, the counter, bar and
// chest thresholds, the weighted result and its angle, the prizes and their level, the chests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>

#include "EconomyFixture.h"
#include "core/TimeUtil.h"
#include "data/CodePlayerPrefs.h"
#include "data/LuckyWheel.h"
#include "data/UserData.h"

using game::CashUtil;
using game::CodePlayerPrefs;
using game::LuckyWheel;
using game::UserData;
namespace keys = game::StoredKeys;

namespace {

// Takes the wheel through its order of calls: openToday settles the day, countSpin raises the
// stored count, startSpin draws the result and lowers the level, finishSpin pays and gives the
// level back. Fixed rules are checked by tables of cases, and several drawn prizes by many repeats
// whose extremes must match the range. Effects are read back from the stored keys, the two
// balances, and the fixture's level and levelsRead.
const std::vector<bool> kNone = {false, false, false, false};

// The tests count on a start with cash closed, no coins and a controller level of 20, unless they
// call openCash or setLevelSlot.
class LuckyWheelTest : public datatest::EconomyFixture {
protected:
    static int today() { return game::TimeUtil::GetCurrentDay(); }
    // One whole spin, from its count to its payment.
    LuckyWheel::Prize spin() {
        LuckyWheel::countSpin();
        LuckyWheel::startSpin();
        // value() throws when finishSpin has no prize to give, so a spin that was not started
        // fails the test.
        return LuckyWheel::finishSpin().value();
    }
};

TEST_F(LuckyWheelTest, OpeningOnAnotherDayResetsTheCountAndEveryChest) {
    struct Case {
        const char* what;
        std::optional<int> dayAgo;  // none: nothing stored yet
        int count;
        const char* got;
        int countAfter;
        std::vector<bool> gotAfter;
    };
    const Case cases[] = {
        {"first opening", std::nullopt, 0, "", 0, kNone},
        {"same day", 0, 12, "True,False,False,False,", 12, {true, false, false, false}},
        {"next day, a chest left unopened", 1, 12, "True,False,False,False,", 0, kNone},
        {"a day back (clock turned back)", -1, 7, "True,True,False,False,", 0, kNone},
        {"same day, a short flag list", 0, 3, "True,", 3, {true, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearStore();
        if (c.dayAgo) {
            // A dayAgo of -1 stores tomorrow's number: the reset must follow from any day that
            // differs, not only from an earlier one.
            CodePlayerPrefs::Set(keys::luckyWheelDay, today() - *c.dayAgo);
            CodePlayerPrefs::Set(keys::luckyWheelCount, c.count);
            CodePlayerPrefs::Set(keys::luckyWheelGet, c.got);
        }
        const LuckyWheel::Day day = LuckyWheel::openToday();
        EXPECT_EQ(day.count, c.countAfter);
        EXPECT_EQ(day.got, c.gotAfter);
        EXPECT_EQ(CodePlayerPrefs::Get(keys::luckyWheelDay), today());
        EXPECT_EQ(CodePlayerPrefs::Get(keys::luckyWheelCount), c.countAfter);
        // For the same day only the returned flags are checked, since the short list "True," is
        // filled up to four in what openToday returns.
        if (!c.dayAgo || *c.dayAgo != 0) {
            EXPECT_EQ(CodePlayerPrefs::Get(keys::luckyWheelGet), "False,False,False,False,");
        }
    }
}

TEST_F(LuckyWheelTest, TheDayTurnsOnlyWhenTheWheelOpens) {
    LuckyWheel::openToday();
    // After six spins and a day's wait countSpin goes on to 7, because it does not compare days;
    // openToday does, and starts again from 0.
    for (int i = 0; i < 6; ++i) spin();
    engine::Clock::advance(game::TimeUtil::DayInSecond);
    // Spins counted before the next opening still belong to the stored day.
    EXPECT_EQ(LuckyWheel::countSpin(), 7);
    EXPECT_EQ(LuckyWheel::openToday().count, 0);
    EXPECT_EQ(CodePlayerPrefs::Get(keys::luckyWheelDay), today());
}

TEST_F(LuckyWheelTest, TheDaysSpinsSetTheVideoTheBarAndTheChests) {
    struct Case {
        int count;
        std::vector<bool> got;
        bool video;
        float bar;
        std::vector<bool> openable;
    };
    // The bar is count / 20, held at 1, so 9 gives 0.45. Chests 1 to 4 open from 5, 10, 15 and 20
    // spins unless already got: at 20 with chest 2 taken, 1, 3 and 4 are openable. The video is
    // needed from a count of 5.
    const Case cases[] = {
        {0, kNone, false, 0.0f, kNone},
        {4, kNone, false, 0.2f, kNone},
        {5, kNone, true, 0.25f, {true, false, false, false}},
        {9, kNone, true, 0.45f, {true, false, false, false}},
        {10, {true, false, false, false}, true, 0.5f, {false, true, false, false}},
        {15, kNone, true, 0.75f, {true, true, true, false}},
        {20, {false, true, false, false}, true, 1.0f, {true, false, true, true}},
        {21, kNone, true, 1.0f, {true, true, true, true}},  // the bar stops at 20
        {30, {true, true, true, true}, true, 1.0f, kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count));
        EXPECT_EQ(LuckyWheel::spinNeedsVideo(c.count), c.video);
        EXPECT_FLOAT_EQ(LuckyWheel::barFill(c.count), c.bar);
        for (int chest = 1; chest <= LuckyWheel::kChests; ++chest)
            EXPECT_EQ(LuckyWheel::chestOpenable(chest, c.count, c.got), c.openable[chest - 1])
                << "chest " << chest;
    }
}

TEST_F(LuckyWheelTest, ASpinCountsAtItsStartAndPaysOnceAtItsEndAtLevelTen) {
    LuckyWheel::openToday();
    EXPECT_EQ(LuckyWheel::countSpin(), 1);
    EXPECT_EQ(CodePlayerPrefs::Get(keys::luckyWheelCount), 1);
    // The count is stored before the wheel turns, so a spin cut short stays counted, while the
    // coins are still untouched.
    EXPECT_EQ(UserData::getUserCoin(), 0);
    const LuckyWheel::Spin s = LuckyWheel::startSpin();
    EXPECT_TRUE(LuckyWheel::spinning());
    EXPECT_EQ(level, 10) << "the controller reads 10 while the wheel turns";
    EXPECT_EQ(LuckyWheel::lastResult(), s.result);
    EXPECT_EQ(LuckyWheel::lastTarget(), s.target);

    const std::optional<LuckyWheel::Prize> prize = LuckyWheel::finishSpin();
    // ASSERT, not EXPECT: the lines below dereference the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(prize);
    EXPECT_FALSE(prize->isCash);
    EXPECT_EQ(UserData::getUserCoin(), prize->coins);
    EXPECT_EQ(level, 20) << "the level comes back";
    EXPECT_FALSE(LuckyWheel::spinning());
    // The turn's end after the window already paid it (or the other way round) pays nothing.
    EXPECT_FALSE(LuckyWheel::finishSpin());
    EXPECT_EQ(UserData::getUserCoin(), prize->coins);
    EXPECT_EQ(level, 20);
}

TEST_F(LuckyWheelTest, WithTheCashFeatureClosedEverySpinLandsOnACoinSegmentNearItsCentre) {
    // A set is sorted and holds no repeats, so begin and rbegin give the smallest and largest
    // prize seen.
    std::set<int> results, coins;
    int balance = 0;
    for (int i = 0; i < 400; ++i) {
        LuckyWheel::countSpin();
        const LuckyWheel::Spin s = LuckyWheel::startSpin();
        results.insert(s.result);
        // A jitter of 0 gives the segment's centre, so the difference is the drawn jitter alone,
        // up to kJitter to either side.
        EXPECT_LE(std::abs(s.target - LuckyWheel::TargetAngle(s.result, 0)), LuckyWheel::kJitter);
        const LuckyWheel::Prize prize = LuckyWheel::finishSpin().value();
        ASSERT_FALSE(prize.isCash);
        coins.insert(prize.coins);
        balance += prize.coins;
    }
    EXPECT_EQ(results, (std::set<int>{3, 5}));
    EXPECT_EQ(*coins.begin(), 5);
    EXPECT_EQ(*coins.rbegin(), 19);
    // 19 - 5 + 1 = 15, so each whole amount in the range has to come up, with no gaps.
    EXPECT_EQ(coins.size(), 15u);
    EXPECT_EQ(UserData::getUserCoin(), balance);
    EXPECT_EQ(CashUtil::getUserCash(), 0.0f);
}

TEST_F(LuckyWheelTest, TargetAnglesAreFourTurnsOnTheSegmentCentrePlusTheJitter) {
    struct Case {
        int result;
        float jitter, angle;
    };
    // The angle is 4 * 360 + 45 * result + 22.5 + jitter. Result 6 with jitter -10: 1440 + 270 +
    // 22.5 - 10 = 1722.5.
    const Case cases[] = {
        {0, -10, 1452.5f}, {0, 10, 1472.5f}, {3, 0, 1597.5f}, {5, 4.5f, 1692.0f}, {6, -10, 1722.5f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(LuckyWheel::TargetAngle(c.result, c.jitter), c.angle) << c.result;
}

// At a cash rate of 1 (balance under $2) the cap of 0.5 still holds, and every cash prize is
// one payment worked out at level 10 although the controller stands at level 20.
TEST_F(LuckyWheelTest, AtACashRateOfOneHalfTheSpinsPayCashAtLevelTen) {
    openCash(1);
    ASSERT_EQ(CashUtil::getUseCashRate(), 1.0f);
    int cashSpins = 0;
    const int spins = 2000;
    for (int i = 0; i < spins; ++i) {
        // Put back to $1 each round: one prize can lift the balance to $2.33, past the $2 below
        // which the rate is 1.
        CashUtil::setUserCash(1);
        levelsRead.clear();
        const LuckyWheel::Prize prize = spin();
        EXPECT_TRUE(std::all_of(levelsRead.begin(), levelsRead.end(), [](int l) { return l == 10; }));
        const int result = LuckyWheel::lastResult();
        ASSERT_EQ(prize.isCash, result % 2 == 0) << result;
        if (!prize.isCash) continue;
        ++cashSpins;
        EXPECT_TRUE(result == 0 || result == 2 || result == 6) << result;
        // Band under $5: r in [1.5, 3.0], divided by 2.25 at level 10 (1.5 from level 11).
        EXPECT_GE(prize.cash, 0.67f - 1e-6f);
        // Prizes are in whole cents: 1.5 / 2.25 = 0.667 gives 0.67 and 3.0 / 2.25 = 1.333 gives
        // 1.33. The 1e-6 covers float error only.
        EXPECT_LE(prize.cash, 1.33f + 1e-6f);
        EXPECT_NEAR(CashUtil::getUserCash(), 1.0f + prize.cash, 1e-5);
    }
    // At a chance of one half the share over 2000 draws has a standard deviation of about 0.011,
    // so 0.05 leaves over four deviations: 900 to 1100 cash spins pass.
    EXPECT_NEAR(cashSpins / double(spins), 0.5, 0.05);
    EXPECT_EQ(level, 20);
}

// A video granted after the window went: no wheel to turn, the spin is counted and paid at once,
// its result drawn at level 10 like any other.
TEST_F(LuckyWheelTest, ASpinAtOnceCountsAndPaysWithoutATurn) {
    LuckyWheel::openToday();
    CodePlayerPrefs::Set(keys::luckyWheelCount, 5);
    openCash(60);
    levelsRead.clear();
    const LuckyWheel::Prize prize = LuckyWheel::spinAtOnce();
    EXPECT_EQ(CodePlayerPrefs::Get(keys::luckyWheelCount), 6);
    EXPECT_FALSE(LuckyWheel::spinning());
    EXPECT_FALSE(LuckyWheel::finishSpin());
    // all_of is true for an empty list, so the check below says something about the level only if
    // it was read at all.
    ASSERT_FALSE(levelsRead.empty());
    EXPECT_TRUE(std::all_of(levelsRead.begin(), levelsRead.end(), [](int l) { return l == 10; }));
    EXPECT_EQ(level, 20);
    // With a balance of 60 the test does not fix the kind of prize, so it checks whichever balance
    // the prize names.
    if (prize.isCash) {
        EXPECT_NEAR(CashUtil::getUserCash(), 60.0f + prize.cash, 1e-4);
    } else {
        EXPECT_EQ(UserData::getUserCoin(), prize.coins);
    }
}

TEST_F(LuckyWheelTest, WithoutAGameplayControllerNoLevelIsTouched) {
    // A slot that gives null means no controller. The spin must still pay, since spin() takes
    // value(), and any level read sees the untouched 20.
    LuckyWheel::setLevelSlot([] { return nullptr; });
    spin();
    EXPECT_EQ(level, 20);
    EXPECT_TRUE(std::all_of(levelsRead.begin(), levelsRead.end(), [](int l) { return l == 20; }));
}

// Cash closed: each chest pays its coin range in its steps, once per day.
TEST_F(LuckyWheelTest, EachChestPaysItsCoinRangeOnceAndStoresItsFlag) {
    struct Case {
        int chest, lo, hi, step;
        const char* stored;
    };
    // Each lo is a multiple of its step, so every amount is too: chest 3 pays 12, 15, 18 and so on
    // up to 42.
    const Case cases[] = {{1, 5, 19, 1, "True,False,False,False,"},
                          {2, 8, 28, 2, "False,True,False,False,"},
                          {3, 12, 42, 3, "False,False,True,False,"},
                          {4, 16, 44, 4, "False,False,False,True,"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("chest " + std::to_string(c.chest));
        std::set<int> paid;
        for (int i = 0; i < 300; ++i) {
            // Clears the flags so the same chest opens again; otherwise the second round would be
            // refused as collected. No spin is counted here: openChest goes by the flag, and
            // chestOpenable answers for the count.
            CodePlayerPrefs::Set(keys::luckyWheelGet, "False,False,False,False,");
            const int before = UserData::getUserCoin();
            const std::optional<LuckyWheel::Opened> opened = LuckyWheel::openChest(c.chest);
            ASSERT_TRUE(opened);
            ASSERT_FALSE(opened->prize.isCash);
            EXPECT_EQ(UserData::getUserCoin() - before, opened->prize.coins);
            EXPECT_EQ(opened->prize.coins % c.step, 0);
            paid.insert(opened->prize.coins);
            EXPECT_TRUE(opened->got[c.chest - 1]);
        }
        EXPECT_EQ(*paid.begin(), c.lo);
        EXPECT_EQ(*paid.rbegin(), c.hi);
        EXPECT_EQ(CodePlayerPrefs::Get(keys::luckyWheelGet), c.stored);
        const int coins = UserData::getUserCoin();
        EXPECT_FALSE(LuckyWheel::openChest(c.chest)) << "collected: a second opening pays nothing";
        EXPECT_EQ(UserData::getUserCoin(), coins);
        EXPECT_EQ(level, 20);
    }
}

TEST_F(LuckyWheelTest, AChestsCashPrizeIsOnePaymentTimesItsFactorInEvenCents) {
    struct Case {
        int chest;
        float payment, prize;
    };
    // The factors of chests 1 to 4 are 1, 1.5, 2 and 2.5. Half a cent goes to the even cent: 0.35
    // * 1.5 = 0.525 becomes 0.52, not 0.53.
    const Case cases[] = {
        {1, 0.25f, 0.25f}, {2, 0.25f, 0.38f},  // 37.5 cents: to the even 38
        {2, 0.35f, 0.52f},                     // 52.5 cents: to the even 52
        {3, 0.33f, 0.66f}, {4, 0.25f, 0.62f},  // 62.5 cents: to the even 62
        {4, 0.27f, 0.68f},                     // 67.5 cents: to the even 68
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(LuckyWheel::chestCash(c.chest, c.payment), c.prize) << c.chest << " x " << c.payment;

    // At a cash rate of 1 every chest pays cash: a payment at level 10 ($0.67 to $1.33) times 2.
    openCash(1);
    levelsRead.clear();
    const std::optional<LuckyWheel::Opened> opened = LuckyWheel::openChest(3);
    ASSERT_TRUE(opened && opened->prize.isCash);
    // The payment is rounded to cents before it is doubled: 2 * 0.67 = 1.34 and 2 * 1.33 = 2.66.
    EXPECT_GE(opened->prize.cash, 1.34f - 1e-6f);
    EXPECT_LE(opened->prize.cash, 2.66f + 1e-6f);
    EXPECT_NEAR(CashUtil::getUserCash(), 1.0f + opened->prize.cash, 1e-5);
    EXPECT_TRUE(std::all_of(levelsRead.begin(), levelsRead.end(), [](int l) { return l == 10; }));
    // Unlike startSpin, which leaves the level at 10 until finishSpin, openChest has restored it
    // by the time it returns.
    EXPECT_EQ(level, 20);
}

}  // namespace
