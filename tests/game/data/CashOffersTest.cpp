// What the cash tip and the payment notice pay without their windows: the tip's draw, its extra
// payment once however many grants arrive, and the notice's double or dismissal, settled once.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "EconomyFixture.h"
#include "data/CashNoticeOffer.h"
#include "data/CashTipOffer.h"
#include "data/CashUtil.h"

using game::CashNoticeOffer;
using game::CashTipOffer;
using game::CashUtil;

namespace {

class CashOffersTest : public datatest::EconomyFixture {
protected:
    static int extrasOffered(int openings) {
        int offered = 0;
        for (int i = 0; i < openings; ++i) offered += CashTipOffer::drawExtra();
        return offered;
    }
};

TEST_F(CashOffersTest, TheTipOffersItsExtraPaymentOnlyWhileTheCashFeatureIsOpen) {
    CashUtil::setUserCash(1);
    EXPECT_EQ(extrasOffered(200), 0) << "closed: never";
    openCash(1);
    EXPECT_EQ(extrasOffered(200), 200) << "under $2 the cash chance is 1";
    openCash(50);
    // (20 + 25) / (20 + 60) at level 20 and $50.
    EXPECT_NEAR(extrasOffered(4000) / 4000.0, 0.5625, 0.03);
}

TEST_F(CashOffersTest, TheTipsExtraPaymentIsOnePaymentPaidOnceHoweverManyGrantsArrive) {
    for (int grants : {1, 2, 3}) {
        SCOPED_TRACE(std::to_string(grants) + " grants");
        CashUtil::setUserCash(31);
        CashTipOffer offer;
        EXPECT_FALSE(offer.paid());
        const std::optional<float> first = offer.payExtra();
        ASSERT_TRUE(first);
        // Band under $35 at level 20: r in [0.5, 1.1] over 1.5.
        EXPECT_GE(*first, 0.33f - 1e-6f);
        EXPECT_LE(*first, 0.73f + 1e-6f);
        for (int g = 1; g < grants; ++g) EXPECT_FALSE(offer.payExtra());
        EXPECT_TRUE(offer.paid());
        EXPECT_NEAR(CashUtil::getUserCash(), 31.0f + *first, 1e-4);
    }
}

// Presses in order: 'd' a granted doubling video, 'x' the close button.
TEST_F(CashOffersTest, TheNoticeIsDoubledOrDismissedOnce) {
    struct Case {
        std::string presses;
        float added;                 // on top of the $0.25 already paid by the caller
        std::vector<bool> answered;  // whether each press paid (d) or asked for the interstitial (x)
    };
    const Case cases[] = {
        {"d", 0.25f, {true}},
        {"dd", 0.25f, {true, false}},  // a second grant arriving late
        {"x", 0, {true}},
        {"xx", 0, {true, false}},
        {"xd", 0, {true, false}},  // a video granted after the notice was dismissed
        {"dx", 0.25f, {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presses);
        CashUtil::setUserCash(5.25f);
        CashNoticeOffer offer;
        EXPECT_TRUE(offer.open());
        std::vector<bool> answered;
        for (char p : c.presses) {
            if (p == 'd') {
                const std::optional<float> paid = offer.payDouble(0.25f);
                if (paid) {
                    EXPECT_FLOAT_EQ(*paid, 0.25f);
                }
                answered.push_back(paid.has_value());
            } else {
                answered.push_back(offer.dismiss());
            }
        }
        EXPECT_EQ(answered, c.answered);
        EXPECT_FALSE(offer.open());
        EXPECT_NEAR(CashUtil::getUserCash(), 5.25f + c.added, 1e-5);
    }
}

}  // namespace
