/*
 * Shows the balance and, on some openings, offers one more payment for a rewarded video. OnShow
 * decides once whether the offer appears. A granted video marks the tip as paid, starts closing
 * it, adds the payment to the balance and passes the same amount on to CashGetTipWindow.
 */
#include "screens/CashTipWindow.h"

#include "core/StringTools.h"
#include "data/CashUtil.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "platform/ADWrap.h"
#include "screens/CashGetTipWindow.h"
#include "ui/NodeTools.h"
#include "ui/UIRoot.h"

namespace game {

engine::Handle<CashTipWindow> CashTipWindow::Instance;

void CashTipWindow::describe(engine::ClassInfo<CashTipWindow>& c) {
    c.base<UIWindow>();
    c.field("labelCash", &CashTipWindow::labelCash);
    c.field("btnExtra", &CashTipWindow::btnExtra);
    c.handler("callClose", &CashTipWindow::callClose);
    c.handler("callExtra", &CashTipWindow::callExtra);
}

CashTipWindow* CashTipWindow::Show() {
    UIRoot::installInstanceDump("cashTip", Instance);
    return UIRoot::showChildInstance(Instance);
}

void CashTipWindow::Close() {
    UIRoot::closeInstance(Instance);
}

void CashTipWindow::OnShow() {
    if (labelCash) labelCash->setText(StringTools::Money(CashUtil::getUserCash()));
    // One draw per opening: the chance falls as the balance grows and is 0 while closed.
    NodeTools::SetShown(btnExtra, CashUtil::isThisTimeUseCash());
}

void CashTipWindow::callExtra() {
    // The video can outlast the window, so the callback holds a handle instead of this.
    engine::Handle<CashTipWindow> self(this);
    ADWrap::ShowVideo(
        [self] {
            CashTipWindow* w = self.get();
            // Gone meanwhile (the game went home), or already paid: nothing to pay for.
            if (!w || w->m_paid) return;
            // Set before anything else happens, so a repeated grant during the closing animation
            // stops at the test above.
            w->m_paid = true;
            w->CloseAnim(nullptr, kCloseAnimTime);
            // Asked for once and kept, so the sum paid and the sum in the notice agree.
            const float amount = CashUtil::GetThisTimeGetNum(1);
            CashUtil::changeUserCash(amount);
            CashGetTipWindow::Show(amount);
        },
        "cashTip");
}

nlohmann::json CashTipWindow::dumpState() const {
    // Both values are read from the widgets, so the dump reports what is displayed, not the
    // current balance.
    return {{"labelCash", labelCash ? labelCash->text() : std::string()},
            {"extra", NodeTools::IsShown(btnExtra)}};
}

}  // namespace game
