#include "gameplay/GameHud.h"

#if __has_include("screens/GameMainWindow.h")
#include "screens/GameMainWindow.h"
#define ZW_HAS_GAME_MAIN_WINDOW 1
#endif

namespace game {

#ifdef ZW_HAS_GAME_MAIN_WINDOW
namespace {
// The screen keeps its open instance as a handle or a plain pointer; both read the same here.
template <class T>
T* live(T* p) { return p; }
template <class H>
auto live(const H& h) -> decltype(h.get()) { return h.get(); }
auto* hud() { return live(GameMainWindow::Instance); }
}  // namespace

bool GameHud::isOpen() { return hud() != nullptr; }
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
#else
bool GameHud::isOpen() { return false; }
void GameHud::LoadLevel(int, const GameConfig&) {}
void GameHud::setLife(int) {}
void GameHud::ShootKnife() {}
void GameHud::ShootKnifeFail() {}
void GameHud::LevelOver() {}
void GameHud::BossOver() {}
void GameHud::ShowFail() {}
#endif

}  // namespace game
