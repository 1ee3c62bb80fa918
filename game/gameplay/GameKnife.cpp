#include "gameplay/GameKnife.h"

#include "core/DataCache.h"
#include "core/InvokeFunc.h"
#include "data/CodePlayerPrefs.h"
#include "engine/FrameLoop.h"
#include "engine/Node.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "gameplay/GameHud.h"
#include "gameplay/GamePlay.h"
#include "gameplay/GameSound.h"

namespace game {

void GameKnife::describe(engine::ClassInfo<GameKnife>& c) {
    c.field("sprite", &GameKnife::sprite);
    c.property("active", &GameKnife::active);
}

std::string GameKnife::spriteName() const { return sprite ? sprite->sprite : std::string(); }

void GameKnife::LoadGame() {
    int id = CodePlayerPrefs::Get(StoredKeys::userKnifeId);
    // The temporary design chosen after a boss wins over the player's own until the run ends.
    if (DataCache::Has(CacheKeys::tempKnife)) id = DataCache::Get(CacheKeys::tempKnife, id);
    if (sprite) sprite->sprite = "knife/" + std::to_string(id);
}

void GameKnife::Shoot() {
    if (!active) return;
    engine::Handle<GameKnife> self(this);
    tw = engine::Tween::moveLocalY(node(), kFlightY, kFlightSeconds).onComplete([self] {
        // The landing check waits for the physics step that sees the knife at the rim: a strike
        // on the last stretch of the flight still wins over sticking.
        engine::FrameLoop::onceAfter(engine::Stage::Physics, [self](const engine::FrameTime&) {
            GameKnife* k = self.get();
            if (!k || !k->active) return;
            k->active = false;
            k->setOnBoard();
            if (GamePlay::Instance) GamePlay::Instance->KnifeComplete(k);
        });
    });
    GameHud::ShootKnife();
    GameSound::playSound("ev_throw_1");
}

void GameKnife::setOnBoard() {
    if (auto* body = node()->getComponent<engine::RigidBody2D>()) body->setKinematic(true);
    if (auto* box = node()->getComponent<engine::BoxCollider2D>()) {
        // A stuck knife offers the outer blade, guard and top of the handle (160 to 240 units
        // from the centre) to the knives that follow.
        box->setOffset({0, 200});
        box->setSize({32, 80});
    }
}

void GameKnife::setPreOnBoard() {
    setOnBoard();
    if (sprite) sprite->sprite = "knife/1";
}

void GameKnife::setFadeShoot() {
    if (auto* box = node()->getComponent<engine::BoxCollider2D>()) box->setEnabled(false);
    if (!active) return;
    tw = engine::Tween::moveLocalY(node(), kFlightY, kFlightSeconds);
    GameSound::playSound("ev_throw_1");
}

void GameKnife::onCollisionEnter(const engine::Collision& collision) {
    if (!active || !collision.node || collision.node->tag() != "knife") return;
    if (GamePlay::Instance) GamePlay::Instance->knifeFail();
    bounce();
}

void GameKnife::bounce() {
    active = false;
    tw.kill();
    engine::Node* n = node();
    engine::Vec3 p = n->localPosition();
    n->setLocalPosition({p.x, -120.0f, p.z});
    engine::Tween::moveLocalY(n, 700.0f, 0.4f);
    engine::Tween::moveLocalX(n, engine::Random::range(-150.0f, 150.0f), 0.3f);
    engine::Tween::rotate(n, {0, 0, engine::Random::range(-70.0f, 70.0f)}, 0.1f);
    if (auto* body = n->getComponent<engine::RigidBody2D>()) {
        body->setKinematic(false);
        body->setFreezeRotation(false);
        body->setGravityScale(10);
    }
    if (auto* box = n->getComponent<engine::BoxCollider2D>()) box->setEnabled(false);
    engine::Handle<engine::Node> h(n);
    InvokeFunc::AddInvokeFunc(0.5f, [h] {
        if (engine::Node* dead = h.get()) dead->destroy();
    });
}

void GameKnife::onTriggerEnter(engine::Collider& other) {
    if (!active || !other.node()) return;
    engine::Node* item = other.node();
    const std::string& tag = item->tag();
    GamePlay* play = GamePlay::Instance;
    if (tag == "apple") {
        if (play) play->GetApple(item);
    } else if (tag == "snow") {
        if (play) play->GetSnow();
    } else if (tag == "heart") {
        if (play) play->GetHeart();
    } else if (tag == "cash") {
        if (play) play->GetCash(item);
    } else if (tag == "bomb") {
        item->destroy();  // a bomb just goes: no life lost, no sound
        return;
    } else {
        return;
    }
    item->destroy();
    GameSound::playSound("ev_apple_hit_1");
}

}  // namespace game
