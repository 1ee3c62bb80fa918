// EnumNames: the names of an enumeration's values, so that data written by hand (templates) can
// say "ScaleAlpha" where the code has 21. An enumeration publishes its names with a function
// that argument-dependent lookup finds, declared beside it (in its namespace):
//
//   std::span<const engine::EnumName> enumNames(AnimType);
//
// The values keep their numbers; a name is only another way to write one. Names compare ignoring
// case, '-' and '_', so "OutBack", "out-back" and "out_back" name the same value.
#pragma once
#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

struct EnumName {
    std::string_view name;
    int value = 0;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { enumNames(e) } -> std::convertible_to<std::span<const EnumName>>;
};

// Whether two names are the same name (see above).
bool sameEnumName(std::string_view a, std::string_view b);
// The value that `name` names, or none.
std::optional<int> enumValue(std::span<const EnumName> names, std::string_view name);
// The names in order, "Disable, Alpha, Scale": for messages that say what would have been right.
std::string enumNameList(std::span<const EnumName> names);

}  // namespace engine
