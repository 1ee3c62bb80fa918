/*
 * Passes each call on to the one attached listener, held in a file-wide pointer.
 */
#include "gameplay/GameHud.h"

namespace game {

namespace {
// Not owned: a listener has to detach before it is destroyed, or the next call would reach a dead
// object. Attaching another one replaces it without notice.
GameHud::Listener* g_hud = nullptr;
}  // namespace

void GameHud::Attach(Listener* listener) {
    g_hud = listener;
}
void GameHud::Detach(Listener* listener) {
    if (g_hud == listener) g_hud = nullptr;
}

bool GameHud::isOpen() {
    return g_hud != nullptr;
}
void GameHud::LoadLevel(int level, const GameConfig& config) {
    if (g_hud) g_hud->LoadLevel(level, config);
}
void GameHud::setLife(int life) {
    if (g_hud) g_hud->setLife(life);
}
void GameHud::ShootKnife() {
    if (g_hud) g_hud->ShootKnife();
}
void GameHud::ShootKnifeFail() {
    if (g_hud) g_hud->ShootKnifeFail();
}
void GameHud::LevelOver() {
    if (g_hud) g_hud->LevelOver();
}
void GameHud::BossOver() {
    if (g_hud) g_hud->BossOver();
}
void GameHud::ShowFail() {
    if (g_hud) g_hud->ShowFail();
}

}  // namespace game
