/*
 * Implements the scene tree: ownership, active flags, lazily computed transforms, components,
 * messages, copying and destruction. A node is owned by its parent or by the scene's root list,
 * and a parallel list of plain pointers mirrors the order. Changes of place or active state flow
 * down through markTransformDirty() and refreshActive(), while world transforms are computed on
 * request, ancestors first. Callbacks may change the tree while it is being walked, so the walks
 * use indices, handles or a marked list. Destroyed nodes move to the scene's graveyard instead of
 * being freed on the spot.
 */
#include "engine/Node.h"

#include <algorithm>
#include <unordered_map>

#include "SceneImpl.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Versions come from one counter so that a value never repeats for a node, even across
// re-parenting or a copy.
uint64_t g_transformCounter = 1;

// Brings an angle into the range from 0 up to, but not including, 360: -90 becomes 270.
float normalizeDegrees(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative angle plus 360 rounds to exactly 360 in float, which would fall outside the
    // range.
    return r >= 360.0f ? 0.0f : r;
}

// The owner lists of a node's siblings: the parent's children or the scene's roots.
struct Siblings {
    // The same index means the same node in both lists, so every insertion, removal or move must
    // be done to both.
    std::vector<std::unique_ptr<Node>>* owned;
    std::vector<Node*>* view;
};

}  // namespace

// Remembers which copy belongs to which original during clone(). A pointer to something outside
// the copied subtree maps to itself, so the copy goes on sharing it.
class Node::CloneBuild final : public CloneMap {
public:
    std::unordered_map<const Node*, Node*> nodes;
    std::unordered_map<const Component*, Component*> components;
    Node* map(Node* original) const override {
        auto it = nodes.find(original);
        return it == nodes.end() ? original : it->second;
    }
    Component* map(Component* original) const override {
        auto it = components.find(original);
        return it == components.end() ? original : it->second;
    }
    std::vector<Component*> made;  // in tree order, for the lifecycle calls
    // Nodes made so far; clone() adds them to the live count once the copy is linked in.
    size_t count = 0;
};

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // Children first, then components, so a component outlives the nodes below it.
    children_.clear();
    // The pointers in the view dangle once the children are gone.
    childView_.clear();
    components_.clear();
}

Node* Node::create(std::string name, Node* parent) {
    Scene::Impl* s = sceneImpl();
    ZW_ASSERT(s != nullptr, "Node::create called while the process shuts down");
    std::unique_ptr<Node> owned(new Node(std::move(name)));
    Node* raw = owned.get();
    ++s->liveNodes;
    if (parent) {
        raw->parent_ = parent;
        // Taken over directly, with no callbacks: the new node has no components to tell.
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->childView_.push_back(raw);
        parent->children_.push_back(std::move(owned));
        // The node is linked in before this test because destroy() takes it from its owner and
        // puts it in the graveyard, which keeps the returned pointer usable for now.
        if (!parent->alive()) {
            log::warn("scene",
                      "node '" + raw->name_ + "' created under a destroyed parent is destroyed at once");
            raw->destroy();
        }
    } else {
        s->rootView.push_back(raw);
        s->roots.push_back(std::move(owned));
    }
    return raw;
}

// ---- hierarchy --------------------------------------------------------------------------

Node* Node::child(size_t index) const {
    if (index >= childView_.size()) {
        log::warn("scene", "child index " + std::to_string(index) + " out of range on '" + name_ + "'");
        return nullptr;
    }
    return childView_[index];
}

// Unlinks the node from both lists and hands its ownership to the caller. parent_ is left as it
// was, so the caller has to update it. Null means that the node was in no list.
std::unique_ptr<Node> Node::takeFromOwner() {
    Scene::Impl* s = sceneImpl();
    if (!s) return nullptr;
    Siblings sib =
        parent_ ? Siblings{&parent_->children_, &parent_->childView_} : Siblings{&s->roots, &s->rootView};
    auto it = std::find(sib.view->begin(), sib.view->end(), this);
    if (it == sib.view->end()) return nullptr;
    const auto index = it - sib.view->begin();
    std::unique_ptr<Node> owned = std::move((*sib.owned)[index]);
    sib.owned->erase(sib.owned->begin() + index);
    sib.view->erase(it);
    return owned;
}

