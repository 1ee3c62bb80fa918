// The replay player's time label for any length a file may claim.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "screens/ReplayPlayerWindow.h"

namespace {

using game::ReplayPlayerWindow;

// Fractions are cut off, not rounded: 59.9 gives 0:59. Hours appear from 3600 seconds on, so 7322
// reads 2:02:02. Finite lengths too long for the clock stop at 99:59:59, while negative, infinite
// and NaN ones give 0:00.
TEST(ReplayPlayerClock, EveryLengthShowsAsASaneClock) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double seconds;
        const char* shown;
    } cases[] = {
        {0, "0:00"},       {59.9, "0:59"},    {61, "1:01"},           {3599, "59:59"},
        {3600, "1:00:00"}, {7322, "2:02:02"}, {1e12, "99:59:59"},     {-5, "0:00"},
        {inf, "0:00"},     {-inf, "0:00"},    {std::nan(""), "0:00"}, {9.3e18, "99:59:59"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReplayPlayerWindow::clockText(c.seconds), c.shown) << c.seconds;
}

}  // namespace
