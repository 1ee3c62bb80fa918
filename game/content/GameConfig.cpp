#include "content/GameConfig.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/Logs.h"
#include "core/StringTools.h"

namespace game {
namespace {

using nlohmann::json;

constexpr std::string_view kTag = "level";

// A value's text read as a number: numbers as they are, a string through its text; anything
// else (a word, true, an object, a value out of range) places the item at 0.
float readFloat(const json& value) {
    double number = 0;
    if (value.is_number()) {
        number = value.get<double>();
    } else if (!value.is_string() ||
               !StringTools::TryParseDouble(value.get_ref<const std::string&>(), number)) {
        return 0.0f;
    }
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) return 0.0f;
    return static_cast<float>(number);
}

bool readFloatList(const json& value, std::vector<float>& out) {
    out.clear();
    if (value.is_null()) return true;
    if (!value.is_array()) return false;
    out.reserve(value.size());
    for (const json& element : value) out.push_back(readFloat(element));
    return true;
}

bool fail(std::string_view what) {
    Logs::In(kTag).error(std::string("level record not loaded: ") + std::string(what));
    return false;
}

}  // namespace

std::optional<GameConfig> GameConfig::LoadLevel(std::string_view text) {
    GameConfig record;
    if (!record.Parse(text)) return std::nullopt;
    return record;
}

bool GameConfig::Parse(std::string_view text) {
    rawData = std::string(text);
    const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!root.is_object()) return fail("not a JSON object");

    if (auto it = root.find("maxLife"); it != root.end()) {
        if (!it->is_number_integer()) return fail("\"maxLife\" is not a whole number");
        // Non-negative JSON integers arrive unsigned, negative ones signed.
        constexpr long long kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
        const bool fits = it->is_number_unsigned()
                              ? it->get<unsigned long long>() <= static_cast<unsigned long long>(kMax)
                              : it->get<long long>() >= kMin && it->get<long long>() <= kMax;
        if (!fits) return fail("\"maxLife\" is out of range");
        maxLife = it->get<int>();
    }

    const auto steps = root.find("rotates");
    if (steps == root.end() || !steps->is_array()) return fail("\"rotates\" is missing or not a list");
    rotates.clear();
    rotates.reserve(steps->size());
    for (const json& step : *steps) {
        std::vector<float> numbers;
        if (!readFloatList(step, numbers)) return fail("a rotation step is not a list");
        rotates.push_back(std::move(numbers));
    }

    if (auto it = root.find("isBoss"); it != root.end()) {
        if (!it->is_boolean()) return fail("\"isBoss\" is not true or false");
        isBoss = it->get<bool>();
    }
    if (auto it = root.find("img"); it != root.end()) {
        if (!it->is_string()) return fail("\"img\" is not a text");
        img = it->get<std::string>();
    }

    const std::pair<const char*, std::vector<float>*> items[] = {
        {"knifes", &knifes}, {"apples", &apples}, {"snows", &snows}, {"hearts", &hearts}, {"bombs", &bombs}};
    for (const auto& [key, list] : items) {
        auto it = root.find(key);
        if (it == root.end()) continue;
        if (!readFloatList(*it, *list)) return fail(std::string("\"") + key + "\" is not a list");
    }
    return true;
}

}  // namespace game