int Node::siblingIndex() const {
    const Scene::Impl* s = sceneImpl();
    const std::vector<Node*>& view = parent_ ? parent_->childView_ : s->rootView;
    auto it = std::find(view.begin(), view.end(), this);
    return it == view.end() ? -1 : static_cast<int>(it - view.begin());
}

// The index is the final position and is clamped: below 0 means first, past the end means last.
void Node::setSiblingIndex(int index) {
    Scene::Impl* s = sceneImpl();
    const int from = siblingIndex();
    if (from < 0 || !s) return;
    Siblings sib =
        parent_ ? Siblings{&parent_->children_, &parent_->childView_} : Siblings{&s->roots, &s->rootView};
    const int last = static_cast<int>(sib.view->size()) - 1;
    const int to = std::clamp(index, 0, last);
    if (to == from) return;
    // Rotating shifts the nodes in between by one and keeps their order. In A B C D, moving D from
    // 3 to 1 gives A D B C, and moving A from 0 to 2 gives B C A D.
    auto moveIn = [&](auto& v) {
        if (to < from)
            std::rotate(v.begin() + to, v.begin() + from, v.begin() + from + 1);
        else
            std::rotate(v.begin() + from, v.begin() + from + 1, v.begin() + to + 1);
    };
    moveIn(*sib.owned);
    moveIn(*sib.view);
}

void Node::setAsLastSibling() {
    // Relies on the clamping in setSiblingIndex().
    setSiblingIndex(std::numeric_limits<int>::max());
}

// A node is not its own descendant, so setParent() tests for that case separately.
bool Node::isDescendantOf(const Node* ancestor) const {
    for (const Node* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

// With worldPositionStays the local values are recalculated so that the node stays where it is on
// screen; otherwise they are kept and the node moves with its new parent.
void Node::setParent(Node* newParent, bool worldPositionStays) {
    if (!alive()) {
        log::warn("scene", "setParent on destroyed node '" + name_ + "' ignored");
        return;
    }
    // A loop would leave the nodes owning each other, cut off from the scene's roots.
    if (newParent == this || (newParent && newParent->isDescendantOf(this))) {
        log::error("scene", "setParent would put '" + name_ + "' inside itself; ignored");
        return;
    }
    if (newParent && !newParent->alive()) {
        log::warn("scene", "setParent of '" + name_ + "' onto a destroyed node ignored");
        return;
    }
    if (newParent == parent_) return;
    Scene::Impl* s = sceneImpl();
    // Read before parent_ changes, since both values are computed through the current parent.
    const Affine2D world = localToWorld();
    const float wz = worldZ();
    std::unique_ptr<Node> owned = takeFromOwner();
    ZW_ASSERT(owned != nullptr, "a live node is missing from its parent's children");
    parent_ = newParent;
    if (newParent) {
        newParent->childView_.push_back(this);
        newParent->children_.push_back(std::move(owned));
    } else {
        s->rootView.push_back(this);
        s->roots.push_back(std::move(owned));
    }
    if (worldPositionStays) setLocalFromWorld(world, wz);
    // Needed when the local values were kept: the new parent changes the world transform all the
    // same.
    markTransformDirty();
    // The new parent may differ from the old one in its active state.
    refreshActive();
}

void Node::destroyChildren() {
    for (Node* c : children()) c->destroy();
}

// Follows a path of names below this node, taking the first child that matches at each step. It
// does not go back: with two children "a", "a/b" looks only in the first.
Node* Node::find(std::string_view path) const {
    const Node* at = this;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;  // tolerate "a//b" and a leading or trailing slash
        const Node* next = nullptr;
        for (const Node* c : at->childView_)
            if (c->name_ == part) {
                next = c;
                break;
            }
        at = next;
    }
    // A path with no names in it, such as "" or "/", has not moved from this node and finds
    // nothing.
    return at == this ? nullptr : const_cast<Node*>(at);
}

// Goes depth first, so a match deep below the first child wins over the second child itself. This
// node's own name is not tested.
Node* Node::findInDescendants(std::string_view name) const {
    for (Node* c : childView_) {
        if (c->name_ == name) return c;
        if (Node* n = c->findInDescendants(name)) return n;
    }
    return nullptr;
}

// ---- active flags ------------------------------------------------------------------------

void Node::setActive(bool active) {
    if (activeSelf_ == active) return;
    if (!alive()) {
        // A destroyed node only records the flag; no callbacks run.
        activeSelf_ = active;
        return;
    }
    activeSelf_ = active;
    refreshActive();
}

// Works out the effective flag from the node's own and its parent's, and goes on down only if it
// changed. Switching on a child of an inactive parent therefore stops here without a callback.
void Node::refreshActive() {
    if (!alive()) return;
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    // Stored before the callbacks, so that they read the new state and a nested toggle compares
    // against it.
    activeInHierarchy_ = now;
    // Index loops and fresh reads: a callback may add, remove, move or toggle things.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // Components that have not awoken are left to Lifecycle::awaken(), which attachComponent()
        // and clone() call.
        if (c->awoken_ && !c->destroyed_) Lifecycle::refresh(*c);
    }
    for (size_t i = 0; i < childView_.size(); ++i) childView_[i]->refreshActive();
}

