// Invite codes without their screens: the own code, the invite screen's checks in their order,
// the daily limit by local day, the reward amounts and the cap, the prompt's shorter rules and
// when the fail screen opens the prompt.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "core/StringTools.h"
#include "core/TimeUtil.h"
#include "data/CashUtil.h"
#include "data/CodePlayerPrefs.h"
#include "data/InviteRedeem.h"
#include "data/Redeem.h"

using game::CashUtil;
using game::CodePlayerPrefs;
using game::InviteRedeem;
using game::Redeem;
using Refusal = game::InviteRedeem::Refusal;
namespace keys = game::StoredKeys;

namespace {

const std::string kOwn = "H772NJ57";

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

class InviteRedeemTest : public datatest::EconomyFixture {
protected:
    static std::string genuine() { return Redeem::CreateOne(InviteRedeem::kCodeLength); }
    // A well-formed code whose checksum fails.
    static std::string notGenuine() {
        std::string code = genuine();
        for (char c : Redeem::stringtable) {
            code.back() = c;
            if (!Redeem::VerifyCode(code)) return code;
        }
        ADD_FAILURE() << "no refused variant of " << code;
        return code;
    }
    static std::vector<std::string> entered() {
        return game::StringTools::StringToStringList(CodePlayerPrefs::Get(keys::inviteRewardEntered));
    }
    static std::optional<Refusal> refusalOf(std::string_view typed) {
        return InviteRedeem::redeem(typed, kOwn).refusal;
    }
};

TEST_F(InviteRedeemTest, TheOwnCodeIsMadeOnceGenuineAndKept) {
    const std::string code = InviteRedeem::ownCode();
    ASSERT_EQ(code.size(), 8u);
    EXPECT_TRUE(Redeem::VerifyCode(code));
    EXPECT_EQ(CodePlayerPrefs::Get(keys::userInviteId), code);
    EXPECT_EQ(InviteRedeem::ownCode(), code);
    CodePlayerPrefs::Set(keys::userInviteId, kOwn);
    EXPECT_EQ(InviteRedeem::ownCode(), kOwn) << "a stored code is never replaced";
}

// Each refusal clears nothing in the store and pays nothing; the one accepted code pays $1.00.
TEST_F(InviteRedeemTest, ATypedCodeIsCheckedForFormOwnCodeRepeatAndGenuinenessInThatOrder) {
    const std::string friendCode = genuine();
    struct Step {
        std::string typed;
        std::optional<Refusal> refusal;  // none: paid
    };
    const std::vector<Step> steps = {
        {"", Refusal::WrongCode},
        {friendCode.substr(0, 7), Refusal::WrongCode},
        {friendCode + "A", Refusal::WrongCode},
        {lower(kOwn), Refusal::OwnCode},
        {notGenuine(), Refusal::WrongCode},
        {lower(friendCode), std::nullopt},
        {friendCode, Refusal::Repeated},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        const InviteRedeem::Result r = InviteRedeem::redeem(s.typed, kOwn);
        EXPECT_EQ(r.refusal, s.refusal);
        if (!s.refusal) {
            EXPECT_FLOAT_EQ(r.shown, 1.0f);
        }
    }
    EXPECT_EQ(entered(), std::vector<std::string>{friendCode}) << "kept upper-cased";
    EXPECT_EQ(CodePlayerPrefs::Get(keys::inviteRewardCount), 1);
    EXPECT_EQ(CodePlayerPrefs::Get(keys::inviteRewardCountToday), 1);
    EXPECT_FLOAT_EQ(CashUtil::getUserCash(), 1.0f);
}

// The form, the own code and a repeat are refused before the daily count is looked at (the
// day is not even written); a new day is written before the code itself is checked.
TEST_F(InviteRedeemTest, OnlyTheChecksBeforeTheDailyLimitLeaveTheDayUnwritten) {
    CodePlayerPrefs::Set(keys::inviteRewardEntered, "AAAAAAAA,");
    for (const std::string& typed :
         {std::string("ABCDEFG"), std::string("ABCDEFGHJ"), kOwn, std::string("aaaaaaaa")}) {
        EXPECT_TRUE(refusalOf(typed)) << typed;
        EXPECT_FALSE(CodePlayerPrefs::Has(keys::inviteRewardCountTodayDay)) << typed;
    }
    EXPECT_EQ(refusalOf(notGenuine()), Refusal::WrongCode);
    EXPECT_EQ(CodePlayerPrefs::Get(keys::inviteRewardCountTodayDay), game::TimeUtil::GetCurrentDay());
    EXPECT_EQ(CodePlayerPrefs::Get(keys::inviteRewardCountToday), 0);
}

TEST_F(InviteRedeemTest, TheFirstFailingCheckDecides) {
    const std::string redeemed = genuine();
    struct Case {
        const char* what;
        std::string typed;
        bool limitReached;
        Refusal refusal;
    };
    const Case cases[] = {
        {"wrong length over the limit", "ABC", true, Refusal::WrongCode},
        {"own code already redeemed", kOwn, false, Refusal::OwnCode},
        {"repeat over the limit", redeemed, true, Refusal::Repeated},
        {"valid over the limit", genuine(), true, Refusal::TooMany},
        {"not genuine over the limit", notGenuine(), true, Refusal::TooMany},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearStore();
        CodePlayerPrefs::Set(keys::inviteRewardEntered, redeemed + "," + kOwn + ",");
        if (c.limitReached) {
            CodePlayerPrefs::Set(keys::inviteRewardCountTodayDay, game::TimeUtil::GetCurrentDay());
            CodePlayerPrefs::Set(keys::inviteRewardCountToday, 5);
        }
        EXPECT_EQ(refusalOf(c.typed), c.refusal);
    }
}

TEST_F(InviteRedeemTest, FiveCodesADayPayAndTheSixthWaitsForTheNextDay) {
    std::vector<std::string> codes;
    for (int i = 0; i < 6; ++i) codes.push_back(genuine());
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(InviteRedeem::redeem(codes[i], kOwn).accepted()) << i;
    EXPECT_EQ(refusalOf(codes[5]), Refusal::TooMany);
    EXPECT_EQ(CodePlayerPrefs::Get(keys::inviteRewardCountToday), 5);
    EXPECT_EQ(entered().size(), 5u);
    EXPECT_FLOAT_EQ(CashUtil::getUserCash(), 5.0f);

    const int day = CodePlayerPrefs::Get(keys::inviteRewardCountTodayDay);
    engine::Clock::advance(game::TimeUtil::DayInSecond);
    EXPECT_TRUE(InviteRedeem::redeem(codes[5], kOwn).accepted());
    EXPECT_EQ(CodePlayerPrefs::Get(keys::inviteRewardCountToday), 1);
    EXPECT_EQ(CodePlayerPrefs::Get(keys::inviteRewardCountTodayDay), day + 1);
    EXPECT_FLOAT_EQ(CashUtil::getUserCash(), 6.0f);
}

TEST_F(InviteRedeemTest, TenRewardsPayADollarEachLaterOnesTenCentsUpToTheCap) {
    struct Case {
        int rewards;
        float balance;
        float offeredBefore, shown, balanceAfter, offeredAfter;
    };
    const Case cases[] = {
        {0, 0, 1.0f, 1.0f, 1.0f, 1.0f},
        {9, 9, 1.0f, 1.0f, 10.0f, 0.1f},  // the tenth pays a dollar, then the offer drops
        {10, 10, 0.1f, 0.1f, 10.1f, 0.1f},
        {30, 94.5f, 0.1f, 0.1f, 94.6f, 0.1f},
        {10, 95, 0.1f, 0.1f, 95, 0.1f},  // at the cap: shown, not added
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rewards) + " rewards, $" + std::to_string(c.balance));
        clearStore();
        CodePlayerPrefs::Set(keys::inviteRewardCount, c.rewards);
        CashUtil::setUserCash(c.balance);
        EXPECT_FLOAT_EQ(InviteRedeem::nextReward(), c.offeredBefore);
        const InviteRedeem::Result r = InviteRedeem::redeem(genuine(), kOwn);
        ASSERT_TRUE(r.accepted());
        EXPECT_FLOAT_EQ(r.shown, c.shown);
        EXPECT_NEAR(CashUtil::getUserCash(), c.balanceAfter, 1e-4);
        EXPECT_EQ(CodePlayerPrefs::Get(keys::inviteRewardCount), c.rewards + 1);
        EXPECT_FLOAT_EQ(InviteRedeem::nextReward(), c.offeredAfter);
    }
}

