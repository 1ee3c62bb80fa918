/*
 * Drives the spinning target of a level. LoadGame copies the record into config, dresses the
 * board, fills parentItem and starts a rotation cycle; each cycle ends by building the next for as
 * long as config is set. Thrown knives come in through AddKnife, which converts the board's
 * current turn into a fixed angle on the board's own frame. LoadGame leaves old children in
 * parentItem and parentCrack where they are, so GameInit or the controller's level clearing has to
 * empty them first.
 */
#include "gameplay/GameBoard.h"

#include <cmath>

#include "core/Logs.h"
#include "data/CashUtil.h"
#include "engine/Tween.h"
#include "gameplay/GameKnife.h"
#include "gameplay/GamePlay.h"

namespace game {

void GameBoard::describe(engine::ClassInfo<GameBoard>& c) {
    c.field("target", &GameBoard::target);
    c.field("spTarget", &GameBoard::spTarget);
    c.field("spPiece1", &GameBoard::spPiece1);
    c.field("spPiece2", &GameBoard::spPiece2);
    c.field("spPiece3", &GameBoard::spPiece3);
    c.field("parentCrack", &GameBoard::parentCrack);
    c.field("parentItem", &GameBoard::parentItem);
    c.field("spApple", &GameBoard::spApple);
    c.field("spCash", &GameBoard::spCash);
    c.field("spSnow", &GameBoard::spSnow);
    c.field("spHeart", &GameBoard::spHeart);
    c.field("spBomb", &GameBoard::spBomb);
}

// std::fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here. A tiny negative
// such as -1e-9 rounds to exactly 360 when 360 is added, which the last line turns into 0, keeping
// the result below 360.
float GameBoard::normalizeAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    return a >= 360.0f ? 0.0f : a;
}

float GameBoard::angle() const { return normalizeAngle(node()->localEulerAngles().z); }

std::vector<float> GameBoard::stuckAngles() const {
    std::vector<float> out;
    if (parentItem)
        for (engine::Node* n : parentItem->childrenView())
            if (n->alive() && n->getComponent<GameKnife>()) out.push_back(n->localEulerAngles().z);
    return out;
}

// Clearing config matters as much as killing the tweens: the callback at the end of a cycle starts
// another one only while config is set.
void GameBoard::GameInit() {
    engine::Node* n = node();
    Over();
    engine::Tween::kill(n);
    n->setLocalPosition(engine::Vec3{0, 0, 0});
    n->setLocalEulerAngles(engine::Vec3{0, 0, 0});
    if (parentCrack) parentCrack->destroyChildren();
    if (parentItem) parentItem->destroyChildren();
    if (target) target->setActive(false);
    config.reset();
}

void GameBoard::LoadGame(const GameConfig& cfg) {
    config = cfg;
    if (target) target->setActive(true);
    engine::Node* n = node();
    // A running programme or a knife-in hop would fight the fresh start.
    engine::Tween::kill(n);
    rotTween = engine::Sequence();
    n->setLocalPosition(engine::Vec3{0, 0, 0});
    n->setLocalEulerAngles(engine::Vec3{0, 0, 0});
    // Reads config and turns relative to the present angle, so it comes after the record is stored
    // and the rotation is zeroed.
    loadBoardLoop();
    life = maxLife = cfg.maxLife;

    const std::string picture = "board/" + cfg.img;
    if (spTarget) spTarget->sprite = picture;
    if (!cfg.isBoss) {
        // A boss board breaks without pieces, so its pieces keep whatever they showed.
        if (spPiece1) spPiece1->sprite = picture + "_p1";
        if (spPiece2) spPiece2->sprite = picture + "_p2";
        if (spPiece3) spPiece3->sprite = picture + "_p3";
    }
    for (float a : cfg.apples) place(CashUtil::isThisTimeUseCash() ? spCash : spApple, a);
    for (float a : cfg.snows) place(spSnow, a);
    for (float a : cfg.hearts) place(spHeart, a);
    for (float a : cfg.bombs) place(spBomb, a);
    GamePlay* play = GamePlay::Instance;
    for (float a : cfg.knifes) {
        if (!play || !play->spKnife || !parentItem) break;
        engine::Node* copy = play->spKnife->node()->clone(parentItem);
        copy->setActive(true);
        copy->setLocalPosition(engine::Vec3{0, 0, 0});
        copy->setLocalEulerAngles(engine::Vec3{0, 0, a});
        if (auto* k = copy->getComponent<GameKnife>()) k->setPreOnBoard();
    }
    n->setLocalScale(engine::Vec3{0, 0, 1});
    engine::Tween::scale(n, engine::Vec3{1, 1, 1}, 0.2f);
}

