// GamePlay: runs a game. It loads levels, hands the player one knife at a time, counts the
// knives that stick, takes a life for every knife that bounces off, applies the rim items,
// breaks the board when it is full and moves on to the next level. One instance lives on the
// scene ("GamePlay" in scenes/Game) for the whole app; other parts reach it as Instance.
// Needs, bound from the scene: the camera, the board, the three crack templates, the knife
// template, the throwing and falling containers, the piece, apple-half and cash-half templates
// and the effects.
// Lifecycle: awake sets Instance and makes Shoot the throw of the ThrowAction (keys and taps on
// the throw area); start sizes the camera, reads the level texts and resets the game; the
// engine's delayed call "PrepareKnife" brings the next knife after a bounce (game time); the
// knife's landing check follows the physics step (GameKnife); all the other timing goes
// through the scheduler.
// Phases: no game -> level loading (0.2 s, boss 1.2 s) -> knife moving in (0.03 s) -> knife
// ready -> flying -> stuck (next knife) / bounced (0.8 s) / out of lives (fail screen) ->
// board broken -> next level after 1.5 s (after a boss, when the playing screen says so).
// Taps outside "knife ready" are ignored.
#pragma once
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "content/GameConfig.h"
#include "content/LevelCatalogue.h"
#include "engine/Camera.h"
#include "engine/ClassInfo.h"
#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Physics.h"

namespace game {

class GameBoard;
class GameKnife;
class GameEffect;

class GamePlay : public engine::Cloneable<GamePlay> {
public:
    enum class GameState { None = 0, Prepare = 1, Playing = 2, Ending = 3 };
    static constexpr int kMaxLife = 3;

    static GamePlay* Instance;

    // Bound from the scene.
    engine::Camera* mainCamera = nullptr;
    GameBoard* board = nullptr;
    engine::Node* spCrack1 = nullptr;
    engine::Node* spCrack2 = nullptr;
    engine::Node* spCrack3 = nullptr;
    GameKnife* spKnife = nullptr;
    engine::Node* parentShoot = nullptr;
    engine::Node* parentDrop = nullptr;
    engine::Node* dropPiece = nullptr;
    engine::Node* dropApple = nullptr;
    engine::Node* dropCash = nullptr;
    GameEffect* gameEffect = nullptr;

    // Run-time state.
    int life = kMaxLife;
    int level = 0;
    std::optional<GameConfig> currentConfig;
    int currentVariant = 0;  // the catalogue id the level table drew for this level
    engine::Handle<GameKnife> currentKnife;
    LevelCatalogue::Levels levels;
    LevelCatalogue::LevelIds levelIds;
    GameState m_state = GameState::None;

    // Counters for the dump and the autoplayer's report; they take no part in the game.
    struct Stats {
        int throws = 0;          // knives thrown in this level
        int bounces = 0;         // of them, bounced off
        double loadedAt = 0;     // game time when this level began loading
        double clearedAt = 0;    // game time when it broke (0 while it stands)
        int levelsCleared = 0;   // since the process started
        int bossesCleared = 0;
    } stats;

    void GameInit();
    void EnterGame(bool isanim = false);
    // A new run from level 1: playing, lives and score reset, the board cleared.
    void Restart();
    // The same run after its last life went: one life back and the next knife, knives stuck on
    // the board staying where they are (the fail screen's reward, the autoplayer).
    void Continue();
    void ExitGame();
    void LoadGame(int level);
    void LoadNextLevel();
    void PrepareKnife();
    void Shoot();
    void KnifeComplete(GameKnife* knife);
    void knifeFail();
    void GetApple(engine::Node* apple);
    void GetCash(engine::Node* cash);
    void GetSnow();
    void GetHeart();
    void SkipLevel();
    void LevelClear();
    void LoadConfig();

    // The crack template for a knife that sticks while the board has `lifeLeft` of `maxLife`.
    int crackIndexFor(int lifeLeft, int maxLife) const;
    engine::Node* crackFor(int lifeLeft, int maxLife) const;
    // A knife waits and can be thrown.
    bool knifeReady() const;
    // The state dump section "game".
    nlohmann::json dumpState() const;

    // Level records that replace the catalogue's draw for given level numbers (automation and
    // tests: "--level-records FILE", one "level=record" line each).
    static std::map<int, std::string> levelOverrides;
    // Fills levelOverrides from such a text; answers how many levels it names.
    static int loadLevelOverrides(std::string_view text);

    void awake() override;
    void start() override;
    void onDestroy() override;
    void onMessage(const engine::Message& message) override;

    static void describe(engine::ClassInfo<GamePlay>& c);

private:
    void loadBoard(const GameConfig& config);
    void spillHalves(engine::Node* halvesTemplate, engine::Node* item);
    void launch(engine::Node* n);
};

}  // namespace game
