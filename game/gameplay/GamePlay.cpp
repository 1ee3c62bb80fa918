/*
 * Runs the game from the first level to failure or exit. LoadGame picks a level's record and fills
 * the board, PrepareKnife brings in one knife, and Shoot throws it; the knife then reports back
 * through KnifeComplete or knifeFail, which bring the next knife, clear the level or show the
 * failure. LevelClear loads the following level by timer, except after a boss, where it only tells
 * the HUD. currentKnife refers to the knife waiting to be thrown and is emptied at the throw,
 * which blocks further throws. Delayed steps hold a Handle and do nothing once the controller is
 * gone.
 */
#include "gameplay/GamePlay.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "content/ConfigFile.h"
#include "content/KeyValueReader.h"
#include "core/DataCache.h"
#include "core/InvokeFunc.h"
#include "core/Logs.h"
#include "data/CashUtil.h"
#include "data/CodePlayerPrefs.h"
#include "data/UserData.h"
#include "engine/Automation.h"
#include "engine/FrameLoop.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/Tween.h"
#include "gameplay/BackGroundManager.h"
#include "gameplay/GameBoard.h"
#include "gameplay/GameEffect.h"
#include "gameplay/GameHud.h"
#include "gameplay/GameKnife.h"
#include "gameplay/GameSound.h"
#include "gameplay/ThrowAction.h"

