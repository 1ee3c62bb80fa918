#include "data/CashNoticeOffer.h"

#include "data/CashUtil.h"

namespace game {

std::optional<float> CashNoticeOffer::payDouble(float shown) {
    if (m_settled) return std::nullopt;
    m_settled = true;
    CashUtil::changeUserCash(shown);
    return shown;
}

bool CashNoticeOffer::dismiss() {
    if (m_settled) return false;
    m_settled = true;
    return true;
}

}  // namespace game
