// The Scene's bookkeeping, shared by Node.cpp, Component.cpp and Scene.cpp.
// Memory rules: root nodes are owned by `roots`; destroyed nodes move to `graveyard` and are
// freed in flushDestroyed, which is also the only place where a destroyed component is freed.
// `components` is the flat update list (slot = Component::sceneSlot_); destroyed entries become
// null and are squeezed out in flushDestroyed, never while an update runs.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {

struct Scene::Impl {
    struct Invoke {
        Component* target = nullptr;  // null once fired or cancelled
        std::shared_ptr<bool> life;
        std::string name;
        double remaining = 0;  // seconds of game time
    };

    std::vector<std::unique_ptr<Node>> roots;
    std::vector<Node*> rootView;
    std::vector<std::unique_ptr<Node>> graveyard;
    std::vector<Node*> nodesWithDeadComponents;
    std::vector<Component*> components;
    size_t deadSlots = 0;
    std::vector<Component*> pendingStart;
    std::vector<Component*> startWork;  // reused each frame so starting allocates nothing
    std::vector<Invoke> invokes;
    size_t cancelledInvokes = 0;
    size_t liveNodes = 0;
    int updating = 0;  // > 0 while callbacks of update/start/invokes run
    bool tearingDown = false;

    ~Impl();

    void registerComponent(Component* c);
    void unregisterComponent(Component* c);
};

// The active scene's bookkeeping (created on first use).
Scene::Impl* sceneImpl();
// The same, or null while Scene::reset tears the old scene down (for destructors).
Scene::Impl* sceneImplIfAny();

// Lifecycle steps shared by Node and Scene (defined in Component.cpp).
struct Lifecycle {
    // Delivers onEnable / onDisable when the effective state differs from what it was told.
    static void refresh(Component& c);
    // Runs awake() once, then refresh().
    static void awaken(Component& c);
    // onDisable (if enabled), onDestroy; afterwards the component gets no more calls.
    static void destroyNow(Component& c);
    // Node::addComponent without awaken(): templates attach every component of a tree first,
    // bind their fields, then awaken them in tree order (defined in TemplateBuild.cpp).
    static Component* attachDormant(Node& node, std::unique_ptr<Component> c);
};

}  // namespace engine
