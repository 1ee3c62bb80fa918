/*
 * Plays a one-shot burst on a node's children. The start method gathers the children to move,
 * gives each its own direction and launches parallel tweens for position, scale, optional spin and
 * alpha, which all last the same time.
 */
#include "gameplay/EffectBurst.h"

#include <cmath>
#include <vector>

#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"

namespace game {

void EffectBurst::describe(engine::ClassInfo<EffectBurst>& c) {
    c.property("distance", &EffectBurst::distance);
    c.property("seconds", &EffectBurst::seconds);
    c.property("startScale", &EffectBurst::startScale);
    c.property("endScale", &EffectBurst::endScale);
    c.property("spin", &EffectBurst::spin);
}

void EffectBurst::start() {
    // A child with a burst of its own (a flash or ring glow) animates itself in place at the
    // effect's centre; flying it out with the splinters would carry the glow off the board.
    std::vector<engine::Node*> parts;
    for (engine::Node* c : node()->childrenView())
        if (!c->getComponent<EffectBurst>()) parts.push_back(c);
    const float n = static_cast<float>(parts.empty() ? 1 : parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        engine::Node* p = parts[i];
        // Each part gets an equal slice of the circle and strays up to 0.15 of a slice either way.
        // With 4 parts a slice is 90 degrees, so part 1 flies at 90 degrees, give or take 13.5.
        const float a =
            (static_cast<float>(i) / n + engine::Random::range(-0.15f, 0.15f) / n) * 2 * engine::kPi;
        const float d = distance * engine::Random::range(0.6f, 1.0f);
        // The flight is added to the child's own position, so a part placed off-centre keeps that
        // offset.
        const engine::Vec3 from = p->localPosition();
        engine::Tween::moveLocal(p, from + engine::Vec3{std::cos(a) * d, std::sin(a) * d, 0}, seconds)
            .setEase(engine::Ease::OutCubic);
        p->setLocalScale(engine::Vec3{startScale, startScale, 1});
        engine::Tween::scale(p, engine::Vec3{endScale, endScale, 1}, seconds);
        if (spin)
            engine::Tween::rotateBy(p, engine::Vec3{0, 0, engine::Random::range(-360.0f, 360.0f)}, seconds);
        if (auto* sr = p->getComponent<engine::SpriteRenderer>()) {
            // The tween's lambda holds a raw sr pointer, so it writes the alpha only while this
            // handle to the node still tests true.
            engine::Handle<engine::Node> h(p);
            engine::Tween::value(sr->color.a, 0.0f, seconds,
                                 [sr, h](float v) {
                                     if (h) sr->color.a = v;
                                 })
                .setTarget(p)
                .setEase(engine::Ease::InQuad);
        }
    }
}

}  // namespace game
