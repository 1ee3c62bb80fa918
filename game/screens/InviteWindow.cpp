#include "screens/InviteWindow.h"

#include <algorithm>

#include "BuildSettings.h"
#include "content/GameLocalizationWrap.h"
#include "core/StringTools.h"
#include "core/TimeUtil.h"
#include "data/CashUtil.h"
#include "data/CodePlayerPrefs.h"
#include "data/Redeem.h"
#include "engine/Automation.h"
#include "engine/Clipboard.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/ShareWrap.h"
#include "screens/CashGetTipWindow.h"
#include "screens/DialogWindow.h"
#include "ui/UIRoot.h"

namespace game {
namespace {

std::string upper(std::string text) {
    for (char& ch : text)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return text;
}

bool hasCodeLength(const std::string& text) {
    return engine::ui::InputField::countCharacters(text) == static_cast<size_t>(InviteWindow::kCodeLength);
}

std::string shareText(const std::string& code, const std::string& url) {
    return "Congratulations! You get a big reward from a friend! Please enter Zestwick and Input Reward "
           "Code: " +
           code + " to Get!\n" + url;
}

}  // namespace

engine::Handle<InviteWindow> InviteWindow::Instance;
std::string InviteWindow::InviteId;
std::string InviteWindow::InviteURL = BuildSettings::STORE_LINK;
std::string InviteWindow::lastMessage;

void InviteWindow::describe(engine::ClassInfo<InviteWindow>& c) {
    c.base<UIWindow>();
    c.field("labelInviteId", &InviteWindow::labelInviteId);
    c.field("labelInviteURL", &InviteWindow::labelInviteURL);
    c.field("labelGetDes", &InviteWindow::labelGetDes);
    c.field("input", &InviteWindow::input);
    c.handler("callHome", &InviteWindow::callHome);
    c.handler("callCopyCode", &InviteWindow::callCopyCode);
    c.handler("callCopyURL", &InviteWindow::callCopyURL);
    c.handler("callInvite", &InviteWindow::callInvite);
    c.handler("callGet", &InviteWindow::callGet);
}

void InviteWindow::init() {
    std::string code = CodePlayerPrefs::Get(StoredKeys::userInviteId);
    if (code.empty()) {
        code = Redeem::CreateOne(kCodeLength);
        CodePlayerPrefs::Set(StoredKeys::userInviteId, code);
    }
    InviteId = code;
    engine::automation::setDumpSection("invite", [] { return dumpInvite(); });
}

InviteWindow* InviteWindow::Show() {
    return UIRoot::showChildInstance(Instance);
}

void InviteWindow::Close() {
    UIRoot::closeInstance(Instance);
}

std::string InviteWindow::shortURL() {
    return BuildSettings::STORE_LINK_DISPLAY;
}

void InviteWindow::OnShow() {
    if (labelInviteId) labelInviteId->setText(InviteId);
    if (labelInviteURL) labelInviteURL->setText(shortURL());
    shareParam = ShareObject();
    shareParam.type = ShareObject::ShareType::URL;
    shareParam.url = InviteURL;
    shareParam.text = shareText(InviteId, InviteURL);
    updateGetLabel();
}

void InviteWindow::updateGetLabel() {
    if (!labelGetDes) return;
    const bool small = CodePlayerPrefs::Get(StoredKeys::inviteRewardCount) > kFullRewards - 1;
    labelGetDes->setText(GameLocalizationWrap::Get("InviteGetDes") + " <color=#FFD200>" +
                         (small ? "$0.10" : "$1.00") + "</color>");
}

void InviteWindow::callCopyCode() {
    engine::Clipboard::set(InviteId);
}

void InviteWindow::callCopyURL() {
    engine::Clipboard::set(InviteURL);
}

void InviteWindow::callInvite() {
    ShareWrap::ShareCommon(shareParam);
}

void InviteWindow::refuse(engine::ui::InputField* field, const std::string& message) {
    if (field) field->clear();
    lastMessage = message;
    DialogWindow::Show(message, nullptr, nullptr);
}

void InviteWindow::callGet() {
    std::string t = input ? input->text() : std::string();
    if (t.empty() || !hasCodeLength(t)) return refuse(input, kMsgWrongCode);
    t = upper(t);
    if (t == InviteId) return refuse(input, kMsgOwnCode);
    std::vector<std::string> entered = StringTools::StringToStringList(
        CodePlayerPrefs::Get(StoredKeys::inviteRewardEntered));
    if (std::find(entered.begin(), entered.end(), t) != entered.end()) return refuse(input, kMsgRepeated);

    const int d = TimeUtil::GetCurrentDay();
    const int s = CodePlayerPrefs::Get(StoredKeys::inviteRewardCountTodayDay);
    int c = CodePlayerPrefs::Get(StoredKeys::inviteRewardCountToday);
    if (d != s) {
        CodePlayerPrefs::Set(StoredKeys::inviteRewardCountTodayDay, d);
        CodePlayerPrefs::Set(StoredKeys::inviteRewardCountToday, 0);
        c = 0;
    } else if (c > kDailyLimit - 1) {
        return refuse(input, kMsgTooMany);
    }
    if (!Redeem::VerifyCode(t)) return refuse(input, kMsgWrongCode);

    const int n = CodePlayerPrefs::Get(StoredKeys::inviteRewardCount);
    if (n < kFullRewards) {
        CashUtil::changeUserCash(kFullReward);
        CashGetTipWindow::Show(kFullReward);
    } else {
        if (CashUtil::getUserCash() < CashUtil::kMaxCash) CashUtil::changeUserCash(kSmallReward);
        CashGetTipWindow::Show(kSmallReward);
    }
    CodePlayerPrefs::Set(StoredKeys::inviteRewardCount, n + 1);
    entered.push_back(t);
    CodePlayerPrefs::Set(StoredKeys::inviteRewardEntered, StringTools::ListToString(entered));
    CodePlayerPrefs::Set(StoredKeys::inviteRewardCountToday, c + 1);
    if (input) input->clear();
    updateGetLabel();
}

nlohmann::json InviteWindow::dumpInvite() {
    nlohmann::json out;
    out["inviteId"] = InviteId;
    out["rewardCount"] = CodePlayerPrefs::Get(StoredKeys::inviteRewardCount);
    out["todayDay"] = CodePlayerPrefs::Get(StoredKeys::inviteRewardCountTodayDay);
    out["today"] = CodePlayerPrefs::Get(StoredKeys::inviteRewardCountToday);
    out["entered"] = StringTools::StringToStringList(CodePlayerPrefs::Get(StoredKeys::inviteRewardEntered));
    out["lastMessage"] = lastMessage;
    out["dialog"] = DialogWindow::Instance ? DialogWindow::Instance->msg : std::string();
    if (InviteWindow* w = Instance.get()) {
        out["window"] = {{"labelGetDes", w->labelGetDes ? w->labelGetDes->text() : std::string()},
                         {"input", w->input ? w->input->text() : std::string()},
                         {"share", w->shareParam.text},
                         {"shareType", ShareObject::TypeName(w->shareParam.type)}};
    }
    out["clipboard"] = engine::Clipboard::get();
    return out;
}

}  // namespace game
