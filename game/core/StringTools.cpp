/*
 * Turns lists, numbers and vectors into text and reads them back, keeping nothing between calls.
 * List writers share one helper that ends each element with a comma; list readers split at commas,
 * drop empty pieces and pass number and bool pieces to the TryParse methods. Those trim first and
 * set their output only on success, so a failed call leaves the caller's variable as it was.
 * Functions that return string views copy nothing: the views point into the caller's text, which
 * must outlive them.
 */
#include "core/StringTools.h"
#include "engine/NumberText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace game {
namespace {

// Plain comparisons keep this independent of the locale, and bytes of multi-byte UTF-8 characters
// never count as blank.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// from_chars takes a leading minus but not a plus; the game's texts may carry either.
std::string_view stripPlus(std::string_view text, bool& ok) {
    // ok turns false only for a doubled sign or a lone plus. Empty input leaves it true, which is
    // why the callers test for empty text as well.
    ok = true;
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // "+-1" or a lone "+" is not a number.
        if (text.empty() || text.front() == '-' || text.front() == '+') ok = false;
    }
    return text;
}

// T stays the caller's own type: 0.1f is written as a float, "0.1", whereas widening it to double
// first would bring out digits such as 0.10000000149011612.
template <typename T>
std::string shortestText(T value) {
    // A long long needs at most 20 characters and the shortest form of a double about 24, so 64
    // leaves room and the result's error code is not consulted.
    char buf[64];
    auto res = engine::number::toChars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

// Elements are written as they are, without escaping. A string comes back unchanged only if it is
// non-empty and holds no comma.
template <typename List, typename Write>
std::string joinWithCommas(const List& list, Write write) {
    std::string out;
    for (const auto& item : list) {
        out += write(item);
        out += ',';
    }
    return out;
}

std::vector<std::string_view> nonEmptyPieces(std::string_view text) {
    std::vector<std::string_view> pieces;
    // A piece made only of blanks is not empty and stays in the list, so "3, ,5" gives three
    // pieces.
    for (std::string_view piece : StringTools::Split(text, ','))
        if (!piece.empty()) pieces.push_back(piece);
    return pieces;
}

}  // namespace

std::string StringTools::ListToString(const std::vector<std::string>& list) {
    return joinWithCommas(list, [](const std::string& s) { return s; });
}

std::string StringTools::ListToString(const std::vector<int>& list) {
    return joinWithCommas(list, [](int v) { return ToText(v); });
}

std::string StringTools::ListToString(const std::vector<bool>& list) {
    return joinWithCommas(list, [](bool v) { return ToText(v); });
}

std::vector<std::string> StringTools::StringToStringList(std::string_view text) {
    std::vector<std::string> out;
    for (std::string_view piece : nonEmptyPieces(text)) out.emplace_back(piece);
    return out;
}

std::vector<int> StringTools::StringToIntList(std::string_view text) {
    std::vector<int> out;
    for (std::string_view piece : nonEmptyPieces(text)) {
        int value = 0;
        // A bad piece still takes its place, so later elements keep their index: "3,x,5," reads as
        // 3, 0, 5.
        if (!TryParseInt(piece, value)) value = 0;
        out.push_back(value);
    }
    return out;
}

std::vector<bool> StringTools::StringToBoolList(std::string_view text) {
    std::vector<bool> out;
    for (std::string_view piece : nonEmptyPieces(text)) {
        bool value = false;
        if (!TryParseBool(piece, value)) value = false;
        out.push_back(value);
    }
    return out;
}

std::vector<std::uint8_t> StringTools::StringToBytes(std::string_view text) {
    // Each char converts modulo 256, so a byte that is negative as a signed char keeps its bit
    // pattern: -61 becomes 195 (0xC3).
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::string StringTools::ToText(int value) {
    return shortestText(value);
}
std::string StringTools::ToText(long long value) {
    return shortestText(value);
}
std::string StringTools::ToText(double value) {
    return shortestText(value);
}
std::string StringTools::ToText(float value) {
    return shortestText(value);
}
std::string StringTools::ToText(bool value) {
    return value ? "True" : "False";
}

std::string StringTools::Fixed(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    // Infinities and NaN have no fixed notation, so they take the plain text form and the decimals
    // are ignored.
    if (!std::isfinite(value)) return shortestText(value);
    // Large enough for any double in fixed notation (309 digits) plus the decimals asked for.
    std::string buf(340 + static_cast<std::size_t>(decimals), '\0');
    auto res = engine::number::toChars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, decimals);
    if (res.ec != std::errc()) return shortestText(value);
    // Cuts the unused zero bytes after the last written character; without this they would be part
    // of the returned string.
    buf.resize(static_cast<std::size_t>(res.ptr - buf.data()));
    return buf;
}

std::string StringTools::Money(float dollars) {
    std::string out = "$";
    // Widening a float to double is exact, so rounding sees the float's true value: 1.005f is
    // slightly below 1.005 and shows as "$1.00".
    out += Fixed(static_cast<double>(dollars), 2);
    return out;
}

// parts must point to at least count values. A count of 0 or less reads nothing and gives "{}".
std::string StringTools::VectorText(const double* parts, int count, int decimals) {
    std::string out = "{";
    for (int i = 0; i < count; ++i) {
        if (i > 0) out += ',';
        out += Fixed(parts[i], decimals);
    }
    out += '}';
    return out;
}

bool StringTools::TryParseInt(std::string_view text, int& out) {
    bool ok = false;
    text = stripPlus(Trim(text), ok);
    if (!ok || text.empty()) return false;
    int value = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // The parse must end exactly at the end of the text. "12a" stops at the letter and fails, and
    // a value too large for int fails through the error code.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return false;
    out = value;
    return true;
}

bool StringTools::TryParseDouble(std::string_view text, double& out) {
    bool ok = false;
    text = stripPlus(Trim(text), ok);
    if (!ok || text.empty()) return false;
    double value = 0;
    auto res = engine::number::fromChars(text.data(), text.data() + text.size(), value);
    // As in TryParseInt, leftover characters mean failure: "2,5" is refused rather than read as 2.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return false;
    out = value;
    return true;
}

bool StringTools::TryParseBool(std::string_view text, bool& out) {
    text = Trim(text);
    // Only a is folded to lower case, and only for ASCII letters, so word has to be passed in
    // lower case. The size check comes first because the loop indexes word by a's length.
    auto equalsNoCase = [](std::string_view a, std::string_view word) {
        if (a.size() != word.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            char c = a[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != word[i]) return false;
        }
        return true;
    };
    if (equalsNoCase(text, "true")) {
        out = true;
        return true;
    }
    if (equalsNoCase(text, "false")) {
        out = false;
        return true;
    }
    return false;
}

// Text made only of blanks is used up by the first loop and comes back empty.
std::string_view StringTools::Trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Gives one piece more than there are separators: "3,5," yields "3", "5" and an empty piece, and
// empty text yields a single empty piece.
std::vector<std::string_view> StringTools::Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        // After a trailing separator start equals the text's size, which find and substr both
        // accept; the next pass then adds the final empty piece and returns.
        start = at + 1;
    }
}

}  // namespace game