// ---- transform ---------------------------------------------------------------------------

void Node::markTransformDirty() {
    // A dirty node's subtree is dirty too (a node only gets clean after its ancestors), so the
    // walk stops at the first node that already is.
    if (worldDirty_) return;
    worldDirty_ = true;
    for (Node* c : childView_) c->markTransformDirty();
}

void Node::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    markTransformDirty();
}

void Node::setLocalEulerAngles(const Vec3& degrees) {
    localEuler_ = degrees;
    markTransformDirty();
}

void Node::setLocalScale(const Vec3& s) {
    localScale_ = s;
    markTransformDirty();
}

// Recomputes only when dirty and brings the ancestors up to date on the way. The cached members
// change here although the method is const.
const Affine2D& Node::localToWorld() const {
    if (!worldDirty_) return world_;
    // Most nodes are neither tilted nor turned: skip the trigonometry for them.
    float sx = localScale_.x, sy = localScale_.y;
    // A tilt about y narrows the picture by its cosine: at 60 degrees the width is halved. A tilt
    // about x does the same to the height.
    if (localEuler_.y != 0) sx *= std::cos(localEuler_.y * kDegToRad);
    if (localEuler_.x != 0) sy *= std::cos(localEuler_.x * kDegToRad);
    Affine2D local{sx, 0, 0, sy, localPosition_.x, localPosition_.y};
    if (localEuler_.z != 0) local = Affine2D::trs(localPosition_.xy(), localEuler_.z, {sx, sy});
    if (parent_) {
        world_ = parent_->localToWorld() * local;
        // The parent's worldZ_ can be read directly because the call in the line before has just
        // refreshed it.
        worldZ_ = parent_->worldZ_ + localPosition_.z;
    } else {
        world_ = local;
        worldZ_ = localPosition_.z;
    }
    worldDirty_ = false;
    // A new number for each recomputation lets a caller detect a change by comparing versions.
    version_ = ++g_transformCounter;
    return world_;
}

uint64_t Node::transformVersion() const {
    // Without this a pending change would go unseen, as the version only moves on when the matrix
    // is recomputed.
    localToWorld();
    return version_;
}

float Node::worldZ() const {
    localToWorld();
    return worldZ_;
}

Vec3 Node::worldPosition() const {
    const Affine2D& m = localToWorld();
    return {m.tx, m.ty, worldZ()};
}

void Node::setWorldPosition(const Vec3& p) {
    Vec2 local = p.xy();
    float z = p.z;
    if (parent_) {
        // The setter takes local values, so the target is carried through the parent's inverse.
        // Depth is a plain sum along the ancestors: a target of 8 under a parent at 5 gives 3.
        local = parent_->worldToLocal().apply(local);
        z -= parent_->worldZ();
    }
    setLocalPosition(Vec3{local.x, local.y, z});
}

float Node::worldRotationZ() const {
    const Affine2D& m = localToWorld();
    return normalizeDegrees(std::atan2(m.b, m.a) * kRadToDeg);
}

void Node::setWorldRotationZ(float degrees) {
    const float parentDeg = parent_ ? parent_->worldRotationZ() : 0.0f;
    // With the parent at 350 and a target of 10 the difference is -340, stored as 20.
    setLocalEulerAngles(Vec3{localEuler_.x, localEuler_.y, normalizeDegrees(degrees - parentDeg)});
}

// The x scale is the length of the x axis and so never negative; a mirroring shows up in y through
// the determinant. A matrix with a = -2 and d = 3 gives 2 and -3.
Vec2 Node::lossyScale() const {
    const Affine2D& m = localToWorld();
    const float sx = std::sqrt(m.a * m.a + m.b * m.b);
    // With no x axis to divide by, y falls back to a plain length and loses its sign.
    if (sx == 0) return {0, std::sqrt(m.c * m.c + m.d * m.d)};
    return {sx, (m.a * m.d - m.b * m.c) / sx};
}

