#include "gameplay/GameEffect.h"

#include <cmath>

#include "engine/Tween.h"
#include "gameplay/EffectBurst.h"

namespace game {

void GameEffect::describe(engine::ClassInfo<GameEffect>& c) {
    c.field("knifeIn", &GameEffect::knifeIn);
    c.field("targetBreak", &GameEffect::targetBreak);
    c.field("bossBreak", &GameEffect::bossBreak);
    c.field("snowParticle", &GameEffect::snowParticle);
    c.field("board", &GameEffect::board);
    c.field("flash", &GameEffect::flash);
}

engine::Node* GameEffect::show(engine::Node* effectTemplate, float lifeTime) {
    if (!effectTemplate) return nullptr;
    engine::Node* copy = effectTemplate->clone(node(), true);
    copy->setActive(true);
    // The copy times itself in game time and goes when its life is over.
    engine::Handle<engine::Node> h(copy);
    engine::Tween::value(0, 1, lifeTime, [](float) {}).setTarget(copy).onComplete([h] {
        if (engine::Node* n = h.get()) n->destroy();
    });
    return copy;
}

int GameEffect::liveEffects() const {
    int n = 0;
    for (engine::Node* c : node()->childrenView())
        if (c->alive() && c->activeSelf() && c != snowParticle && c != knifeIn && c != targetBreak &&
            c != bossBreak)
            ++n;
    return n;
}

void GameEffect::playKnifeIn() {
    show(knifeIn, 3.0f);
    if (board) engine::Tween::jumpLocal(board, engine::Vec3{0, 0, 0}, 10.0f, 1, 0.05f);
    if (flash) {
        engine::Handle<engine::Object> target(flash);
        engine::SpriteRenderer* sr = flash;
        // Every flash sets the colour on each of its updates, so overlapping flashes simply
        // take turns; the alpha rises to 0.1 at the middle and is back at 0 at the end.
        engine::Tween::value(0.0f, 0.2f, 0.2f, [sr, target](float v) {
            if (target) sr->color = engine::Color{1, 1, 1, 0.1f - std::fabs(v - 0.1f)};
        }).setTarget(flash);
    }
}

void GameEffect::playTargetBreak() { show(targetBreak, 3.0f); }

void GameEffect::playBossBreak() { show(bossBreak, 1.0f); }

}  // namespace game
