/*
 * Shows a payment that has already been made and lets the player have it paid a second time for a
 * video. Both Show overloads and the by-name entry end in Show(float), which stores the amount and
 * redraws the label. The two buttons then go through m_offer, whose answer decides whether the
 * window pays, closes or does nothing.
 */
#include "screens/CashGetTipWindow.h"

#include <cmath>
#include <string>
#include <nlohmann/json.hpp>

#include "core/Logs.h"
#include "core/StringTools.h"
#include "engine/ui/Text.h"
#include "platform/ADWrap.h"
#include "ui/UIRoot.h"

namespace game {

engine::Handle<CashGetTipWindow> CashGetTipWindow::Instance;

void CashGetTipWindow::describe(engine::ClassInfo<CashGetTipWindow>& c) {
    c.base<UIWindow>();
    c.field("labelCash", &CashGetTipWindow::labelCash);
    c.handler("callDouble", &CashGetTipWindow::callDouble);
    c.handler("callClose", &CashGetTipWindow::callClose);
}

CashGetTipWindow* CashGetTipWindow::Show(float num) {
    UIRoot::installInstanceDump("cashGet", Instance);
    CashGetTipWindow* w = UIRoot::showChildInstance(Instance);
    if (!w) return nullptr;
    w->get = num;
    w->showAmount();
    return w;
}

CashGetTipWindow* CashGetTipWindow::Show(float num, Callback closeFunc) {
    CashGetTipWindow* w = Show(num);
    if (w && closeFunc) w->AddOnCloseFunc(std::move(closeFunc));
    return w;
}

UIWindow* CashGetTipWindow::ShowFromClass(std::string_view amount) {
    double value = 0;
    // The finite test is needed because NaN compares false with everything, so it would pass both
    // the negative check and the upper limit below.
    if (!StringTools::TryParseDouble(amount, value) || !std::isfinite(value) || value < 0) {
        Logs::In("cash").warn("payment notice: '" + std::string(amount) + "' is no amount; showing $0.00");
        value = 0;
    }
    // Checked while the value is still a double, before the narrowing cast to float. Only the text
    // path has this limit; Show(float) takes its number as given.
    if (value > kLargestAmount) {
        Logs::In("cash").error("payment notice: '" + std::string(amount) + "' is more than any payment; not shown");
        return nullptr;
    }
    return Show(static_cast<float>(value));
}

void CashGetTipWindow::Close() {
    UIRoot::closeInstance(Instance);
}

void CashGetTipWindow::OnShow() {
    showAmount();
}

void CashGetTipWindow::showAmount() {
    if (labelCash) labelCash->setText(StringTools::Money(get));
}

void CashGetTipWindow::callDouble() {
    // This only asks whether the offer is still open. It is settled by payDouble in the video
    // callback, whose result must be checked again because the notice can be dismissed in between.
    if (!m_offer.open()) return;
    engine::Handle<CashGetTipWindow> self(this);
    ADWrap::ShowVideo(
        [self] {
            CashGetTipWindow* w = self.get();
            // Closed meanwhile: nothing to pay for.
            if (!w || !w->m_offer.payDouble(w->get)) return;
            w->CloseAnim(nullptr, kCloseAnimTime);
        },
        "wheelCashDouble");
}

void CashGetTipWindow::callClose() {
    // A false answer means the offer is already settled, so a second tap starts neither another
    // closing animation nor another interstitial.
    if (!m_offer.dismiss()) return;
    CloseAnim(nullptr, kCloseAnimTime);
    ADWrap::ShowFullPage("cashGet", false);
}

nlohmann::json CashGetTipWindow::dumpState() const {
    return {{"get", get}, {"labelCash", labelCash ? labelCash->text() : std::string()}};
}

}  // namespace game
