/*
 * Shows the balance after drawing, on each OnShow, whether the extra payment is offered, and sizes
 * the panel to match. The extra button plays a video whose callback takes the payment from
 * m_offer, closes this window and passes the amount to the payment notice. The plain close button
 * pays nothing.
 */
#include "screens/CashTipWindow.h"

#include <optional>
#include <nlohmann/json.hpp>

#include "core/StringTools.h"
#include "data/CashUtil.h"
#include "engine/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ADWrap.h"
#include "screens/CashGetTipWindow.h"
#include "ui/NodeTools.h"
#include "ui/UIRoot.h"
#include "ui/UITools.h"

namespace game {

engine::Handle<CashTipWindow> CashTipWindow::Instance;

void CashTipWindow::describe(engine::ClassInfo<CashTipWindow>& c) {
    c.base<UIWindow>();
    c.field("labelCash", &CashTipWindow::labelCash);
    c.field("btnExtra", &CashTipWindow::btnExtra);
    c.field("btnContinue", &CashTipWindow::btnContinue);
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
    const bool extra = CashTipOffer::drawExtra();
    NodeTools::SetShown(btnExtra, extra);
    fitPanel(extra);
}

// Both buttons sit on the panel's bottom edge, centred on their positions.
void CashTipWindow::fitPanel(bool extra) {
    using engine::ui::RectTransform;
    // If a button, the parent or a rectangle is missing, the panel keeps its current height.
    if (!btnExtra || !btnContinue || !btnExtra->parent()) return;
    auto* panel = btnExtra->parent()->getComponent<RectTransform>();
    const auto* extraRect = btnExtra->getComponent<RectTransform>();
    const auto* continueRect = btnContinue->getComponent<RectTransform>();
    if (!panel || !extraRect || !continueRect) return;
    // Measured once, before the first resize, because later the panel may already be shortened.
    // With a height of 600 and button tops at 250 and 130, hiding the extra button gives 600 - 120
    // = 480; measuring again on the next show would start from 480 and shrink it to 360.
    if (m_panelHeight <= 0) m_panelHeight = panel->sizeDelta().y;
    const auto top = [](const RectTransform* r) { return r->anchoredPosition().y + r->sizeDelta().y / 2; };
    UITools::setRectHeight(panel,
                           extra ? m_panelHeight : m_panelHeight - (top(extraRect) - top(continueRect)));
}

void CashTipWindow::callExtra() {
    engine::Handle<CashTipWindow> self(this);
    ADWrap::ShowVideo(
        [self] {
            CashTipWindow* w = self.get();
            // Gone meanwhile (the game went home): nothing to pay for.
            if (!w) return;
            // An empty result means nothing was paid, so the tip stays as it is and no notice
            // appears. The amount is kept in a local, so showing the notice does not depend on
            // this window once closing has begun.
            const std::optional<float> amount = w->m_offer.payExtra();
            if (!amount) return;
            w->CloseAnim(nullptr, kCloseAnimTime);
            CashGetTipWindow::Show(*amount);
        },
        "cashTip");
}

nlohmann::json CashTipWindow::dumpState() const {
    return {{"labelCash", labelCash ? labelCash->text() : std::string()},
            {"extra", NodeTools::IsShown(btnExtra)}};
}

}  // namespace game
