/*
 * Adds up frame times against lifeTime; with the default lifeTime of 0 the first update already
 * destroys the node.
 */
#include "audio/TimeAutoDestroy.h"

#include "engine/ClassInfo.h"
#include "engine/Node.h"

namespace game {

void TimeAutoDestroy::describe(engine::ClassInfo<TimeAutoDestroy>& c) {
    c.property("lifeTime", &TimeAutoDestroy::lifeTime);
}

void TimeAutoDestroy::update(float dt) {
    _t += dt;
    if (_t < lifeTime) return;
    setEnabled(false);
    node()->destroy();
}

}  // namespace game