// Splits the matrix relative to the parent into position, angle and scale. parent_ must already be
// the new one. A shear, as a turned node under an unevenly scaled parent can have, does not fit
// these parts and is lost.
void Node::setLocalFromWorld(const Affine2D& world, float wz) {
    const Affine2D local = parent_ ? parent_->localToWorld().inverse() * world : world;
    const float sx = std::sqrt(local.a * local.a + local.b * local.b);
    const float det = local.a * local.d - local.b * local.c;
    // A zero x axis has no direction, so the old angle is kept.
    const float rot = sx == 0 ? localEuler_.z : std::atan2(local.b, local.a) * kRadToDeg;
    float scaleX = sx, scaleY = sx == 0 ? std::sqrt(local.c * local.c + local.d * local.d) : det / sx;
    // Tilts about x and y are kept; their cosine is part of the matrix scale, so divide it out.
    const float cy = std::cos(localEuler_.y * kDegToRad), cx = std::cos(localEuler_.x * kDegToRad);
    // At 60 degrees a matrix scale of 1 needs a local scale of 2. Close to 90 degrees the cosine
    // nears zero and the division is left out, as it would blow the scale up.
    if (std::fabs(cy) > 1e-6f) scaleX /= cy;
    if (std::fabs(cx) > 1e-6f) scaleY /= cx;
    float z = wz;
    if (parent_) z -= parent_->worldZ();
    localPosition_ = {local.tx, local.ty, z};
    localEuler_.z = normalizeDegrees(rot);
    localScale_ = {scaleX, scaleY, localScale_.z};
    markTransformDirty();
}

// ---- components --------------------------------------------------------------------------

bool Node::isLiveComponent(const Component* c) {
    return c && !c->destroyed_;
}

// Takes ownership and returns a plain pointer. The component is linked to its node and registered
// with the scene before it awakens, so its first callback can already use both.
Component* Node::attachComponent(std::unique_ptr<Component> component) {
    ZW_ASSERT(component != nullptr, "addComponent needs a component");
    ZW_ASSERT(component->node_ == nullptr, "a component can belong to one node only");
    Component* raw = component.get();
    raw->node_ = this;
    components_.push_back(std::move(component));
    if (!alive()) {
        log::warn("scene", "component added to destroyed node '" + name_ + "' is destroyed at once");
        raw->destroy();
        return raw;
    }
    if (Scene::Impl* s = sceneImpl()) s->registerComponent(raw);
    Lifecycle::awaken(*raw);
    return raw;
}

// ---- messages ----------------------------------------------------------------------------

void Node::sendMessage(std::string_view name, const std::any& arg) {
    if (!alive()) return;
    const Message msg{name, arg};
    // The size is read afresh each time, so a component added by a handler also gets the message.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->destroyed_) c->onMessage(msg);
    }
}

void Node::broadcastMessage(std::string_view name, const std::any& arg) {
    if (!alive() || !activeInHierarchy_) return;
    // Snapshot the subtree first: handlers commonly destroy or move nodes of it.
    std::vector<Handle<Node>> targets;
    std::vector<const Node*> stack{this};
    while (!stack.empty()) {
        const Node* n = stack.back();
        stack.pop_back();
        // Skips the whole branch, as nothing below an inactive node is active.
        if (!n->activeInHierarchy_) continue;
        targets.emplace_back(const_cast<Node*>(n));
        // Pushed in reverse so that the first sibling is popped first and the targets come out in
        // tree order.
        for (auto it = n->childView_.rbegin(); it != n->childView_.rend(); ++it) stack.push_back(*it);
    }
    for (const Handle<Node>& h : targets) {
        Node* n = h.get();
        // Tested again because an earlier handler may have destroyed or switched off this node.
        if (n && n->activeInHierarchy_) n->sendMessage(name, arg);
    }
}

// ---- copies ------------------------------------------------------------------------------

