// CashTipWindow: the cash tip after a boss level, a child window opened by the playing screen
// while the cash feature is open and the player holds cash. It shows the balance and, on one
// draw of the cash chance (never while the cash feature is closed), an extra-payment button:
// a rewarded video ("cashTip") pays one cash payment, closes the tip and shows the payment
// notice. What it pays, and that it pays once, is the CashTipOffer model's. The playing
// screen adds its own close callback (the rating prompt or an interstitial, then the knife
// chooser).
// Without the extra button the panel drops that button's slot (the height from its top to the
// continue button's top), the parts above it anchored to the panel's top.
// Template "UI/CashTipWindow": labelCash, btnExtra (callExtra), btnContinue; close button callClose.
// Uses OnShow. Main thread only.
#pragma once
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "data/CashTipOffer.h"
#include "engine/Object.h"
#include "ui/UIWindow.h"

namespace engine {
class Node;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class CashTipWindow : public engine::Cloneable<CashTipWindow, UIWindow> {
public:
    static constexpr std::string_view kClassName = "CashTipWindow";
    static engine::Handle<CashTipWindow> Instance;

    engine::ui::Text* labelCash = nullptr;
    engine::Node* btnExtra = nullptr;
    engine::Node* btnContinue = nullptr;

    static CashTipWindow* Show();
    static void Close();

    void OnShow() override;
    void callClose() { callCloseAnim(); }
    void callExtra();

    nlohmann::json dumpState() const;  // dump section "cashTip"
    static void describe(engine::ClassInfo<CashTipWindow>& c);

private:
    void fitPanel(bool extra);

    CashTipOffer m_offer;
    float m_panelHeight = 0;  // the template's, with the extra button
};

}  // namespace game
