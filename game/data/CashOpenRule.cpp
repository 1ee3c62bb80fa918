/*
 * Compares the marker's wanted state with the switch's value at the call.
 */
#include "data/CashOpenRule.h"

#include "data/CashUtil.h"

namespace game {

bool CashOpenRule::shouldBeActive() const {
    return shouldBeActive(CashUtil::isCashOpen());
}

}  // namespace game
