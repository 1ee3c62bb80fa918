// SettingsWindow: the settings, a child window opened from the menu and the fail screen.
// The sound and vibration switches (one of each on/off pair of parts visible) turn the sound
// manager's switches; turning sound on answers with the OK sound (none when turned off),
// turning vibration on answers with one vibration. The contact button opens a "mailto:" link to
// the build's contact address, the privacy button the page "/privacy.html" on the build's
// remote configuration host (always over TLS: the host is a build setting, not remote data).
// Template "UI/SettingsWindow". Uses OnShow. Main thread only.
#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/Object.h"
#include "ui/UIWindow.h"

namespace engine {
class Node;
}

namespace game {

class SettingsWindow : public engine::Cloneable<SettingsWindow, UIWindow> {
public:
    static constexpr std::string_view kClassName = "SettingsWindow";
    static engine::Handle<SettingsWindow> Instance;

    static inline const std::string kPrivacyPath = "/privacy.html";

    // ---- set on the template ----
    engine::Node* soundOn = nullptr;
    engine::Node* soundOff = nullptr;
    engine::Node* vibrationOn = nullptr;
    engine::Node* vibrationOff = nullptr;

    static SettingsWindow* Show();
    static void Close();

    void OnShow() override;

    // ---- bound to the template ----
    void changeSound();
    void changeVibration();
    void callContact();
    void callPrivacy();
    void callHome();

    // Shows the switches as the sound manager has them (after the M key too).
    void updateSwitches();

    // The automation's view (dump section "settings").
    nlohmann::json dumpState() const;

    static void describe(engine::ClassInfo<SettingsWindow>& c);
};

}  // namespace game
