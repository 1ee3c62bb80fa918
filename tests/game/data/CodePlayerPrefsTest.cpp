// The enciphered front end of the store: what lands in the file, the number forms whatever the
// locale, and reads of absent, foreign or damaged values.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "DataFixture.h"
#include "data/CodePlayerPrefs.h"
#include "data/EncryptCode.h"

using game::CodePlayerPrefs;
using game::EncryptCode;

namespace {

// Checks CodePlayerPrefs from both sides: values go in and out through its typed calls, while
// engine::Preferences and the raw file show what was really stored. Names and values are
// enciphered separately, so a test that plants an entry by hand must encipher both, and a name
// under another pass phrase is simply not found. Numbers and bools share one text form, which lets
// SetString plant text that the typed setters would not write. Restarts separate what reached the
// disk from what was still in memory.
class CodePlayerPrefsTest : public datatest::DataFixture {};

TEST_F(CodePlayerPrefsTest, AbsentKeysGiveTheDefaultAndReadsNeverWrite) {
    EXPECT_FALSE(CodePlayerPrefs::HasKey("userCoinSaveKey"));
    EXPECT_EQ(CodePlayerPrefs::GetString("User_Invite_Id", "none"), "none");
    EXPECT_EQ(CodePlayerPrefs::GetInt("userCoinSaveKey", 7), 7);
    EXPECT_EQ(CodePlayerPrefs::GetFloat("userCashSaveKey", 1.5f), 1.5f);
    EXPECT_TRUE(CodePlayerPrefs::GetBool("FirstEnter", true));
    // The five reads above were given defaults, and none of those defaults may be saved.
    EXPECT_FALSE(std::filesystem::exists(storeFile()));
}

TEST_F(CodePlayerPrefsTest, FileHoldsOnlyCipherTextAndOneEntryPerKey) {
    CodePlayerPrefs::SetString("User_Invite_Id", "ABCDEFGH");
    CodePlayerPrefs::SetInt("userCoinSaveKey", 41);
    CodePlayerPrefs::SetInt("userCoinSaveKey", 42);
    CodePlayerPrefs::SetString("InviteRewardEntered", "");
    const std::string bytes = storeBytes();
    // Names are searched for as well as values, since both have to be unreadable in the file.
    for (const char* plain : {"User_Invite_Id", "ABCDEFGH", "userCoinSaveKey", "42", "InviteRewardEntered"})
        EXPECT_EQ(bytes.find(plain), std::string::npos) << plain << " is visible in " << bytes;

    const auto entries = engine::Preferences::entries();
    // Four writes make three entries: a name enciphers to the same text each time, so 42 replaces
    // 41 instead of adding a second coin entry.
    ASSERT_EQ(entries.size(), 3u);
    // Goes around CodePlayerPrefs with the enciphered name, to get the value still enciphered.
    const std::string emptyStored =
        engine::Preferences::getString(EncryptCode::encodeString("InviteRewardEntered"));
    // Padding turns zero bytes into one block of 8, which base64 writes as 12 characters.
    EXPECT_EQ(emptyStored.size(), 12u) << "the empty string is one enciphered block";

    restart();  // written to disk at once, read back by a new run
    EXPECT_EQ(CodePlayerPrefs::GetInt("userCoinSaveKey", 0), 42);
    EXPECT_EQ(CodePlayerPrefs::GetString("User_Invite_Id", ""), "ABCDEFGH");
    // A stored empty string is a value, not an absence, so the default must not replace it.
    EXPECT_EQ(CodePlayerPrefs::GetString("InviteRewardEntered", "any default"), "");
    EXPECT_TRUE(CodePlayerPrefs::HasKey("InviteRewardEntered"));
}

// Stored texts as a foreign writer or an older build might have left them.
TEST_F(CodePlayerPrefsTest, NumberTextsParseStrictlyAndFallBackToTheDefault) {
    // No stored text here means -99, so that result always stands for a refused parse. The two
    // columns may differ: "12.5" is refused as an int but read as a float, and "2147483648" is one
    // above the int range.
    struct {
        const char* stored;
        int asInt;      // read with default -99
        float asFloat;  // read with default -99
    } cases[] = {
        {"42", 42, 42},
        {" 42 ", 42, 42},
        {"\t-7\n", -7, -7},
        {"+5", 5, 5},
        {"2147483647", 2147483647, 2147483647.0f},
        {"2147483648", -99, 2147483648.0f},  // beyond a 32-bit int
        {"12.5", -99, 12.5f},
        {"1E+07", -99, 1e7f},
        {"abc", -99, -99},
        {"", -99, -99},
        {"4 2", -99, -99},
        {"+-1", -99, -99},
        {"1,5", -99, -99},  // never read in a comma locale's form
        {"nan", -99, -99},
        {"inf", -99, -99},
        {"1e40", -99, -99},  // beyond a float
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("stored '") + c.stored + "'");
        // Planted as a string, because SetInt and SetFloat would not produce blanks, signs or
        // junk.
        CodePlayerPrefs::SetString("k", c.stored);
        EXPECT_EQ(CodePlayerPrefs::GetInt("k", -99), c.asInt);
        EXPECT_EQ(CodePlayerPrefs::GetFloat("k", -99), c.asFloat);
    }
}

