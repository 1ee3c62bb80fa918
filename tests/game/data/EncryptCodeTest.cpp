// The preference cipher against vectors made with the openssl command line (des-ede3 is ECB):
//   key=$(printf %s PHRASE | openssl dgst -md5 -binary | base64)
//   printf %s TEXT | openssl enc -des-ede3 -nosalt -K $(printf %s $key | xxd -p) | base64
#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "data/EncryptCode.h"
#include "engine/Crypto.h"

using game::EncryptCode;

namespace {

// Pins the cipher to fixed vectors, so that stored names and values stay readable from build to
// build. MakeMD5 turns a pass phrase into the key text, and encodeString and decodeString work
// with a phrase given or with that of the build. The vectors use this fixed phrase because the
// build's own may differ. Decoding answers nullopt for text it refuses, which keeps a failure
// apart from a genuine empty string.
constexpr const char* kPhrase = "zw-test-pass-phrase-000000000001";

TEST(EncryptCode, KeyIsBase64OfTheMd5DigestAndEndsInTwoPads) {
    EXPECT_EQ(EncryptCode::MakeMD5(""), "1B2M2Y8AsgTpgAmY7PhCfg==");  // MD5 of nothing
    EXPECT_EQ(EncryptCode::MakeMD5(kPhrase), "HBcpsdAgctMs2QO1BPpZGQ==");
    for (const char* phrase : {"", "x", kPhrase, game::BuildSettings::PREFS_PASS_PHRASE, "ünïcödé pass"}) {
        const std::string key = EncryptCode::MakeMD5(phrase);
        // A digest has 16 bytes: five groups of three and one byte over, so base64 gives 24
        // characters of which the last two are pads.
        EXPECT_EQ(key.size(), 24u) << phrase;
        EXPECT_EQ(key.substr(22), "==") << phrase;
    }
}

TEST(EncryptCode, MatchesTheStandardTripleDesEcbWithPkcs7) {
    struct {
        const char* phrase;
        const char* text;
        const char* cipher;
    } cases[] = {
        {kPhrase, "", "w5VHefgCpSY="},
        {kPhrase, "userCoinSaveKey", "ID1kUf6oA5khjlOoDifvuw=="},
        {kPhrase, "12.34568", "iaD95UEqCKTDlUd5+AKlJg=="},  // 8 bytes: a whole block of padding follows
        {kPhrase, "Zestwick ✓ ü", "9IdA95OpgxsSfHz/72O68A=="},
        {"", "userCoinSaveKey", "FaV/i5W3Kc+/NshbknxAjw=="},
        {"", "", "7DXqT//fcN8="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.phrase) + " / " + c.text);
        EXPECT_EQ(EncryptCode::encodeString(c.text, c.phrase), c.cipher);
        EXPECT_EQ(EncryptCode::decodeString(c.cipher, c.phrase), c.text);
    }
}

TEST(EncryptCode, AnswersAlikeWhileLibcryptoStillStartsOnItsThread) {
    // Each test is a process of its own: libcrypto is cold here, and its start-up thread races
    // the first calls.
    engine::crypto::prepare();
    EXPECT_EQ(EncryptCode::encodeString("userCoinSaveKey", kPhrase), "ID1kUf6oA5khjlOoDifvuw==");
    EXPECT_EQ(EncryptCode::decodeString("ID1kUf6oA5khjlOoDifvuw==", kPhrase), "userCoinSaveKey");
    engine::crypto::prepare();  // a second call starts nothing more
    EXPECT_EQ(EncryptCode::MakeMD5(kPhrase), "HBcpsdAgctMs2QO1BPpZGQ==");
}

TEST(EncryptCode, BuildPassPhraseRoundTripsAndIsDeterministic) {
    EXPECT_EQ(EncryptCode::encodeString("").size(), 12u) << "the empty text is one block of padding";
    // The lengths 7, 8 and 9 lie around the block size, where the padding changes from one byte to
    // a full block and back to seven.
    for (const std::string text :
         {"", "a", "1234567", "12345678", "123456789", "True,False,False,False,", "ß✓𝄞"}) {
        const std::string sealed = EncryptCode::encodeString(text);
        EXPECT_EQ(sealed, EncryptCode::encodeString(text)) << "a name must map to one stored name";
        // For 8 bytes: (8 / 8 + 1) * 8 = 16 bytes with padding, then (16 + 2) / 3 = 6 groups, so
        // 24 characters.
        EXPECT_EQ(sealed.size(), 4 * (((text.size() / 8 + 1) * 8 + 2) / 3)) << text;
        EXPECT_EQ(EncryptCode::decodeString(sealed), text);
        EXPECT_NE(sealed, EncryptCode::encodeString(text, kPhrase));
    }
}

TEST(EncryptCode, TextsThatAreNotOurCipherDoNotDecode) {
    const std::string good = EncryptCode::encodeString("userCoinSaveKey", kPhrase);
    std::string flippedLast = good;
    // The text ends in two pads, so the third character from the end is the last one that carries
    // data.
    flippedLast[flippedLast.size() - 3] ^= 1;  // damages the padding block
    struct {
        const char* what;
        std::string text;
        const char* phrase;
    } cases[] = {
        {"empty", "", kPhrase},
        {"plain text", "English", kPhrase},
        {"not whole quads", good.substr(1), kPhrase},
        {"blank inside", good.substr(0, 4) + " " + good.substr(5), kPhrase},
        {"blank around", std::string(" ").append(good, 0, 23), kPhrase},
        {"not whole blocks", "QUJD", kPhrase},  // three bytes
        {"bad padding", flippedLast, kPhrase},
        {"another pass phrase", good, "another-pass-phrase-000000000000"},
        {"padding in the middle", "QQ==QUJD", kPhrase},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EncryptCode::decodeString(c.text, c.phrase), std::nullopt) << c.what;
}

}  // namespace
