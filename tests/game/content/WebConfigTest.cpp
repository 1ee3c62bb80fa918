// The remote switch's reading of a reply and the review switch.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "BuildSettings.h"
#include "content/GameConfigWrap.h"

using game::GameConfigWrap;

// The whole text must be one number that fits an int. A bad tail discards it all, so "1 2" gives
// nullopt, not 1, and 99999999999 is too large.
TEST(WebConfig, RepliesReadAsOneDecimalIntegerWithBlanksAround) {
    struct Case {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"0", 0}, {"2\n", 2}, {"  1 \r\n", 1}, {"+2", 2}, {"-3", -3}, {"\t7\t", 7},
        {"", std::nullopt}, {"   ", std::nullopt}, {"1.0", std::nullopt}, {"0x1", std::nullopt},
        {"1 2", std::nullopt}, {"<html>", std::nullopt}, {"99999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(GameConfigWrap::ParseWebConfig(c.text), c.value) << '"' << c.text << '"';
}

TEST(WebConfig, ReviewMeansThisVersionIsNewerThanTheOnlineOne) {
    // resultDic is static and outlives a test, so it is emptied here and again at the end.
    GameConfigWrap::resultDic.clear();
    EXPECT_TRUE(GameConfigWrap::IsReview()) << "nothing published: review";
    const std::string mine = game::BuildSettings::APP_VERSION;  // 1.0.0
    struct Case {
        std::string online;
        bool review;
    } cases[] = {{"0.9.9", true}, {mine, false}, {mine + ".0", false}, {"1.0.1", false}, {"1.1", false}};
    for (const Case& c : cases) {
        GameConfigWrap::resultDic["online_version"] = c.online;
        EXPECT_EQ(GameConfigWrap::IsReview(), c.review) << c.online;
    }
    GameConfigWrap::resultDic.clear();
}
