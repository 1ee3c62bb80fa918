/*
 * Keeps the on/off pictures of the settings window in step with the sound manager, which holds the
 * actual switches. The toggle handlers change the manager first and then redraw from it, so the
 * window keeps no setting of its own. The contact and privacy handlers build their links from the
 * build settings.
 */
#include "screens/SettingsWindow.h"

#include <nlohmann/json.hpp>

#include "BuildSettings.h"
#include "audio/PlayAudio.h"
#include "audio/SoundManager.h"
#include "engine/Device.h"
#include "screens/Links.h"
#include "engine/Node.h"
#include "ui/NodeTools.h"
#include "ui/UIRoot.h"

namespace game {

engine::Handle<SettingsWindow> SettingsWindow::Instance;

void SettingsWindow::describe(engine::ClassInfo<SettingsWindow>& c) {
    c.base<UIWindow>();
    c.field("soundOn", &SettingsWindow::soundOn);
    c.field("soundOff", &SettingsWindow::soundOff);
    c.field("vibrationOn", &SettingsWindow::vibrationOn);
    c.field("vibrationOff", &SettingsWindow::vibrationOff);
    c.handler("changeSound", &SettingsWindow::changeSound);
    c.handler("changeVibration", &SettingsWindow::changeVibration);
    c.handler("callContact", &SettingsWindow::callContact);
    c.handler("callPrivacy", &SettingsWindow::callPrivacy);
    c.handler("callHome", &SettingsWindow::callHome);
}

SettingsWindow* SettingsWindow::Show() {
    UIRoot::installInstanceDump("settings", Instance);
    return UIRoot::showChildInstance(Instance);
}

void SettingsWindow::Close() {
    UIRoot::closeInstance(Instance);
}

void SettingsWindow::OnShow() {
    updateSwitches();
}

void SettingsWindow::updateSwitches() {
    // Read once for both halves of the pair, so they always get opposite values.
    const bool sound = SoundManager::GetSoundSwitch();
    NodeTools::SetShown(soundOn, sound);
    NodeTools::SetShown(soundOff, !sound);
    const bool vibration = SoundManager::GetVibrationSwitch();
    NodeTools::SetShown(vibrationOn, vibration);
    NodeTools::SetShown(vibrationOff, !vibration);
}

void SettingsWindow::changeSound() {
    SoundManager::ChangeSoundSwitch();
    updateSwitches();
    // Must follow the change, because the new state decides whether the sound is heard.
    PlayAudio::PlayOk();
}

void SettingsWindow::changeVibration() {
    SoundManager::ChangeVibrationSwitch();
    updateSwitches();
    SoundManager::PlayVibration();
}

void SettingsWindow::callContact() {
    Links::Open(std::string("mailto:") + BuildSettings::CONTACT_EMAIL);
}

void SettingsWindow::callPrivacy() {
    // The path brings its own leading slash, so the host setting should not end with one.
    Links::Open(std::string(BuildSettings::REMOTE_CONFIG_HOST) + kPrivacyPath);
}

void SettingsWindow::callHome() {
    // Only closes this window, with its closing animation and no callback; it opens no other
    // screen.
    CloseAnim(nullptr, kCloseAnimTime);
}

// Reports what the window shows, not what the manager holds, with each half separate so a pair out
// of step is visible.
nlohmann::json SettingsWindow::dumpState() const {
    return {{"sound", NodeTools::IsShown(soundOn)},
            {"soundOff", NodeTools::IsShown(soundOff)},
            {"vibration", NodeTools::IsShown(vibrationOn)},
            {"vibrationOff", NodeTools::IsShown(vibrationOff)},
            {"openedUrls", engine::Device::openedUrls()}};
}

}  // namespace game
