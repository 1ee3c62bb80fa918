// CashGetTipWindow: the payment notice, a child window that shows an amount of cash just paid
// (the caller has already added it to the balance) and offers to pay it once more for a
// rewarded video ("wheelCashDouble"). Closing it without the video asks for the "cashGet"
// interstitial. After a granted video it closes itself. The CashNoticeOffer model says what
// each button pays and that the offer settles once.
//
// How to open it:
//   - with this header: CashGetTipWindow::Show(amount), or Show(amount, closeFunc) to run
//     closeFunc once the notice has closed (either way: doubled or dismissed);
//   - by class name, without this header (the lucky wheel, the automation's `show`):
//       UIWindow::ShowClass("CashGetTipWindow", StringTools::ToText(amount))
//     or, to add a close callback, through the registry entry:
//       if (auto* e = UIWindow::FindClass("CashGetTipWindow"); e && e->showWith)
//           if (UIWindow* w = e->showWith(StringTools::ToText(amount))) w->AddOnCloseFunc(cb);
//     The argument is the amount in dollars as decimal text ("0.25"); text that is not a
//     finite number of 0 or more shows $0.00 and is logged; an amount above kLargestAmount is
//     refused (no window, nullptr). ShowClass without an argument also shows $0.00.
// The window shows first and takes its amount after: OnShow draws $0.00 and Show replaces it
// at once. Template "UI/CashGetTipWindow": labelCash; buttons callDouble and callClose.
// Main thread only.
#pragma once
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/Callback.h"
#include "data/CashNoticeOffer.h"
#include "engine/Object.h"
#include "ui/UIWindow.h"

namespace engine::ui {
class Text;
}

namespace game {

class CashGetTipWindow : public engine::Cloneable<CashGetTipWindow, UIWindow> {
public:
    static constexpr std::string_view kClassName = "CashGetTipWindow";
    static engine::Handle<CashGetTipWindow> Instance;

    engine::ui::Text* labelCash = nullptr;
    float get = 0;  // the amount shown, dollars

    // The largest amount a notice shows: up to it a float holds every cent (2^24 cents), and no
    // payment of the game comes near it.
    static constexpr double kLargestAmount = 167772.16;

    static CashGetTipWindow* Show(float num);
    static CashGetTipWindow* Show(float num, Callback closeFunc);
    static void Close();
    // The class registry's entries: no amount, or the amount as text (see above).
    static UIWindow* ShowFromClass() { return Show(0); }
    static UIWindow* ShowFromClass(std::string_view amount);

    void OnShow() override;
    void callDouble();
    void callClose();

    nlohmann::json dumpState() const;  // dump section "cashGet"
    static void describe(engine::ClassInfo<CashGetTipWindow>& c);

private:
    void showAmount();
    CashNoticeOffer m_offer;
};

}  // namespace game
