// FuncTools, StringTools and ByteHelper: pure helpers, checked against tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "core/ByteHelper.h"
#include "core/FuncTools.h"
#include "core/StringTools.h"
#include "engine/Random.h"

using game::ByteHelper;
using game::FuncTools;
using game::StringTools;

// Checks random draws, version comparison, free ids, list and number text, money and a byte
// buffer, mostly by running tables of inputs against expected results. Two pieces of process-wide
// state matter: the engine::Random seed, set before the draws so that they repeat, and the C
// locale, which the number tests switch and must set back to "C" for whatever runs after them.
TEST(FuncTools, RandomIndexGivesDistinctValuesInRange) {
    struct Case {
        int count, max;
        std::size_t expectedSize;
    };
    // The expected size is the smaller of count and max, and never below zero: 5 of 3 gives 3
    // values, -1 of 4 gives none.
    const Case cases[] = {{15, 15, 15}, {5, 3, 3}, {2, 10, 2}, {0, 5, 0}, {3, 0, 0}, {-1, 4, 0}, {1, 1, 1}};
    engine::Random::seed(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " of " << c.max);
        const auto got = FuncTools::getRandomIndex(c.count, c.max);
        ASSERT_EQ(got.size(), c.expectedSize);
        // A set drops duplicates, so equal sizes prove the values distinct.
        EXPECT_EQ(std::set<int>(got.begin(), got.end()).size(), got.size());
        for (int v : got) {
            EXPECT_GE(v, 0);
            EXPECT_LT(v, c.max);
        }
    }
}

TEST(FuncTools, RandomIndexIsUniformOverValuesAndPositions) {
    // Every value must be able to land in every position equally often (4 values, 2 positions).
    engine::Random::seed(3);
    // Indexed by position in the result, then by value.
    int seen[2][4] = {};
    const int draws = 8000;
    for (int i = 0; i < draws; ++i) {
        const auto got = FuncTools::getRandomIndex(2, 4);
        ++seen[0][got[0]];
        ++seen[1][got[1]];
    }
    // Each value is expected 8000 / 4 = 2000 times per position, and the tolerance is 2000 / 8 =
    // 250. The standard deviation is about 39, so a fair draw stays well inside while a biased one
    // shows.
    for (auto& position : seen)
        for (int count : position) EXPECT_NEAR(count, draws / 4, draws / 4 / 8);

    engine::Random::seed(5);
    const auto a = FuncTools::getRandomIndex(15, 15);
    engine::Random::seed(5);
    EXPECT_EQ(FuncTools::getRandomIndex(15, 15), a);  // a seeded run repeats
}

TEST(FuncTools, DotNumCompare) {
    struct Case {
        const char* first;
        const char* second;
        int expected;
    };
    // Parts compare as numbers, not text, so 1.10 is above 1.9. A missing, empty or unreadable
    // part counts as 0, which makes 1.2 equal to 1.2.0 and 1.a equal to 1.0. Blanks and a plus
    // sign around a number are accepted.
    const Case cases[] = {
        {"1.0.1", "1.0", 1},  {"1.0", "1.0.1", -1},        {"1.2", "1.2.0", 0}, {"1.10", "1.9", 1},
        {"", "0", 0},         {"1.a", "1.0", 0},           {"2", "10", -1},     {"1..2", "1.0.2", 0},
        {" 1. +2", "1.2", 0}, {"1.99999999999", "1.0", 0},  // too big to read: counts as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " vs " << c.second);
        EXPECT_EQ(FuncTools::DotNumCompare(c.first, c.second), c.expected);
    }
}

TEST(FuncTools, EmptyIdIsTheSmallestFreeKeyOfAllMaps) {
    using M = std::map<int, char>;
    EXPECT_EQ(FuncTools::GetIntDictionaryEmptyId(M{}), 0);
    EXPECT_EQ(FuncTools::GetIntDictionaryEmptyId(M{{0, 'a'}, {1, 'b'}, {2, 'c'}}), 3);
    EXPECT_EQ(FuncTools::GetIntDictionaryEmptyId(M{{1, 'a'}, {2, 'b'}}), 0);
    EXPECT_EQ(FuncTools::GetIntDictionaryEmptyId(M{{0, 'a'}, {2, 'b'}}), 1);
    // The key must be free in every map: 0 and 2 are taken in the first and 1 in the second, which
    // leaves 3.
    EXPECT_EQ(FuncTools::GetIntDictionaryEmptyId(M{{0, 'a'}, {2, 'b'}}, M{{1, 'c'}}), 3);
}

