// BalanceLabels: the coin and cash labels the menu, the playing screen, the fail screen and the
// knife collection keep. Follow(window) redraws them at once, through the window's own
// updateCoin and updateCash, and again on every "CoinEvent" and "CashEvent" until
// Unfollow(window) (from OnClose); the listeners reach the window through a handle, so a window
// already gone is skipped. ShowCoins/ShowCash are the redraws themselves, for an absent label a
// no-op. Main thread only.
#pragma once
#include "core/GameEvent.h"
#include "engine/Object.h"
#include "ui/UIWindow.h"

namespace engine::ui {
class Text;
}

namespace game {

class BalanceLabels {
public:
    template <class Window>
    static void Follow(Window& window) {
        engine::Handle<Window> self(&window);
        window.updateCoin();
        GameEvent::Register(GameEvent::EventKey::CoinEvent, window.wndName, [self] {
            if (auto* w = self.get()) w->updateCoin();
        });
        window.updateCash();
        GameEvent::Register(GameEvent::EventKey::CashEvent, window.wndName, [self] {
            if (auto* w = self.get()) w->updateCash();
        });
    }
    static void Unfollow(const UIWindow& window);

    static void ShowCoins(engine::ui::Text* label);  // the coin balance as a whole number
    static void ShowCash(engine::ui::Text* label);   // the cash balance, "$" and two decimals
};

}  // namespace game