Node* Node::clone(Node* parent, bool worldPositionStays) const {
    Scene::Impl* s = sceneImpl();
    if (!alive()) {
        log::error("scene", "clone of destroyed node '" + name_ + "' refused");
        return nullptr;
    }
    if (parent && !parent->alive()) {
        log::warn("scene", "clone of '" + name_ + "' under a destroyed parent refused");
        return nullptr;
    }
    CloneBuild build;
    // The copy is not in the parent's list yet, so cloning a node under itself does not copy the
    // copy.
    std::unique_ptr<Node> root = copyTree(*this, parent, build);
    // Waits for the full tree, since a component may refer to a node that is copied after it.
    for (auto& [original, copy] : build.components) copy->remapReferences(build);

    Node* raw = root.get();
    if (parent) {
        parent->childView_.push_back(raw);
        parent->children_.push_back(std::move(root));
    } else {
        s->rootView.push_back(raw);
        s->roots.push_back(std::move(root));
    }
    s->liveNodes += build.count;
    if (worldPositionStays) raw->setLocalFromWorld(localToWorld(), worldZ());

    // Active flags first (no callbacks: nothing is awake yet), then the lifecycle in tree order.
    std::vector<Node*> stack{raw};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        // A node is handled before its children are pushed, so the parent's flag is already final
        // here.
        n->activeInHierarchy_ = n->activeSelf_ && (!n->parent_ || n->parent_->activeInHierarchy_);
        for (Node* c : n->childView_) stack.push_back(c);
    }
    for (Component* c : build.made) s->registerComponent(c);
    // Handles, because one component's awakening may destroy others that are still waiting.
    std::vector<Handle<Component>> handles(build.made.begin(), build.made.end());
    for (auto& h : handles)
        if (Component* c = h.get()) Lifecycle::awaken(*c);
    return raw;
}

// Copies a node and what lives below it, recursively. The returned root knows its parent, but the
// parent does not list it yet; that is left to the caller.
std::unique_ptr<Node> Node::copyTree(const Node& src, Node* parent, CloneBuild& build) {
    std::unique_ptr<Node> copy(new Node(src.name_));
    Node* raw = copy.get();
    ++build.count;
    // Recorded for remapReferences(), which looks up the copies through build.
    build.nodes[&src] = raw;
    raw->parent_ = parent;
    raw->tag_ = src.tag_;
    raw->activeSelf_ = src.activeSelf_;
    raw->localPosition_ = src.localPosition_;
    raw->localEuler_ = src.localEuler_;
    raw->localScale_ = src.localScale_;
    for (const auto& c : src.components_) {
        if (c->destroyed_) continue;
        std::unique_ptr<Component> cc = c->clone();
        if (!cc) {
            log::warn("scene",
                      "a component of '" + src.name_ + "' cannot be copied; the copy goes without it");
            continue;
        }
        cc->node_ = raw;
        build.components[c.get()] = cc.get();
        build.made.push_back(cc.get());
        raw->components_.push_back(std::move(cc));
    }
    for (const Node* ch : src.childView_) {
        if (!ch->alive()) continue;
        std::unique_ptr<Node> sub = copyTree(*ch, raw, build);
        raw->childView_.push_back(sub.get());
        raw->children_.push_back(std::move(sub));
    }
    return copy;
}

// ---- destruction -------------------------------------------------------------------------

void Node::destroy() {
    if (!alive()) return;
    Scene::Impl* s = sceneImpl();
    if (!s) return;
    // Taken out of the tree before the callbacks run, so they no longer find it among its
    // siblings.
    std::unique_ptr<Node> owned = takeFromOwner();
    // The graveyard keeps the node's memory valid for code further up the call stack that may
    // still be using it.
    if (owned) s->graveyard.push_back(std::move(owned));
    destroyTree();
}

void Node::destroyTree() {
    // Mark the whole subtree first, so no callback below can reach a part that is about to go.
    std::vector<Node*> nodes{this};
    // The list grows while it is read, which puts parents ahead of their children.
    for (size_t i = 0; i < nodes.size(); ++i)
        for (Node* c : nodes[i]->childView_)
            if (c->alive()) nodes.push_back(c);
    Scene::Impl* s = sceneImpl();
    for (Node* n : nodes) {
        n->markDestroyed();
        n->activeInHierarchy_ = false;
        // The test keeps the count from wrapping below zero.
        if (s && s->liveNodes > 0) --s->liveNodes;
    }
    // Runs over the marked list, not the tree, so changes made by a callback do not disturb the
    // order.
    for (Node* n : nodes)
        for (size_t i = 0; i < n->components_.size(); ++i) Lifecycle::destroyNow(*n->components_[i]);
}

}  // namespace engine
