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
float readFloat(const json& value, bool* wasNumber = nullptr) {
    double number = 0;
    if (value.is_number()) {
        number = value.get<double>();
    } else if (!value.is_string() ||
               !StringTools::TryParseDouble(value.get_ref<const std::string&>(), number)) {
        return 0.0f;
    }
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) return 0.0f;
    if (wasNumber) *wasNumber = true;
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

// A rotation step as read; false when a value in it is not a finite number (a word, nan,
// 1e39), which makes the step unusable rather than a turn of 0.
bool readStep(const json& value, std::vector<float>& out, bool& allNumbers) {
    out.clear();
    allNumbers = true;
    if (value.is_null()) return true;
    if (!value.is_array()) return false;
    out.reserve(value.size());
    for (const json& element : value) {
        bool number = false;
        out.push_back(readFloat(element, &number));
        allNumbers = allNumbers && number;
    }
    return true;
}

// What a playable record holds. A step turns the board at most ten turns, for at most an hour;
// items stand within ten turns of the top. Beyond these a value is a broken record, and left in
// it would carry the board (and the physics bodies on it) to positions no float can hold.
constexpr float kMaxStepAngle = 3600.0f;
constexpr float kMaxStepSeconds = 3600.0f;
constexpr float kMaxEase = 1000.0f;  // unknown curves play the default one; this keeps it an int
constexpr float kMaxItemAngle = 3600.0f;

bool usableStep(const std::vector<float>& step) {
    return step.size() >= 3 && std::fabs(step[0]) <= kMaxStepAngle && step[1] >= 0 &&
           step[1] <= kMaxStepSeconds && std::fabs(step[2]) <= kMaxEase;
}

// How many of an item a board holds at most (GameConfig.h says why); the rest are not bounded
// by a count of their own.
size_t countLimit(std::string_view key) {
    if (key == "knifes") return GameConfig::kMaxKnifes;
    if (key == "apples") return GameConfig::kMaxApples;
    return std::numeric_limits<size_t>::max();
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
        if (it->get<int>() > kMaxLife)
            return fail("\"maxLife\" is beyond the " + std::to_string(kMaxLife) + " knives a level can show");
        maxLife = it->get<int>();
    }

    const auto steps = root.find("rotates");
    if (steps == root.end() || !steps->is_array()) return fail("\"rotates\" is missing or not a list");
    rotates.clear();
    rotates.reserve(steps->size());
    size_t droppedSteps = 0;
    for (const json& step : *steps) {
        std::vector<float> numbers;
        bool allNumbers = true;
        if (!readStep(step, numbers, allNumbers)) return fail("a rotation step is not a list");
        if (!allNumbers || !usableStep(numbers)) {
            ++droppedSteps;
            continue;
        }
        rotates.push_back(std::move(numbers));
    }
    if (droppedSteps > 0)
        Logs::In(kTag).warn("level record: " + std::to_string(droppedSteps) +
                            " rotation step(s) dropped: a step is [angle, seconds, ease], finite, at most " +
                            "3600 degrees and 3600 seconds");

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
        if (const size_t limit = countLimit(key); list->size() > limit)
            return fail(std::string("\"") + key + "\" holds more than the " + std::to_string(limit) +
                        " a board can show");
        const size_t before = list->size();
        std::erase_if(*list, [](float a) { return std::fabs(a) > kMaxItemAngle; });
        if (list->size() != before)
            Logs::In(kTag).warn(std::string("level record: \"") + key +
                                "\": " + std::to_string(before - list->size()) +
                                " angle(s) beyond 3600 degrees dropped");
    }
    return true;
}

}  // namespace game
