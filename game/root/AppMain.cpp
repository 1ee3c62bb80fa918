#include "root/AppMain.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "BuildSettings.h"
#include "audio/GameBGMS.h"
#include "audio/SoundManager.h"
#include "content/GameLocalizationWrap.h"
#include "content/GameConfigWrap.h"
#include "core/BackKeyManager.h"
#include "core/InvokeFunc.h"
#include "core/Logs.h"
#include "data/CashUtil.h"
#include "data/KnifeCollection.h"
#include "engine/Automation.h"
#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Preload.h"
#include "engine/Scene.h"
#include "engine/ui/EventSystem.h"
#include "platform-sim/Companion.h"
#include "platform/ADWrap.h"
#include "platform/LocalNotificationWrap.h"
#include "platform/SDKManager.h"
#include "root/GameRegistry.h"
#include "screens/InviteWindow.h"
#include "screens/MainMenuWindow.h"
#include "screens/SettingsWindow.h"
#include "ui/ScreenNote.h"

namespace game {
namespace {

constexpr std::string_view kModule = "app";
constexpr const char* kNotificationKey = "LocalNotificationMsg";

std::string localized(const std::string& key) { return GameLocalizationWrap::Get(key); }

}  // namespace

// Every language the configuration lists ("Name:code;Name:code"), by its table code.
void AppMain::LoadLanguages() {
    std::vector<std::string> codes;
    const std::string list = GameConfigWrap::Get("Language");
    size_t start = 0;
    while (start <= list.size()) {
        const size_t end = std::min(list.find(';', start), list.size());
        const std::string entry = list.substr(start, end - start);
        if (const size_t colon = entry.find(':'); colon != std::string::npos && colon + 1 < entry.size())
            codes.push_back(entry.substr(colon + 1));
        start = end + 1;
    }
    GameLocalizationWrap::LoadLanguageAssets(codes);
}

namespace {

void reportFailure(const char* step, const char* what) {
    Logs::In(kModule).error(std::string(step) + " failed: " + what);
}

}  // namespace

AppMain* AppMain::Instance = nullptr;

namespace {
std::function<void()> g_moreRegistrations;
}  // namespace

AppMain* AppMain::CreateScene(std::function<void()> moreRegistrations) {
    // Stored before the AppMain component is added, because its awake makes the call.
    g_moreRegistrations = std::move(moreRegistrations);
    engine::Node* sdk = engine::Node::create(SDKManager::NodeName);
    sdk->addComponent<SDKManager>();
    engine::Node* root = engine::Node::create("AppMain");
    root->setTag(Tag);
    return root->addComponent<AppMain>();
}

void AppMain::awake() {
    Instance = this;
    engine::FrameLoop::setTargetFps(kTargetFps);
    Logs::m_Level = Logs::Level::Log;
    GameConfigWrap::LoadConfig();
    SDKManager::Init();
    // Before the first window opens and before any screen asks which other screens exist.
    GameRegistry::RegisterAll();
    if (g_moreRegistrations) g_moreRegistrations();
    if (!SoundManager::Instance) SoundManager::Create();
    SoundManager::Init();
    LoadLanguages();
    GameLocalizationWrap::SelectLanguage(GameLocalizationWrap::GetLanguage());

    engine::companion::installDumpSections();
    GameConfigWrap::InstallDumpSection();
    engine::automation::setDumpSection("cashOpen", [] { return CashUtil::isCashOpen(); });
    engine::automation::setDumpSection("knifeCollection", [] { return KnifeCollection::dumpState(); });
}

void AppMain::start() { Instance = this; }

void AppMain::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AppMain::Init() {
    // Set before the work, so an Init that throws part-way is not run again on the next frame and
    // the menu is not opened twice.
    inited = true;
    SoundManager::playBGM(GameBGMS::Menu);
    MainMenuWindow::Show();
    // Every picture a level or a screen can show, decoded while the menu's bar fills (from the
    // second frame on): the game scene's first, then the windows'.
    engine::preload::folders({"board", "knife", "game", "ui", "usericon"});
    if (CashUtil::hasRecord())
        CashUtil::initCashOpen();
    else
        GameConfigWrap::GetWebConfig();
    InviteWindow::init();
    // The timer is served by HandleInvokeFuncs in frameStep. Passing false keeps the attempt under
    // ADWrap's own interval, so a tick may show nothing.
    InvokeFunc::AddInvokeFunc(
        kAutoFullPageSeconds,
        [] { ADWrap::ShowFullPage("auto", false); },
        0);
}

void AppMain::update(float) {
    // Nothing may throw through the frame loop: a failing step ends this frame's work only.
    try {
        frameStep();
    } catch (const std::exception& e) {
        reportFailure("frame step", e.what());
    } catch (...) {
        reportFailure("frame step", "unknown failure");
    }
}

void AppMain::frameStep() {
    if (!inited) Init();
    if (engine::Input::keyPressedThisFrame("Escape")) BackKeyManager::callEvent();
    // M is the desktop's mute key: the same stored master switch as the settings screen's. An
    // M typed into a text field is a letter.
    if (engine::Input::keyPressedThisFrame("M") && !engine::ui::EventSystem::focused()) toggleSoundByKey();
    InvokeFunc::HandleInvokeFuncs();
}

// The key has no switch of its own on the screen: the settings' switch follows it, and a note
// says what it did.
void AppMain::toggleSoundByKey() {
    SoundManager::ChangeSoundSwitch();
    if (SettingsWindow* settings = SettingsWindow::Instance.get()) settings->updateSwitches();
    ScreenNote::Show(localized(SoundManager::GetSoundSwitch() ? "SoundOnNote" : "SoundOffNote"));
}

std::string AppMain::NotificationTitle() { return BuildSettings::DISPLAY_NAME; }
std::string AppMain::NotificationMessage() { return localized(kNotificationKey); }

// Leaving the game books a reminder and coming back cancels it, so a player who returns before the
// delay is over does not get it.
void AppMain::onApplicationPause(bool pause) {
    try {
        if (pause)
            LocalNotificationWrap::SendNotification(kNotificationDelaySeconds, NotificationTitle(),
                                                    NotificationMessage());
        else
            LocalNotificationWrap::CancelAllNotifications();
        if (ADWrap::Instance) ADWrap::Instance->OnAppPause(pause);
    } catch (const std::exception& e) {
        reportFailure(pause ? "pause step" : "resume step", e.what());
    }
}

// Quitting counts as a pause, so the reminder is booked then too.
void AppMain::onApplicationQuit() { onApplicationPause(true); }

void AppMain::loadConfigInEdit() {
    if (!Instance) {
        engine::Node* node = engine::Scene::active().findWithTag(Tag);
        if (node) Instance = node->getComponent<AppMain>();
    }
    if (!Instance) {
        Logs::Error("No Appmain Instance");
        return;
    }
    GameConfigWrap::LoadConfig();
    GameLocalizationWrap::inEditor = true;
    LoadLanguages();
    GameLocalizationWrap::SelectLanguage(GameConfigWrap::Get("LanguageDefault"));
}

}  // namespace game