namespace game {
namespace {

constexpr std::string_view kModule = "gameplay";

float randomSign() { return engine::Random::range(0, 2) == 0 ? -1.0f : 1.0f; }

}  // namespace

GamePlay* GamePlay::Instance = nullptr;
std::map<int, std::string> GamePlay::levelOverrides;

// Returns how many records were taken. Keys that do not parse or lie below 1 are skipped with a
// warning. A later call replaces the levels it names and keeps the others. The record text itself
// is parsed only when LoadGame reaches that level.
int GamePlay::loadLevelOverrides(std::string_view text) {
    int n = 0;
    for (const auto& [key, record] : KeyValueReader::Parse(text)) {
        int lv = 0;
        if (!CodePlayerPrefs::ParseInt(key, lv) || lv < 1) {
            Logs::In(kModule).warn("level records: '" + key + "' is no level number");
            continue;
        }
        levelOverrides[lv] = record;
        ++n;
    }
    return n;
}

void GamePlay::describe(engine::ClassInfo<GamePlay>& c) {
    c.field("mainCamera", &GamePlay::mainCamera);
    c.field("board", &GamePlay::board);
    c.field("spCrack1", &GamePlay::spCrack1);
    c.field("spCrack2", &GamePlay::spCrack2);
    c.field("spCrack3", &GamePlay::spCrack3);
    c.field("spKnife", &GamePlay::spKnife);
    c.field("parentShoot", &GamePlay::parentShoot);
    c.field("parentDrop", &GamePlay::parentDrop);
    c.field("dropPiece", &GamePlay::dropPiece);
    c.field("dropApple", &GamePlay::dropApple);
    c.field("dropCash", &GamePlay::dropCash);
    c.field("gameEffect", &GamePlay::gameEffect);
    c.handler("Shoot", &GamePlay::Shoot);
    c.handler("SkipLevel", &GamePlay::SkipLevel);
}

void GamePlay::awake() {
    Instance = this;
    ThrowAction::install([] {
        if (GamePlay::Instance) GamePlay::Instance->Shoot();
    });
    CashUtil::setLevelSource([] { return GamePlay::Instance ? GamePlay::Instance->level : 0; });
    engine::automation::setDumpSection("game", [] {
        return GamePlay::Instance ? GamePlay::Instance->dumpState() : nlohmann::json();
    });
    engine::automation::setDumpSection("background", [] {
        return BackGroundManager::Instance ? BackGroundManager::Instance->screenBox() : nlohmann::json();
    });
    engine::automation::setDumpSection("coins", [] { return UserData::getUserCoin(); });
    engine::automation::setDumpSection("cash", [] { return CashUtil::getUserCash(); });
}

void GamePlay::start() {
    Instance = this;
    // Half the canvas height: one world unit on the board is one unit of the screen layout.
    if (mainCamera) mainCamera->orthographicSize = engine::Screen::canvasSize().y / 2.0f;
    LoadConfig();
    GameInit();
}

void GamePlay::onDestroy() {
    // A controller destroyed after its successor has taken over Instance must leave the
    // successor's hooks alone. The coins and cash sections stay, as they read no controller.
    if (Instance != this) return;
    Instance = nullptr;
    ThrowAction::uninstall();
    engine::automation::removeDumpSection("game");
    engine::automation::removeDumpSection("background");
}

void GamePlay::LoadConfig() {
    levels = LevelCatalogue::ReadLevels();
    levelIds = LevelCatalogue::ReadLevelIds();
}

// Resets the run but loads nothing, and leaves level and stats as they are. The containers are
// emptied here because the board's own LoadGame adds to whatever parentItem holds.
void GamePlay::GameInit() {
    UserData::Flush();
    UserData::setCurrentScore(0);
    life = kMaxLife;
    GameHud::setLife(kMaxLife);
    // The temporary knife chosen after a boss ends with the run.
    DataCache::Remove(CacheKeys::tempKnife);
    if (board) board->GameInit();
    if (parentDrop) parentDrop->destroyChildren();
    if (parentShoot) parentShoot->destroyChildren();
    currentKnife.reset();
    if (BackGroundManager::Instance) BackGroundManager::Instance->ShowNormal();
}

void GamePlay::EnterGame(bool) {
    Restart();
}

void GamePlay::Restart() {
    m_state = GameState::Playing;
    GameInit();
    LoadGame(1);
}

// knifeFail brings no new knife once life reaches 0, so this must. The board keeps its stuck
// knives and its remaining life.
void GamePlay::Continue() {
    life = 1;
    GameHud::setLife(life);
    PrepareKnife();
}

void GamePlay::ExitGame() {
    GameInit();
    if (board) board->node()->setActive(false);
}

void GamePlay::LoadNextLevel() { LoadGame(level + 1); }

// A normal level gets its board at once and its knife after 0.2 s; a boss board comes after 1 s
// and its knife at 1.2 s, though the HUD hears of the level straight away. Without a record the
// method returns before it touches the HUD, board or knife.
void GamePlay::LoadGame(int lv) {
    level = lv;
    if (parentDrop) parentDrop->destroyChildren();
    stats.throws = stats.bounces = 0;
    stats.loadedAt = engine::FrameLoop::time().gameTime;
    stats.clearedAt = 0;

    std::optional<GameConfig> record;
    currentVariant = 0;
    if (auto it = levelOverrides.find(lv); it != levelOverrides.end())
        record = GameConfig::LoadLevel(it->second);
    else
        record = LevelCatalogue::PickLevel(levels, levelIds, lv, &currentVariant);
    if (!record) {
        // The catalogue has logged why; the level stays unloaded and no knife comes.
        Logs::In(kModule).error("level " + std::to_string(lv) + " cannot be loaded");
        return;
    }
    currentConfig = record;
    GameHud::LoadLevel(lv, *currentConfig);

    engine::Handle<GamePlay> self(this);
    if (!record->isBoss) {
        loadBoard(*record);
        if (BackGroundManager::Instance) BackGroundManager::Instance->ShowNormal();
        if (gameEffect && gameEffect->snowParticle) gameEffect->snowParticle->setActive(false);
        InvokeFunc::AddInvokeFunc(0.2f, [self] {
            if (GamePlay* p = self.get()) p->PrepareKnife();
        });
    } else {
        const GameConfig boss = *record;
        InvokeFunc::AddInvokeFunc(1.0f, [self, boss] {
            GamePlay* p = self.get();
            if (!p) return;
            p->loadBoard(boss);
            if (BackGroundManager::Instance) BackGroundManager::Instance->ShowBoss();
            InvokeFunc::AddInvokeFunc(0.2f, [self] {
                if (GamePlay* q = self.get()) q->PrepareKnife();
            });
        });
    }
}

// The design goes onto the template, so each later copy made by PrepareKnife shows it; a temporary
// knife chosen between levels is picked up here. Pre-stuck knives get their own picture in
// setPreOnBoard, whatever the template shows.
void GamePlay::loadBoard(const GameConfig& config) {
    if (!board) return;
    board->node()->setActive(true);
    board->LoadGame(config);
    if (spKnife) spKnife->LoadGame();
}

// Emptying parentShoot first keeps at most one knife waiting; knives that stuck have already moved
// to the board's parentItem. The copy slides from y 200 to 0 in 0.03 s and stays inactive until
// then, so Shoot ignores taps during the slide.
void GamePlay::PrepareKnife() {
    if (!parentShoot || !spKnife) return;
    parentShoot->destroyChildren();
    engine::Node* copy = spKnife->node()->clone(parentShoot);
    copy->setActive(true);
    copy->setLocalPosition(engine::Vec3{0, 200, 0});
    copy->setLocalEulerAngles(engine::Vec3{0, 0, 0});
    GameKnife* knife = copy->getComponent<GameKnife>();
    knife->active = false;
    currentKnife = knife;
    engine::Handle<GamePlay> self(this);
    engine::Tween::moveLocalY(copy, 0.0f, 0.03f).onComplete([self] {
        // Whatever knife waits when the move ends becomes ready: none after a skip.
        if (GamePlay* p = self.get())
            if (GameKnife* k = p->currentKnife.get()) k->active = true;
    });
}

bool GamePlay::knifeReady() const {
    const GameKnife* k = currentKnife.get();
    return k && k->active;
}

void GamePlay::Shoot() {
    GameKnife* k = currentKnife.get();
    if (!k || !k->active) return;  // moving in, flying, loading, or the board broke
    k->Shoot();
    ++stats.throws;
    currentKnife.reset();
}

// Picks the crack by the share of board life left. With maxLife 9, life 9 to 7 gives 1, 6 to 3
// gives 2, and 2 or 1 gives 3: 6/9 is just under 0.67, while 3/9 is just over 0.33. A maxLife of 0
// counts as nothing left and gives 3.
int GamePlay::crackIndexFor(int lifeLeft, int maxLife) const {
    const double r = maxLife > 0 ? static_cast<double>(lifeLeft) / maxLife : 0.0;
    if (r <= 0.33) return 3;
    if (r <= 0.67) return 2;
    return 1;
}

engine::Node* GamePlay::crackFor(int lifeLeft, int maxLife) const {
    switch (crackIndexFor(lifeLeft, maxLife)) {
        case 3: return spCrack3;
        case 2: return spCrack2;
        default: return spCrack1;
    }
}

// The crack is chosen before life drops, so the first knife counts as a full board. AddKnife has
// to move the knife out of parentShoot before PrepareKnife empties that container, and before
// LevelClear so that the last knife falls with the others. The final hit skips the usual sound and
// hop, since LevelClear plays its own effects.
void GamePlay::KnifeComplete(GameKnife* knife) {
    if (!board) return;
    board->AddKnife(knife, crackFor(board->life, board->maxLife));
    currentKnife.reset();
    UserData::changeCurrentScore(1);
    board->life -= 1;
    if (board->life <= 0) {
        LevelClear();
        return;
    }
    GameSound::playSound("ev_hit_1");
    if (gameEffect) gameEffect->playKnifeIn();
    PrepareKnife();
}

// Takes a life from the player, not from the board, so just as many knives remain to be stuck. At
// 0 no knife is scheduled and Continue has to bring one. Otherwise the 0.8 s wait is longer than
// the 0.5 s after which the bounced knife is destroyed.
void GamePlay::knifeFail() {
    life -= 1;
    ++stats.bounces;
    GameHud::setLife(life);
    currentKnife.reset();
    GameHud::ShootKnifeFail();
    GameSound::PlayVibration();
    GameSound::playSound("ev_knife_hit_1");
    if (life <= 0) {
        GameHud::ShowFail();
        return;
    }
    // Game time, not the scheduler: a paused game does not bring the next knife.
    invoke("PrepareKnife", 0.8f);
}

// The delayed invoke in knifeFail arrives here by name, so the two strings must match.
void GamePlay::onMessage(const engine::Message& message) {
    if (message.name == "PrepareKnife") PrepareKnife();
}

void GamePlay::spillHalves(engine::Node* halvesTemplate, engine::Node* item) {
    if (!halvesTemplate || !parentDrop || !item) return;
    // An item's own pivot is the board's centre; its first child, if there is one, carries the
    // picture out on the rim. Position and turn are read now because the knife destroys the item
    // right after this call.
    engine::Node* picture = item->childCount() > 0 ? item->child(0) : item;
    const engine::Vec3 at = picture->worldPosition();
    const float turn = picture->worldRotationZ();
    std::vector<engine::Handle<engine::Node>> made;
    const auto halves = halvesTemplate->children();
    for (int i = static_cast<int>(halves.size()) - 1; i >= 0; --i) {
        engine::Node* half = halves[i]->clone(parentDrop);
        half->setActive(true);
        half->setWorldPosition(at);
        half->setWorldRotationZ(turn);
        if (auto* body = half->getComponent<engine::RigidBody2D>()) {
            // The factor 2i - 1 sends half 0 to the left (-1) and half 1 to the right (+1), both
            // upwards.
            body->setVelocity({(2.0f * i - 1.0f) * engine::Random::range(150.0f, 300.0f),
                               engine::Random::range(400.0f, 600.0f)});
            body->setAngularVelocity(engine::Random::range(200.0f, 300.0f) * randomSign());
        }
        made.emplace_back(half);
    }
    // Loading a level or resetting the run can destroy the halves sooner, hence handles instead of
    // plain pointers.
    InvokeFunc::AddInvokeFunc(3.0f, [made] {
        for (const auto& h : made)
            if (engine::Node* n = h.get()) n->destroy();
    });
}

void GamePlay::GetApple(engine::Node* apple) {
    spillHalves(dropApple, apple);
    UserData::changeUserCoin(1);
}

void GamePlay::GetCash(engine::Node* cash) {
    spillHalves(dropCash, cash);
    const int apples = currentConfig ? static_cast<int>(currentConfig->apples.size()) : 0;
    CashUtil::changeUserCash(CashUtil::GetThisTimeGetNum(apples));
}

// One timer undoes all three effects after 5 s. The board's slow-down may end sooner, as it lasts
// only for the current rotation cycle.
void GamePlay::GetSnow() {
    if (BackGroundManager::Instance) BackGroundManager::Instance->ShowSnow();
    if (board) board->GetSnow();
    if (gameEffect && gameEffect->snowParticle) gameEffect->snowParticle->setActive(true);
    engine::Handle<GamePlay> self(this);
    InvokeFunc::AddInvokeFunc(5.0f, [self] {
        GamePlay* p = self.get();
        if (!p) return;
        if (BackGroundManager::Instance) BackGroundManager::Instance->ShowNormal();
        if (p->board) p->board->OverSnow();
        if (p->gameEffect && p->gameEffect->snowParticle) p->gameEffect->snowParticle->setActive(false);
    });
}

void GamePlay::GetHeart() {
    life = std::min(kMaxLife, life + 1);
    GameHud::setLife(life);
}

// Clears the level without a score for the waiting knife, since KnifeComplete is not called. A
// ready knife flies with its collider off; the 0.03 s timer is shorter than its 0.04 s flight, and
// the knife then joins parentItem in place so that LevelClear throws it off with the rest.
void GamePlay::SkipLevel() {
    if (GameKnife* k = currentKnife.get()) k->setFadeShoot();
    engine::Handle<GamePlay> self(this);
    InvokeFunc::AddInvokeFunc(0.03f, [self] {
        GamePlay* p = self.get();
        if (!p) return;
        if (GameKnife* k = p->currentKnife.get(); k && p->board && p->board->parentItem)
            k->node()->setParent(p->board->parentItem, true);
        p->currentKnife.reset();
        p->LevelClear();
    });
}

void GamePlay::launch(engine::Node* n) {
    if (auto* box = n->getComponent<engine::BoxCollider2D>()) box->setEnabled(false);
    auto* body = n->getComponent<engine::RigidBody2D>();
    if (!body) body = n->addComponent<engine::RigidBody2D>();
    body->setKinematic(false);
    body->setGravityScale(4);
    body->setVelocity({randomSign() * engine::Random::range(300.0f, 500.0f), engine::Random::range(500.0f, 800.0f)});
    body->setAngularVelocity(randomSign() * engine::Random::range(300.0f, 500.0f));
    // A body with frozen rotation is released first and then given a new, slower spin of 100 to
    // 200 in place of the one set above.
    if (body->freezeRotation()) {
        body->setFreezeRotation(false);
        body->setAngularVelocity(randomSign() * engine::Random::range(100.0f, 200.0f));
    }
}

// Items and stuck knives move to parentDrop and break pieces are copied there before the launch
// loop, so one pass throws them all, along with any halves still lying there. A boss gets no
// pieces and no timer: going on is left to a call of LoadNextLevel.
void GamePlay::LevelClear() {
    const bool boss = currentConfig && currentConfig->isBoss;
    stats.clearedAt = engine::FrameLoop::time().gameTime;
    ++stats.levelsCleared;
    if (boss) ++stats.bossesCleared;
    if (board) {
        if (board->target) board->target->setActive(false);
        if (board->parentCrack) board->parentCrack->destroyChildren();
        if (board->parentItem) {
            // Loops over a copied list, because setParent changes the children of parentItem on
            // the way. World placement is kept, so nothing jumps.
            const auto items = board->parentItem->children();
            for (auto it = items.rbegin(); it != items.rend(); ++it) (*it)->setParent(parentDrop, true);
        }
    }
    if (!boss && dropPiece && parentDrop) {
        const auto pieces = dropPiece->children();
        for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
            engine::Node* piece = (*it)->clone(parentDrop, true);
            piece->setActive(true);
        }
    }
    if (parentDrop) {
        const auto fallen = parentDrop->children();
        for (auto it = fallen.rbegin(); it != fallen.rend(); ++it) launch(*it);
    }
    if (gameEffect) {
        gameEffect->playTargetBreak();
        if (boss) gameEffect->playBossBreak();
    }
    if (board) board->Over();
    GameHud::LevelOver();
    if (boss) {
        GameHud::BossOver();
    } else {
        engine::Handle<GamePlay> self(this);
        const int next = level + 1;
        InvokeFunc::AddInvokeFunc(1.5f, [self, next] {
            if (GamePlay* p = self.get()) p->LoadGame(next);
        });
    }
    GameSound::playSound(boss ? "ev_hit_last_special" : "ev_hit_last");
}

