// GameEffect: the short effects around the board. Copies of its effect templates appear under
// its own node where the template sits on screen and destroy themselves after a while (3 s for
// a hit and a break, 1 s for the boss break), so several may overlap and none follows the
// board's turn. A hit also makes the board hop 10 units and flash.
// Needs: the templates `knifeIn`, `targetBreak`, `bossBreak` (hidden children), the snowfall
// object `snowParticle` (shown and hidden by the controller), the board node `board` that hops
// and the board's flash picture `flash` (a white glow over the board whose alpha is the
// strength of the flash). No lifecycle steps: everything runs in tweens.
#pragma once
#include "engine/ClassInfo.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/SpriteRenderer.h"

namespace game {

class GameEffect : public engine::Cloneable<GameEffect> {
public:
    engine::Node* knifeIn = nullptr;
    engine::Node* targetBreak = nullptr;
    engine::Node* bossBreak = nullptr;
    engine::Node* snowParticle = nullptr;
    engine::Node* board = nullptr;
    engine::SpriteRenderer* flash = nullptr;

    void playKnifeIn();
    void playTargetBreak();
    void playBossBreak();

    // The effect copies still showing.
    int liveEffects() const;

    static void describe(engine::ClassInfo<GameEffect>& c);

private:
    engine::Node* show(engine::Node* effectTemplate, float lifeTime);
};

}  // namespace game
