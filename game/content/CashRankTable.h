// CashRankTable: the built-in cash ranking of 100 listed players, rank 1 first: a fictional
// first name, an avatar id (the picture "usericon/" + id; empty for the default picture) and
// the base amount in dollars. Base amounts fall strictly from rank to rank, each step between
// 2.00 and 4.00 dollars; the 80 avatar ids 2001 to 2080 go to the ranks with an avatar, in rank
// order. The ranking window adds the player's balance on top (CashRankWindow).
#pragma once
#include <array>
#include <string_view>

namespace game {

struct CashRankRow {
    std::string_view name;
    std::string_view iconId;
    float baseAmount;  // dollars
};

class CashRankTable {
public:
    static constexpr int kRows = 100;
    static const std::array<CashRankRow, kRows>& Rows();
};

}  // namespace game
