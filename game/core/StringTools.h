// StringTools: the list text form kept in preferences, vector texts for the log, and the number
// reading and writing every other text of the game goes through.
//
// List text form: every element as text followed by a comma, the last one included ("3,5,");
// bools are the words True and False; an empty list is the empty string. Readers split at
// commas and drop empty pieces, so a trailing comma or a doubled one is harmless.
// Numbers are always written and read in the invariant form ("2.5", never "2,5"), whatever
// locale the process runs in: nothing here goes through std::locale or printf.
#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

template <typename V>
concept Vec2Like = requires(const V& v) {
    { v.x } -> std::convertible_to<double>;
    { v.y } -> std::convertible_to<double>;
};

template <typename V>
concept Vec3Like = Vec2Like<V> && requires(const V& v) {
    { v.z } -> std::convertible_to<double>;
};

class StringTools {
public:
    static std::string ListToString(const std::vector<std::string>& list);
    static std::string ListToString(const std::vector<int>& list);
    static std::string ListToString(const std::vector<bool>& list);

    static std::vector<std::string> StringToStringList(std::string_view text);
    // A piece that is not a decimal integer reads as 0.
    static std::vector<int> StringToIntList(std::string_view text);
    // A piece that is not true or false (any letter case) reads as false.
    static std::vector<bool> StringToBoolList(std::string_view text);

    // "{x,y}" with exactly `decimals` digits after the point, e.g. {1.0000,2.5000}.
    template <Vec2Like V>
    static std::string Vec2ToString(const V& v, int decimals) {
        const double parts[] = {double(v.x), double(v.y)};
        return VectorText(parts, 2, decimals);
    }
    template <Vec3Like V>
    static std::string Vec3ToString(const V& v, int decimals) {
        const double parts[] = {double(v.x), double(v.y), double(v.z)};
        return VectorText(parts, 3, decimals);
    }

    // The UTF-8 bytes of the text (our strings are UTF-8 already).
    static std::vector<std::uint8_t> StringToBytes(std::string_view text);

    // Invariant number texts. Floats use the shortest form that reads back to the same value.
    static std::string ToText(int value);
    static std::string ToText(long long value);
    static std::string ToText(double value);
    static std::string ToText(float value);
    static std::string ToText(bool value);  // True / False
    // Fixed notation with exactly `decimals` digits after the point ("F2" is Fixed(v, 2)),
    // correctly rounded from the value's exact binary form.
    static std::string Fixed(double value, int decimals);
    // A cash amount as the player sees it: "$" and the dollars with two decimals ("$1.50").
    static std::string Money(float dollars);

    // Decimal integer with optional surrounding blanks and sign; false on anything else,
    // including a value that does not fit.
    static bool TryParseInt(std::string_view text, int& out);
    // Decimal number ("1", "-2.5", "1e3") with optional surrounding blanks and sign.
    static bool TryParseDouble(std::string_view text, double& out);
    // The word true or false in any letter case, with optional surrounding blanks.
    static bool TryParseBool(std::string_view text, bool& out);

    // "{a,b,...}" of `count` components in Fixed form.
    static std::string VectorText(const double* parts, int count, int decimals);

    static std::string_view Trim(std::string_view text);
    // Splits at every `separator`, keeping empty pieces.
    static std::vector<std::string_view> Split(std::string_view text, char separator);
};

}  // namespace game
