#include "content/ConfigFile.h"

#include <array>
#include <cstddef>

#include "BuildSettings.h"

namespace game {
namespace {

// Each text arrives as pieces: literal runs and build settings in between. The pieces are
// joined at compile time so that the texts stay plain constants without start-up work.
template <size_t N>
constexpr size_t totalLength(const char* const (&parts)[N]) {
    size_t length = 0;
    for (const char* part : parts)
        for (const char* c = part; *c != '\0'; ++c) ++length;
    return length;
}

template <size_t Length, size_t N>
constexpr std::array<char, Length + 1> join(const char* const (&parts)[N]) {
    std::array<char, Length + 1> out{};
    size_t at = 0;
    for (const char* part : parts)
        for (const char* c = part; *c != '\0'; ++c) out[at++] = *c;
    return out;
}

constexpr const char* kGameConfigParts[] = {
#include "content/gameConfig.inc"
};
constexpr const char* kLevelsParts[] = {
#include "content/levels.inc"
};
constexpr const char* kLevelIdsParts[] = {
#include "content/levelIds.inc"
};

constexpr size_t kGameConfigLength = totalLength(kGameConfigParts);
constexpr size_t kLevelsLength = totalLength(kLevelsParts);
constexpr size_t kLevelIdsLength = totalLength(kLevelIdsParts);
constexpr auto kGameConfig = join<kGameConfigLength>(kGameConfigParts);
constexpr auto kLevels = join<kLevelsLength>(kLevelsParts);
constexpr auto kLevelIds = join<kLevelIdsLength>(kLevelIdsParts);

}  // namespace

constinit const std::string_view ConfigFile::gameConfig{kGameConfig.data(), kGameConfigLength};
constinit const std::string_view ConfigFile::levelsStr{kLevels.data(), kLevelsLength};
constinit const std::string_view ConfigFile::levelIdsStr{kLevelIds.data(), kLevelIdsLength};

}  // namespace game
