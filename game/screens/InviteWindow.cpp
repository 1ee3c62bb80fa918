/*
 * Drives the invite screen, with the player's own code and store link held in statics that outlive
 * any one window. init must run before the first Show, because OnShow copies InviteId into the
 * label and the share text. Redeeming passes the typed text and InviteId to InviteRedeem, then
 * either reports the refusal or shows the payment and refreshes the next reward. The refusal
 * helpers are static so that the short code prompt can use them too.
 */
#include "screens/InviteWindow.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "BuildSettings.h"
#include "content/GameLocalizationWrap.h"
#include "core/StringTools.h"
#include "data/CodePlayerPrefs.h"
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

// The table's text with the player's code for {code} and the store link for {link}.
std::string shareText(const std::string& code, const std::string& url) {
    std::string text = GameLocalizationWrap::Get("InviteShareText");
    // Replaces only the first occurrence of each mark, and a translation lacking a mark is left as
    // it is. With code AB12CD34, "Use {code}: {link}" first becomes "Use AB12CD34: {link}", then
    // the link is filled in.
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{code}", code}, {"{link}", url}})
        if (const size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
    return text;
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

// The dump section is installed here and not in Show, so it can be read before the window has ever
// opened.
void InviteWindow::init() {
    InviteId = InviteRedeem::ownCode();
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
    // Starting from a fresh ShareObject keeps values of an earlier showing out of the fields not
    // set below.
    shareParam = ShareObject();
    shareParam.type = ShareObject::ShareType::URL;
    shareParam.url = InviteURL;
    shareParam.text = shareText(InviteId, InviteURL);
    updateGetLabel();
}

// Called on show and again after each accepted code, since the amount comes from
// InviteRedeem::nextReward() and may differ once a code is redeemed.
void InviteWindow::updateGetLabel() {
    if (!labelGetDes) return;
    labelGetDes->setText(GameLocalizationWrap::Compose(
        "InviteGetDes", "<color=#FFD200>" + StringTools::Money(InviteRedeem::nextReward()) + "</color>"));
}

void InviteWindow::callCopyCode() {
    engine::Clipboard::set(InviteId);
}

// Copies the full link, not the short form displayed in the label.
void InviteWindow::callCopyURL() {
    engine::Clipboard::set(InviteURL);
}

// Relies on OnShow having filled shareParam; the text is not rebuilt at the time of sharing.
void InviteWindow::callInvite() {
    ShareWrap::ShareCommon(shareParam);
}

// The message is kept in lastMessage as well as shown, so the dump still reports it after the
// dialog closes. A null field is allowed.
void InviteWindow::refuse(engine::ui::InputField* field, const std::string& message) {
    if (field) field->clear();
    lastMessage = message;
    DialogWindow::Show(message, nullptr, nullptr);
}

// WrongCode leaves the switch and shares the final return, which therefore also serves as the
// fallback for a value with no case of its own.
std::string InviteWindow::message(InviteRedeem::Refusal refusal) {
    switch (refusal) {
        case InviteRedeem::Refusal::OwnCode:
            return GameLocalizationWrap::Get("InviteOwnCode");
        case InviteRedeem::Refusal::Repeated:
            return GameLocalizationWrap::Get("InviteRepeated");
        case InviteRedeem::Refusal::TooMany:
            return GameLocalizationWrap::Get("InviteTooMany");
        case InviteRedeem::Refusal::WrongCode:
            break;
    }
    return GameLocalizationWrap::Get("InviteWrongCode");
}

void InviteWindow::callGet() {
    // A missing input field counts as empty text. InviteId goes along so that the player's own
    // code can be recognised.
    const InviteRedeem::Result result = InviteRedeem::redeem(input ? input->text() : std::string(), InviteId);
    // Leaving here on a refusal keeps the payment notice and the label refresh for accepted codes
    // only.
    if (result.refusal) return refuse(input, message(*result.refusal));
    CashGetTipWindow::Show(result.shown);
    if (input) input->clear();
    updateGetLabel();
}

// Static, so it works with no window open: the counters come from stored preferences, and the
// "window" entry appears only while an instance exists.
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
