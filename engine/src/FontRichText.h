// Rich-text colour tags of labels: <color=#rrggbb> and <color=#rrggbbaa> ... </color>, nested.
// A malformed tag or a stray closing tag stays in the text as written, so a typo shows on
// screen instead of eating the label.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RichRun {
    std::string text;
    bool tinted = false;  // false: the label's own colour
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const RichRun&) const = default;
};

// Splits text into runs of one colour, tags removed; adjacent runs differ in colour.
std::vector<RichRun> parseRichText(std::string_view text);
// The text without its tags.
std::string stripRichText(std::string_view text);

}  // namespace engine
