// GameHud: the controller's and the knife's calls into the playing screen. The screen is a
// Listener that attaches itself while it is open (the gameplay layer knows no screen); every
// call is skipped while none is attached: the controller also runs headless without it
// (automation, tests).
// isOpen() tells the autoplayer whether taps should go through the screen's press area.
// Main thread only.
#pragma once
#include "content/GameConfig.h"

namespace game {

class GameHud {
public:
    // What the playing screen does for the controller.
    class Listener {
    public:
        virtual void LoadLevel(int level, const GameConfig& config) = 0;
        virtual void setLife(int life) = 0;
        virtual void ShootKnife() = 0;
        virtual void ShootKnifeFail() = 0;
        virtual void LevelOver() = 0;
        virtual void BossOver() = 0;
        virtual void ShowFail() = 0;

    protected:
        ~Listener() = default;
    };

    // The newest attached listener gets the calls; detach clears it only when it is that one,
    // so a screen closing after its replacement opened leaves the new one attached.
    static void Attach(Listener* listener);
    static void Detach(Listener* listener);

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
