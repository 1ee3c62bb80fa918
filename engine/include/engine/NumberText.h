// NumberText: floating-point numbers to and from text in the invariant form of std::to_chars and
// std::from_chars ("." whatever the locale, shortest round-trip spelling), also where the
// standard library lacks the floating-point forms (the web build's toolchain). Call these
// instead of the std:: floating-point overloads; integers keep using std:: directly.
//   - fromChars: as std::from_chars with chars_format::general: no leading blanks or "+", no
//     hexadecimal; "inf", "infinity" and "nan" are read; out of range leaves `value` as it was.
//   - toChars: shortest text that reads back as the same value, or the given format and
//     precision as printf's %f / %e / %g spell it.
// With the standard forms present these are the standard calls; the fallback namespace is the
// other implementation, built everywhere so tests hold it to the standard's spelling.
#pragma once
#include <charconv>
#include <concepts>

namespace engine::number {

namespace fallback {
std::from_chars_result fromChars(const char* first, const char* last, double& value);
std::from_chars_result fromChars(const char* first, const char* last, float& value);
std::to_chars_result toChars(char* first, char* last, double value);
std::to_chars_result toChars(char* first, char* last, float value);
std::to_chars_result toChars(char* first, char* last, double value, std::chars_format format, int precision);
}  // namespace fallback

#if defined(__EMSCRIPTEN__)
#define ZW_NUMBER_TEXT_FALLBACK 1
#endif

#ifdef ZW_NUMBER_TEXT_FALLBACK
inline std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return fallback::fromChars(first, last, value);
}
inline std::from_chars_result fromChars(const char* first, const char* last, float& value) {
    return fallback::fromChars(first, last, value);
}
inline std::to_chars_result toChars(char* first, char* last, double value) {
    return fallback::toChars(first, last, value);
}
inline std::to_chars_result toChars(char* first, char* last, float value) {
    return fallback::toChars(first, last, value);
}
inline std::to_chars_result toChars(char* first, char* last, double value, std::chars_format format,
                                    int precision) {
    return fallback::toChars(first, last, value, format, precision);
}
#else
inline std::from_chars_result fromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
inline std::from_chars_result fromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
inline std::to_chars_result toChars(char* first, char* last, double value) {
    return std::to_chars(first, last, value);
}
inline std::to_chars_result toChars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}
inline std::to_chars_result toChars(char* first, char* last, double value, std::chars_format format,
                                    int precision) {
    return std::to_chars(first, last, value, format, precision);
}
#endif

// Integers have the standard forms everywhere; these let one template serve both kinds.
template <std::integral T>
std::from_chars_result fromChars(const char* first, const char* last, T& value) {
    return std::from_chars(first, last, value);
}
template <std::integral T>
std::to_chars_result toChars(char* first, char* last, T value) {
    return std::to_chars(first, last, value);
}

}  // namespace engine::number
