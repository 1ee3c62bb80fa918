#include "FontEngineLayout.h"

#include <algorithm>

#include <fribidi.h>
#include <linebreak.h>

namespace engine::text_layout {

CodePoints decode(std::string_view s) {
    CodePoints out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        uint32_t v = n == 1 ? c : n == 2 ? c & 0x1F : n == 3 ? c & 0x0F : c & 0x07;
        bool ok = n != 0 && i + n <= s.size();
        for (size_t k = 1; ok && k < n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            ok = (d & 0xC0) == 0x80;
            v = (v << 6) | (d & 0x3F);
        }
        out.start.push_back(static_cast<uint32_t>(i));
        out.cp.push_back(ok ? v : 0xFFFD);
        i += ok ? n : 1;
    }
    return out;
}

namespace {

// Unicode's conditional Japanese starters: the small kana and the long-vowel mark. Its default
// lets a line start with them; Japanese typesetting (the strict rule) never does, so a label
// never wraps as "プライバシーポリシ" over a lone "ー".
bool isJapaneseStarter(uint32_t c) {
    switch (c) {
    case 0x3041: case 0x3043: case 0x3045: case 0x3047: case 0x3049: case 0x3063: case 0x3083:
    case 0x3085: case 0x3087: case 0x308E: case 0x3095: case 0x3096: case 0x30A1: case 0x30A3:
    case 0x30A5: case 0x30A7: case 0x30A9: case 0x30C3: case 0x30E3: case 0x30E5: case 0x30E7:
    case 0x30EE: case 0x30F5: case 0x30F6: case 0x30FC:
        return true;
    default:
        return (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF67 && c <= 0xFF70);
    }
}

}  // namespace

std::vector<bool> breakAfter(const std::vector<uint32_t>& cp, const std::string& language) {
    std::vector<bool> out(cp.size(), false);
    static const bool ready = (init_linebreak(), true);
    (void)ready;
    std::vector<char> brks(cp.size());
    set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(cp.data()), cp.size(),
                         language.empty() ? nullptr : language.c_str(), brks.data());
    const bool strict = language == "ja" || language.rfind("ja-", 0) == 0;
    for (size_t i = 0; i + 1 < cp.size(); ++i)
        out[i] = brks[i] == LINEBREAK_ALLOWBREAK && !(strict && isJapaneseStarter(cp[i + 1]));
    return out;
}

namespace {

bool isDigit(uint32_t c) { return c >= '0' && c <= '9'; }

bool isCurrencySign(uint32_t c) {
    return c == '$' || (c >= 0xA2 && c <= 0xA5) || (c >= 0x20A0 && c <= 0x20CF);
}

// Where the amount starting at i ends: a currency sign, digits, and further digits after a
// single "." or ","; i itself when no amount starts there.
size_t amountEnd(const std::vector<uint32_t>& cp, size_t i) {
    if (!isCurrencySign(cp[i]) || i + 1 >= cp.size() || !isDigit(cp[i + 1])) return i;
    size_t j = i + 1;
    while (j < cp.size() && (isDigit(cp[j]) || ((cp[j] == '.' || cp[j] == ',') && j + 1 < cp.size() &&
                                                isDigit(cp[j - 1]) && isDigit(cp[j + 1]))))
        ++j;
    return j;
}

}  // namespace

std::vector<int> embeddingLevels(const std::vector<uint32_t>& cp) {
    std::vector<int> out(cp.size(), 0);
    // Most labels have no right-to-left letter at all, and then every level is 0.
    const bool rtl = std::any_of(cp.begin(), cp.end(), [](uint32_t c) {
        return FRIBIDI_IS_RTL(fribidi_get_bidi_type(c));
    });
    if (!rtl || cp.empty()) return out;
    // After an Arabic letter the bidi rules read an amount's digits as Arabic ones and leave its
    // "$" with the letters, on the number's right ("30$"). The game writes amounts as "$30.00" in
    // every language, so each goes to FriBidi inside a left-to-right isolate (LRI ... PDI) and
    // keeps its order; the isolate's marks are only FriBidi's, never drawn. at[k] is where code
    // point k sits in what FriBidi reads.
    std::vector<uint32_t> marked;
    std::vector<size_t> at(cp.size());
    for (size_t i = 0; i < cp.size();) {
        const size_t end = amountEnd(cp, i);
        if (end > i) marked.push_back(0x2066);
        for (size_t k = i; k < std::max(end, i + 1); ++k) {
            at[k] = marked.size();
            marked.push_back(cp[k]);
        }
        if (end > i) marked.push_back(0x2069);
        i = std::max(end, i + 1);
    }
    const auto n = static_cast<FriBidiStrIndex>(marked.size());
    std::vector<FriBidiCharType> types(marked.size());
    std::vector<FriBidiBracketType> brackets(marked.size());
    std::vector<FriBidiLevel> levels(marked.size());
    const auto* chars = reinterpret_cast<const FriBidiChar*>(marked.data());
    fribidi_get_bidi_types(chars, n, types.data());
    fribidi_get_bracket_types(chars, n, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction, levels.data()) == 0)
        return out;
    for (size_t k = 0; k < cp.size(); ++k) out[k] = levels[at[k]];
    return out;
}

std::vector<size_t> visualOrder(const std::vector<int>& runLevels) {
    std::vector<size_t> order(runLevels.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    if (runLevels.empty()) return order;
    const int highest = *std::max_element(runLevels.begin(), runLevels.end());
    int lowestOdd = highest + 1;
    for (int l : runLevels)
        if (l % 2 == 1) lowestOdd = std::min(lowestOdd, l);
    for (int level = highest; level >= lowestOdd; --level)
        for (size_t i = 0; i < order.size();) {
            if (runLevels[order[i]] < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < order.size() && runLevels[order[j]] >= level) ++j;
            std::reverse(order.begin() + static_cast<long>(i), order.begin() + static_cast<long>(j));
            i = j;
        }
    return order;
}

bool isInvisibleControl(uint32_t c) {
    return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

bool isNeutral(uint32_t c) {
    if (c < 0x80) return !((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
    return c == 0xA0 || (c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F) ||
           (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20);
}

}  // namespace engine::text_layout
