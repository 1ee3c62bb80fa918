// TimeAutoDestroy: destroys its node lifeTime seconds (game time, counted only while the node
// is active) after it first runs; for effects and sound objects that clean up after themselves.
// update: counts; on reaching lifeTime it disables itself and destroys the node.
#pragma once
#include "engine/Component.h"

namespace engine {
template <class T>
class ClassInfo;
}

namespace game {

class TimeAutoDestroy : public engine::Cloneable<TimeAutoDestroy> {
public:
    float lifeTime = 0;  // seconds, set in the template
    float _t = 0;

    void update(float dt) override;
    // Template: "lifeTime".
    static void describe(engine::ClassInfo<TimeAutoDestroy>& c);
};

}  // namespace game
