/*
 * Follows the way from a level number to a playable record: RowForLevel turns the number into a
 * table row, PickVariantId draws one of the row's ids, and PickLevel delivers the parsed record
 * for a level. The draws come from the shared engine::Random, so the tests that rely on a sequence
 * seed it first. Small hand-made maps serve for the refusals, the shipped texts for the rest.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "content/LevelCatalogue.h"
#include "engine/Log.h"
#include "engine/Random.h"

using game::LevelCatalogue;

namespace {

TEST(LevelCatalogue, RowForLevelAtTheBounds) {
    // Up to 40 the row is the level itself; beyond that rows 36 to 40 repeat, as 36 + (level - 1)
    // % 5. Level 41 gives 36, level 50 gives 40, and the largest int gives 37 without overflowing.
    const std::pair<int, int> cases[] = {{1, 1},   {5, 5},   {36, 36},  {39, 39},  {40, 40},
                                         {41, 36}, {42, 37}, {43, 38},  {44, 39},  {45, 40},
                                         {46, 36}, {50, 40}, {100, 40}, {101, 36}, {2147483647, 37}};
    for (auto [level, row] : cases) EXPECT_EQ(LevelCatalogue::RowForLevel(level), row) << "level " << level;
    // Every fifth level past the table stays a boss row.
    for (int level = 45; level < 400; level += 5) EXPECT_EQ(LevelCatalogue::RowForLevel(level), 40);
}

// Collects error lines so a test can see that a refusal was reported.
class LevelCatalogueErrors : public testing::Test {
protected:
    void SetUp() override {
        previous_ =
            engine::log::setSink([this](engine::log::Level level, std::string_view module, std::string_view) {
                if (level == engine::log::Level::Error && module == "level") ++errors_;
            });
    }
    // The sink captures this, so it has to be replaced before the fixture is destroyed.
    void TearDown() override { engine::log::setSink(previous_); }
    int errors_ = 0;
    engine::log::Sink previous_;
};

TEST_F(LevelCatalogueErrors, BadLevelsAreRefusedAndLogged) {
    const LevelCatalogue::Levels levels{{"7", R"({"rotates":[]})"}, {"8", "{broken"}};
    // Row 1 is the good one. Row 2 has no ids, row 3 names an id without a record, row 4 a record
    // that does not parse, and level 6 has no row at all.
    const LevelCatalogue::LevelIds table{{"1", {7}}, {"2", {}}, {"3", {9}}, {"4", {8}}};
    for (int level : {0, -5, 2, 3, 4, 6}) {
        const int before = errors_;
        EXPECT_FALSE(LevelCatalogue::PickLevel(levels, table, level)) << "level " << level;
        // More than one error line for a refusal is accepted, so the count just has to grow.
        EXPECT_GT(errors_, before) << "level " << level;
    }
    int picked = 0;
    ASSERT_TRUE(LevelCatalogue::PickLevel(levels, table, 1, &picked));
    EXPECT_EQ(picked, 7);
}

TEST(LevelCatalogue, DrawsEveryVariantOfARowAndRepeatsWithTheSeed) {
    const auto table = LevelCatalogue::ReadLevelIds();
    engine::Random::seed(11);
    std::map<int, int> counts;
    std::vector<int> draws;
    for (int i = 0; i < 4000; ++i) draws.push_back(*LevelCatalogue::PickVariantId(table, 1));
    for (int id : draws) ++counts[id];
    ASSERT_EQ(counts.size(), 4u);
    // 4000 draws over four ids should give about 1000 each; the margin of 150 is over five
    // standard deviations, so an even draw stays inside it.
    for (int id : {1101, 1102, 1103, 1104}) EXPECT_NEAR(counts[id], 1000, 150) << id;
    // The same seed has to bring back the same 4000 ids in the same order.
    engine::Random::seed(11);
    for (int id : draws) ASSERT_EQ(*LevelCatalogue::PickVariantId(table, 1), id);
}

TEST(LevelCatalogue, ShippedTableAndCatalogueAgree) {
    const auto levels = LevelCatalogue::ReadLevels();
    const auto table = LevelCatalogue::ReadLevelIds();
    ASSERT_EQ(table.size(), 40u);
    std::set<std::string> used;
    for (int row = 1; row <= 40; ++row) {
        const auto it = table.find(std::to_string(row));
        ASSERT_NE(it, table.end()) << "row " << row;
        ASSERT_FALSE(it->second.empty()) << "row " << row;
        for (int id : it->second) {
            EXPECT_TRUE(levels.count(std::to_string(id))) << "row " << row << " id " << id;
            // Bosses sit exactly on the levels divisible by five.
            EXPECT_EQ(id >= 99000, row % 5 == 0) << "row " << row << " id " << id;
            used.insert(std::to_string(id));
        }
    }
    // 39 normal variants and 7 boss designs of 10 patterns, each one parseable.
    ASSERT_EQ(levels.size(), 109u);
    for (const auto& [id, text] : levels) {
        const auto config = game::GameConfig::LoadLevel(text);
        ASSERT_TRUE(config) << id;
        // The catalogue marks a boss by the length of its id, five characters, and the record's
        // own flag has to agree.
        EXPECT_EQ(config->isBoss, id.size() == 5) << id;
        for (const auto& step : config->rotates) EXPECT_EQ(step.size(), 3u) << id;
    }
    // Any level, far past the table, resolves to a parsed record.
    engine::Random::seed(3);
    for (int level = 1; level <= 300; ++level)
        ASSERT_TRUE(LevelCatalogue::PickLevel(levels, table, level)) << "level " << level;
}

}  // namespace
