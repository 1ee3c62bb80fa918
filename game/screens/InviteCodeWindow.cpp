#include "screens/InviteCodeWindow.h"

#include <string>
#include <vector>

#include "core/StringTools.h"
#include "data/CashUtil.h"
#include "data/CodePlayerPrefs.h"
#include "data/Redeem.h"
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
    std::string t = input ? input->text() : std::string();
    if (!t.empty() &&
        engine::ui::InputField::countCharacters(t) == static_cast<size_t>(InviteWindow::kCodeLength)) {
        for (char& ch : t)
            if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        std::vector<std::string> entered = StringTools::StringToStringList(CodePlayerPrefs::Get(StoredKeys::inviteRewardEntered));
        if (Redeem::VerifyCode(t)) {
            CashUtil::setCashOpen(false);
            CashUtil::initCashOpen();
            CashUtil::changeUserCash(InviteWindow::kFullReward);
            CashGetTipWindow::Show(InviteWindow::kFullReward);
            CodePlayerPrefs::Set(StoredKeys::inviteRewardCount, 1);
            entered.push_back(t);
            CodePlayerPrefs::Set(StoredKeys::inviteRewardEntered, StringTools::ListToString(entered));
            if (input) input->clear();
            m_closing = true;
            CloseAnim(nullptr, kCloseAnimTime);
            return;
        }
    }
    InviteWindow::refuse(input, InviteWindow::kMsgWrongCode);
}

nlohmann::json InviteCodeWindow::dumpState() const {
    return {{"input", input ? input->text() : std::string()}};
}

}  // namespace game
