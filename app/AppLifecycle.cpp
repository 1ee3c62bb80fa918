#include "AppLifecycle.h"

#include "FrameTimes.h"
#include "engine/Overlay.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"

namespace app::lifecycle {
namespace {
bool g_background = false;
bool g_quit = false;
}  // namespace

void goBackground() {
    if (g_background) return;
    g_background = true;
    engine::overlay::setPaused(true);
    engine::Scene::active().notifyPause(true);
    // A program in the background may be ended without warning: its store waits for no syncer.
    engine::Preferences::save();
}

void goForeground() {
    if (!g_background) return;
    g_background = false;
    engine::overlay::setPaused(false);
    frame_times::skipGap();
    engine::Scene::active().notifyPause(false);
}

void quit() {
    if (g_quit) return;
    g_quit = true;
    engine::Scene::active().notifyQuit();
    engine::Preferences::save();
}

bool quitRequested() { return g_quit; }
bool inBackground() { return g_background; }

}  // namespace app::lifecycle
