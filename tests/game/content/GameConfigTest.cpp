#include <gtest/gtest.h>

#include "LogCapture.h"
#include "content/GameConfig.h"

using game::GameConfig;

namespace {

TEST(GameConfig, ReadsEveryFieldOfARecord) {
    const std::string text =
        R"({"maxLife":9,"rotates":[[200, 2, 3],[40, 0.6, 4]],"isBoss":true,"img":"boss4",)"
        R"("knifes":[-120,0,120],"apples":[22.5],"snows":[1],"hearts":[2,3],"bombs":[4]})";
    const auto c = GameConfig::LoadLevel(text);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->maxLife, 9);
    EXPECT_EQ(c->rotates, (std::vector<std::vector<float>>{{200, 2, 3}, {40, 0.6f, 4}}));
    EXPECT_TRUE(c->isBoss);
    EXPECT_EQ(c->img, "boss4");
    EXPECT_EQ(c->knifes, (std::vector<float>{-120, 0, 120}));
    EXPECT_EQ(c->apples, (std::vector<float>{22.5f}));
    EXPECT_EQ(c->snows, (std::vector<float>{1}));
    EXPECT_EQ(c->hearts, (std::vector<float>{2, 3}));
    EXPECT_EQ(c->bombs, (std::vector<float>{4}));
    EXPECT_EQ(c->rawData, text);
}

TEST(GameConfig, MissingKeysKeepTheirDefaults) {
    const auto c = GameConfig::LoadLevel(R"({"rotates":[]})");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->maxLife, 1);  // a board that breaks after one knife
    EXPECT_TRUE(c->rotates.empty());
    EXPECT_FALSE(c->isBoss);
    EXPECT_EQ(c->img, "1");
    EXPECT_TRUE(c->knifes.empty() && c->apples.empty() && c->snows.empty() && c->hearts.empty() &&
                c->bombs.empty());
}

TEST(GameConfig, OddItemValuesReadAsZeroAndNullListsAsEmpty) {
    const auto c = GameConfig::LoadLevel(
        R"({"rotates":[[360,"3"," 1 "],null],"apples":["apple","12.5",true,null,[1],"+7","1e2","nan"],)"
        R"("snows":null,"knifes":[1e300]})");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->rotates, (std::vector<std::vector<float>>{{360, 3, 1}}));  // the null step is dropped
    EXPECT_EQ(c->apples, (std::vector<float>{0, 12.5f, 0, 0, 0, 7, 100, 0}));
    EXPECT_TRUE(c->snows.empty());
    EXPECT_EQ(c->knifes, (std::vector<float>{0}));  // out of float range: no infinite angle
}

TEST(GameConfig, RecordsThatCannotBePlayedAreRefused) {
    const char* bad[] = {
        "",
        "not json",
        "[]",
        R"({"maxLife":6})",  // no rotation programme
        R"({"rotates":null})",
        R"({"rotates":{"a":1}})",
        R"({"rotates":[5]})",  // a step that is not a list
        R"({"rotates":[],"maxLife":6.5})",
        R"({"rotates":[],"maxLife":"6"})",
        R"({"rotates":[],"maxLife":4294967296})",
        R"({"rotates":[],"isBoss":1})",
        R"({"rotates":[],"img":1})",
        R"({"rotates":[],"apples":5})",
        R"({"rotates":[],"bombs":"0,1"})",
    };
    for (const char* text : bad) EXPECT_FALSE(GameConfig::LoadLevel(text)) << text;
}