nlohmann::json GamePlay::dumpState() const {
    nlohmann::json j;
    j["level"] = level;
    j["life"] = life;
    j["score"] = UserData::getCurrentScore();
    j["best"] = UserData::getUserBestScore();
    j["boardLife"] = board ? board->life : 0;
    j["maxLife"] = board ? board->maxLife : 0;
    j["boss"] = currentConfig ? currentConfig->isBoss : false;
    j["variant"] = currentVariant;
    j["boardAngle"] = board ? board->angle() : 0.0f;
    j["boardShown"] = board && board->target && board->target->activeInHierarchy();
    nlohmann::json stuck = nlohmann::json::array();
    // AddKnife stores 180 minus the board's turn, so a knife may sit at -90, which is reported as
    // 270.
    if (board)
        for (float a : board->stuckAngles()) stuck.push_back(GameBoard::normalizeAngle(a));
    nlohmann::json items = nlohmann::json::array();
    if (board && board->parentItem)
        for (engine::Node* n : board->parentItem->childrenView())
            if (n->alive() && !n->getComponent<GameKnife>())
                items.push_back(
                    {{"tag", n->tag()}, {"angle", GameBoard::normalizeAngle(n->localEulerAngles().z)}});
    j["stuck"] = stuck;
    // The highest point of a stuck knife's picture, in layout units from the top of the screen:
    // what the level title and marks above the board must clear.
    float top = -1e9f;
    if (board && board->parentItem)
        for (engine::Node* n : board->parentItem->childrenView())
            if (n->alive() && n->getComponent<GameKnife>())
                for (auto* sprite : n->getComponentsInChildren<engine::SpriteRenderer>()) {
                    // A turned sprite can have any corner highest, so all four are put into world
                    // space.
                    const engine::Vec2 half = sprite->drawSize() * 0.5f;
                    const engine::Affine2D& m = sprite->node()->localToWorld();
                    for (engine::Vec2 corner : {engine::Vec2{-half.x, -half.y}, engine::Vec2{half.x, -half.y},
                                                engine::Vec2{-half.x, half.y}, engine::Vec2{half.x, half.y}})
                        top = std::max(top, m.apply(corner).y);
                }
    // With a canvas 1920 high, a camera at y 0 and a top at 500, knifeTopY is 960 - 500 = 460.
    // Without a stuck knife, top keeps its start value and the field is null.
    const float cameraY = mainCamera ? mainCamera->node()->worldPosition().y : 0.0f;
    j["knifeTopY"] = top > -1e9f ? nlohmann::json(engine::Screen::canvasSize().y / 2 - (top - cameraY)) : nullptr;
    nlohmann::json cracks = nlohmann::json::array();
    if (board && board->parentCrack)
        for (engine::Node* n : board->parentCrack->childrenView())
            if (n->alive()) cracks.push_back(n->name());
    j["cracks"] = cracks;
    j["items"] = items;
    j["knifeReady"] = knifeReady();
    j["knifeWaiting"] = currentKnife.valid();
    j["snow"] = gameEffect && gameEffect->snowParticle && gameEffect->snowParticle->activeSelf();
    j["background"] = BackGroundManager::Instance ? BackGroundManager::Instance->current() : std::string();
    // Reads 1 in normal play, 0.6 under snow, and 0 when no rotation runs.
    j["rotationScale"] = board && board->rotTween.isActive() ? board->rotTween.timeScale() : 0.0f;
    j["dropped"] = parentDrop ? parentDrop->childCount() : 0;
    if (DataCache::Has(CacheKeys::tempKnife))
        j["tempKnife"] = DataCache::Get(CacheKeys::tempKnife, 0);
    else
        j["tempKnife"] = nullptr;
    j["knifeSprite"] = spKnife ? spKnife->spriteName() : std::string();
    j["sounds"] = GameSound::played();
    j["vibrations"] = GameSound::vibrations();
    return j;
}

}  // namespace game
