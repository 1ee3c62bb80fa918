#include "core/AppMain.h"

#include <exception>

#include "BuildSettings.h"
#include "content/GameConfigWrap.h"
#include "core/BackKeyManager.h"
#include "core/InvokeFunc.h"
#include "core/Logs.h"
#include "data/CashUtil.h"
#include "engine/Automation.h"
#include "engine/Companion.h"
#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ui/EventSystem.h"
#include "platform/LocalNotificationWrap.h"
#include "platform/SDKManager.h"
#include "screens/MainMenuWindow.h"

namespace game {
namespace {

constexpr std::string_view kModule = "app";
constexpr const char* kNotificationKey = "LocalNotificationMsg";

// SEAM(localization): GameLocalizationWrap::Get(key) answers here once localization lands; a
// missing key answers the key itself, as the localization table does.
std::string localized(const std::string& key) { return key; }

void reportFailure(const char* step, const char* what) {
    engine::log::error(kModule, std::string(step) + " failed: " + what);
}

}  // namespace

AppMain* AppMain::Instance = nullptr;

AppMain* AppMain::CreateScene() {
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
    // SEAM(sound): SoundManager::Init() once the sound manager lands.
    // SEAM(localization): for each of languageTexts, GameLocalizationWrap::LoadLanguage(name,
    // text); then GameLocalizationWrap::SelectLanguage(GameLocalizationWrap::GetLanguage()).

    engine::companion::installDumpSections();
    GameConfigWrap::InstallDumpSection();
    engine::automation::setDumpSection("cashOpen", [] { return CashUtil::isCashOpen(); });
}

void AppMain::start() { Instance = this; }

void AppMain::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AppMain::Init() {
    inited = true;
    // SEAM(sound): SoundManager::playBGM(GameBGMS.Menu), the "m_startmenu" tune.
    // The windows take the pointer from here on: the menu is the first screen that is tapped.
    engine::ui::EventSystem::install();
    MainMenuWindow::Show();
    if (CashUtil::hasRecord())
        CashUtil::initCashOpen();
    else
        GameConfigWrap::GetWebConfig();
    // SEAM(screens): InviteWindow::init() (the player's invite code) once the invite screens land.
    InvokeFunc::AddInvokeFunc(
        kAutoFullPageSeconds,
        [] {
            // SEAM(advertising): ADWrap::ShowFullPage("auto", false) once the ad wrapper lands.
        },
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
    if (engine::Input::keyPressedThisFrame("Escape")) BackKeyManager::callEvnet();
    InvokeFunc::_HandleInvokeFuncs();
}

std::string AppMain::NotificationTitle() { return BuildSettings::DISPLAY_NAME; }
std::string AppMain::NotificationMessage() { return localized(kNotificationKey); }

void AppMain::onApplicationPause(bool pause) {
    try {
        if (pause)
            LocalNotificationWrap::SendNotification(kNotificationDelaySeconds, NotificationTitle(),
                                                    NotificationMessage());
        else
            LocalNotificationWrap::CancelAllNotifications();
        // SEAM(advertising): if (ADWrap::_Instance) ADWrap::_Instance->OnAppPause(pause);
    } catch (const std::exception& e) {
        reportFailure(pause ? "pause step" : "resume step", e.what());
    }
}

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
    // SEAM(localization): load languageTexts as in awake, then select the language named by the
    // configuration key "LanguageDefault".
}

}  // namespace game
