// Headless scenarios of the cash screens: the ranking at the balances of its worked examples
// (first, middle and last rows, the player's own row, rows brought in by scrolling), the
// wallet's text, the cash tip's extra button, and the payment notice's double and close.
// The screens open through `show` where the menu would keep their buttons hidden (the cash
// feature is closed below a balance of $30).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ScreenScenario.h"
#include "SeedStore.h"

namespace {

using nlohmann::json;
using testing_support::ScreenScenario;

// The ad's close button (56 units in from the top right corner of the 720 canvas).
const std::string kCloseAd = "click 664 56\n";

class CashScreens : public ScreenScenario {
protected:
    void seedStore(const std::map<std::string, std::string>& entries) {
        testing_support::seedStore(run.data(), entries);
    }
    static const json* row(const json& d, const std::string& rank) {
        for (const auto& r : d["rank"]["rows"])
            if (r["rank"] == rank) return &r;
        return nullptr;
    }
    // Drags the list up by most of its height, `times` times.
    static std::string scrollDown(int times) {
        std::string s;
        for (int i = 0; i < times; ++i) s += "drag 360 900 360 360\nwait 0.3\n";
        return s;
    }
};

TEST_F(CashScreens, TheRankingAtBalanceZeroAndTenShowsItsFirstMiddleLastAndOwnRows) {
    struct Case {
        const char* balance;
        const char *first, *fiftieth, *last;
        const char* selfRank;
        const char* selfCash;
    };
    // At 0 the bare base amounts; at 10 the top gains 1.5 x 1.1 x 10 and the bottom 1.005 x
    // 1.1 x 10 = 11.055, which in float arithmetic is 1105.5 cents and rounds to even: 11.06;
    // rank 50 gains 1380.5 cents, which rounds to even the other way: 13.80.
    const Case cases[] = {{"0", "$685.13", "$542.07", "$401.35", "437", "$0.00"},
                          {"10", "$701.63", "$555.87", "$412.41", "417", "$10.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        std::filesystem::remove_all(run.data());
        seedStore({{"userCashSaveKey", c.balance}});
        play("wait 1\nshow CashRankWindow\nwait 0.5\n" + dump("top") + scrollDown(8) + dump("middle") +
             shot(std::string("ranking-middle-") + c.balance) + scrollDown(12) + dump("bottom"));
        const json top = state("top"), middle = state("middle"), bottom = state("bottom");
        ASSERT_EQ(top["rank"]["table"], 100);
        const json* r1 = row(top, "1");
        ASSERT_TRUE(r1) << top["rank"];
        EXPECT_EQ((*r1)["cash"], c.first);
        EXPECT_EQ((*r1)["icon"], "usericon/2001");
        EXPECT_EQ((*r1)["medal"], "r1");
        ASSERT_TRUE(row(top, "4"));
        EXPECT_EQ((*row(top, "2"))["medal"], "r2");
        EXPECT_EQ((*row(top, "3"))["medal"], "r3");
        EXPECT_EQ((*row(top, "4"))["medal"], "");
        EXPECT_EQ((*row(top, "4"))["icon"], "ui/avatar_default");
        EXPECT_EQ((*row(top, "5"))["icon"], "usericon/2004");
        EXPECT_EQ(top["rank"]["self"]["rank"], c.selfRank);
        EXPECT_EQ(top["rank"]["self"]["name"], "player");
        EXPECT_EQ(top["rank"]["self"]["cash"], c.selfCash);

        // Rows the pool moved into view carry their own rank's record, in order.
        const json* r50 = row(middle, "50");
        ASSERT_TRUE(r50) << middle["rank"]["rows"];
        EXPECT_EQ((*r50)["cash"], c.fiftieth);
        EXPECT_EQ((*r50)["icon"], "usericon/2039");
        int previous = 0;
        for (const auto& r : middle["rank"]["rows"]) {
            const int rank = std::stoi(r["rank"].get<std::string>());
            if (previous) {
                EXPECT_EQ(rank, previous + 1) << middle["rank"]["rows"];
            }
            previous = rank;
            EXPECT_EQ(r["medal"], "");
            EXPECT_FALSE(r["name"].get<std::string>().empty());
        }

        const json* r100 = row(bottom, "100");
        ASSERT_TRUE(r100) << bottom["rank"]["rows"];
        EXPECT_EQ((*r100)["cash"], c.last);
        EXPECT_EQ((*r100)["icon"], "usericon/2080");
        ASSERT_TRUE(row(bottom, "97"));
        EXPECT_EQ((*row(bottom, "97"))["icon"], "ui/avatar_default");
        EXPECT_EQ((*row(bottom, "98"))["icon"], "usericon/2078");
    }
}

TEST_F(CashScreens, TheWalletShowsTheBalanceWithTwoDecimals) {
    seedStore({{"userCashSaveKey", "12.5"}});
    play("wait 1\nshow CashWindow\nwait 0.5\n" + dump("wallet") + shot("wallet") +
         "click CashWindow callClose\nwait 0.5\n" + dump("closed"));
    EXPECT_EQ(state("wallet")["labels"]["CashWindow/labelCash"], "My Wallet: $12.50");
    EXPECT_EQ(state("closed")["windows"], json::array({"MainMenuWindow"}));
}

TEST_F(CashScreens, TheCashTipOffersItsExtraButtonOnlyWhileTheCashFeatureIsOpen) {
    std::string script = "wait 1\n";
    for (int i = 0; i < 12; ++i)
        script += "show CashTipWindow\nwait 0.1\n" + dump("tip" + std::to_string(i)) +
                  "click CashTipWindow callClose\nwait 0.4\n";
    // Closed: a small balance and no open record.
    seedStore({{"userCashSaveKey", "1"}});
    play(script);
    for (int i = 0; i < 12; ++i) {
        const json d = state("tip" + std::to_string(i));
        ASSERT_FALSE(d["cashTip"].is_null());
        EXPECT_EQ(d["cashTip"]["labelCash"], "$1.00");
        EXPECT_FALSE(d["cashTip"]["extra"]) << i;
    }
    // Open (an old record and over $30): the draw is at the cash chance, so some openings offer it.
    std::filesystem::remove_all(run.data());
    seedStore({{"userCashSaveKey", "31"}, {"userCashOpenSaveKey", "1"}});
    play(script);
    int offered = 0;
    for (int i = 0; i < 12; ++i) offered += state("tip" + std::to_string(i))["cashTip"]["extra"].get<bool>();
    EXPECT_GT(offered, 0);
    EXPECT_LT(offered, 12);
}

TEST_F(CashScreens, TheCashTipsExtraVideoPaysAndShowsThePaymentNotice) {
    seedStore({{"userCashSaveKey", "31"}, {"userCashOpenSaveKey", "1"}});
    std::string script = "wait 1\n";
    // Open it until a draw offers the extra payment; the seed makes that the same every run.
    for (int i = 0; i < 12; ++i)
        script += "show CashTipWindow\nwait 0.1\n" + dump("tip" + std::to_string(i)) +
                  "click CashTipWindow callClose\nwait 0.4\n";
    play(script);
    int first = -1;
    for (int i = 0; i < 12 && first < 0; ++i)
        if (state("tip" + std::to_string(i))["cashTip"]["extra"].get<bool>()) first = i;
    ASSERT_GE(first, 0);
    std::string again = "wait 1\n";
    for (int i = 0; i < first; ++i)
        again += "show CashTipWindow\nwait 0.1\nclick CashTipWindow callClose\nwait 0.4\n";
    again += "show CashTipWindow\nwait 0.1\n" + shot("cash-tip") + "click CashTipWindow callExtra\nwait 8\n" +
             kCloseAd + "wait 0.5\n" + dump("paid");
    std::filesystem::remove_all(run.data());
    seedStore({{"userCashSaveKey", "31"}, {"userCashOpenSaveKey", "1"}});
    play(again, {}, testing_support::kNoRemote);
    const json d = state("paid");
    ASSERT_EQ(d["ads"]["videos"].size(), 1u) << d["ads"];
    EXPECT_EQ(d["ads"]["videos"][0]["from"], "cashTip");
    EXPECT_EQ(d["windows"], json::array({"MainMenuWindow", "CashGetTipWindow"}));
    const float paid = d["cashGet"]["get"].get<float>();
    EXPECT_GT(paid, 0.0f);
    EXPECT_NEAR(d["cash"].get<float>(), 31.0f + paid, 1e-4);
}

TEST_F(CashScreens, DoublingAPaymentPaysItAgainAndClosingAsksForTheCashGetInterstitial) {
    seedStore({{"userCashSaveKey", "5"}});
    play("wait 1\nshow CashGetTipWindow 0.25\nwait 0.5\n" + dump("notice") + shot("payment-notice") +
             "click CashGetTipWindow callDouble\nwait 8\n" + kCloseAd + "wait 0.5\n" + dump("doubled") +
             "show CashGetTipWindow 0.25\nwait 0.5\nclick CashGetTipWindow callClose\nwait 0.5\n" +
             dump("closed"),
         {}, testing_support::kNoRemote);
    const json notice = state("notice"), doubled = state("doubled"), closed = state("closed");
    EXPECT_EQ(notice["labels"]["CashGetTipWindow/labelCash"], "$0.25");
    ASSERT_EQ(doubled["ads"]["videos"].size(), 1u) << doubled["ads"];
    EXPECT_EQ(doubled["ads"]["videos"][0]["from"], "wheelCashDouble");
    EXPECT_NEAR(doubled["cash"].get<float>(), 5.25f, 1e-4);
    EXPECT_EQ(doubled["windows"], json::array({"MainMenuWindow"}));
    // Closing pays nothing more and asks for the interstitial.
    EXPECT_NEAR(closed["cash"].get<float>(), 5.25f, 1e-4);
    EXPECT_EQ(closed["windows"], json::array({"MainMenuWindow"}));
    bool asked = false;
    for (const auto& i : closed["ads"]["interstitials"]) asked = asked || i["from"] == "cashGet";
    EXPECT_TRUE(asked) << closed["ads"];
}

}  // namespace
