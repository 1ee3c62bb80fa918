/*
 * Keeps a component's callbacks in step with its state. Awaken runs awake once and then refresh,
 * which calls onEnable or onDisable only when the wanted state differs from the last one reported.
 * Destroying marks the component dead before its closing callbacks run. Delayed invokes live in a
 * list of the scene, where cancelling clears the target and counts the entry.
 */
#include "engine/Component.h"

#include <algorithm>

#include "SceneImpl.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() {
    if (sceneSlot_ >= 0)
        if (Scene::Impl* s = sceneImplIfAny()) s->unregisterComponent(this);
}

bool Component::isActiveAndEnabled() const {
    return !destroyed_ && enabled_ && node_ && node_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before awake only the flag is stored; awaken acts on it later through refresh.
    if (!destroyed_ && awoken_) Lifecycle::refresh(*this);
}

void Component::destroy() {
    if (destroyed_) return;
    Lifecycle::destroyNow(*this);
    // The entry stays in the node's list (skipped by every lookup) until the end of the frame,
    // so that a loop over components() in progress is not disturbed.
    if (node_ && !node_->hasDeadComponents_) {
        // The flag keeps a node from being listed twice when several of its components die in one
        // frame.
        node_->hasDeadComponents_ = true;
        if (Scene::Impl* s = sceneImpl()) s->nodesWithDeadComponents.push_back(node_);
    }
}

void Component::invoke(std::string name, float delaySeconds) {
    Scene::Impl* s = sceneImpl();
    if (destroyed_ || !s) return;
    // Written as a negation so that NaN is caught along with negative delays.
    if (!(delaySeconds >= 0)) {
        log::warn("scene", "invoke of '" + name + "' with a negative or invalid delay runs it next time");
        delaySeconds = 0;
    }
    s->invokes.push_back({this, handle().lifeToken(), std::move(name), delaySeconds});
}

void Component::cancelInvoke(std::string_view name) {
    Scene::Impl* s = sceneImpl();
    if (!s) return;
    // An empty name matches all of this component's invokes.
    for (auto& inv : s->invokes)
        if (inv.target == this && (name.empty() || inv.name == name)) {
            inv.target = nullptr;
            ++s->cancelledInvokes;
        }
}

bool Component::isInvoking(std::string_view name) const {
    const Scene::Impl* s = sceneImpl();
    if (!s || destroyed_) return false;
    return std::any_of(s->invokes.begin(), s->invokes.end(), [&](const Scene::Impl::Invoke& inv) {
        return inv.target == this && (name.empty() || inv.name == name);
    });
}

void Lifecycle::refresh(Component& c) {
    // Re-read the state before each call: a callback may have changed it again.
    const bool wanted = !c.destroyed_ && c.enabled_ && c.node_ && c.node_->activeInHierarchy();
    if (wanted == c.enabledCalled_) return;
    // Set before the callback, so a setEnabled made inside it compares against the state being
    // reported.
    c.enabledCalled_ = wanted;
    if (wanted) {
        // Start is queued once, however often the component is switched on and off before it runs.
        if (!c.started_ && !c.pendingStart_) {
            if (Scene::Impl* s = sceneImpl()) {
                c.pendingStart_ = true;
                s->pendingStart.push_back(&c);
            }
        }
        c.onEnable();
    } else {
        c.onDisable();
    }
}

void Lifecycle::awaken(Component& c) {
    if (c.awoken_ || c.destroyed_) return;
    c.awoken_ = true;
    c.awake();
    // awake may have destroyed the component.
    if (!c.destroyed_) refresh(c);
}

void Lifecycle::destroyNow(Component& c) {
    if (c.destroyed_) return;
    // Set first, so that a destroy called from the callbacks below returns at once.
    c.destroyed_ = true;
    c.markDestroyed();
    if (Scene::Impl* s = sceneImpl()) {
        s->unregisterComponent(&c);
        // Invokes of a dead component are dropped at once so isInvoking stays honest.
        for (auto& inv : s->invokes)
            if (inv.target == &c) {
                inv.target = nullptr;
                ++s->cancelledInvokes;
            }
    }
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
    // A component that never awoke gets no onDestroy.
    if (c.awoken_) c.onDestroy();
}

}  // namespace engine
