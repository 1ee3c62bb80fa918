// Node: one object of the scene graph.
// A node has a name, a tag, an active flag, a parent and ordered children (sibling order is
// drawing order), a local position (x, y, z), local Euler rotation in degrees and local scale.
// The world transform is computed lazily behind dirty flags. Nodes own their children and
// their components; root nodes are owned by the Scene. destroy() is deferred to the end of the
// frame, but the node and its subtree test as absent (handles, alive()) at once: a destroyed
// node leaves its parent's children() at once, its memory stays valid until the frame ends.
// All of it is main-thread only.
#pragma once
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

struct Lifecycle;

class Node final : public Object {
public:
    // Creates a node under parent (under the scene root when parent is null). The scene owns it.
    static Node* create(std::string name = "Node", Node* parent = nullptr);
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    // Active flags: self, and in the hierarchy (self and every ancestor). Changing them sends
    // onEnable/onDisable to the components whose effective state changes.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Hierarchy. setParent keeps the on-screen (world) position, rotation and scale when
    // worldPositionStays is true, otherwise keeps the local values. A null parent means root.
    // Transforms carry no skew: between unevenly scaled parents a turned node keeps its place and
    // rotation exactly, its shape as near as a scale can. Moving into its own subtree is refused.
    Node* parent() const { return parent_; }
    void setParent(Node* newParent, bool worldPositionStays = true);
    // children() is a copy, so a loop over it may destroy or re-parent the children it visits
    // ("for (Node* c : n->children()) c->destroy();"). childrenView() is the live list without a
    // copy, for read-only walks (drawing, layout) that do not change the hierarchy.
    std::vector<Node*> children() const { return childView_; }
    const std::vector<Node*>& childrenView() const { return childView_; }
    size_t childCount() const { return childView_.size(); }
    Node* child(size_t index) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    bool isDescendantOf(const Node* ancestor) const;

    // Destroys every child (deferred like destroy()); the node itself stays.
    void destroyChildren();

    // Finds a descendant by a slash-separated path of child names ("panel/title"); null if none.
    Node* find(std::string_view path) const;
    // Depth-first search of the subtree (self excluded) for a node of that name.
    Node* findInDescendants(std::string_view name) const;

    // Local transform.
    const Vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p);
    void setLocalPosition(float x, float y) { setLocalPosition(Vec3{x, y, localPosition_.z}); }
    const Vec3& localEulerAngles() const { return localEuler_; }  // degrees
    void setLocalEulerAngles(const Vec3& degrees);
    const Vec3& localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s);

    // World transform (2D: rotation about z; x/y rotation folds into the scale as cos()).
    const Affine2D& localToWorld() const;
    Affine2D worldToLocal() const { return localToWorld().inverse(); }
    Vec3 worldPosition() const;
    void setWorldPosition(const Vec3& p);
    float worldRotationZ() const;  // degrees
    void setWorldRotationZ(float degrees);
    Vec2 lossyScale() const;
    // Bumped whenever this node's world transform may have changed (own or an ancestor's change).
    uint64_t transformVersion() const;

    // Components, in the order they were added.
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attachComponent(std::move(c));
        return raw;
    }
    Component* addComponent(std::unique_ptr<Component> component) {
        return attachComponent(std::move(component));
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && isLiveComponent(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && isLiveComponent(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy())
            if (T* t = getComponent<T>()) return t;
        for (Node* ch : childView_)
            if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    // Every component, including those destroyed this frame (alive() false) until it ends.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Named messages, with an optional argument. sendMessage reaches this node's components;
    // broadcastMessage reaches the components of the whole subtree (active nodes only).
    // Components that do not handle a name simply ignore it.
    void sendMessage(std::string_view name, const std::any& arg = {});
    void broadcastMessage(std::string_view name, const std::any& arg = {});

    // Copies this node with its subtree and components under parent (see Component::clone).
    // References between objects inside the copied subtree are remapped onto the copies.
    // The copy keeps the original's local values (worldPositionStays false) or its on-screen
    // position, rotation and scale (true). Destroyed nodes and components are not copied.
    Node* clone(Node* parent) const { return clone(parent, false); }
    Node* clone(Node* parent, bool worldPositionStays) const;

    // Deferred destruction of this node, its subtree and its components.
    void destroy();

    Handle<Node> handle() { return Handle<Node>(this); }

private:
    friend class Scene;
    friend class Component;
    friend struct Lifecycle;
    explicit Node(std::string name);
    Component* attachComponent(std::unique_ptr<Component> component);
    static bool isLiveComponent(const Component* c);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (includeInactive || activeInHierarchy())
            for (T* t : getComponents<T>()) out.push_back(t);
        for (Node* ch : childView_) ch->collectInChildren<T>(out, includeInactive);
    }
    void markTransformDirty();
    void refreshActive();
    void setLocalFromWorld(const Affine2D& world, float worldZ);
    float worldZ() const;
    std::unique_ptr<Node> takeFromOwner();
    class CloneBuild;
    static std::unique_ptr<Node> copyTree(const Node& src, Node* parent, CloneBuild& build);
    void destroyTree();

    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool hasDeadComponents_ = false;  // queued for compaction at the end of the frame
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<Node*> childView_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    mutable Affine2D world_{};
    mutable float worldZ_ = 0;
    mutable bool worldDirty_ = true;
    mutable uint64_t version_ = 1;
};

}  // namespace engine