// GetBool goes by the sign of the stored int: "2" is true, "0" and "-5" are false. Where the two
// columns differ, the stored text was not used and the default decided, as for "-1" and for
// "True", which is not a number.
TEST_F(CodePlayerPrefsTest, BoolsAreIntsAndAStoredMinusOneReadsAsAbsent) {
    struct {
        const char* stored;
        bool withDefaultFalse, withDefaultTrue;
    } cases[] = {
        {"1", true, true},   {"2", true, true},    {"0", false, false},   {"-5", false, false},
        {"-1", false, true}, {"abc", false, true}, {"True", false, true},
    };
    for (const auto& c : cases) {
        CodePlayerPrefs::SetString("b", c.stored);
        EXPECT_EQ(CodePlayerPrefs::GetBool("b", false), c.withDefaultFalse) << c.stored;
        EXPECT_EQ(CodePlayerPrefs::GetBool("b", true), c.withDefaultTrue) << c.stored;
    }
    CodePlayerPrefs::SetBool("b", true);
    EXPECT_EQ(CodePlayerPrefs::GetString("b"), "1");
    CodePlayerPrefs::SetBool("b", false);
    EXPECT_EQ(CodePlayerPrefs::GetString("b"), "0");
}

// Rounding happens on writing: 12.3456789 is stored as 12.34568. A value of 1234567 still fits in
// seven digits, while 1e7 needs eight and takes the exponent form.
TEST_F(CodePlayerPrefsTest, FloatsKeepSevenSignificantDigits) {
    struct {
        float value;
        const char* text;
    } cases[] = {
        {12.3456789f, "12.34568"}, {0.0f, "0"},     {95.0f, "95"},           {0.01f, "0.01"},
        {-3.25f, "-3.25"},         {1e7f, "1E+07"}, {1234567.0f, "1234567"},
    };
    for (const auto& c : cases) {
        CodePlayerPrefs::SetFloat("f", c.value);
        EXPECT_EQ(CodePlayerPrefs::GetString("f"), c.text);
        // Compared with the number in the text, not with the original value, whose further digits
        // are gone after storing.
        EXPECT_FLOAT_EQ(CodePlayerPrefs::GetFloat("f", -1), std::stof(c.text));
    }
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would not
    // be an int constant.
    CodePlayerPrefs::SetInt("i", -2147483647 - 1);
    EXPECT_EQ(CodePlayerPrefs::GetString("i"), "-2147483648");
    EXPECT_EQ(CodePlayerPrefs::GetInt("i", 0), -2147483647 - 1);
}

