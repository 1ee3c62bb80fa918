#include "gameplay/GameHud.h"

#include "screens/GameMainWindow.h"

namespace game {

namespace {
GameMainWindow* hud() {
    return GameMainWindow::Instance.get();
}
}  // namespace

bool GameHud::isOpen() {
    return hud() != nullptr;
}
void GameHud::LoadLevel(int level, const GameConfig& config) {
    if (auto* w = hud()) w->LoadLevel(level, config);
}
void GameHud::setLife(int life) {
    if (auto* w = hud()) w->setLife(life);
}
void GameHud::ShootKnife() {
    if (auto* w = hud()) w->ShootKnife();
}
void GameHud::ShootKnifeFail() {
    if (auto* w = hud()) w->ShootKnifeFail();
}
void GameHud::LevelOver() {
    if (auto* w = hud()) w->LevelOver();
}
void GameHud::BossOver() {
    if (auto* w = hud()) w->BossOver();
}
void GameHud::ShowFail() {
    if (auto* w = hud()) w->ShowFail();
}

}  // namespace game
