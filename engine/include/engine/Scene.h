// Scene: the owner of root nodes and the driver of the component lifecycle.
// One scene is active per process (Scene::active()); tests call Scene::reset() for a fresh one.
// update(dt) runs start() for newly enabled components, then update(dt) for all active ones, in
// the order the components were added; components that become enabled during it start and
// update from the next frame. runInvokes(dt) delivers the due invoke() calls; flushDestroyed()
// frees what was destroyed during the frame. All three are called by the FrameLoop.
#pragma once
#include <any>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Node;
class Component;

class Scene {
public:
    static Scene& active();
    // Destroys everything and starts an empty scene (tests, restarts).
    static void reset();

    // A copy, so that a loop over it may destroy or re-parent roots; rootsView() is the live
    // list for read-only walks that do not change the hierarchy (drawing, hit tests).
    std::vector<Node*> roots() const;
    const std::vector<Node*>& rootsView() const;
    Node* findWithTag(std::string_view tag) const;  // first active node with that tag
    std::vector<Node*> findAllWithTag(std::string_view tag) const;
    Node* find(std::string_view path) const;  // "root/child/grandchild"

    void update(float dt);
    // Runs the invoke() calls that are due after dt more seconds of game time.
    void runInvokes(float dt);
    void flushDestroyed();
    // Sends onApplicationPause / onApplicationQuit to every live component.
    void notifyPause(bool paused);
    void notifyQuit();
    size_t nodeCount() const;  // live nodes

    // Internal bookkeeping used by Node and Component.
    struct Impl;
    Impl& impl() { return *impl_; }

    Scene();
    ~Scene();

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