// A comma-decimal locale must change neither the stored text nor the reading of older values.
TEST_F(CodePlayerPrefsTest, NumberFormIsTheSameUnderACommaLocale) {
    struct CommaDecimal : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        // Groups of three digits: a stream using this locale would write 1234567 as 1.234.567.
        std::string do_grouping() const override { return "\3"; }
    };
    // The new locale owns the facet and deletes it, so there is no delete here.
    const std::locale oldGlobal = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    bool cLocaleChanged = false;
    // C functions such as printf and strtod follow the C locale, not the C++ global one, so both
    // are switched. The names vary between systems; the first one installed is enough.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"})
        if (std::setlocale(LC_ALL, name)) {
            cLocaleChanged = true;
            break;
        }
    if (!cLocaleChanged)
        std::printf("no comma-decimal C locale installed; testing the C++ global locale only\n");

    CodePlayerPrefs::SetFloat("userCashSaveKey", 12.5f);
    CodePlayerPrefs::SetInt("userCoinSaveKey", 1234567);
    // Results are copied while the comma locale is active and checked after both locales are
    // restored, so failure messages are printed in the usual form.
    const std::string floatText = CodePlayerPrefs::GetString("userCashSaveKey");
    const std::string intText = CodePlayerPrefs::GetString("userCoinSaveKey");
    const float cash = CodePlayerPrefs::GetFloat("userCashSaveKey", 0);
    const int coins = CodePlayerPrefs::GetInt("userCoinSaveKey", 0);

    std::setlocale(LC_ALL, "C");
    std::locale::global(oldGlobal);
    EXPECT_EQ(floatText, "12.5");
    EXPECT_EQ(intText, "1234567");
    EXPECT_EQ(cash, 12.5f);
    EXPECT_EQ(coins, 1234567);
}

TEST_F(CodePlayerPrefsTest, ForeignAndDamagedValuesReadAsDefaultAndStayUntilWritten) {
    // A store of another pass phrase: none of its names is one of ours.
    const std::string other = "another-pass-phrase-000000000000";
    // Both name and value use the other phrase, so a lookup under our enciphered name misses this
    // entry and gives no warning.
    engine::Preferences::setString(EncryptCode::encodeString("userCoinSaveKey", other),
                                   EncryptCode::encodeString("500", other));
    // Our name, but a value that does not decipher.
    engine::Preferences::setString(EncryptCode::encodeString("bestScoreSaveKey"), "not-a-cipher-text");
    // Our name, a value of the other pass phrase.
    engine::Preferences::setString(EncryptCode::encodeString("soundSwitchSaveKey"),
                                   EncryptCode::encodeString("0", other));
    // Taken before the restart, to prove that loading and failed reads leave the file byte for
    // byte the same.
    const std::string before = storeBytes();
    restart();

    EXPECT_FALSE(CodePlayerPrefs::HasKey("userCoinSaveKey"));
    EXPECT_EQ(CodePlayerPrefs::GetInt("userCoinSaveKey", 3), 3);
    EXPECT_EQ(CodePlayerPrefs::GetInt("bestScoreSaveKey", 4), 4);
    EXPECT_EQ(CodePlayerPrefs::GetString("bestScoreSaveKey", "d"), "d");
    EXPECT_EQ(CodePlayerPrefs::GetInt("soundSwitchSaveKey", 1), 1);
    // Two reads of bestScoreSaveKey and one of soundSwitchSaveKey; the warning comes with each
    // read, not once per key.
    EXPECT_EQ(warnings.size(), 3u) << "one warning per unreadable value read";
    EXPECT_EQ(storeBytes(), before);

    CodePlayerPrefs::SetInt("bestScoreSaveKey", 9);
    EXPECT_EQ(CodePlayerPrefs::GetInt("bestScoreSaveKey", 0), 9);
    // Writing 9 replaced the damaged value under its own name, so the count stays at three.
    EXPECT_EQ(engine::Preferences::entries().size(), 3u) << "the foreign entry is kept as it was";
}

}  // namespace

namespace {

// One pasted 0xFF in the list of redeemed codes used to make the whole list undecipherable, so
// every code paid again: a value that is not text is refused and the stored one kept.
TEST_F(CodePlayerPrefsTest, AValueThatIsNotUtf8IsRefusedAndTheStoredOneKept) {
    CodePlayerPrefs::SetString("InviteRewardEntered", "AAAAAAAA,");
    for (const std::string& bad : {std::string("\xff"), std::string("BB\xc3"), std::string("\xf4\x90\x80\x80")}) {
        CodePlayerPrefs::SetString("InviteRewardEntered", "AAAAAAAA," + bad + ",");
        EXPECT_EQ(CodePlayerPrefs::GetString("InviteRewardEntered"), "AAAAAAAA,");
    }
    CodePlayerPrefs::SetString("InviteRewardEntered", "AAAAAAAA,\xc3\xa9,");
    EXPECT_EQ(CodePlayerPrefs::GetString("InviteRewardEntered"), "AAAAAAAA,\xc3\xa9,");
}

}  // namespace
