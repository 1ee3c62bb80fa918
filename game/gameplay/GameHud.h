// GameHud: the controller's and the knife's calls into the playing screen (GameMainWindow).
// Every call is skipped while the screen is not open: the controller also runs headless
// without it (automation, tests), and only this file has to know the screen's class.
// isOpen() tells the autoplayer whether taps should go through the screen's press area.
#pragma once
#include "content/GameConfig.h"

namespace game {

class GameHud {
public:
    static bool isOpen();
    static void LoadLevel(int level, const GameConfig& config);
    static void setLife(int life);
    static void ShootKnife();
    static void ShootKnifeFail();
    static void LevelOver();
    static void BossOver();
    static void ShowFail();
};

}  // namespace game