// Every knife is a mark on the playing screen and every item a node on the board: a record
// asking for more than a level can show would build them without end (2000000000 knives took
// 23.6 GB), so it is refused; the limits themselves still load.
TEST(GameConfig, CountsBeyondWhatALevelCanShowAreRefused) {
    auto list = [](size_t n) {
        std::string out = "[";
        for (size_t i = 0; i < n; ++i) out += (i ? ",0" : "0");
        return out + "]";
    };
    auto record = [](const std::string& key, const std::string& value) {
        return R"({"rotates":[[360,3,1]],")" + key + "\":" + value + "}";
    };
    const struct {
        std::string text;
        bool loads;
    } cases[] = {
        {record("maxLife", std::to_string(GameConfig::kMaxLife)), true},
        {record("maxLife", std::to_string(GameConfig::kMaxLife + 1)), false},
        {record("maxLife", "2000000000"), false},
        {record("knifes", list(GameConfig::kMaxKnifes)), true},
        {record("knifes", list(GameConfig::kMaxKnifes + 1)), false},
        {record("apples", list(GameConfig::kMaxApples)), true},
        {record("apples", list(GameConfig::kMaxApples + 1)), false},
    };
    for (const auto& c : cases) {
        testing_support::LogCapture log;
        EXPECT_EQ(GameConfig::LoadLevel(c.text).has_value(), c.loads) << c.text;
        EXPECT_EQ(log.count("a level can show") + log.count("a board can show"), c.loads ? 0u : 1u) << c.text;
    }
}

TEST(GameConfig, ParseFillsTheSameRecordAnew) {
    GameConfig c;
    ASSERT_TRUE(c.Parse(R"({"rotates":[[1,2,3]],"maxLife":3,"apples":[1]})"));
    ASSERT_TRUE(c.Parse(R"({"rotates":[[4,5,6]],"apples":[2]})"));
    EXPECT_EQ(c.rotates, (std::vector<std::vector<float>>{{4, 5, 6}}));  // steps replaced, not appended
    EXPECT_EQ(c.apples, (std::vector<float>{2}));
    EXPECT_EQ(c.maxLife, 3);  // absent keys keep what the record held
}

}  // namespace

// A step no board can play (a huge turn, a missing number, nan) is dropped with one warning
// when the record is read, so the board never gets a non-finite angle nor warns every frame.
TEST(GameConfig, UnplayableRotationStepsAndItemsAreDroppedWithOneWarning) {
    using Steps = std::vector<std::vector<float>>;
    const struct {
        const char* record;
        Steps kept;
    } cases[] = {
        {R"({"rotates":[[3e38,0.001,1]]})", {}},
        {R"({"rotates":[[3601,1,1],[360,3,1]]})", {{360, 3, 1}}},
        {R"({"rotates":[[360,3]]})", {}},
        {R"({"rotates":[[360]]})", {}},
        {R"({"rotates":[[]]})", {}},
        {R"({"rotates":[null]})", {}},
        {R"({"rotates":[[360,-1,1]]})", {}},
        {R"({"rotates":[[360,3601,1]]})", {}},
        {R"({"rotates":[[360,3,1e30]]})", {}},
        {R"({"rotates":[[1e39,3,1]]})", {}},  // beyond float: not a number of degrees
        {R"({"rotates":[["nan",3,1]]})", {}},
        {R"({"rotates":[["inf",3,1]]})", {}},
        {R"({"rotates":[["word",3,1]]})", {}},
        {R"({"rotates":[[true,3,1]]})", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        testing_support::LogCapture log;
        const auto config = GameConfig::LoadLevel(c.record);
        ASSERT_TRUE(config);
        EXPECT_EQ(config->rotates, c.kept);
        EXPECT_EQ(log.count("rotation step(s) dropped"), 1u);
    }
    {
        testing_support::LogCapture log;  // the edges, and an extra number, are still a step
        const auto edge = GameConfig::LoadLevel(R"({"rotates":[[-3600,3600,0,7],[3600,0,35]]})");
        ASSERT_TRUE(edge);
        EXPECT_EQ(edge->rotates, (Steps{{-3600, 3600, 0, 7}, {3600, 0, 35}}));
        EXPECT_TRUE(log.lines.empty());
    }
    testing_support::LogCapture log;
    const auto items =
        GameConfig::LoadLevel(R"({"rotates":[[360,3,1]],"apples":[10,3e38,-4000,3600],"bombs":[1e20]})");
    ASSERT_TRUE(items);
    EXPECT_EQ(items->apples, (std::vector<float>{10, 3600}));
    EXPECT_TRUE(items->bombs.empty());
    EXPECT_EQ(log.count("beyond 3600 degrees dropped"), 2u);
}
