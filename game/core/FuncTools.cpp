#include "core/FuncTools.h"

#include <algorithm>
#include <numeric>

#include "core/StringTools.h"
#include "engine/Random.h"

namespace game {

std::vector<int> FuncTools::getRandomIndex(int count, int max) {
    const int take = std::clamp(count, 0, std::max(max, 0));
    std::vector<int> pool(static_cast<std::size_t>(std::max(max, 0)));
    std::iota(pool.begin(), pool.end(), 0);
    // A partial Fisher-Yates shuffle: each draw is uniform over the values not drawn yet, which
    // is what drawing and rejecting repeats gives, without the unbounded retries.
    for (int i = 0; i < take; ++i) {
        const int pick = engine::Random::range(i, max);
        std::swap(pool[static_cast<std::size_t>(i)], pool[static_cast<std::size_t>(pick)]);
    }
    pool.resize(static_cast<std::size_t>(take));
    return pool;
}

int FuncTools::DotNumCompare(std::string_view first, std::string_view second) {
    const auto a = StringTools::Split(first, '.');
    const auto b = StringTools::Split(second, '.');
    auto pieceValue = [](const std::vector<std::string_view>& pieces, std::size_t i) {
        int value = 0;
        if (i >= pieces.size() || !StringTools::TryParseInt(pieces[i], value)) value = 0;
        return value;
    };
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const int x = pieceValue(a, i);
        const int y = pieceValue(b, i);
        if (x > y) return 1;
        if (x < y) return -1;
    }
    return 0;
}

}  // namespace game
