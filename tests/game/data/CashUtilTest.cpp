// The cash balance, the cash switch and the two formulas, at the bounds of every band.
#include <gtest/gtest.h>

#include <cmath>

#include "DataFixture.h"
#include "core/GameEvent.h"
#include "data/CashOpenRule.h"
#include "data/CashUtil.h"
#include "data/CodePlayerPrefs.h"
#include "engine/Random.h"

using game::CashUtil;
using game::CodePlayerPrefs;

namespace {

// Puts values straight into the store and restarts, so CashUtil picks them up as a new run would,
// without going through its own setters and their side effects.
class CashUtilTest : public datatest::DataFixture {
protected:
    // A device whose stored decision and balance are as given, freshly started.
    void startWith(const char* storedDecision, float cash) {
        // Null leaves the key as it is, so the device has no record only if nothing stored one
        // earlier in the same test.
        if (storedDecision) CodePlayerPrefs::SetString(std::string(game::StoredKeys::userCashOpen.name), storedDecision);
        CodePlayerPrefs::SetFloat(std::string(game::StoredKeys::userCash.name), cash);
        restart();
    }
};

// Without a record, initCashOpen only sends the query: the switch stays closed and uninitialised
// until an answer arrives, and none of these reads may create the store file.
TEST_F(CashUtilTest, FreshInstallIsClosedWithoutRecordAndAsksTheCompanion) {
    EXPECT_FALSE(CashUtil::hasRecord());
    EXPECT_FALSE(CashUtil::isCashOpen());
    EXPECT_EQ(CashUtil::getUserCash(), 0.0f);
    EXPECT_EQ(CashUtil::getUseCashRate(), 0.0f);
    CashUtil::initCashOpen();
    EXPECT_EQ(queries, 1);
    EXPECT_FALSE(CashUtil::isInited()) << "the answer comes later";
    EXPECT_FALSE(CashUtil::isCashOpen());
    EXPECT_FALSE(std::filesystem::exists(storeFile()));
}

TEST_F(CashUtilTest, RecordedDecisionOpensOnlyFromThirtyDollars) {
    // An open record needs both a value above zero and at least $30. At $29.99 the "1" is
    // overwritten with "0", so a later rise in the balance cannot reopen it.
    struct {
        const char* stored;
        float cash;
        bool open;
        const char* storedAfter;
    } cases[] = {
        {"1", 29.99f, false, "0"},  // closes for good
        {"1", 30.0f, true, "1"},        {"2", 95.0f, true, "2"}, {"0", 50.0f, false, "0"},
        {"-1", 50.0f, false, "-1"},  // reads as no value: closed, left as it is
        {"junk", 50.0f, false, "junk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " with $" + std::to_string(c.cash));
        startWith(c.stored, c.cash);
        ASSERT_TRUE(CashUtil::hasRecord());
        CashUtil::initCashOpen();
        EXPECT_EQ(CashUtil::isCashOpen(), c.open);
        EXPECT_TRUE(CashUtil::isInited());
        EXPECT_EQ(CodePlayerPrefs::GetString(std::string(game::StoredKeys::userCashOpen.name)), c.storedAfter);
    }
    // Any record counts, even "junk" or "-1": each row was settled from the store without asking
    // the companion.
    EXPECT_EQ(queries, 0);
}

// The argument does not reach the store: true is recorded as "0" as well. The "def_ori" event
// depends on whether a record existed before the call, not on the value passed.
TEST_F(CashUtilTest, RecordingADecisionAlwaysStoresClosedAndLogsTheFirstOnly) {
    startWith(nullptr, 50);
    CashUtil::setCashOpen(true);
    EXPECT_EQ(analytics, (std::vector<std::string>{"def_ori"}));
    EXPECT_EQ(CodePlayerPrefs::GetString(std::string(game::StoredKeys::userCashOpen.name)), "0");
    CashUtil::setCashOpen(true);
    EXPECT_EQ(analytics.size(), 1u);
    CashUtil::initCashOpen();
    EXPECT_FALSE(CashUtil::isCashOpen());
    EXPECT_TRUE(CashUtil::isInited());

    startWith("1", 50);  // an open record exists: no first decision to log
    CashUtil::setCashOpen(false);
    EXPECT_EQ(analytics.size(), 1u);
    CashUtil::initCashOpen();
    EXPECT_FALSE(CashUtil::isCashOpen());
}

TEST_F(CashUtilTest, BalanceReadsAtMost95AndEveryChangeIsStoredAndAnnounced) {
    int cashEvents = 0;
    // The handler holds a reference to the local counter, so it has to be unregistered before this
    // test returns.
    game::GameEvent::Register("CashEvent", "CashUtilTest", [&] { ++cashEvents; });
    startWith("1", 120);
    EXPECT_EQ(CashUtil::getUserCash(), 95.0f);
    CashUtil::initCashOpen();
    ASSERT_TRUE(CashUtil::isCashOpen());
    // At the 95 cap the draw rate is 0 and a payment shrinks to the one-cent minimum.
    EXPECT_EQ(CashUtil::GetThisTimeGetNum(3), 0.01f);
    EXPECT_EQ(CashUtil::getUseCashRate(), 0.0f);

    // The change starts from the capped balance, not the stored 120: 95 - 0.5 = 94.5.
    EXPECT_FLOAT_EQ(CashUtil::changeUserCash(-0.5f), 94.5f);
    EXPECT_EQ(cashEvents, 1);
    // The cap belongs to reading: the store keeps "200", and the next run still reports 95.
    CashUtil::setUserCash(200);  // no bound when storing
    EXPECT_EQ(cashEvents, 2);
    EXPECT_EQ(CodePlayerPrefs::GetString(std::string(game::StoredKeys::userCash.name)), "200");
    restart();
    EXPECT_EQ(CashUtil::getUserCash(), 95.0f);
    game::GameEvent::Unregister("CashEvent", "CashUtilTest");

    // Text that is not a number falls back to a balance of 0.
    CodePlayerPrefs::SetString(std::string(game::StoredKeys::userCash.name), "lots");
    restart();
    EXPECT_EQ(CashUtil::getUserCash(), 0.0f);
}

// From $2 up to $95 the rate is (level + n) / (level + 60), with n falling by 5 from band to band,
// from 50 down to 5. At level 20 and $50, n is 25, giving 45 / 80 = 0.5625. Below $2 it is 1 at
// every level tested; at $95, for NaN or when closed it is 0.
TEST(CashFormula, RateAtEveryBandBound) {
    const int level = 20;
    struct {
        float cash;
        float expected;
    } cases[] = {
        {0, 1},          {1.99f, 1},
        {2, 70.f / 80},  {4.99f, 70.f / 80},
        {5, 65.f / 80},  {14.99f, 65.f / 80},
        {15, 60.f / 80}, {25, 55.f / 80},
        {35, 50.f / 80}, {45, 45.f / 80},
        {50, 0.5625f},   {55, 40.f / 80},
        {65, 35.f / 80}, {75, 30.f / 80},
        {85, 25.f / 80}, {94.99f, 25.f / 80},
        {95, 0},         {NAN, 0},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(CashUtil::rateFor(true, c.cash, level), c.expected) << "$" << c.cash;
        EXPECT_EQ(CashUtil::rateFor(false, c.cash, level), 0.0f) << "closed, $" << c.cash;
    }
    EXPECT_FLOAT_EQ(CashUtil::rateFor(true, 1.5f, 1), 1.0f);
    EXPECT_FLOAT_EQ(CashUtil::rateFor(true, 1.5f, 300), 1.0f);
    // The same formula at another level: $10 has n = 45, so (1 + 45) / (1 + 60).
    EXPECT_FLOAT_EQ(CashUtil::rateFor(true, 10, 1), 46.f / 61);
}

TEST(CashFormula, PaymentDivisorAndWholeCents) {
    struct {
        int count, level;
        float divisor;
    } divisors[] = {{4, 3, 9}, {4, 10, 9}, {4, 11, 6}, {1, 20, 1.5f}, {1, 1, 2.25f}, {0, 5, 1}, {-2, 5, 1}};
    // The divisor is 1.5 per piece, times another 1.5 up to level 10: 4 pieces give 4 * 1.5 * 1.5
    // = 9 at level 10 but 6 at level 11. A count of zero or less gives 1, which avoids dividing by
    // zero.
    for (const auto& d : divisors)
        EXPECT_FLOAT_EQ(CashUtil::paymentDivisor(d.count, d.level), d.divisor)
            << d.count << " at " << d.level;

    struct {
        float r;
        int count, level;
        float payment;
    } draws[] = {
        {1.5f, 4, 3, 0.17f},    {3.0f, 4, 3, 0.33f},    // balance 0, level 3, 4 apples
        {0.2f, 1, 20, 0.13f},   {0.4f, 1, 20, 0.27f},   // balance 50, level 20, 1 piece
        {0.025f, 0, 1, 0.02f},  {0.035f, 0, 1, 0.04f},  // ties go to the even cent
        {0.02f, 10, 20, 0.01f},                         // never below one cent
    };
    // The draw is divided, rounded to cents and then raised to at least 0.01: 1.5 / 9 = 0.1667
    // pays 0.17, while 0.02 / 15 would round to nothing. The tie rows use count 0, so the divisor
    // of 1 passes r on unchanged.
    for (const auto& d : draws)
        EXPECT_FLOAT_EQ(CashUtil::paymentForDraw(d.r, d.count, d.level), d.payment) << "r=" << d.r;
}

TEST(CashFormula, PaymentsStayInsideTheirBandAndAreWholeCents) {
    engine::Random::seed(3);
    struct {
        float cash;
        int level, count;
        float lo, hi;
    } cases[] = {{0, 3, 4, 0.17f, 0.33f}, {50, 20, 1, 0.13f, 0.27f}, {94.99f, 30, 2, 0.01f, 0.02f}};
    for (const auto& c : cases) {
        for (int i = 0; i < 500; ++i) {
            const float p = CashUtil::paymentFor(c.cash, c.level, c.count);
            ASSERT_GE(p, c.lo - 1e-6f);
            ASSERT_LE(p, c.hi + 1e-6f);
            // A float cannot hold most cent amounts exactly, hence a tolerance instead of
            // equality.
            ASSERT_NEAR(p * 100, std::round(p * 100), 1e-3f);
        }
    }
    // Balances outside every band, NaN included, still pay the minimum cent.
    EXPECT_EQ(CashUtil::paymentFor(95, 1, 1), 0.01f);
    EXPECT_EQ(CashUtil::paymentFor(NAN, 1, 1), 0.01f);
}

TEST_F(CashUtilTest, DrawsFollowTheRateAndTheInstalledLevel) {
    startWith("1", 50);
    CashUtil::initCashOpen();
    ASSERT_TRUE(CashUtil::isCashOpen());
    // The rate depends on the level, so it is pinned at 20 to match the expected 0.5625.
    CashUtil::setLevelSource([] { return 20; });
    EXPECT_FLOAT_EQ(CashUtil::getUseCashRate(), 0.5625f);
    engine::Random::seed(9);
    int cash = 0;
    for (int i = 0; i < 4000; ++i) cash += CashUtil::isThisTimeUseCash();
    // For 4000 draws the standard deviation is about 0.008, so 0.03 leaves wide room, and the
    // fixed seed keeps the result repeatable.
    EXPECT_NEAR(cash / 4000.0, 0.5625, 0.03);

    startWith("0", 50);
    CashUtil::initCashOpen();
    for (int i = 0; i < 1000; ++i) ASSERT_FALSE(CashUtil::isThisTimeUseCash());
}

TEST(CashOpenRule, ShowsOnlyInTheWantedSwitchState) {
    struct {
        bool setActive, open, shown;
    } cases[] = {{true, true, true}, {true, false, false}, {false, false, true}, {false, true, false}};
    // A part is shown exactly when setActive equals the switch state, so one rule type serves both
    // cash parts and their replacements.
    for (const auto& c : cases) {
        game::CashOpenRule rule;
        rule.setActive = c.setActive;
        EXPECT_EQ(rule.shouldBeActive(c.open), c.shown) << c.setActive << "/" << c.open;
    }
    // Being hidden while the switch is closed also shows that setActive is true by default.
    EXPECT_FALSE(game::CashOpenRule{}.shouldBeActive()) << "closed at launch: cash parts hidden";
}

}  // namespace
