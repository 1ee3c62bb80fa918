#include "screens/CashTipWindow.h"

#include <optional>
#include <nlohmann/json.hpp>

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
    NodeTools::SetShown(btnExtra, CashTipOffer::drawExtra());
}

void CashTipWindow::callExtra() {
    engine::Handle<CashTipWindow> self(this);
    ADWrap::ShowVideo(
        [self] {
            CashTipWindow* w = self.get();
            // Gone meanwhile (the game went home): nothing to pay for.
            if (!w) return;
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
