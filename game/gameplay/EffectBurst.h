// EffectBurst: brings an effect copy to life. When it starts, every child flies out from the
// node's centre in its own direction (spread evenly with a little randomness) by `distance`
// units, grows from `startScale` to `endScale` and fades out over `seconds`.
// Needs: children with a SpriteRenderer. Lifecycle: start only; the motion runs in tweens.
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
