// SnowFall: the snowfall over the screen while a snowflake's slow-down lasts. Every child
// drifts down at its own speed and sways; one that leaves the bottom comes back at the top.
// Needs: children (snowflake sprites) spread over the area `width` x `height` around the node.
// Lifecycle: update only, so hiding the node stops it.
#pragma once
#include <vector>

#include "engine/ClassInfo.h"
#include "engine/Component.h"

namespace game {

class SnowFall : public engine::Cloneable<SnowFall> {
public:
    float width = 720;
    float height = 1280;
    float speed = 160;  // units per second, on average

    void update(float dt) override;
    static void describe(engine::ClassInfo<SnowFall>& c);

private:
    std::vector<float> speeds_;
    float t_ = 0;
};

}  // namespace game
