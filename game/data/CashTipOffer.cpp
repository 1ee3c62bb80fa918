#include "data/CashTipOffer.h"

#include "data/CashUtil.h"

namespace game {

bool CashTipOffer::drawExtra() {
    return CashUtil::isThisTimeUseCash();
}

std::optional<float> CashTipOffer::payExtra() {
    if (m_paid) return std::nullopt;
    m_paid = true;
    const float amount = CashUtil::GetThisTimeGetNum(1);
    CashUtil::changeUserCash(amount);
    return amount;
}

}  // namespace game