TEST(StringTools, ListTextFormEndsEveryElementWithAComma) {
    EXPECT_EQ(StringTools::ListToString(std::vector<int>{3, 5}), "3,5,");
    EXPECT_EQ(StringTools::ListToString(std::vector<int>{-12}), "-12,");
    EXPECT_EQ(StringTools::ListToString(std::vector<bool>{true, false}), "True,False,");
    EXPECT_EQ(StringTools::ListToString(std::vector<std::string>{"AB12CD34", "x"}), "AB12CD34,x,");
    EXPECT_EQ(StringTools::ListToString(std::vector<int>{}), "");

    // The round trip works because the reader drops the empty piece after the last comma;
    // otherwise a third element would appear.
    EXPECT_EQ(StringTools::StringToIntList(StringTools::ListToString(std::vector<int>{3, 5})),
              std::vector<int>({3, 5}));
    EXPECT_EQ(StringTools::StringToBoolList(StringTools::ListToString(std::vector<bool>{false, true})),
              std::vector<bool>({false, true}));
}

TEST(StringTools, ReadersDropEmptyPiecesAndDefaultBadOnes) {
    // A bad piece keeps its place as 0, but an empty one vanishes and moves the later values
    // forward: four pieces give three numbers.
    EXPECT_EQ(StringTools::StringToIntList("1,x,,2"), std::vector<int>({1, 0, 2}));
    EXPECT_EQ(StringTools::StringToIntList(" -3, +4 ,5,"), std::vector<int>({-3, 4, 5}));
    // A piece must be an integer as a whole, so 2.5 isn't cut to 2 and "1 2" isn't read as 1.
    EXPECT_EQ(StringTools::StringToIntList("2.5,99999999999,+,1 2"), std::vector<int>({0, 0, 0, 0}));
    EXPECT_EQ(StringTools::StringToIntList(""), std::vector<int>{});
    // Only "true", in any case and with blanks around it, reads as true; other words become false
    // without an error.
    EXPECT_EQ(StringTools::StringToBoolList("True,false,yes,"), std::vector<bool>({true, false, false}));
    EXPECT_EQ(StringTools::StringToBoolList(" TRUE ,fAlSe"), std::vector<bool>({true, false}));
    EXPECT_EQ(StringTools::StringToStringList("a,,b c,"), std::vector<std::string>({"a", "b c"}));
    EXPECT_EQ(StringTools::StringToStringList(",,"), std::vector<std::string>{});
}

struct Point {
    float x, y;
};

TEST(StringTools, NumbersAreInvariantWhateverTheLocale) {
    // Kept in a lambda so that exactly the same expectations run under each locale.
    auto check = [] {
        EXPECT_EQ(StringTools::Fixed(1.0, 4), "1.0000");
        EXPECT_EQ(StringTools::Fixed(12.3456, 2), "12.35");
        EXPECT_EQ(StringTools::Fixed(0.1f + 0.2f, 2), "0.30");
        EXPECT_EQ(StringTools::Fixed(-2.5, 0), "-2");  // ties go to even: the exact binary value decides
        EXPECT_EQ(StringTools::ToText(2.5), "2.5");
        // The float is written in its own shortest form; widened to double first, it would show as
        // 0.10000000149011612.
        EXPECT_EQ(StringTools::ToText(0.1f), "0.1");
        EXPECT_EQ(StringTools::ToText(1234567), "1234567");
        double d = 0;
        EXPECT_TRUE(StringTools::TryParseDouble(" +2.5 ", d));
        EXPECT_EQ(d, 2.5);
        EXPECT_FALSE(StringTools::TryParseDouble("2,5", d));
        EXPECT_EQ(StringTools::Vec2ToString(Point{1.0f, 2.5f}, 4), "{1.0000,2.5000}");
    };
    check();
    // A locale with a decimal comma must not leak into texts the game stores or shows.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
        // setlocale returns null and changes nothing when the locale isn't installed, so such a
        // machine checks only the starting locale.
        if (!std::setlocale(LC_ALL, name)) continue;
        SCOPED_TRACE(name);
        check();
    }
    std::setlocale(LC_ALL, "C");
}

