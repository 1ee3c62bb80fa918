/*
 * Gives the player an invite code to share and pays for codes received from others. init must run
 * before the window is shown, because OnShow copies the static InviteId into the label and the
 * share text. callGet runs a chain of refusals, then pays and updates the stored count, code list
 * and daily count together. Those values live in CodePlayerPrefs, so they outlast the window, and
 * InviteCodeWindow writes some of them as well.
 */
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

// Works on its own copy and changes only a to z, so the length checked beforehand still holds
// afterwards.
std::string upper(std::string text) {
    for (char& ch : text)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return text;
}

// Uses the input field's own character count instead of the string's byte size.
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

// The code is created once and then reused: an empty stored value counts as none, and the new code
// is saved at once so that later runs show the same one.
void InviteWindow::init() {
    std::string code = CodePlayerPrefs::GetString(kInviteIdKey, "");
    if (code.empty()) {
        code = Redeem::CreateOne(kCodeLength);
        CodePlayerPrefs::SetString(kInviteIdKey, code);
    }
    InviteId = code;
    // Registered here and not in Show, so the section can be dumped while no window is open.
    engine::automation::setDumpSection("invite", [] { return dumpInvite(); });
}

InviteWindow* InviteWindow::Show() {
    return UIRoot::showChildInstance(Instance);
}

void InviteWindow::Close() {
    UIRoot::closeInstance(Instance);
}

// For display only; copying and sharing use the full InviteURL.
std::string InviteWindow::shortURL() {
    return BuildSettings::STORE_LINK_DISPLAY;
}

void InviteWindow::OnShow() {
    if (labelInviteId) labelInviteId->setText(InviteId);
    if (labelInviteURL) labelInviteURL->setText(shortURL());
    // Starts from a fresh object so that nothing from an earlier showing is carried over.
    shareParam = ShareObject();
    shareParam.type = ShareObject::ShareType::URL;
    shareParam.url = InviteURL;
    shareParam.text = shareText(InviteId, InviteURL);
    updateGetLabel();
}

void InviteWindow::updateGetLabel() {
    if (!labelGetDes) return;
    // Must agree with the n < kFullRewards test in callGet, since the label promises what the next
    // code pays. At a count of kFullRewards - 1 it still offers the full reward; one more switches
    // it to the small one.
    const bool small = CodePlayerPrefs::GetInt(kCountKey, 0) > kFullRewards - 1;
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

// Static and given the field, so InviteCodeWindow can refuse in the same way. A null field is
// allowed; the message is kept for the dump.
void InviteWindow::refuse(engine::ui::InputField* field, const std::string& message) {
    if (field) field->clear();
    lastMessage = message;
    DialogWindow::Show(message, nullptr, nullptr);
}

// The checks run in a fixed order, and the first that fails picks the message. Nothing is paid or
// added to the list until all have passed.
void InviteWindow::callGet() {
    std::string t = input ? input->text() : std::string();
    if (t.empty() || !hasCodeLength(t)) return refuse(input, kMsgWrongCode);
    // Has to come before the comparisons below, or a lower-case spelling would get past the
    // own-code and repeat checks.
    t = upper(t);
    if (t == InviteId) return refuse(input, kMsgOwnCode);
    std::vector<std::string> entered = StringTools::StringToStringList(
        CodePlayerPrefs::GetString(kEnteredKey, StringTools::ListToString(std::vector<std::string>{})));
    if (std::find(entered.begin(), entered.end(), t) != entered.end()) return refuse(input, kMsgRepeated);

    const int d = TimeUtil::GetCurrentDay();
    const int s = CodePlayerPrefs::GetInt(kTodayDayKey, 0);
    int c = CodePlayerPrefs::GetInt(kTodayKey, 0);
    // Any different day, not just a later one, starts a new count. The stored reset remains even
    // if the code is refused below, and c is zeroed too because c + 1 is stored at the end.
    if (d != s) {
        CodePlayerPrefs::SetInt(kTodayDayKey, d);
        CodePlayerPrefs::SetInt(kTodayKey, 0);
        c = 0;
    } else if (c > kDailyLimit - 1) {
        return refuse(input, kMsgTooMany);
    }
    // A code that fails here leaves the daily count as it was, so wrong guesses do not use up the
    // limit.
    if (!Redeem::VerifyCode(t)) return refuse(input, kMsgWrongCode);

    const int n = CodePlayerPrefs::GetInt(kCountKey, 0);
    // n is the count before this code, so counts 0 to kFullRewards - 1 earn the full reward.
    if (n < kFullRewards) {
        CashUtil::changeUserCash(kFullReward);
        CashGetTipWindow::Show(kFullReward);
    } else {
        // A balance already at kMaxCash gets no more from small rewards, yet the code is still
        // recorded as used.
        if (CashUtil::getUserCash() < CashUtil::kMaxCash) CashUtil::changeUserCash(kSmallReward);
        CashGetTipWindow::Show(kSmallReward);
    }
    CodePlayerPrefs::SetInt(kCountKey, n + 1);
    entered.push_back(t);
    CodePlayerPrefs::SetString(kEnteredKey, StringTools::ListToString(entered));
    CodePlayerPrefs::SetInt(kTodayKey, c + 1);
    if (input) input->clear();
    // Needs the new count stored above, because the label reads it back from the preferences.
    updateGetLabel();
}

nlohmann::json InviteWindow::dumpInvite() {
    nlohmann::json out;
    out["inviteId"] = InviteId;
    out["rewardCount"] = CodePlayerPrefs::GetInt(kCountKey, 0);
    out["todayDay"] = CodePlayerPrefs::GetInt(kTodayDayKey, 0);
    out["today"] = CodePlayerPrefs::GetInt(kTodayKey, 0);
    out["entered"] = StringTools::StringToStringList(CodePlayerPrefs::GetString(kEnteredKey, ""));
    out["lastMessage"] = lastMessage;
    out["dialog"] = DialogWindow::Instance ? DialogWindow::Instance->msg : std::string();
    // The "window" entry exists only while the window does; the other values come from statics,
    // preferences and the clipboard.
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
