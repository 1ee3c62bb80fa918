/*
 * Splits a label into coloured runs by walking its bytes once. Plain bytes gather in a pending
 * string, and a stack holds the colours still open; when a tag opens or closes, the pending text
 * is first stored in the colour in force until then. stripRichText uses the same parser, so
 * measured text matches drawn text.
 */
#include "FontRichText.h"

#include <optional>

namespace engine {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "<color=#rrggbb>" or "<color=#rrggbbaa>" at the start of s: the colour and the tag's length.
std::optional<RichRun> openTag(std::string_view s, size_t& length) {
    constexpr std::string_view kOpen = "<color=#";
    // substr shortens itself at the end of s, so text shorter than the tag just fails to match.
    if (s.substr(0, kOpen.size()) != kOpen) return std::nullopt;
    const size_t close = s.find('>', kOpen.size());
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view hex = s.substr(kOpen.size(), close - kOpen.size());
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha stays 255 when only six digits are given: "ff8000" fills 255, 128, 0.
    uint8_t v[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = hexDigit(hex[i]), lo = hexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        v[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    length = close + 1;
    RichRun run;
    run.tinted = true;
    run.r = v[0], run.g = v[1], run.b = v[2], run.a = v[3];
    return run;
}

}  // namespace

std::vector<RichRun> parseRichText(std::string_view text) {
    constexpr std::string_view kClose = "</color>";
    std::vector<RichRun> runs;
    std::vector<RichRun> stack;  // open colours, innermost last
    std::string pending;
    auto current = [&] { return stack.empty() ? RichRun{} : stack.back(); };
    auto flush = [&] {
        if (pending.empty()) return;
        RichRun run = current();
        // A moved-from string has no promised content, so it is cleared before reuse.
        run.text = std::move(pending);
        pending.clear();
        if (!runs.empty()) {
            RichRun& last = runs.back();
            // tinted counts too: a white tag has the same numbers as an untagged run but must not
            // take the label's colour. Text around an empty tag pair, "a" and "b", merges into one
            // run "ab".
            if (last.tinted == run.tinted && last.r == run.r && last.g == run.g && last.b == run.b &&
                last.a == run.a) {
                last.text += run.text;
                return;
            }
        }
        runs.push_back(std::move(run));
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t length = 0;
            if (auto tag = openTag(text.substr(i), length)) {
                flush();
                stack.push_back(*tag);
                i += length;
                continue;
            }
            // With no colour open, the closing tag falls through and is kept as text.
            if (!stack.empty() && text.substr(i, kClose.size()) == kClose) {
                flush();
                stack.pop_back();
                i += kClose.size();
                continue;
            }
        }
        pending += text[i++];
    }
    // A tag left open colours the text to its end.
    flush();
    return runs;
}

std::string stripRichText(std::string_view text) {
    if (text.find('<') == std::string_view::npos) return std::string(text);
    std::string out;
    for (const RichRun& run : parseRichText(text)) out += run.text;
    return out;
}

}  // namespace engine
