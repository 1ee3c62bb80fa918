/*
 * Shows the player's cash balance behind a localized caption in a child window, with one shared
 * Instance that Show, Close and the state dump work through.
 */
#include "screens/CashWindow.h"

#include <nlohmann/json.hpp>

#include "content/GameLocalizationWrap.h"
#include "core/StringTools.h"
#include "data/CashUtil.h"
#include "engine/ui/Text.h"
#include "ui/UIRoot.h"

namespace game {

engine::Handle<CashWindow> CashWindow::Instance;

void CashWindow::describe(engine::ClassInfo<CashWindow>& c) {
    c.base<UIWindow>();
    c.field("labelCash", &CashWindow::labelCash);
    c.handler("callClose", &CashWindow::callClose);
}

CashWindow* CashWindow::Show() {
    UIRoot::installInstanceDump("wallet", Instance);
    return UIRoot::showChildInstance(Instance);
}

void CashWindow::Close() {
    UIRoot::closeInstance(Instance);
}

void CashWindow::OnShow() {
    // Composed only when the window is shown, so a balance that changes while it is open appears
    // at the next showing.
    if (labelCash) labelCash->setText(GameLocalizationWrap::Compose("MyWallet", StringTools::Money(CashUtil::getUserCash()), ": "));
}

nlohmann::json CashWindow::dumpState() const {
    return {{"labelCash", labelCash ? labelCash->text() : std::string()}};
}

}  // namespace game
