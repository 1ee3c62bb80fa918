/*
 * Writes the two balances into labels as text, and drops a window's listeners by the name they
 * were registered under, so wndName must not change between Follow and Unfollow.
 */
#include "screens/BalanceLabels.h"

#include "core/StringTools.h"
#include "data/CashUtil.h"
#include "data/UserData.h"
#include "engine/ui/Text.h"

namespace game {

void BalanceLabels::Unfollow(const UIWindow& window) {
    GameEvent::Unregister(GameEvent::EventKey::CoinEvent, window.wndName);
    GameEvent::Unregister(GameEvent::EventKey::CashEvent, window.wndName);
}

void BalanceLabels::ShowCoins(engine::ui::Text* label) {
    if (label) label->setText(StringTools::ToText(UserData::getUserCoin()));
}

void BalanceLabels::ShowCash(engine::ui::Text* label) {
    if (label) label->setText(StringTools::Money(CashUtil::getUserCash()));
}

}  // namespace game
