// The Unicode side of the renderer's text, apart from fonts: a label's code points, where its
// lines may break (libunibreak: between words, and between characters of Chinese and Japanese),
// the embedding level of each character (FriBidi: Arabic runs right to left, with numbers and
// "$" amounts inside it left to right, the "$" before the digits as the game writes it), and the
// visual order of a line's runs.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text_layout {

// Code points of UTF-8 text, with the byte each starts at (bad bytes read as U+FFFD).
struct CodePoints {
    std::vector<uint32_t> cp;
    std::vector<uint32_t> start;
};
CodePoints decode(std::string_view utf8);

// For each code point: whether a line may break after it. language is a BCP 47 tag or empty.
std::vector<bool> breakAfter(const std::vector<uint32_t>& cp, const std::string& language);

// The bidi embedding level of each code point of one paragraph, its direction taken from its
// first strong letter; even levels run left to right. An amount (a currency sign, then digits
// with "." or "," between them: "$0.25") is one left-to-right stretch wherever it stands.
std::vector<int> embeddingLevels(const std::vector<uint32_t>& cp);

// The visual order of a line's runs (given in logical order by their levels): reverses every
// stretch at a level or higher, from the highest level down to the lowest odd one.
std::vector<size_t> visualOrder(const std::vector<int>& runLevels);

// Zero-width spaces, joiners and the bidi marks and isolates: characters shaping uses and no
// face needs a glyph for (HarfBuzz draws them as nothing).
bool isInvisibleControl(uint32_t cp);

// Spaces, digits and punctuation: characters that take the font of the letters around them.
bool isNeutral(uint32_t cp);

}  // namespace engine::text_layout
