// GameRegistry: every registration of the game in one place, run once by start-up (AppMain's
// awake) before the first template is built and before any screen asks whether another screen
// exists (UIWindow::FindClass/ShowClass): the window framework's components, the sound
// components, the localized label, the gameplay components and every window class of this
// build; and the screens the layers below show without knowing them (the ad wrapper's
// prompts). A screen added to the build gets one line here, and the buttons leading to it
// appear by themselves. Builds that bring screens of their own (the `--sample` set) register
// them through AppMain::CreateScene's hook, right after these.
// Registering again is harmless (tests and benchmarks that build the scene without start-up
// call it themselves). Main thread only.
#pragma once

namespace game {

class GameRegistry {
public:
    static void RegisterAll();
};

}  // namespace game
