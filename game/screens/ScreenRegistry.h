// ScreenRegistry: registers every screen class of this build (the game's screens, the small
// dialogs, the record button and the sample screens) with the component factory, which also
// enters each one in the window class registry. It must run before the first window opens and
// before any screen asks whether another screen exists (UIWindow::FindClass/ShowClass): start-up
// and the game scene's loading call it. A screen added to the build is added here, and the
// buttons leading to it appear by themselves. Idempotent. Main thread only.
#pragma once

namespace game {

class ScreenRegistry {
public:
    static void Register();
};

}  // namespace game