// Cash on screen: "$" and two decimals of the 32-bit balance, rounded from its exact value
// (an exact half goes to the even cent), the same text the screens showed through printf.
TEST(StringTools, MoneyIsADollarSignAndTwoDecimals) {
    struct Case {
        float dollars;
        const char* text;
    };
    // 0.125 and 0.375 are exact in binary and therefore true ties, going to the even cents 12 and
    // 38. 12.345f is really slightly above 12.345, so it rounds up to 12.35. A minus sign follows
    // the dollar sign.
    for (const Case& c : {Case{0.0f, "$0.00"}, Case{0.01f, "$0.01"}, Case{1.5f, "$1.50"},
                          Case{0.125f, "$0.12"}, Case{0.375f, "$0.38"}, Case{12.345f, "$12.35"},
                          Case{99.99f, "$99.99"}, Case{1234567.0f, "$1234567.00"}, Case{-0.5f, "$-0.50"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringTools::Money(c.dollars), c.text);
    }
    // snprintf is the reference below and obeys the locale, so the decimal point has to be fixed
    // first.
    std::setlocale(LC_ALL, "C");
    char buf[64];
    for (int cents = 0; cents <= 200000; cents += 7) {
        // Adding 0.005f lands near half cents, where a rounding mistake would show, and cents *
        // 0.01f can differ from the division in its last bit.
        for (float v : {cents / 100.0f, cents / 100.0f + 0.005f, cents * 0.01f}) {
            std::snprintf(buf, sizeof buf, "$%.2f", static_cast<double>(v));
            ASSERT_EQ(StringTools::Money(v), buf) << "at " << cents << " cents";
        }
    }
    if (std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        EXPECT_EQ(StringTools::Money(2.5f), "$2.50");
    }
    std::setlocale(LC_ALL, "C");
}

TEST(StringTools, BytesAreUtf8) {
    EXPECT_EQ(StringTools::StringToBytes("A\xC3\xA9"), std::vector<std::uint8_t>({0x41, 0xC3, 0xA9}));
}

TEST(ByteHelper, WritesFrontToBackAndSumsTheWholeBuffer) {
    auto buffer = ByteHelper::CreateBytes(7);
    EXPECT_EQ(buffer.GetSum(), 0);
    // A 16-bit number goes in high byte first. Two, one and two bytes make index 5 of 7, and the
    // unwritten tail stays zero.
    buffer.AppendNumber(std::uint16_t{0x12FE}).AppendNumber(std::uint8_t{255}).AppendBytes({1, 2});
    EXPECT_EQ(buffer.bytes(), std::vector<std::uint8_t>({0x12, 0xFE, 0xFF, 1, 2, 0, 0}));
    EXPECT_EQ(buffer.index(), 5);
    // The total is 530, so the sum isn't wrapped to a single byte.
    EXPECT_EQ(buffer.GetSum(), 0x12 + 0xFE + 0xFF + 1 + 2);  // bytes count as 0..255
    EXPECT_EQ(ByteHelper::Number2byte(0x0102), (std::array<std::uint8_t, 2>{1, 2}));
}

TEST(ByteHelperDeathTest, WritingPastTheCapacityIsACallerBug) {
    auto buffer = ByteHelper::CreateBytes(2);
    buffer.AppendNumber(std::uint8_t{1});
    // One byte of the two is used, and a 16-bit number would end at 3, so the append stops the
    // process.
    EXPECT_DEATH(buffer.AppendNumber(std::uint16_t{7}), "capacity");
}
