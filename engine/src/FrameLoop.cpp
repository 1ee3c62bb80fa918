#include "engine/FrameLoop.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {
namespace {

constexpr size_t kStageCount = static_cast<size_t>(Stage::Count);

struct Hook {
    int id = 0;
    FrameLoop::StageFn fn;  // empty once removed
};

struct LoopState {
    std::array<FrameLoop::StageFn, kStageCount> stages;
    std::array<std::vector<Hook>, kStageCount> hooks;
    FrameTime time;
    float timeScale = 1;
    int targetFps = 60;
    int nextHookId = 1;
    int stepping = 0;
    bool removedDuringStep = false;
};

void installDefaults(LoopState& s) {
    s.stages.fill({});
    s.stages[static_cast<size_t>(Stage::Update)] = [](const FrameTime& t) { Scene::active().update(t.dt); };
    s.stages[static_cast<size_t>(Stage::DelayedCalls)] = [](const FrameTime& t) {
        Scene::active().runInvokes(t.dt);
    };
    s.stages[static_cast<size_t>(Stage::Destruction)] = [](const FrameTime&) {
        Scene::active().flushDestroyed();
    };
}

LoopState& ready() {
    static LoopState s = [] {
        LoopState fresh;
        installDefaults(fresh);
        return fresh;
    }();
    return s;
}

}  // namespace

void FrameLoop::setStage(Stage stage, StageFn fn) {
    ZW_ASSERT(stage != Stage::Count, "setStage needs a real stage");
    ready().stages[static_cast<size_t>(stage)] = std::move(fn);
}

int FrameLoop::addAfter(Stage stage, StageFn fn) {
    ZW_ASSERT(stage != Stage::Count, "addAfter needs a real stage");
    ZW_ASSERT(static_cast<bool>(fn), "addAfter needs a function");
    LoopState& s = ready();
    const int id = s.nextHookId++;
    s.hooks[static_cast<size_t>(stage)].push_back({id, std::move(fn)});
    return id;
}

void FrameLoop::remove(int id) {
    LoopState& s = ready();
    for (auto& list : s.hooks)
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->id != id) continue;
            if (s.stepping > 0) {
                // The list may be mid-iteration: drop the function now, the entry after the frame.
                it->fn = nullptr;
                s.removedDuringStep = true;
            } else {
                list.erase(it);
            }
            return;
        }
}

void FrameLoop::step(float unscaledDt) {
    LoopState& s = ready();
    if (!(unscaledDt >= 0) || std::isinf(unscaledDt)) {
        log::warn("frameloop", "frame delta " + std::to_string(unscaledDt) + " is not a time; using 0");
        unscaledDt = 0;
    }
    FrameTime& t = s.time;
    t.unscaledDt = unscaledDt;
    t.dt = unscaledDt * s.timeScale;
    t.gameTime += t.dt;
    ++t.frame;
    if (Clock::isVirtual()) Clock::advance(unscaledDt);

    ++s.stepping;
    // A copy per stage call: a stage function or hook may change the loop's settings, and every
    // stage of one frame must see the same figures.
    const FrameTime frameTime = t;
    for (size_t i = 0; i < kStageCount; ++i) {
        if (s.stages[i]) s.stages[i](frameTime);
        auto& list = s.hooks[i];
        const size_t n = list.size();  // hooks added now run from the next frame
        for (size_t k = 0; k < n; ++k)
            if (list[k].fn) list[k].fn(frameTime);
    }
    --s.stepping;
    if (s.stepping == 0 && s.removedDuringStep) {
        for (auto& list : s.hooks) std::erase_if(list, [](const Hook& h) { return !h.fn; });
        s.removedDuringStep = false;
    }
}

const FrameTime& FrameLoop::time() { return ready().time; }
float FrameLoop::timeScale() { return ready().timeScale; }

void FrameLoop::setTimeScale(float scale) {
    if (!(scale >= 0) || std::isinf(scale)) {
        log::warn("frameloop", "time scale " + std::to_string(scale) + " refused; keeping " +
                                   std::to_string(ready().timeScale));
        return;
    }
    ready().timeScale = scale;
}

int FrameLoop::targetFps() { return ready().targetFps; }

void FrameLoop::setTargetFps(int fps) {
    if (fps <= 0) {
        log::warn("frameloop", "target frame rate " + std::to_string(fps) + " refused; keeping " +
                                   std::to_string(ready().targetFps));
        return;
    }
    ready().targetFps = fps;
}

void FrameLoop::reset() {
    LoopState& s = ready();
    installDefaults(s);
    for (auto& list : s.hooks) list.clear();
    s.time = {};
    s.timeScale = 1;
    s.targetFps = 60;
    s.removedDuringStep = false;
}

}  // namespace engine
