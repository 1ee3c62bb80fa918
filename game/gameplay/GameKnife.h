// GameKnife: one knife. The scene holds a hidden template; the controller copies it for every
// throw, the board copies it for the knives already stuck when a level starts.
// Needs on its node: a RigidBody2D (kinematic) and a BoxCollider2D; `sprite` is the
// SpriteRenderer that draws the design (on a child, so the picture can sit out on the rim while
// the node's pivot is the board's centre once the knife is stuck).
// Flight: Shoot() moves it to local y -300 in its container (the board's rim) over 0.04 s; a
// landing check right after the next physics step then sticks it, unless it struck a stuck
// knife on the way (onCollisionEnter with a node tagged "knife"), in which case it bounces off and is
// destroyed half a second later. Items (trigger colliders tagged "apple", "cash", "snow",
// "heart", "bomb") are collected while the knife is live. Contacts of a knife that is not live
// are ignored, so stuck knives never react to the knives that hit them.
// Lifecycle: nothing but the physics reports; all state changes come from calls.
#pragma once
#include <string>

#include "engine/ClassInfo.h"
#include "engine/Component.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"

namespace game {

class GameKnife : public engine::Cloneable<GameKnife> {
public:
    static constexpr float kFlightY = -300.0f;      // local y of the board's rim in the container
    static constexpr float kFlightSeconds = 0.04f;

    engine::SpriteRenderer* sprite = nullptr;
    bool active = false;
    engine::Tween tw;

    // On the template: picks the design from the temporary knife, else the player's own.
    void LoadGame();
    void Shoot();
    void setOnBoard();
    void setPreOnBoard();
    void setFadeShoot();

    // The design picture this knife shows ("knife/7").
    std::string spriteName() const;

    void onCollisionEnter(const engine::Collision& collision) override;
    void onTriggerEnter(engine::Collider& other) override;

    static void describe(engine::ClassInfo<GameKnife>& c);

private:
    void bounce();
};

}  // namespace game
