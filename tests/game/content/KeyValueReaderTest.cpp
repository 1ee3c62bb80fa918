/*
 * Pins down how KeyValueReader turns key=value text into a map. A table of small inputs goes
 * through the static Parse, which reads a whole text at once; further tests cover line ends,
 * reading line by line and the repair of broken UTF-8. A reader object keeps a position in its
 * text, so ReadLine and ReadDictionary continue from where the last call stopped.
 */
#include <gtest/gtest.h>

#include "content/KeyValueReader.h"

using game::KeyValueMap;
using game::KeyValueReader;

namespace {

struct LineCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    std::string text;
    KeyValueMap expected;
};

// Names the case in test listings instead of dumping its bytes (which hold addresses).
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class KeyValueReaderLines : public testing::TestWithParam<LineCase> {};

TEST_P(KeyValueReaderLines, ReadsAsTheLineRulesSay) {
    EXPECT_EQ(KeyValueReader::Parse(GetParam().text), GetParam().expected);
}

// A run of equals signs after the key counts as one separator, and later ones belong to the value:
// "a==b==c" gives key "a" and value "b==c". Some literals are split in two because a hex escape
// would otherwise take the following "b" as another digit.
const LineCase kLineCases[] = {
    {"BlanksAroundEquals", "Language = English:en", {{"Language", "English:en"}}},
    {"DoubledEqualsNotInValue", "a==b", {{"a", "b"}}},
    {"EqualsInsideValueKept", "a=b=c", {{"a", "b=c"}}},
    {"EqualsAfterSkippedRunKept", "a==b==c", {{"a", "b==c"}}},
    {"LeadingEqualsSkipped", "=key=value=x", {{"key", "value=x"}}},
    {"KeyWithNothingAfterIgnored", "key=\r\nk2==\r\n", {}},
    {"NoEqualsIgnored", "just words\r\n==\r\n=\r\n", {}},
    {"BlanksAfterEqualsGiveEmptyValue", "key=   ", {{"key", ""}}},
    {"CommentOnlyAtLineStart", "//a=1\r\n  //b=2", {{"//b", "2"}}},
    {"CommentAfterSkippedTab", "\t//a=1", {}},
    {"TabAtStartSkippedTabInsideKept", "\tkey=a\tb\t", {{"key", "a\tb"}}},
    {"BackslashNBecomesLineFeedInValueOnly", "k\\n=one\\ntwo\\n", {{"k\\n", "one\ntwo\n"}}},
    {"BackslashOtherKept", "k=a\\tb\\\\", {{"k", "a\\tb\\\\"}}},
    {"LaterKeyWins", "k=1\r\nk=2", {{"k", "2"}}},
    {"UnicodeWhiteSpaceTrimmed", "\xC2\xA0k\xE3\x80\x80=\xE2\x80\x83v\xC2\x85", {{"k", "v"}}},
    {"InvalidUtf8Replaced",
     "k=a\xFF"
     "b\xE2\x82",
     {{"k",
       "a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD"}}},
    {"TruncatedSequenceKeepsNextChar", "k=\xE2\x82x", {{"k", "\xEF\xBF\xBDx"}}},
    {"EmptyText", "", {}},
    {"ControlBytesOnly", "\r\n\t\x01\n", {}},
    {"NonBreakingSpaceOnlyKeyStoredAsEmptyKey", "\xC2\xA0=v", {{"", "v"}}},
};

INSTANTIATE_TEST_SUITE_P(Rules, KeyValueReaderLines, testing::ValuesIn(kLineCases),
                         [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

TEST(KeyValueReader, LineEndsOfAnyKindReadTheSame) {
    const KeyValueMap expected{{"a", "1"}, {"b", "2"}, {"c", "3"}};
    for (const char* text :
         {"a=1\r\nb=2\r\nc=3\r\n", "a=1\nb=2\nc=3", "a=1\rb=2\rc=3", "\r\n\r\na=1\n\nb=2\r\rc=3"})
        EXPECT_EQ(KeyValueReader::Parse(text), expected) << text;
}

// Blanks around a line are kept here, as in " two ". A rest made only of control bytes gives
// nullopt, not an empty line.
TEST(KeyValueReader, ReadLineSkipsEmptyLinesAndLeadingControlBytes) {
    KeyValueReader reader("\r\n\r\n\tone\r\n two \r\n\x01");
    EXPECT_EQ(reader.ReadLine(), "one");
    EXPECT_EQ(reader.ReadLine(), " two ");
    EXPECT_EQ(reader.ReadLine(), std::nullopt);
    // What ReadDictionary sees is only what is left after the position.
    KeyValueReader rest("a=1\nb=2");
    ASSERT_EQ(rest.ReadLine(), "a=1");
    EXPECT_EQ(rest.ReadDictionary(), (KeyValueMap{{"b", "2"}}));
}

// A cut-off but so far valid sequence is one piece (F0 9F 8D gives one mark), while bytes that can
// never form a character are replaced one by one (F4 90 80 80 gives four).
TEST(KeyValueReader, DecodeUtf8ReplacesEachBrokenPieceOnce) {
    const std::string r = "\xEF\xBF\xBD";
    EXPECT_EQ(KeyValueReader::DecodeUtf8("\xC0\xAF"), r + r);          // overlong form
    EXPECT_EQ(KeyValueReader::DecodeUtf8("\xED\xA0\x80"), r + r + r);  // surrogate
    EXPECT_EQ(KeyValueReader::DecodeUtf8("\xF0\x9F\x8D\x8E"), "\xF0\x9F\x8D\x8E");
    EXPECT_EQ(KeyValueReader::DecodeUtf8("\xF0\x9F\x8D"), r);
    EXPECT_EQ(KeyValueReader::DecodeUtf8("\xF4\x90\x80\x80"), r + r + r + r);  // above U+10FFFF
}

}  // namespace
