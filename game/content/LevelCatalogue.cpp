/*
 * Finds a record for a level number in two lookups: the level's table row gives one drawn variant
 * id, and that id gives the record text, which GameConfig::LoadLevel parses. Both maps are
 * searched by plain decimal text, so a row written "07" would not be found. The functions keep no
 * state; the caller holds both maps and passes them in.
 */
#include "content/LevelCatalogue.h"

#include "core/Logs.h"
#include "core/StringTools.h"
#include "engine/Random.h"

namespace game {
namespace {
constexpr std::string_view kTag = "level";
}

LevelCatalogue::Levels LevelCatalogue::ReadLevels(std::string_view text) {
    return KeyValueReader::Parse(text);
}

LevelCatalogue::LevelIds LevelCatalogue::ReadLevelIds(std::string_view text) {
    LevelIds table;
    for (const auto& [level, ids] : KeyValueReader::Parse(text))
        table[level] = StringTools::StringToIntList(ids);
    return table;
}

int LevelCatalogue::RowForLevel(int level) {
    // Levels below 1 also leave here unchanged, for PickVariantId() to refuse. Past this line
    // level 47 plays row 36 + 11 % 5 = 37.
    if (level <= kTableRows) return level;
    // The last block of five (36 to 40) repeats without end.
    return 36 + (level - 36) % 5;
}

std::optional<int> LevelCatalogue::PickVariantId(const LevelIds& levelIds, int level) {
    const int row = RowForLevel(level);
    const auto it = levelIds.find(std::to_string(row));
    if (level < 1 || it == levelIds.end() || it->second.empty()) {
        Logs::In(kTag).error("no variants for level " + std::to_string(level) + " (row " +
                             std::to_string(row) + ")");
        return std::nullopt;
    }
    const int count = static_cast<int>(it->second.size());
    return it->second[static_cast<size_t>(engine::Random::range(0, count))];
}

std::optional<GameConfig> LevelCatalogue::PickLevel(const Levels& levels, const LevelIds& levelIds, int level,
                                                    int* pickedId) {
    const std::optional<int> id = PickVariantId(levelIds, level);
    if (!id) return std::nullopt;
    // Written before the record is looked up, so the caller learns the id even when the result is
    // nullopt; when no id was drawn it stays untouched.
    if (pickedId) *pickedId = *id;
    const auto record = levels.find(std::to_string(*id));
    if (record == levels.end()) {
        Logs::In(kTag).error("level " + std::to_string(level) + " names variant " + std::to_string(*id) +
                             ", which the catalogue does not hold");
        return std::nullopt;
    }
    std::optional<GameConfig> config = GameConfig::LoadLevel(record->second);
    if (!config) Logs::In(kTag).error("variant " + std::to_string(*id) + " does not parse");
    return config;
}

}  // namespace game
