#include <gtest/gtest.h>

#include <cmath>

#include "engine/Ease.h"

using engine::Ease;
using engine::evaluateEase;

namespace {

struct EaseRow {
    Ease ease;
    float at[5];  // t = 0, 0.25, 0.5, 0.75, 1
};

// Worked out from the textbook (t, b, c, d) equations with b = 0, c = 1, d = 1; elastic with
// amplitude 1 and period 0.3 (0.45 in-out), back with overshoot 1.70158 (x 1.525 in-out).
constexpr EaseRow kTextbook[] = {
    {Ease::Unset, {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}},
    {Ease::Linear, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
    {Ease::InSine, {0.0f, 0.0761204675f, 0.292893219f, 0.617316568f, 1.0f}},
    {Ease::OutSine, {0.0f, 0.382683432f, 0.707106781f, 0.923879533f, 1.0f}},
    {Ease::InOutSine, {0.0f, 0.146446609f, 0.5f, 0.853553391f, 1.0f}},
    {Ease::InQuad, {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f}},
    {Ease::OutQuad, {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}},
    {Ease::InOutQuad, {0.0f, 0.125f, 0.5f, 0.875f, 1.0f}},
    {Ease::InCubic, {0.0f, 0.015625f, 0.125f, 0.421875f, 1.0f}},
    {Ease::OutCubic, {0.0f, 0.578125f, 0.875f, 0.984375f, 1.0f}},
    {Ease::InOutCubic, {0.0f, 0.0625f, 0.5f, 0.9375f, 1.0f}},
    {Ease::InQuart, {0.0f, 0.00390625f, 0.0625f, 0.31640625f, 1.0f}},
    {Ease::OutQuart, {0.0f, 0.68359375f, 0.9375f, 0.99609375f, 1.0f}},
    {Ease::InOutQuart, {0.0f, 0.03125f, 0.5f, 0.96875f, 1.0f}},
    {Ease::InQuint, {0.0f, 0.0009765625f, 0.03125f, 0.237304688f, 1.0f}},
    {Ease::OutQuint, {0.0f, 0.762695312f, 0.96875f, 0.999023438f, 1.0f}},
    {Ease::InOutQuint, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    {Ease::InExpo, {0.0f, 0.00552427173f, 0.03125f, 0.176776695f, 1.0f}},
    {Ease::OutExpo, {0.0f, 0.823223305f, 0.96875f, 0.994475728f, 1.0f}},
    {Ease::InOutExpo, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    {Ease::InCirc, {0.0f, 0.0317541634f, 0.133974596f, 0.338562172f, 1.0f}},
    {Ease::OutCirc, {0.0f, 0.661437828f, 0.866025404f, 0.968245837f, 1.0f}},
    {Ease::InOutCirc, {0.0f, 0.0669872981f, 0.5f, 0.933012702f, 1.0f}},
    {Ease::InElastic, {0.0f, -0.00552427173f, -0.015625f, 0.0883883476f, 1.0f}},
    {Ease::OutElastic, {0.0f, 0.911611652f, 1.015625f, 1.00552427f, 1.0f}},
    {Ease::InOutElastic, {0.0f, 0.0119694444f, 0.5f, 0.988030556f, 1.0f}},
    {Ease::InBack, {0.0f, -0.0641365625f, -0.0876975f, 0.182590312f, 1.0f}},
    {Ease::OutBack, {0.0f, 0.817409688f, 1.0876975f, 1.06413656f, 1.0f}},
    {Ease::InOutBack, {0.0f, -0.0996818437f, 0.5f, 1.09968184f, 1.0f}},
    {Ease::InBounce, {0.0f, 0.02734375f, 0.234375f, 0.52734375f, 1.0f}},
    {Ease::OutBounce, {0.0f, 0.47265625f, 0.765625f, 0.97265625f, 1.0f}},
    {Ease::InOutBounce, {0.0f, 0.1171875f, 0.5f, 0.8828125f, 1.0f}},
    // Flash, two flashes by default: out to the end value and back, each leg shaped like the
    // matching quad curve and mirrored on the way back.
    {Ease::Flash, {0.0f, 0.5f, 1.0f, 0.5f, 0.0f}},
    {Ease::InFlash, {0.0f, 0.25f, 1.0f, 0.25f, 0.0f}},
    {Ease::OutFlash, {0.0f, 0.75f, 1.0f, 0.75f, 0.0f}},
    {Ease::InOutFlash, {0.0f, 0.5f, 1.0f, 0.5f, 0.0f}},
};

}  // namespace

TEST(Ease, EveryCurveMatchesTheTextbookAtFivePoints) {
    static_assert(std::size(kTextbook) == engine::kEaseCount, "one row per numbered curve");
    constexpr float ts[5] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (const EaseRow& row : kTextbook) {
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(evaluateEase(row.ease, ts[i]), row.at[i], 2e-6f)
                << engine::easeName(row.ease) << " at t = " << ts[i];
        }
    }
}

TEST(Ease, EndsAreExactAndOutsideTimesClamp) {
    for (int i = 0; i < engine::kEaseCount; ++i) {
        const Ease e = static_cast<Ease>(i);
        EXPECT_EQ(evaluateEase(e, 0.0f), 0.0f) << engine::easeName(e);
        EXPECT_EQ(evaluateEase(e, -0.5f), 0.0f) << engine::easeName(e);
        EXPECT_EQ(evaluateEase(e, 1.5f), evaluateEase(e, 1.0f)) << engine::easeName(e);
        if (e < Ease::Flash) {
            EXPECT_EQ(evaluateEase(e, 1.0f), 1.0f) << engine::easeName(e);
        }
    }
    EXPECT_EQ(evaluateEase(Ease::InSine, std::nanf("")), 0.0f);
}

// Level records store the curve as a number, so the numbering is a file format.
TEST(Ease, NumbersFollowTheStoredList) {
    EXPECT_EQ(engine::kEaseCount, 36);
    struct {
        int number;
        Ease ease;
    } const cases[] = {
        {0, Ease::Unset},     {1, Ease::Linear},      {2, Ease::InSine},    {3, Ease::OutSine},
        {4, Ease::InOutSine}, {5, Ease::InQuad},      {17, Ease::InExpo},   {23, Ease::InElastic},
        {26, Ease::InBack},   {28, Ease::InOutBack},  {29, Ease::InBounce}, {31, Ease::InOutBounce},
        {32, Ease::Flash},    {35, Ease::InOutFlash}, {-1, Ease::Unset},    {36, Ease::Unset}};
    for (const auto& c : cases) EXPECT_EQ(engine::easeFromNumber(c.number), c.ease) << c.number;
    EXPECT_STREQ(engine::easeName(Ease::InOutBack), "in-out-back");
    EXPECT_STREQ(engine::easeName(Ease::InOutFlash), "in-out-flash");
}

TEST(Ease, ShapeParametersChangeTheCurve) {
    // Back with overshoot 3: t^2 ((s + 1) t - s) at 0.5 is 0.25 * (2 - 3).
    EXPECT_NEAR(evaluateEase(Ease::InBack, 0.5f, 3.0f), -0.25f, 1e-6f);
    // Elastic amplitude below 1 counts as 1; a period of 0.5 gives s = 0.125.
    EXPECT_NEAR(evaluateEase(Ease::OutElastic, 0.25f, 0.5f, 0.5f),
                std::pow(2.0f, -2.5f) * std::sin((0.25f - 0.125f) * 2 * 3.14159265f / 0.5f) + 1, 1e-5f);
    // Three flashes (2.6 counts as 3): at the end value after the first and the third leg.
    for (float count : {3.0f, 2.6f}) {
        EXPECT_NEAR(evaluateEase(Ease::Flash, 1.0f / 3, count), 1.0f, 1e-5f);
        EXPECT_NEAR(evaluateEase(Ease::Flash, 2.0f / 3, count), 0.0f, 1e-5f);
        EXPECT_EQ(evaluateEase(Ease::Flash, 1.0f, count), 1.0f);
        EXPECT_NEAR(evaluateEase(Ease::OutFlash, 0.5f, count), 0.75f, 1e-5f);  // middle leg, halfway back
    }
    EXPECT_EQ(evaluateEase(Ease::Flash, 1.0f, 1.0f), 1.0f);
    EXPECT_NEAR(evaluateEase(Ease::Flash, 0.5f, 0.2f), 0.5f, 1e-6f);  // at least one flash
}
