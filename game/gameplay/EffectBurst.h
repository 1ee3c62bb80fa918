// EffectBurst: brings an effect copy to life. When it starts, every particle child flies out
// from the node's centre in its own direction (spread evenly over the particles with a little
// randomness) by `distance` units, grows from `startScale` to `endScale` and fades out over
// `seconds`. A child that carries its own EffectBurst (a glow) is not a particle: it stays
// where the template puts it and runs its own burst.
// Needs: particle children with a SpriteRenderer. Lifecycle: start only; the motion runs in tweens.
#pragma once
#include "engine/ClassInfo.h"
#include "engine/Component.h"

namespace game {

class EffectBurst : public engine::Cloneable<EffectBurst> {
public:
    float distance = 80;
    float seconds = 0.5f;
    float startScale = 1;
    float endScale = 1;
    bool spin = false;

    void start() override;
    static void describe(engine::ClassInfo<EffectBurst>& c);
};

}  // namespace game
