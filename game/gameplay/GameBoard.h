// GameBoard: the round target. For each level it shows the level's picture, places the
// pre-stuck knives and the rim items at the record's angles, spins by the record's rotation
// programme and takes every knife that sticks together with a crack mark. It keeps the board's
// life (knives still to stick); the controller counts it down and breaks the board.
// Needs on its node (the spinning one, at local position zero under a placed parent): `target`
// with the board picture `spTarget`, the containers `parentCrack` and `parentItem` (everything
// placed there turns with the board), the break-piece renderers and the item templates, whose
// pivot is the board's centre with the item on the rim at the top at rotation 0.
// Lifecycle: none; the programme runs in the tween stage.
#pragma once
#include <optional>
#include <vector>

#include "content/GameConfig.h"
#include "engine/ClassInfo.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Sequence.h"
#include "engine/SpriteRenderer.h"

namespace game {

class GameKnife;

class GameBoard : public engine::Cloneable<GameBoard> {
public:
    engine::Node* target = nullptr;
    engine::SpriteRenderer* spTarget = nullptr;
    engine::SpriteRenderer* spPiece1 = nullptr;
    engine::SpriteRenderer* spPiece2 = nullptr;
    engine::SpriteRenderer* spPiece3 = nullptr;
    engine::Node* parentCrack = nullptr;
    engine::Node* parentItem = nullptr;
    engine::Node* spApple = nullptr;
    engine::Node* spCash = nullptr;
    engine::Node* spSnow = nullptr;
    engine::Node* spHeart = nullptr;
    engine::Node* spBomb = nullptr;

    int life = 0;
    int maxLife = 0;
    engine::Sequence rotTween;
    std::optional<GameConfig> config;

    void GameInit();
    void LoadGame(const GameConfig& config);
    void AddKnife(GameKnife* knife, engine::Node* crack);
    void Over();
    void GetSnow();
    void OverSnow();

    // The board's turn in degrees, 0 to 360.
    float angle() const;
    static float normalizeAngle(float degrees);
    // The turn of every knife stuck in the board, on the board's own frame (degrees, as set:
    // not brought into 0 to 360), in the order they stuck.
    std::vector<float> stuckAngles() const;

    static void describe(engine::ClassInfo<GameBoard>& c);

private:
    void loadBoardLoop();
    void place(engine::Node* itemTemplate, float angle);
};

}  // namespace game
