// CashWindow: the wallet, a child window that shows the cash balance of the moment it opens
// ("My Wallet: $12.50"); it does not follow later changes. Opened from the menu, the playing
// screen, the fail screen and the knife collection.
// Template "UI/CashWindow": labelCash; a close button bound to callClose. Uses OnShow.
// Main thread only.
#pragma once
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/Object.h"
#include "ui/UIWindow.h"

namespace engine::ui {
class Text;
}

namespace game {

class CashWindow : public engine::Cloneable<CashWindow, UIWindow> {
public:
    static constexpr std::string_view kClassName = "CashWindow";
    static engine::Handle<CashWindow> Instance;

    engine::ui::Text* labelCash = nullptr;

    static CashWindow* Show();
    static void Close();

    void OnShow() override;
    void callClose() { callCloseAnim(); }

    nlohmann::json dumpState() const;  // dump section "wallet"
    static void describe(engine::ClassInfo<CashWindow>& c);
};

}  // namespace game
