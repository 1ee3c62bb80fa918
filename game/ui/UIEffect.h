// UIEffect: base of the looping decorations (RotateAnim). start() makes the effect ready at
// once (delay <= 0) or after `delay` seconds through the scheduler (playing stays true while it
// waits); a derived class builds its loop on the first frame it sees playing == false.
// stop() cancels a pending start and kills the node's tweens without completing them; it does
// not make the effect ready again, so a stopped effect needs a new start().
// The engine calls start() once when the component starts; code may call it again later.
#pragma once
#include "engine/ClassInfo.h"
#include "engine/Component.h"

namespace game {

class UIEffect : public engine::Cloneable<UIEffect> {
public:
    float time = 0;   // seconds
    float delay = 0;  // seconds
    bool playing = true;
    int startInvokeId = -1;

    void start() override;
    virtual void stop();
    void onDestroy() override;

    static void describe(engine::ClassInfo<UIEffect>& c);
};

}  // namespace game
