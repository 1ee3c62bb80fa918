// InviteWindow: the invite screen, a child window opened from the menu. It shows the player's
// own reward code and a short form of the store link, copies either to the clipboard, shares
// an invitation, and redeems a friend's code for cash.
// A friend's code (callGet) is checked in this order, each refusal clearing the input and
// telling the player through the message dialog: 8 characters; not the own code (any case);
// not redeemed before on this device; at most 5 accepted codes per local day (tested before
// the code itself, so a valid sixth one is refused too); a genuine code. Accepted codes pay
// $1.00 for each of the first 10 rewards and $0.10 after that (nothing is added from a
// balance of 95 up; the notice shows $0.10 all the same), through the payment notice.
// init() runs once at start-up: the own code is made on the first start and kept for good.
// Template "UI/InviteWindow": labelInviteId, labelInviteURL, labelGetDes (rich text), input
// (InputField); buttons callHome, callCopyCode, callCopyURL, callInvite, callGet.
// The dump section "invite" (from init on) shows the own code, the counters, the redeemed
// codes and the last message either invite screen showed. Main thread only.
#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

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
    static constexpr int kCodeLength = 8;
    static constexpr int kDailyLimit = 5;
    static constexpr int kFullRewards = 10;  // rewards paid $1.00; later ones pay $0.10
    static constexpr float kFullReward = 1.0f;
    static constexpr float kSmallReward = 0.1f;

    // The texts the player reads in the message dialog.
    static inline const std::string kMsgWrongCode = "Please enter the correct Reward Code";
    static inline const std::string kMsgOwnCode = "Can't enter the code of yourself";
    static inline const std::string kMsgRepeated = "You have got rewards from this friend";
    static inline const std::string kMsgTooMany = "You have enter too many codes. Please retry tomorrow";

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
