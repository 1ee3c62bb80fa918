// LevelCatalogue: from a level number to a parsed level record. The catalogue maps a variant
// id ("1101", "99305") to its record text; the table maps a level number ("1" to "40") to the
// variant ids that may be played there. Every load draws one variant afresh with the
// engine's random source, so seeding it repeats a run.
//
// Levels above 40 reuse rows 36 to 40 in turn (41 -> 36, 45 -> 40, 46 -> 36), so every fifth
// level stays a boss. A level below 1, a missing or empty row, an id without a record or a
// record that does not parse is logged under the tag "level" and gives nullopt: the caller
// leaves the level unloaded.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/ConfigFile.h"
#include "content/GameConfig.h"
#include "content/KeyValueReader.h"

namespace game {

class LevelCatalogue {
public:
    using Levels = KeyValueMap;                                // variant id -> record text
    using LevelIds = std::map<std::string, std::vector<int>>;  // level number -> variant ids

    static constexpr int kTableRows = 40;

    // The catalogue as read; records stay text and are parsed each time they are played.
    static Levels ReadLevels(std::string_view text = ConfigFile::levelsStr);
    // The table, each row's ids read as a comma list (a piece that is not a number is 0).
    static LevelIds ReadLevelIds(std::string_view text = ConfigFile::levelIdsStr);

    // The table row a level plays: the level itself up to 40, then 36 + (level - 36) mod 5.
    // Levels below 1 come back unchanged (there is no such row).
    static int RowForLevel(int level);

    // One id of the level's row, drawn uniformly; nullopt when the row is missing or empty.
    static std::optional<int> PickVariantId(const LevelIds& levelIds, int level);

    // Maps, draws and parses. `pickedId`, when given, receives the id that was drawn.
    static std::optional<GameConfig> PickLevel(const Levels& levels, const LevelIds& levelIds, int level,
                                               int* pickedId = nullptr);
};

}  // namespace game