// The prompt tests neither the own code, nor a repeat, nor the daily limit: a code redeemed on
// the invite screen pays $1.00 again and the reward count goes back to 1.
TEST_F(InviteRedeemTest, ThePromptPaysAnyGenuineCodeSetsTheCountToOneAndRecordsTheCashDecision) {
    const std::string code = genuine();
    ASSERT_TRUE(InviteRedeem::redeem(code, kOwn).accepted());
    CodePlayerPrefs::Set(keys::inviteRewardCount, 3);
    CodePlayerPrefs::Set(keys::inviteRewardCountToday, 5);
    ASSERT_FALSE(CashUtil::hasRecord());

    EXPECT_EQ(InviteRedeem::redeemInPrompt(code.substr(0, 7)).refusal, Refusal::WrongCode);
    EXPECT_EQ(InviteRedeem::redeemInPrompt(notGenuine()).refusal, Refusal::WrongCode);
    EXPECT_FALSE(CashUtil::hasRecord()) << "refusals record nothing";

    const InviteRedeem::Result r = InviteRedeem::redeemInPrompt(lower(code));
    ASSERT_TRUE(r.accepted());
    EXPECT_FLOAT_EQ(r.shown, 1.0f);
    EXPECT_FLOAT_EQ(CashUtil::getUserCash(), 2.0f);
    EXPECT_EQ(CodePlayerPrefs::Get(keys::inviteRewardCount), 1);
    EXPECT_EQ(entered(), (std::vector<std::string>{code, code}));
    EXPECT_EQ(CodePlayerPrefs::Get(keys::inviteRewardCountToday), 5)
        << "the daily count is the invite screen's";
    EXPECT_TRUE(CashUtil::hasRecord());
    EXPECT_FALSE(CodePlayerPrefs::Get(keys::userCashOpen));
    EXPECT_EQ(analytics, std::vector<std::string>{"def_ori"});
    // An own code is as good as any other here.
    EXPECT_TRUE(InviteRedeem::redeemInPrompt(InviteRedeem::ownCode()).accepted());
}

