// zestwick-tool levels: look at the level catalogue and table the game ships with.
//   levels dump        every record (all fields but the raw text) and the whole table, as JSON
//   levels row LEVEL   the table row that LEVEL plays, as JSON
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "Commands.h"
#include "ToolArgs.h"
#include "content/LevelCatalogue.h"
#include "core/StringTools.h"

namespace tool {
namespace {

using nlohmann::ordered_json;

constexpr const char* kHelp =
    "usage: zestwick-tool levels dump | levels row LEVEL\n"
    "  dump        print every level record and the level table as JSON\n"
    "  row LEVEL   print the table row that LEVEL plays (levels past 40 reuse rows 36 to 40)\n";
constexpr const char* kDumpUsage =
    "usage: zestwick-tool levels dump\n"
    "  prints {\"records\": {id: record}, \"table\": {level: [ids]}}; exit 1 if a record does not parse\n";
constexpr const char* kRowUsage =
    "usage: zestwick-tool levels row LEVEL\n"
    "  prints {\"level\": LEVEL, \"row\": ROW, \"ids\": [...]}; exit 1 if LEVEL has no row\n";

// Numbers as the catalogue writes them: 360 rather than 360.0, 2.7 rather than 2.70000005.
ordered_json number(float value) {
    // Whole values become JSON integers. The 1e15 bound keeps the cast within long long; infinity
    // fails it, and NaN already fails the equality test.
    if (std::nearbyint(value) == value && std::fabs(value) < 1e15f) return static_cast<long long>(value);
    double shortest = 0;
    // Widening 2.7f directly would give about 2.7000000477. Going through its text and parsing
    // that as a double gives the double nearest to 2.7, which the JSON writer prints as 2.7.
    game::StringTools::TryParseDouble(game::StringTools::ToText(value), shortest);
    return shortest;
}

ordered_json numbers(const std::vector<float>& values) {
    // Starts as an explicit array so that an empty list prints as [] and not as null.
    ordered_json out = ordered_json::array();
    for (float v : values) out.push_back(number(v));
    return out;
}

// Each entry of rotates is itself a list of numbers, so it becomes an array of arrays.
// ordered_json keeps the fields in the order written here, which keeps dumps comparable.
ordered_json recordJson(const game::GameConfig& c) {
    ordered_json steps = ordered_json::array();
    for (const auto& step : c.rotates) steps.push_back(numbers(step));
    return ordered_json{{"maxLife", c.maxLife},        {"rotates", steps},
                        {"isBoss", c.isBoss},          {"img", c.img},
                        {"knifes", numbers(c.knifes)}, {"apples", numbers(c.apples)},
                        {"snows", numbers(c.snows)},   {"hearts", numbers(c.hearts)},
                        {"bombs", numbers(c.bombs)}};
}

// Ids and level numbers sort as numbers, not as text ("10" after "9").
template <typename Map>
std::vector<typename Map::const_iterator> numericOrder(const Map& map) {
    // Holds iterators rather than copies, so the map must outlive the result and must not lose
    // entries meanwhile. Both callers pass a named local map for this reason.
    std::vector<typename Map::const_iterator> order;
    for (auto it = map.begin(); it != map.end(); ++it) order.push_back(it);
    // The shorter key goes first and equal lengths compare as text: "9" before "10" by length,
    // "10" before "12" by digits. This matches numeric order for plain non-negative numbers
    // without leading zeros.
    std::stable_sort(order.begin(), order.end(), [](auto a, auto b) {
        return a->first.size() != b->first.size() ? a->first.size() < b->first.size() : a->first < b->first;
    });
    return order;
}

int dump(const ToolArgs& args) {
    if (args.help()) {
        std::fputs(kDumpUsage, stdout);
        return kOk;
    }
    // The subcommand name is itself a positional, so 1 means nothing may follow "dump".
    args.expectPositionals(1);
    const auto levels = game::LevelCatalogue::ReadLevels();
    const auto table = game::LevelCatalogue::ReadLevelIds();
    int status = kOk;
    ordered_json records = ordered_json::object();
    for (auto it : numericOrder(levels)) {
        const auto config = game::GameConfig::LoadLevel(it->second);
        // One bad record does not stop the dump. It is named on stderr, kept in the JSON as null
        // so its id stays visible, and turns the final status to 1.
        if (!config) {
            std::fprintf(stderr, "zestwick-tool levels: record %s does not parse\n", it->first.c_str());
            status = kNegative;
            records[it->first] = nullptr;
            continue;
        }
        records[it->first] = recordJson(*config);
    }
    ordered_json rows = ordered_json::object();
    for (auto it : numericOrder(table)) rows[it->first] = it->second;
    std::printf("%s\n", ordered_json{{"records", records}, {"table", rows}}.dump(2).c_str());
    return status;
}

int row(const ToolArgs& args) {
    if (args.help()) {
        std::fputs(kRowUsage, stdout);
        return kOk;
    }
    args.expectPositionals(2);
    // Text that is not a whole number throws a usage error (exit 2), whereas a well-formed level
    // outside the range below is a negative answer (exit 1).
    const long long level = parseInteger(args.positional(1, "LEVEL"), "LEVEL");
    // Tested on the long long, before the cast to int, so a huge level cannot wrap round to a
    // valid one.
    if (level < 1 || level > std::numeric_limits<int>::max()) {
        std::fprintf(stderr, "zestwick-tool levels: level %lld has no row (levels start at 1)\n", level);
        return kNegative;
    }
    // Several levels can share a row, so the output gives both the level asked for and the row it
    // plays.
    const int rowNumber = game::LevelCatalogue::RowForLevel(static_cast<int>(level));
    const auto table = game::LevelCatalogue::ReadLevelIds();
    // The table is keyed by decimal text, so row 7 is looked up as "7".
    const auto it = table.find(std::to_string(rowNumber));
    if (it == table.end()) {
        std::fprintf(stderr, "zestwick-tool levels: the table has no row %d\n", rowNumber);
        return kNegative;
    }
    std::printf("%s\n",
                ordered_json{{"level", level}, {"row", rowNumber}, {"ids", it->second}}.dump().c_str());
    return kOk;
}

}  // namespace

// Declares no options or flags of its own, so anything but help is rejected while parsing. Help
// given with a subcommand is left to dump or row, which print their own text before checking
// arguments.
int runLevels(const Args& args) {
    const ToolArgs parsed(args, {}, {});
    if (parsed.positionals().empty()) {
        if (parsed.help()) {
            std::fputs(kHelp, stdout);
            return kOk;
        }
        throw UsageError{"missing subcommand: dump or row (try --help)"};
    }
    const std::string& sub = parsed.positionals()[0];
    if (sub == "dump") return dump(parsed);
    if (sub == "row") return row(parsed);
    throw UsageError{"unknown subcommand '" + sub + "' (try --help)"};
}

}  // namespace tool
