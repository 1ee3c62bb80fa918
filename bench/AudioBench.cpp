// One effect played through the sound manager's pool on the silent mixer (what every knife
// throw, hit and button press costs in a headless run), and one frame of the music fade.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "audio/SoundManager.h"
#include "engine/Audio.h"
#include "engine/FrameLoop.h"
#include "engine/Scene.h"

namespace {

using game::SoundManager;

game::SoundManager* freshManager() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Scene::reset();
    engine::FrameLoop::reset();
    engine::Audio::open({.silent = true});
    SoundManager::ResetForTests();
    return SoundManager::Create(nullptr, SoundManager::kDefaultEffectSources);
}

void BM_PlaySound(benchmark::State& state) {
    freshManager();
    for (auto _ : state) {
        SoundManager::playSound("ev_throw_1");
        // The played list is the dump's; keep it from growing without end here.
        if (SoundManager::PlayedSounds().size() >= 100000) {
            state.PauseTiming();
            SoundManager::ResetForTests();
            state.ResumeTiming();
        }
    }
    engine::Scene::reset();
    engine::Audio::close();
}
BENCHMARK(BM_PlaySound);

void BM_MusicFadeFrame(benchmark::State& state) {
    SoundManager* m = freshManager();
    for (auto _ : state) {
        m->BGMzout();
        m->update(1.0f / 60);
    }
    engine::Scene::reset();
    engine::Audio::close();
}
BENCHMARK(BM_MusicFadeFrame);

}  // namespace
