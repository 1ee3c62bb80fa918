#include "ThrowCheck.h"

#include "BoardSpeed.h"
#include "GameAutoPlay.h"
#include "gameplay/GameBoard.h"
#include "gameplay/GamePlay.h"

namespace app::web_throw_check {
namespace {

using game::GamePlay;

BoardSpeed g_board;

}  // namespace

void sample(float dt) {
    GamePlay* gp = GamePlay::Instance;
    if (!gp || !gp->board) {
        g_board.forget();
        return;
    }
    g_board.sample(gp->board->angle(), dt);
}

bool clearFor(int ms) {
    GamePlay* gp = GamePlay::Instance;
    if (!gp || !gp->board || !gp->knifeReady() || !g_board.known()) return false;
    const auto stuck = gp->board->stuckAngles();
    const float angle = gp->board->angle();
    // The knife lands 0.035 to 0.07 s after its tap; the tap lands up to `ms` from now.
    for (float wait = 0; wait <= ms / 1000.0f; wait += 0.01f)
        if (!GameAutoPlay::bottomClear(angle + g_board.speed() * wait, g_board.speed(), stuck)) return false;
    return true;
}

}  // namespace app::web_throw_check