void GameBoard::place(engine::Node* itemTemplate, float a) {
    if (!itemTemplate || !parentItem) {
        Logs::In("gameplay").warn("board: an item template or the item container is missing");
        return;
    }
    engine::Node* copy = itemTemplate->clone(parentItem);
    copy->setActive(true);
    copy->setLocalPosition(engine::Vec3{0, 0, 0});
    copy->setLocalEulerAngles(engine::Vec3{0, 0, a});
}

// Builds one cycle from steps of angle, seconds and ease. The turns are relative, so steps of 360
// and -90 degrees leave the board 270 further on, and the next cycle carries on from there.
void GameBoard::loadBoardLoop() {
    engine::Node* n = node();
    engine::Handle<GameBoard> self(this);
    rotTween = engine::Sequence::create();
    rotTween.setTarget(n);
    int steps = 0;
    if (config)
        for (const std::vector<float>& step : config->rotates) {
            if (step.size() < 3) {
                Logs::In("gameplay")
                    .warn("board: a rotation step without angle, duration and ease is skipped");
                continue;
            }
            // The fraction is dropped; an unknown curve plays the default one.
            const int ease = step[2] >= 0 && step[2] < 36 ? static_cast<int>(step[2]) : 0;
            rotTween.append(engine::Tween::rotateBy(n, engine::Vec3{0, 0, step[0]}, step[1])
                                .setEase(static_cast<engine::Ease>(ease)));
            ++steps;
        }
    // A board with nothing to play stands still: an empty cycle would start again every frame.
    if (steps == 0) return;
    // Each cycle is a fresh sequence, so a slow-down set on one cycle ends with it.
    rotTween.appendCallback([self] {
        if (GameBoard* b = self.get(); b && b->config) b->loadBoardLoop();
    });
}

// The knife strikes at the bottom, so its own angle plus the board's must make 180. With the board
// at 30 it gets 150; at 270 it gets -90. The crack mark gets the same angle and so turns with the
// knife.
void GameBoard::AddKnife(GameKnife* knife, engine::Node* crack) {
    const float a = angle();
    engine::Node* k = knife->node();
    k->setParent(parentItem, false);
    k->setLocalPosition(engine::Vec3{0, 0, 0});
    k->setLocalEulerAngles(engine::Vec3{0, 0, 180.0f - a});
    if (crack && parentCrack) {
        engine::Node* mark = crack->clone(parentCrack);
        mark->setActive(true);
        mark->setLocalPosition(engine::Vec3{0, 0, 0});
        mark->setLocalEulerAngles(engine::Vec3{0, 0, 180.0f - a});
    }
}

// Leaves config set, so it is the kill that stops one cycle from following another.
void GameBoard::Over() {
    rotTween.kill();
    rotTween = engine::Sequence();
}

// At a time scale of 0.6, a step of 0.6 s takes a full second.
void GameBoard::GetSnow() {
    if (rotTween.isActive()) rotTween.setTimeScale(0.6f);
}

void GameBoard::OverSnow() {
    if (rotTween.isActive()) rotTween.setTimeScale(1.0f);
}

}  // namespace game
