#include "engine/NumberText.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// The fallback reads through strtod/strtof and writes through snprintf: both are correctly
// rounded in the C libraries we build with, and the C locale they run in (nothing here calls
// setlocale) spells the decimal point ".". The spelling rules around them are std's.
namespace engine::number::fallback {
namespace {

bool lowerStarts(const char* p, const char* last, const char* word) {
    for (; *word; ++word, ++p)
        if (p == last || (*p | 0x20) != *word) return false;
    return true;
}

// What std::from_chars (general) takes: an optional "-", then digits with at most one "." and
// an optional exponent, or inf/infinity/nan/nan(chars). Returns the length, 0 when none.
size_t acceptedLength(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (lowerStarts(p, last, "infinity")) return static_cast<size_t>(p + 8 - first);
    if (lowerStarts(p, last, "inf")) return static_cast<size_t>(p + 3 - first);
    if (lowerStarts(p, last, "nan")) {
        const char* q = p + 3;
        if (q != last && *q == '(') {
            const char* r = q + 1;
            while (r != last && (std::isalnum(static_cast<unsigned char>(*r)) || *r == '_')) ++r;
            if (r != last && *r == ')') return static_cast<size_t>(r + 1 - first);
        }
        return static_cast<size_t>(q - first);
    }
    const char* digitsStart = p;
    int digits = 0;
    while (p != last && *p >= '0' && *p <= '9') ++p, ++digits;
    if (p != last && *p == '.') {
        ++p;
        while (p != last && *p >= '0' && *p <= '9') ++p, ++digits;
    }
    if (digits == 0) return 0;
    (void)digitsStart;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        const char* expDigits = q;
        while (q != last && *q >= '0' && *q <= '9') ++q;
        if (q != expDigits) p = q;
    }
    return static_cast<size_t>(p - first);
}

template <typename T>
std::from_chars_result parse(const char* first, const char* last, T& value) {
    const size_t n = acceptedLength(first, last);
    if (n == 0) return {first, std::errc::invalid_argument};
    const std::string text(first, n);  // strtod needs an end the text itself marks
    errno = 0;
    char* end = nullptr;
    T v;
    if constexpr (sizeof(T) == sizeof(float))
        v = std::strtof(text.c_str(), &end);
    else
        v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + n) return {first, std::errc::invalid_argument};
    if (errno == ERANGE && (std::isinf(v) || v == 0)) return {first + n, std::errc::result_out_of_range};
    value = v;
    return {first + n, std::errc{}};
}

std::to_chars_result put(char* first, char* last, const std::string& s) {
    if (s.size() > static_cast<size_t>(last - first)) return {last, std::errc::value_too_large};
    std::memcpy(first, s.data(), s.size());
    return {first + s.size(), std::errc{}};
}

std::string printed(const char* format, int precision, double v) {
    char small[64];
    int n = std::snprintf(small, sizeof small, format, precision, v);
    if (n < 0) return {};
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), format, precision, v);
    big.resize(static_cast<size_t>(n));
    return big;
}

std::string special(double v) {
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    return v < 0 ? "-inf" : "inf";
}

// Shortest round trip: the fewest significant digits that read back as the same value, then
// plain or scientific notation, whichever is shorter (plain on a tie), as std::to_chars does.
// The length of a whole number's plain form is its digit count either way.
template <typename T>
std::string shortest(T v) {
    if (!std::isfinite(v)) return special(v);
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    const int maxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
    std::string sci;
    for (int p = 0; p < maxDigits; ++p) {
        sci = printed("%.*e", p, static_cast<double>(v));
        T back;
        if constexpr (sizeof(T) == sizeof(float))
            back = std::strtof(sci.c_str(), nullptr);
        else
            back = std::strtod(sci.c_str(), nullptr);
        if (back == v) break;
    }
    const bool negative = sci[0] == '-';
    const size_t e = sci.find('e');
    const int exponent = std::atoi(sci.c_str() + e + 1);
    std::string digits;
    for (size_t i = 0; i < e; ++i)
        if (sci[i] >= '0' && sci[i] <= '9') digits += sci[i];
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int n = static_cast<int>(digits.size());
    std::string plain;
    if (exponent >= 0) {
        // A whole number too long for its shortest digits is spelt as its exact value, as the
        // standard does (190944592.f is "190944592", not "190944590").
        if (exponent + 1 >= n)
            plain = printed("%.*f", 0, std::fabs(static_cast<double>(v)));
        else
            plain.append(digits, 0, static_cast<size_t>(exponent + 1)).append(1, '.').append(digits, static_cast<size_t>(exponent + 1));
    } else {
        plain.append("0.").append(static_cast<size_t>(-exponent - 1), '0').append(digits);
    }
    // Appended piece by piece: GCC 12 mistakes a "." + substr() for an overlapping copy.
    std::string scientific(1, digits[0]);
    if (n > 1) scientific.append(1, '.').append(digits, 1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += exp;
    const std::string& best = plain.size() <= scientific.size() ? plain : scientific;
    return negative ? "-" + best : best;
}

}  // namespace

std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return parse(first, last, value);
}
std::from_chars_result fromChars(const char* first, const char* last, float& value) {
    return parse(first, last, value);
}
std::to_chars_result toChars(char* first, char* last, double value) {
    return put(first, last, shortest(value));
}
std::to_chars_result toChars(char* first, char* last, float value) {
    return put(first, last, shortest(value));
}
std::to_chars_result toChars(char* first, char* last, double value, std::chars_format format, int precision) {
    if (!std::isfinite(value)) return put(first, last, special(value));
    const char* spec = format == std::chars_format::fixed        ? "%.*f"
                       : format == std::chars_format::scientific ? "%.*e"
                                                                 : "%.*g";
    return put(first, last, printed(spec, precision, value));
}

}  // namespace engine::number::fallback
