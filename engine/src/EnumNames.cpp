/*
 * Compares enum names while ignoring ASCII case, hyphens and underscores, and uses that to find a
 * value in a table or list its names.
 */
#include "engine/EnumNames.h"

namespace engine {
namespace {

bool ignored(char c) {
    return c == '-' || c == '_';
}

char folded(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool sameEnumName(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    for (;;) {
        while (i < a.size() && ignored(a[i])) ++i;
        while (j < b.size() && ignored(b[j])) ++j;
        // Both must run out together, so a mere prefix does not match; "in-quad" and "InQuad" do.
        if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
        if (folded(a[i++]) != folded(b[j++])) return false;
    }
}

std::optional<int> enumValue(std::span<const EnumName> names, std::string_view name) {
    // The first match wins if two names differ only in ignored characters.
    for (const EnumName& n : names)
        if (sameEnumName(n.name, name)) return n.value;
    return std::nullopt;
}

std::string enumNameList(std::span<const EnumName> names) {
    std::string out;
    for (const EnumName& n : names) {
        if (!out.empty()) out += ", ";
        out += n.name;
    }
    return out;
}

}  // namespace engine
