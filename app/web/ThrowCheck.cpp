#include "ThrowCheck.h"

#include "GameAutoPlay.h"
#include "gameplay/GameBoard.h"
#include "gameplay/GamePlay.h"

namespace app::web_throw_check {
namespace {

using game::GamePlay;

float g_lastAngle = 0;
float g_speed = 0;
bool g_haveAngle = false;

}  // namespace

void sample(float dt) {
    GamePlay* gp = GamePlay::Instance;
    if (!gp || !gp->board) {
        g_haveAngle = false;
        return;
    }
    const float angle = gp->board->angle();
    if (g_haveAngle && dt > 0) {
        float step = angle - g_lastAngle;
        if (step > 180) step -= 360;
        if (step < -180) step += 360;
        g_speed = step / dt;
    }
    g_lastAngle = angle;
    g_haveAngle = true;
}

bool clearFor(int ms) {
    GamePlay* gp = GamePlay::Instance;
    if (!gp || !gp->board || !gp->knifeReady() || !g_haveAngle) return false;
    const auto stuck = gp->board->stuckAngles();
    const float angle = gp->board->angle();
    // The knife lands 0.035 to 0.07 s after its tap; the tap lands up to `ms` from now.
    for (float wait = 0; wait <= ms / 1000.0f; wait += 0.01f)
        if (!GameAutoPlay::bottomClear(angle + g_speed * wait, g_speed, stuck)) return false;
    return true;
}

}  // namespace app::web_throw_check
