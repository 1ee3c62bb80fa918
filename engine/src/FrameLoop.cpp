/*
 * Runs a frame as a fixed sequence of stages, each a replaceable function followed by its hooks in
 * the order they were added. The state sits in one LoopState, reached through ready(), which
 * installs the Scene-driven defaults on first use. While a step runs, new hooks, removals and
 * stage replacements are only noted down, and the outermost step applies them after its last
 * stage. A new time scale is stored at once but shows in the figures from the next step on.
 */
#include "engine/FrameLoop.h"

#include <array>
#include <cmath>
#include <optional>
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
    FrameLoop::StageFn fn;
    bool once = false;
    bool removed = false;
};

struct LoopState {
    std::array<FrameLoop::StageFn, kStageCount> stages;
    std::array<std::vector<Hook>, kStageCount> hooks;
    FrameTime time;
    float timeScale = 1;
    int targetFps = 60;
    int nextHookId = 1;
    // A depth, not a flag: a stage or hook may itself call step(), and the lists may change only
    // when this is back at 0.
    int stepping = 0;
    bool removedDuringStep = false;
    // Changes asked for while a frame runs wait for its end: the function being run must not
    // be destroyed or moved under its own feet.
    std::vector<std::pair<Stage, Hook>> addedDuringStep;
    // The optional tells "no change asked for" from "replace with an empty function", which
    // switches the stage off.
    std::array<std::optional<FrameLoop::StageFn>, kStageCount> stagesSetDuringStep;
};

void installDefaults(LoopState& s) {
    // Stages without a default below stay empty; step() skips their function but still runs their
    // hooks.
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
    // Count is the size of the arrays, so used as an index it would lie one past their end.
    ZW_ASSERT(stage != Stage::Count, "setStage needs a real stage");
    LoopState& s = ready();
    if (s.stepping > 0)
        s.stagesSetDuringStep[static_cast<size_t>(stage)] = std::move(fn);
    else
        s.stages[static_cast<size_t>(stage)] = std::move(fn);
}

namespace {
// The id is valid at once, even while the hook still waits for the frame's end, so remove() can
// cancel it before it has ever run.
int addHook(Stage stage, FrameLoop::StageFn fn, bool once) {
    LoopState& s = ready();
    Hook hook{s.nextHookId++, std::move(fn), once};
    const int id = hook.id;
    if (s.stepping > 0)
        s.addedDuringStep.push_back({stage, std::move(hook)});
    else
        s.hooks[static_cast<size_t>(stage)].push_back(std::move(hook));
    return id;
}
}  // namespace

int FrameLoop::addAfter(Stage stage, StageFn fn) {
    ZW_ASSERT(stage != Stage::Count, "addAfter needs a real stage");
    ZW_ASSERT(static_cast<bool>(fn), "addAfter needs a function");
    return addHook(stage, std::move(fn), false);
}

int FrameLoop::onceAfter(Stage stage, StageFn fn) {
    ZW_ASSERT(stage != Stage::Count, "onceAfter needs a real stage");
    ZW_ASSERT(static_cast<bool>(fn), "onceAfter needs a function");
    return addHook(stage, std::move(fn), true);
}

void FrameLoop::remove(int id) {
    LoopState& s = ready();
    // A hook still waiting is in no list being walked, so it can be dropped right away. An id
    // found nowhere changes nothing.
    if (std::erase_if(s.addedDuringStep, [id](const auto& p) { return p.second.id == id; }) > 0) return;
    for (auto& list : s.hooks)
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->id != id) continue;
            if (s.stepping > 0) {
                it->removed = true;  // skipped from now on, erased when the frame ends
                s.removedDuringStep = true;
            } else {
                list.erase(it);
            }
            return;
        }
}

void FrameLoop::step(float unscaledDt) {
    LoopState& s = ready();
    // Written as a negated comparison so that NaN, which fails every comparison, is caught along
    // with negative values.
    if (!(unscaledDt >= 0) || std::isinf(unscaledDt)) {
        log::warn("frameloop", "frame delta " + std::to_string(unscaledDt) + " is not a time; using 0");
        unscaledDt = 0;
    }
    FrameTime& t = s.time;
    t.unscaledDt = unscaledDt;
    // Only dt and gameTime follow the scale: at scale 0.5 a 0.02 s frame gives dt 0.01 and
    // unscaledDt 0.02, and a virtual clock advances by the full 0.02.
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
        // The references stay valid while hooks run because addHook() and remove() leave this
        // vector's size alone as long as stepping is above 0.
        for (Hook& h : s.hooks[i]) {
            if (h.removed) continue;
            // Marked before the call, so a step started from inside the hook does not run it a
            // second time.
            if (h.once) {
                h.removed = true;  // erased with the frame's other removals
                s.removedDuringStep = true;
            }
            h.fn(frameTime);
        }
    }
    --s.stepping;
    // An inner step leaves the noted changes alone, since the outer one is still walking the
    // lists.
    if (s.stepping > 0) return;
    if (s.removedDuringStep) {
        for (auto& list : s.hooks) std::erase_if(list, [](const Hook& h) { return h.removed; });
        s.removedDuringStep = false;
    }
    for (auto& [stage, hook] : s.addedDuringStep)
        s.hooks[static_cast<size_t>(stage)].push_back(std::move(hook));
    s.addedDuringStep.clear();
    // Each stage has a single slot, so of several replacements asked for in one frame the last one
    // counts.
    for (size_t i = 0; i < kStageCount; ++i)
        if (s.stagesSetDuringStep[i]) {
            s.stages[i] = std::move(*s.stagesSetDuringStep[i]);
            s.stagesSetDuringStep[i].reset();
        }
}

// Refers to the live state, so the values behind the reference change with the next step.
const FrameTime& FrameLoop::time() {
    return ready().time;
}
float FrameLoop::timeScale() {
    return ready().timeScale;
}

void FrameLoop::setTimeScale(float scale) {
    // Zero is accepted and freezes dt and gameTime while unscaledDt keeps running; negative,
    // infinite and NaN scales leave the old one in place.
    if (!(scale >= 0) || std::isinf(scale)) {
        log::warn("frameloop", "time scale " + std::to_string(scale) + " refused; keeping " +
                                   std::to_string(ready().timeScale));
        return;
    }
    ready().timeScale = scale;
}

int FrameLoop::targetFps() {
    return ready().targetFps;
}

void FrameLoop::setTargetFps(int fps) {
    if (fps <= 0) {
        log::warn("frameloop", "target frame rate " + std::to_string(fps) + " refused; keeping " +
                                   std::to_string(ready().targetFps));
        return;
    }
    ready().targetFps = fps;
}

// nextHookId is left running, so an id kept from before the reset does not match a hook added
// after it.
void FrameLoop::reset() {
    LoopState& s = ready();
    installDefaults(s);
    for (auto& list : s.hooks) list.clear();
    s.addedDuringStep.clear();
    for (auto& pending : s.stagesSetDuringStep) pending.reset();
    s.time = {};
    s.timeScale = 1;
    s.targetFps = 60;
    s.removedDuringStep = false;
}

}  // namespace engine
