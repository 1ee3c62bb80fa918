// InviteWindow: the invite screen, a child window opened from the menu. It shows the player's
// own reward code and a short form of the store link, copies either to the clipboard, shares
// an invitation, and redeems a friend's code for cash.
// The checks of a typed code, in their order, and what an accepted one pays belong to the
// InviteRedeem model; each refusal clears the input and tells the player through the message
// dialog, a payment is shown by the payment notice.
// init() runs once at start-up: the own code is made on the first start and kept for good.
// Template "UI/InviteWindow": labelInviteId, labelInviteURL, labelGetDes (rich text), input
// (InputField); buttons callHome, callCopyCode, callCopyURL, callInvite, callGet.
// The dump section "invite" (from init on) shows the own code, the counters, the redeemed
// codes and the last message either invite screen showed. Main thread only.
#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "data/InviteRedeem.h"
#include "engine/Object.h"
#include "platform/ShareObject.h"
#include "ui/UIWindow.h"

namespace engine::ui {
class InputField;
class Text;
}  // namespace engine::ui

namespace game {

class InviteWindow : public engine::Cloneable<InviteWindow, UIWindow> {
public:
    static constexpr std::string_view kClassName = "InviteWindow";
    static engine::Handle<InviteWindow> Instance;
    // The refusal's text in the player's language (keys InviteWrongCode, InviteOwnCode,
    // InviteRepeated, InviteTooMany).
    static std::string message(InviteRedeem::Refusal refusal);

    static std::string InviteId;     // the own code, set by init()
    static std::string InviteURL;    // the store-page link (a build setting)
    static std::string lastMessage;  // the last refusal either invite screen showed

    // ---- set on the template ----
    engine::ui::Text* labelInviteId = nullptr;
    engine::ui::Text* labelInviteURL = nullptr;
    engine::ui::Text* labelGetDes = nullptr;
    engine::ui::InputField* input = nullptr;

    ShareObject shareParam;

    static void init();
    static InviteWindow* Show();
    static void Close();

    void OnShow() override;
    void OnClose() override {}

    void callHome() { callCloseAnim(); }
    void callCopyCode();
    void callCopyURL();
    void callInvite();
    void callGet();
    void updateGetLabel();

    // Clears the input and shows the message in the dialog (both invite screens).
    static void refuse(engine::ui::InputField* input, const std::string& message);
    // The store link's short form shown on the screen.
    static std::string shortURL();

    static nlohmann::json dumpInvite();
    static void describe(engine::ClassInfo<InviteWindow>& c);
};

}  // namespace game
