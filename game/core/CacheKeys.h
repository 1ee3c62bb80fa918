// CacheKeys: every name the game keeps in the data cache, written once with the type it holds.
// `DataCache::Set(CacheKeys::tempKnife, 7)` stores exactly that type and
// `DataCache::Get(CacheKeys::tempKnife, 0)` reads it back, so a reader can no longer ask for
// another type than the writer stored.
#pragma once
#include <string_view>

namespace game {

template <class T>
struct CacheKey {
    using Type = T;
    std::string_view name;
};

namespace CacheKeys {

// The temporary knife design chosen after a boss, for the levels up to the next boss.
inline constexpr CacheKey<int> tempKnife{"temp_knife"};
// Set once the menu has been entered in this run (the first entry shows the loading panel).
inline constexpr CacheKey<bool> enterGame{"EnterGame"};
// Wall-clock time of the last interstitial shown, in seconds since 1970.
inline constexpr CacheKey<double> lastFullPageTime{"LastFullPageTime"};

}  // namespace CacheKeys
}  // namespace game
