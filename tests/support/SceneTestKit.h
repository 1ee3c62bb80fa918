// Test helpers for the scene graph: a fresh scene and frame loop per test, a component that
// writes every lifecycle call into a shared journal, and a one-frame helper.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Component.h"
#include "engine/FrameLoop.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace zwtest {

using Journal = std::vector<std::string>;

// Writes "<label>.<step>" for each call it gets. Hooks let a test act from inside a callback.
class Recorder : public engine::Cloneable<Recorder> {
public:
    Recorder(Journal* journal = nullptr, std::string label = "c")
        : journal_(journal), label_(std::move(label)) {}

    std::function<void(Recorder&)> onUpdate, onStart, onEnableHook, onDisableHook, onDestroyHook;
    int updates = 0;

    void awake() override { note("awake"); }
    void onEnable() override {
        note("enable");
        if (onEnableHook) onEnableHook(*this);
    }
    void start() override {
        note("start");
        if (onStart) onStart(*this);
    }
    void update(float) override {
        ++updates;
        note("update");
        if (onUpdate) onUpdate(*this);
    }
    void onDisable() override {
        note("disable");
        if (onDisableHook) onDisableHook(*this);
    }
    void onDestroy() override {
        note("destroy");
        if (onDestroyHook) onDestroyHook(*this);
    }
    void onMessage(const engine::Message& m) override { note("msg:" + std::string(m.name)); }
    void onApplicationPause(bool paused) override { note(paused ? "pause" : "resume"); }
    void onApplicationQuit() override { note("quit"); }

    const std::string& label() const { return label_; }

private:
    void note(const std::string& step) {
        if (journal_) journal_->push_back(label_ + "." + step);
    }
    Journal* journal_;
    std::string label_;
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene::reset();
        engine::FrameLoop::reset();
        engine::Clock::useVirtual(1'000'000);
    }
    void TearDown() override { engine::Scene::reset(); }

    static void frame(float dt = 1.0f / 60) { engine::FrameLoop::step(dt); }
    static engine::Scene& scene() { return engine::Scene::active(); }

    Journal journal;
};

}  // namespace zwtest
