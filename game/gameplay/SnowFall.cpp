/*
 * Moves the node's children down on each update, each with its own random speed and a sine sway,
 * wrapping them from bottom to top.
 */
#include "gameplay/SnowFall.h"

#include <cmath>

#include "engine/Node.h"
#include "engine/Random.h"

namespace game {

void SnowFall::describe(engine::ClassInfo<SnowFall>& c) {
    c.property("width", &SnowFall::width);
    c.property("height", &SnowFall::height);
    c.property("speed", &SnowFall::speed);
}

void SnowFall::update(float dt) {
    t_ += dt;
    const auto& flakes = node()->childrenView();
    while (speeds_.size() < flakes.size()) speeds_.push_back(speed * engine::Random::range(0.6f, 1.4f));
    for (size_t i = 0; i < flakes.size(); ++i) {
        engine::Node* f = flakes[i];
        engine::Vec3 p = f->localPosition();
        p.y -= speeds_[i] * dt;
        p.x += std::sin(t_ * 1.5f + static_cast<float>(i)) * 20.0f * dt;
        if (p.y < -height / 2) {
            // Adding the height, not resetting to the top, keeps the overshoot: with height 1280,
            // a flake at -645 reappears at 635.
            p.y += height;
            p.x = engine::Random::range(-width / 2, width / 2);
        }
        f->setLocalPosition(p);
    }
}

}  // namespace game