// Each game over in order, with the coins held then; each flag lets its prompt open once.
TEST_F(InviteRedeemTest, TheGameOverPromptOpensAtMostTwicePerInstall) {
    struct Case {
        const char* what;
        std::vector<int> coins;
        std::vector<bool> opens;
        bool cashRecorded;
    };
    const Case cases[] = {
        {"12 coins three times", {12, 12, 12}, {true, true, false}, false},
        {"31 coins: the cash switch instead", {31, 12}, {false, true}, true},
        {"30 coins still prompts", {30}, {true}, false},
        {"5 coins: nothing", {5, 5}, {false, false}, false},
        {"6 coins, then 11, then 11", {6, 11, 11}, {true, true, false}, false},
        {"6 to 10 coins open only the second prompt", {10, 10}, {true, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearStore();
        for (size_t i = 0; i < c.coins.size(); ++i)
            EXPECT_EQ(InviteRedeem::promptAtGameOver(c.coins[i]), c.opens[i]) << "game over " << i + 1;
        EXPECT_EQ(CashUtil::hasRecord(), c.cashRecorded);
    }
    // While the cash feature is open the prompt never opens and nothing is recorded.
    clearStore();
    openCash(40);
    EXPECT_FALSE(InviteRedeem::promptAtGameOver(12));
    EXPECT_FALSE(InviteRedeem::promptAtGameOver(31));
    EXPECT_FALSE(CodePlayerPrefs::Has(keys::inviteCodeWindow10));
    EXPECT_TRUE(CashUtil::isCashOpen());
}

// The code check reads every character outside its alphabet as the symbol 9, so each of these
// spellings is the code itself: none may pay as a friend's code once the code is the own one
// or has been paid, whichever screen paid it.
TEST_F(InviteRedeemTest, EverySpellingTheCheckReadsAlikeIsOneCode) {
    const std::string own = "JJT9ADP9";
    const std::vector<std::string> spellings = {"JJT0ADP9", "JJT1ADP9", "JJTOADP9", "jjtoadp9", "JJTLADP9",
                                                "JJT!ADP9", "JJT9ADP\r", "JJT9ADP\xC3\x84"};
    for (const std::string& typed : spellings) {
        SCOPED_TRACE(typed);
        EXPECT_TRUE(InviteRedeem::sameCode(*InviteRedeem::codeForm(typed), own));
        EXPECT_EQ(InviteRedeem::redeem(typed, own).refusal, Refusal::OwnCode);
        clearStore();
        CodePlayerPrefs::Set(keys::inviteRewardEntered, own + ",");
        EXPECT_EQ(refusalOf(typed), Refusal::Repeated);
    }
    EXPECT_FALSE(InviteRedeem::sameCode("JJT9ADP9", "JJT8ADP9"));

    // A genuine code with a 9, paid in the game-over prompt under another spelling.
    std::string code;
    for (int i = 0; i < 1000 && code.find('9') == std::string::npos; ++i) code = genuine();
    ASSERT_NE(code.find('9'), std::string::npos);
    std::string other = code;
    other[other.find('9')] = '0';
    clearStore();
    ASSERT_TRUE(InviteRedeem::redeemInPrompt(other).accepted());
    EXPECT_EQ(refusalOf(code), Refusal::Repeated);
    EXPECT_FLOAT_EQ(CashUtil::getUserCash(), 1.0f);
}

TEST_F(InviteRedeemTest, CodesAreComparedInTheirUpperCaseForm) {
    EXPECT_EQ(InviteRedeem::codeForm("h772nj57"), std::optional<std::string>("H772NJ57"));
    EXPECT_EQ(InviteRedeem::codeForm("H772NJ5"), std::nullopt);
    EXPECT_EQ(InviteRedeem::codeForm("H772NJ5\xC3\x84").value_or(""), "H772NJ5\xC3\x84") << "one character";
    EXPECT_TRUE(InviteRedeem::sameCode("H772NJ57", "H772NJ57"));
    EXPECT_FALSE(InviteRedeem::sameCode("H772NJ57", "H772NJ58"));
}

}  // namespace
