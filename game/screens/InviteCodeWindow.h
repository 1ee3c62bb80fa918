// InviteCodeWindow: the short invite-code prompt the fail screen opens (at most twice per
// install). Only the code entry: a genuine 8-character code (any case) records the closed cash
// decision, pays $1.00 through the payment notice, sets the invite reward count to 1, adds the
// code to the redeemed list and closes the prompt. It tests neither the own code, nor codes
// redeemed before, nor the daily limit, and leaves the daily count alone. Anything else clears
// the input and shows "Please enter the correct Reward Code". The rules are InviteRedeem's.
// Template "UI/InviteCodeWindow": input (InputField); buttons callHome and callGet.
// Main thread only.
#pragma once
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/Object.h"
#include "ui/UIWindow.h"

namespace engine::ui {
class InputField;
}

namespace game {

class InviteCodeWindow : public engine::Cloneable<InviteCodeWindow, UIWindow> {
public:
    static constexpr std::string_view kClassName = "InviteCodeWindow";
    static engine::Handle<InviteCodeWindow> Instance;

    engine::ui::InputField* input = nullptr;

    static InviteCodeWindow* Show();
    static void Close();

    void OnShow() override {}
    void OnClose() override {}
    void callHome() { callCloseAnim(); }
    void callGet();

    nlohmann::json dumpState() const;  // dump section "inviteCode"
    static void describe(engine::ClassInfo<InviteCodeWindow>& c);

private:
    bool m_closing = false;
};

}  // namespace game
