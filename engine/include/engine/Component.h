// Component: behaviour attached to a Node.
// Lifecycle, all on the main thread, driven by the Scene:
//   awake()     once, when the component is added (even to an inactive node)
//   onEnable()  when it becomes active and enabled (node active in hierarchy and enabled)
//   start()     once, before its first update, the first frame it is active and enabled
//   update(dt)  every frame while active and enabled (dt in game time, seconds)
//   onDisable() when it stops being active and enabled (also before destruction)
//   onDestroy() once, when it (or its node) is destroyed; memory goes at the end of the frame
// Objects created during an update get awake/onEnable at once and start before their first
// update, which happens on the next frame. Destroyed objects get no more calls.
// Messages (sendMessage, invoke) reach every live component, enabled or not.
#pragma once
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Object.h"

namespace engine {

class Node;
class Component;
class Collider;
struct Lifecycle;
struct Collision;

// Maps objects of a copied subtree onto their copies (Node::clone). Anything outside the
// copied subtree maps onto itself, so references to shared objects stay as they were.
class CloneMap {
public:
    virtual ~CloneMap() = default;
    virtual Node* map(Node* original) const = 0;
    virtual Component* map(Component* original) const = 0;
    template <class T>
    T* mapAs(T* original) const {
        if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(map(static_cast<Component*>(original)));
        else return map(original);
    }
};

struct Message {
    std::string_view name;
    const std::any& arg;
};

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);  // copies settings, not the owner or the lifecycle state
    ~Component() override;

    Node* node() const { return node_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Deferred destruction of this component alone.
    void destroy();

    // Lifecycle hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update(float dt) { (void)dt; }
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Named messages (Node::sendMessage / broadcastMessage, and invoke() below).
    virtual void onMessage(const Message& message) { (void)message; }

    // Physics reports (the other party's collider; see Physics.h).
    virtual void onCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void onTriggerEnter(Collider& other) { (void)other; }

    // Application notifications, sent to every live component.
    virtual void onApplicationPause(bool paused) { (void)paused; }
    virtual void onApplicationQuit() {}

    // Game-time delayed call by name: after delay seconds of game time, this component gets
    // onMessage with that name (skipped if it was destroyed meanwhile).
    void invoke(std::string name, float delaySeconds);
    void cancelInvoke(std::string_view name = {});  // empty name cancels all of this component's
    bool isInvoking(std::string_view name) const;

    // Copying nodes: a component type that can be copied returns a fresh copy of itself.
    // Derive from Cloneable<T> to get this from T's copy constructor.
    virtual std::unique_ptr<Component> clone() const = 0;

    // After a copy: points this copy's references into the copied subtree. The default remaps
    // the reference fields the class described to the ComponentFactory (none if unregistered).
    virtual void remapReferences(const CloneMap& map);

    // The type name the template factory registered this type under ("" if none).
    virtual std::string_view typeName() const;

    Handle<Component> handle() { return Handle<Component>(this); }

private:
    friend class Node;
    friend class Scene;
    friend struct Lifecycle;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable delivered and onDisable not yet
    bool destroyed_ = false;
    bool pendingStart_ = false;  // queued for start() in the next Scene::update
    int sceneSlot_ = -1;         // index in the scene's update list, -1 when not registered
};

// CRTP helper: gives T a clone() through its copy constructor.
template <class T, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
};

}  // namespace engine
