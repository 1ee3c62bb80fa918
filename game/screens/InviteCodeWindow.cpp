/*
 * Handles the short code prompt: callGet passes the typed text to InviteRedeem and acts on the
 * result. A refusal goes through InviteWindow's shared helpers, while an accepted code shows the
 * payment notice and starts the closing animation.
 */
#include "screens/InviteCodeWindow.h"

#include <string>
#include <nlohmann/json.hpp>

#include "data/InviteRedeem.h"
#include "engine/ui/InputField.h"
#include "screens/CashGetTipWindow.h"
#include "screens/InviteWindow.h"
#include "ui/UIRoot.h"

namespace game {

engine::Handle<InviteCodeWindow> InviteCodeWindow::Instance;

void InviteCodeWindow::describe(engine::ClassInfo<InviteCodeWindow>& c) {
    c.base<UIWindow>();
    c.field("input", &InviteCodeWindow::input);
    c.handler("callHome", &InviteCodeWindow::callHome);
    c.handler("callGet", &InviteCodeWindow::callGet);
}

InviteCodeWindow* InviteCodeWindow::Show() {
    UIRoot::installInstanceDump("inviteCode", Instance);
    return UIRoot::showChildInstance(Instance);
}

void InviteCodeWindow::Close() {
    UIRoot::closeInstance(Instance);
}

void InviteCodeWindow::callGet() {
    // Closing after a reward: a second tap must not pay the same code again.
    if (m_closing) return;
    const InviteRedeem::Result result = InviteRedeem::redeemInPrompt(input ? input->text() : std::string());
    // Returning here leaves m_closing false, so the prompt stays open for another try. The refusal
    // is also recorded in InviteWindow::lastMessage.
    if (result.refusal) return InviteWindow::refuse(input, InviteWindow::message(*result.refusal));
    CashGetTipWindow::Show(result.shown);
    if (input) input->clear();
    // Nothing here sets this back to false, so one window instance accepts at most one code.
    m_closing = true;
    CloseAnim(nullptr, kCloseAnimTime);
}

nlohmann::json InviteCodeWindow::dumpState() const {
    return {{"input", input ? input->text() : std::string()}};
}

}  // namespace game
