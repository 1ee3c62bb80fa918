// The Unicode side of the renderer's text: where lines may break (between words, between the
// characters of Chinese and Japanese, never inside a word or before closing punctuation), the
// bidi levels of Arabic with numbers and amounts inside it, and the visual order of runs.
#include <gtest/gtest.h>

#include "FontEngineLayout.h"
#include "engine/Render.h"

namespace {

using namespace engine::text_layout;

// The text cut at every break opportunity, as UTF-8 pieces.
std::vector<std::string> pieces(const std::string& utf8, const std::string& language) {
    const CodePoints points = decode(utf8);
    const std::vector<bool> breaks = breakAfter(points.cp, language);
    std::vector<std::string> out{""};
    for (size_t i = 0; i < points.cp.size(); ++i) {
        const size_t end = i + 1 < points.cp.size() ? points.start[i + 1] : utf8.size();
        out.back() += utf8.substr(points.start[i], end - points.start[i]);
        if (breaks[i]) out.emplace_back();
    }
    return out;
}

TEST(FontEngineLayout, LinesBreakBetweenWordsAndBetweenCjkCharacters) {
    struct Case {
        const char* text;
        const char* language;
        std::vector<std::string> pieces;
    };
    for (const Case& c : {Case{"Watch a video", "en", {"Watch ", "a ", "video"}},
                          Case{"Obejrzyj film,", "pl", {"Obejrzyj ", "film,"}},
                          // a space that must not break keeps "!" with its word
                          Case{"Boss vaincu\u00a0!", "fr", {"Boss ", "vaincu\u00a0!"}},
                          Case{"ボスを倒した！", "ja", {"ボ", "ス", "を", "倒", "し", "た！"}},
                          // no Japanese line starts with the long-vowel mark or a small kana
                          Case{"ポリシー", "ja", {"ポ", "リ", "シー"}},
                          Case{"ショット", "ja", {"ショッ", "ト"}},
                          Case{"第 3 关", "zh-CN", {"第 ", "3 ", "关"}},
                          Case{"获得现金！", "zh-CN", {"获", "得", "现", "金！"}},
                          // Unicode's rules break Korean between syllables too
                          Case{"보스 처치!", "ko", {"보", "스 ", "처", "치!"}}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pieces(c.text, c.language), c.pieces);
    }
}

TEST(FontEngineLayout, WrappedBlocksBreakWhereTheLineBreakerAllows) {
    // Without a font the metrics estimate 0.55 em a glyph and 1.2 em a line: at 20 px, 11 x 24.
    struct Case {
        const char* text;
        const char* language;
        float width;
        float needWidth;
        int lines;
    };
    for (const Case& c : {Case{"ボスを倒した！", "ja", 40, 33, 3},  // between characters, "！" kept
                          Case{"获得现金！", "zh-CN", 0, 55, 1},      // no wrapping: one line
                          Case{"Unbreakable words", "en", 40, 121, 2},  // a word keeps its width
                          Case{"a b\nc", "en", 100, 33, 2}}) {
        SCOPED_TRACE(c.text);
        engine::TextMetrics::setLanguage(c.language);
        const engine::TextMetrics::Block block = engine::TextMetrics::measureWrapped(c.text, 20, false, c.width);
        EXPECT_NEAR(block.size.x, c.needWidth, 0.01f);
        EXPECT_EQ(block.lines, c.lines);
        EXPECT_NEAR(block.size.y, 24.0f * static_cast<float>(c.lines), 0.01f);
    }
    engine::TextMetrics::setLanguage("");
}

TEST(FontEngineLayout, ArabicRunsRightToLeftWithNumbersAndAmountsLeftToRight) {
    // "اجمع $30 لتسحب": Arabic at level 1, the amount, "$" and all, at level 2.
    const CodePoints points = decode("\u0627\u062c\u0645\u0639 $30 \u0644\u062a\u0633\u062d\u0628");
    const std::vector<int> levels = embeddingLevels(points.cp);
    const std::vector<int> expected{1, 1, 1, 1, 1, 2, 2, 2, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(levels, expected);
    // A label without a right-to-left letter stays at level 0, numbers and all.
    for (int level : embeddingLevels(decode("LEVEL 3 $1.00").cp)) EXPECT_EQ(level, 0);
    // A line that starts in Latin and holds Arabic is a left-to-right one.
    EXPECT_EQ(embeddingLevels(decode("Zestwick \u0644\u0639\u0628").cp).front(), 0);
}

// A line's characters from left to right on the screen, each taken as a run of its own.
std::string onScreen(const std::string& utf8) {
    const CodePoints points = decode(utf8);
    std::string out;
    for (size_t i : visualOrder(embeddingLevels(points.cp))) {
        const size_t end = i + 1 < points.cp.size() ? points.start[i + 1] : utf8.size();
        out += utf8.substr(points.start[i], end - points.start[i]);
    }
    return out;
}

TEST(FontEngineLayout, AmountsInArabicReadDollarSignFirst) {
    // Arabic words come out mirrored (read from the right), amounts and numbers as written.
    struct Case {
        const char* text;
        const char* shown;
    };
    for (const Case& c : {// the cash tip: "$30" between two words
                          Case{"\u0627\u062c\u0645\u0639 $30 \u0644\u062a\u0633\u062d",
                               "\u062d\u0633\u062a\u0644 $30 \u0639\u0645\u062c\u0627"},
                          // the wallet: a caption, ": " and the amount with its cents
                          Case{"\u0645\u062d\u0641\u0638\u062a\u064a: $30.00",
                               "$30.00 :\u064a\u062a\u0638\u0641\u062d\u0645"},
                          // a payment of cents, then "!"
                          Case{"\u0631\u0628\u062d\u062a $0.25!", "!$0.25 \u062a\u062d\u0628\u0631"},
                          // a counter without "$" keeps its digits in order as before
                          Case{"\u0627\u0644\u0645\u0633\u062a\u0648\u0649 12",
                               "12 \u0649\u0648\u062a\u0633\u0645\u0644\u0627"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(onScreen(c.text), c.shown);
    }
}

TEST(FontEngineLayout, RunsAreDrawnInTheirVisualOrder) {
    struct Case {
        std::vector<int> levels;
        std::vector<size_t> order;
    };
    for (const Case& c : {Case{{0, 0, 0}, {0, 1, 2}}, Case{{1, 1}, {1, 0}},
                          Case{{1, 2, 1}, {2, 1, 0}},        // an amount inside Arabic
                          Case{{0, 1, 1, 0}, {0, 2, 1, 3}},  // Arabic words inside Latin
                          Case{{}, {}}}) {
        EXPECT_EQ(visualOrder(c.levels), c.order);
    }
}

TEST(FontEngineLayout, BadBytesReadAsTheReplacementCharacter) {
    const CodePoints points = decode("a\xff\xe3\x81");
    EXPECT_EQ(points.cp, (std::vector<uint32_t>{'a', 0xFFFD, 0xFFFD, 0xFFFD}));
    EXPECT_EQ(points.start, (std::vector<uint32_t>{0, 1, 2, 3}));
}

}  // namespace
