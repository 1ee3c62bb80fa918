#include "engine/Scene.h"

#include <algorithm>
#include <any>

#include "SceneImpl.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Never deleted at exit: components of the last scene may refer to statics of the game that
// are already gone by then, and the OS reclaims the memory anyway. reset() replaces it.
Scene* g_scene = nullptr;

const std::any& noArgument() {
    static const std::any empty;
    return empty;
}

void collectTagged(const std::vector<Node*>& nodes, std::string_view tag, std::vector<Node*>* all,
                   Node** first) {
    for (Node* n : nodes) {
        if (!n->activeInHierarchy()) continue;
        if (n->tag() == tag) {
            if (!all) {
                *first = n;
                return;
            }
            all->push_back(n);
        }
        collectTagged(n->childrenView(), tag, all, first);
        if (!all && *first) return;
    }
}

}  // namespace

Scene::Impl* sceneImpl() {
    return &Scene::active().impl();
}
Scene::Impl* sceneImplIfAny() {
    return g_scene ? &g_scene->impl() : nullptr;
}

Scene::Impl::~Impl() {
    tearingDown = true;
    graveyard.clear();
    roots.clear();
    rootView.clear();
}

void Scene::Impl::registerComponent(Component* c) {
    if (c->sceneSlot_ >= 0) return;
    c->sceneSlot_ = static_cast<int>(components.size());
    components.push_back(c);
}

void Scene::Impl::unregisterComponent(Component* c) {
    if (c->sceneSlot_ < 0 || tearingDown) return;
    if (static_cast<size_t>(c->sceneSlot_) < components.size() && components[c->sceneSlot_] == c) {
        components[c->sceneSlot_] = nullptr;
        ++deadSlots;
    }
    c->sceneSlot_ = -1;
}

Scene::Scene() : impl_(std::make_unique<Impl>()) {}
Scene::~Scene() = default;

Scene& Scene::active() {
    if (!g_scene) g_scene = new Scene();
    return *g_scene;
}

void Scene::reset() {
    if (g_scene) {
        Scene& s = *g_scene;
        for (Node* root : s.roots()) root->destroy();
        s.impl_->updating = 0;
        s.flushDestroyed();
        // Destructors of what is left must not find a half-destroyed scene.
        Scene* old = g_scene;
        g_scene = nullptr;
        delete old;
    }
    g_scene = new Scene();
}

std::vector<Node*> Scene::roots() const {
    return impl_->rootView;
}
const std::vector<Node*>& Scene::rootsView() const {
    return impl_->rootView;
}

Node* Scene::findWithTag(std::string_view tag) const {
    Node* first = nullptr;
    collectTagged(impl_->rootView, tag, nullptr, &first);
    return first;
}

std::vector<Node*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<Node*> all;
    collectTagged(impl_->rootView, tag, &all, nullptr);
    return all;
}

Node* Scene::find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    if (rootName.empty()) return nullptr;
    for (Node* r : impl_->rootView) {
        if (r->name() != rootName) continue;
        if (slash == std::string_view::npos) return r;
        const std::string_view rest = path.substr(slash + 1);
        if (rest.find_first_not_of('/') == std::string_view::npos) return r;
        return r->find(rest);
    }
    return nullptr;
}

void Scene::update(float dt) {
    Impl& s = *impl_;
    ++s.updating;
    // Starts first. Components enabled during this pass queue for the next frame.
    s.startWork.swap(s.pendingStart);
    for (size_t i = 0; i < s.startWork.size(); ++i) {
        Component* c = s.startWork[i];
        c->pendingStart_ = false;
        if (c->destroyed_ || c->started_ || !c->enabledCalled_) continue;
        c->started_ = true;
        c->start();
    }
    s.startWork.clear();
    // Then updates, over the components that existed when the frame began; anything added
    // meanwhile has not started and waits for the next frame.
    const size_t n = s.components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = s.components[i];
        if (c && c->started_ && c->enabledCalled_) c->update(dt);
    }
    --s.updating;
}

void Scene::runInvokes(float dt) {
    Impl& s = *impl_;
    ++s.updating;
    const size_t n = s.invokes.size();
    for (size_t i = 0; i < n; ++i) {
        // By index and re-read each time: a call may schedule more (they wait for the next frame).
        Impl::Invoke& inv = s.invokes[i];
        if (!inv.target) continue;
        inv.remaining -= dt;
        // Tolerance for float frame deltas: 48 frames of 1/60 s make 0.8 s.
        if (inv.remaining > 1e-6) continue;
        Component* target = inv.target;
        std::string name = std::move(inv.name);
        const bool live = inv.life && *inv.life;
        inv.target = nullptr;
        ++s.cancelledInvokes;
        if (live) target->onMessage(Message{name, noArgument()});
    }
    --s.updating;
    if (s.cancelledInvokes > 0 && s.updating == 0) {
        std::erase_if(s.invokes, [](const Impl::Invoke& inv) { return inv.target == nullptr; });
        s.cancelledInvokes = 0;
    }
}

void Scene::flushDestroyed() {
    Impl& s = *impl_;
    if (s.updating > 0) {
        log::error("scene", "flushDestroyed called from inside an update; left for the end of the frame");
        return;
    }
    std::erase_if(s.pendingStart, [](const Component* c) { return c->destroyed_; });
    // Freeing may run destructors that destroy more; loop until nothing is left.
    while (!s.graveyard.empty() || !s.nodesWithDeadComponents.empty()) {
        std::vector<Node*> dirty;
        dirty.swap(s.nodesWithDeadComponents);
        for (Node* n : dirty) {
            n->hasDeadComponents_ = false;
            if (!n->alive()) continue;  // freed below with its node
            std::erase_if(n->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
        }
        std::vector<std::unique_ptr<Node>> dead;
        dead.swap(s.graveyard);
        dead.clear();
    }
    if (s.deadSlots > 32 && s.deadSlots * 4 > s.components.size()) {
        std::erase(s.components, nullptr);
        for (size_t i = 0; i < s.components.size(); ++i) s.components[i]->sceneSlot_ = static_cast<int>(i);
        s.deadSlots = 0;
    }
}

void Scene::notifyPause(bool paused) {
    Impl& s = *impl_;
    const size_t n = s.components.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = s.components[i]; c && !c->destroyed_) c->onApplicationPause(paused);
}

void Scene::notifyQuit() {
    Impl& s = *impl_;
    const size_t n = s.components.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = s.components[i]; c && !c->destroyed_) c->onApplicationQuit();
}

size_t Scene::nodeCount() const {
    return impl_->liveNodes;
}

}  // namespace engine
