// Invite codes: codes made here verify here, damaged or foreign ones do not, and the layout
// matches vectors worked out by hand from the byte layout (so other builds keep accepting them).
#include <gtest/gtest.h>

#include <set>

#include "BuildSettings.h"
#include "data/Redeem.h"
#include "engine/Random.h"

using game::Redeem;

namespace {

// id 2000, random bytes 0x11 0x22, key "ABCDEFGHIJK" -> ZCNFFV3J; id 61999, random 0xFE 0x00,
// key "zw-dev-reward-key" -> YDYGPUTI; 7 symbols: id 12345, random 0x7F, key "ABCDEFGHIJK" -> QAB2DYC.
TEST(Redeem, AcceptsCodesLaidOutByHand) {
    EXPECT_TRUE(Redeem::VerifyCode("ZCNFFV3J", "ABCDEFGHIJK"));
    EXPECT_TRUE(Redeem::VerifyCode("YDYGPUTI", "zw-dev-reward-key"));
    EXPECT_TRUE(Redeem::VerifyCode("QAB2DYC", "ABCDEFGHIJK"));
    EXPECT_FALSE(Redeem::VerifyCode("ZCNFFV3J", "XBCDEFGHIJK"));
}

TEST(Redeem, EveryCodeMadeVerifiesAndUsesOnlyTheAlphabet) {
    engine::Random::seed(1);
    std::set<std::string> distinct;
    for (int i = 0; i < 2000; ++i) {
        const std::string code = Redeem::CreateOne(8);
        ASSERT_EQ(code.size(), 8u);
        ASSERT_EQ(code.find_first_not_of(Redeem::stringtable), std::string::npos) << code;
        ASSERT_TRUE(Redeem::VerifyCode(code)) << code;
        distinct.insert(code);
    }
    EXPECT_GT(distinct.size(), 1990u);
    for (const std::string key : {"ABCDEFGHIJK", "k", "a much longer pass key than eleven"}) {
        const std::string code = Redeem::create(1, 8, key);
        EXPECT_TRUE(Redeem::VerifyCode(code, key)) << key;
    }
}

TEST(Redeem, ChangedSymbolsAndForeignKeysFail) {
    engine::Random::seed(2);
    int changed = 0, accepted = 0, foreignAccepted = 0, codes = 300;
    for (int i = 0; i < codes; ++i) {
        const std::string code = Redeem::CreateOne(8);
        for (size_t k = 0; k < code.size(); ++k) {
            for (char sym : Redeem::stringtable) {
                if (sym == code[k]) continue;
                std::string bad = code;
                bad[k] = sym;
                ++changed;
                if (Redeem::VerifyCode(bad)) {
                    ++accepted;
                    // Symbol 7 holds only checksum bits: a change there never keeps the checksum.
                    ASSERT_NE(k, 7u) << code << " -> " << bad;
                }
            }
        }
        foreignAccepted += Redeem::VerifyCode(code, "another-key");
    }
    // A typo in a random byte also flips the id bits masked with it, and the two often cancel in
    // the sum: about one changed code in 13 still passes (the format is shared with other builds,
    // so it stays as it is).
    EXPECT_GT(accepted, 0);
    EXPECT_LT(accepted, changed / 10);
    EXPECT_LT(foreignAccepted, codes / 30);
}

TEST(Redeem, CharactersOutsideTheAlphabetReadAsTheLastSymbol) {
    engine::Random::seed(4);
    for (int i = 0; i < 200; ++i) {
        std::string code = Redeem::CreateOne(8);
        const size_t at = code.find('9');
        if (at == std::string::npos) continue;
        for (char stranger : {'O', 'L', '0', '1', '#'}) {
            std::string other = code;
            other[at] = stranger;
            EXPECT_TRUE(Redeem::VerifyCode(other)) << code << " with " << stranger;
        }
        return;
    }
    FAIL() << "no code with a 9 in 200";
}

TEST(Redeem, LowerCaseFailsUnlessUpperCasedFirst) {
    engine::Random::seed(6);
    int lowerAccepted = 0, tried = 0;
    for (int i = 0; i < 200; ++i) {
        const std::string code = Redeem::CreateOne(8);
        std::string lower = code;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == code) continue;
        ++tried;
        lowerAccepted += Redeem::VerifyCode(lower);
    }
    EXPECT_GT(tried, 150);
    EXPECT_LT(lowerAccepted, tried / 20);
}

TEST(Redeem, LengthsWithoutARandomByteGiveNoCode) {
    EXPECT_EQ(Redeem::create(0, 8), "");
    EXPECT_EQ(Redeem::create(1, 6), "");
    EXPECT_EQ(Redeem::create(1, 0), "");
    EXPECT_EQ(Redeem::create(1, -3), "");
    EXPECT_EQ(Redeem::create(5, 8).size(), 8u);

    engine::Random::seed(8);
    for (int i = 0; i < 200; ++i) {
        const std::string code = Redeem::create(1, 7);
        ASSERT_EQ(code.size(), 7u);
        ASSERT_TRUE(Redeem::VerifyCode(code));
        // 4 bytes fill 32 of the 35 bits: the top three bits of the last symbol stay 0.
        ASSERT_LT(Redeem::stringtable.find(code.back()), 4u) << code;
    }
    // Too short to hold a random byte: never genuine (and no crash).
    for (const char* text : {"", "A", "ABCDEF", "999999"}) EXPECT_FALSE(Redeem::VerifyCode(text)) << text;
}

}  // namespace
