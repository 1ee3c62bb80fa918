#include "root/GameRegistry.h"

#include "audio/AudioComponents.h"
#include "audio/SoundManager.h"
#include "content/LocalizedLabel.h"
#include "data/KnifeCollection.h"
#include "gameplay/GameScene.h"
#include "platform/ADWrap.h"
#include "screens/ChooseSetsWindow.h"
#include "screens/CashGetTipWindow.h"
#include "screens/CashRankWindow.h"
#include "screens/CashTipWindow.h"
#include "screens/CashWindow.h"
#include "screens/DialogWindow.h"
#include "screens/FadeOutWindow.h"
#include "screens/GameFailWindow.h"
#include "screens/GameMainWindow.h"
#include "screens/GameRateWindow.h"
#include "screens/InviteCodeWindow.h"
#include "screens/InviteWindow.h"
#include "screens/LoadingWindow.h"
#include "screens/LuckyWheelWindow.h"
#include "screens/MainMenuWindow.h"
#include "screens/NewWindow.h"
#include "screens/ReplayButtonWindow.h"
#include "screens/ReplayPlayerWindow.h"
#include "platform/ReplayWrap.h"
#include "screens/SettingsWindow.h"
#include "ui/UIComponents.h"
#include "ui/UIWindow.h"

namespace game {

void GameRegistry::RegisterAll() {
    // The framework's own components first: the screens' templates are built from them.
    UIComponents::Register();
    AudioComponents::Register();
    LocalizedLabel::Register();
    GameScene::registerComponents();
    UIWindow::Register<DialogWindow>();
    UIWindow::Register<LoadingWindow>();
    UIWindow::Register<FadeOutWindow>();
    UIWindow::Register<NewWindow>();
    UIWindow::Register<MainMenuWindow>();
    UIWindow::Register<GameMainWindow>();
    UIWindow::Register<GameFailWindow>();
    UIWindow::Register<ReplayButtonWindow>();
    UIWindow::Register<ReplayPlayerWindow>();
    UIWindow::Register<CashWindow>();
    UIWindow::Register<CashTipWindow>();
    UIWindow::Register<CashGetTipWindow>();
    UIWindow::Register<CashRankWindow>();
    UIWindow::Register<InviteWindow>();
    UIWindow::Register<InviteCodeWindow>();
    UIWindow::Register<ChooseSetsWindow>();
    UIWindow::Register<LuckyWheelWindow>();
    UIWindow::Register<SettingsWindow>();
    UIWindow::Register<GameRateWindow>();

    // The ad wrapper's prompts are the screens' message dialog and loading overlay.
    ADWrap::prompts.showMessage = [](const std::string& message) {
        DialogWindow::Show(message, NullCallback, nullptr);
    };
    ADWrap::prompts.beginWait = [] { LoadingWindow::Show(); };
    // The recorder's recordings are watched in the game's own player.
    ReplayWrap::SetPlayer([](const std::string& file, UITools::BoolCallback closed) {
        ReplayPlayerWindow::Show(file, std::move(closed));
    });
    ADWrap::prompts.endWait = [] { LoadingWindow::Close(); };
    // The collection's unlocks are heard, and the menu shows the stored knife, with or without
    // the collection screen open.
    KnifeCollection::hooks.unlocked = [](int) { SoundManager::playSound(ChooseSetsWindow::kUnlockSound); };
    KnifeCollection::hooks.knifeStored = [] {
        if (MainMenuWindow* menu = MainMenuWindow::Instance.get()) menu->updateKnifeSprite();
    };
}

}  // namespace game
