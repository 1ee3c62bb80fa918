// FuncTools: distinct random indices, dotted version comparison, and the free-id search that
// gives the scheduler its reusable ids.
#pragma once
#include <string_view>
#include <vector>

namespace game {

class FuncTools {
public:
    // Distinct values of 0 .. max-1 in the order drawn, until there are `count` of them or all
    // `max` are taken; count == max gives a random permutation. Uses the engine's random source,
    // so a seeded run draws the same indices.
    static std::vector<int> getRandomIndex(int count, int max);

    // 1 when `first` is the greater dotted version, -1 when smaller, 0 when equal. Missing pieces
    // count as "0" and a piece that is not a number as 0: 1.2 == 1.2.0, 1.10 > 1.9, 1.a == 1.0.
    static int DotNumCompare(std::string_view first, std::string_view second);

    // The smallest integer from 0 upward that is a key of none of the given int-keyed maps.
    template <typename... Maps>
    static int GetIntDictionaryEmptyId(const Maps&... maps) {
        int id = 0;
        while ((maps.contains(id) || ...)) ++id;
        return id;
    }
};

}  // namespace game
