#include "AppLifecycle.h"

#include "engine/Scene.h"

namespace app::lifecycle {
namespace {
bool g_background = false;
bool g_quit = false;
}  // namespace

void goBackground() {
    if (g_background) return;
    g_background = true;
    engine::Scene::active().notifyPause(true);
}

void goForeground() {
    if (!g_background) return;
    g_background = false;
    engine::Scene::active().notifyPause(false);
}

void quit() {
    if (g_quit) return;
    g_quit = true;
    engine::Scene::active().notifyQuit();
}

bool quitRequested() { return g_quit; }
bool inBackground() { return g_background; }

}  // namespace app::lifecycle
