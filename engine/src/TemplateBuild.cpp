// Instantiating a parsed template: nodes and dormant components first, then bindings, then
// the lifecycle (see Template.h for why in that order).
#include <map>

#include "SceneImpl.h"
#include "TemplateData.h"
#include "engine/ClassInfo.h"
#include "engine/ComponentFactory.h"
#include "engine/Log.h"
#include "engine/Template.h"

namespace engine {

// The node takes ownership, and the raw pointer is kept for the scene's list and the caller.
// Nothing here wakes the component; awakenAll does that once every field of the tree is bound.
Component* Lifecycle::attachDormant(Node& node, std::unique_ptr<Component> c) {
    ZW_ASSERT(c != nullptr, "attachDormant needs a component");
    ZW_ASSERT(c->node_ == nullptr, "a component can belong to one node only");
    Component* raw = c.get();
    raw->node_ = &node;
    node.components_.push_back(std::move(c));
    // On a destroyed node the component is destroyed at once and never registered with the scene.
    // The caller still gets the pointer, so it has to check alive() before using it, as bindAll
    // does.
    if (!node.alive()) {
        raw->destroy();
        return raw;
    }
    if (Scene::Impl* s = sceneImpl()) s->registerComponent(raw);
    return raw;
}

namespace {

// A function-local static is built on the first call, so blocks can be registered during static
// initialisation of other files. The transparent std::less<> lets nodeBlockType search by
// string_view without building a string.
std::map<std::string, std::string, std::less<>>& nodeBlocks() {
    static std::map<std::string, std::string, std::less<>> blocks;
    return blocks;
}

}  // namespace

// Map entries don't move, so the returned pointer survives later registrations; registering the
// same key again changes the text it points to.
const std::string* nodeBlockType(std::string_view key) {
    auto it = nodeBlocks().find(key);
    return it == nodeBlocks().end() ? nullptr : &it->second;
}

namespace {

class Builder {
public:
    explicit Builder(const Template& t) : t_(t) {}

    Node* run(Node* parent) {
        // Names that mean nothing are skipped below; they are told here, once per template.
        if (!t_.namesChecked) {
            // Later instantiations skip the check, even if more types or blocks have been
            // registered since; addComponent still looks each type up afresh.
            t_.namesChecked = true;
            checkNames(t_, [this](const std::string& message, log::Level level) { t_.report(message, level); });
        }
        Node* root = buildNode(t_.root, parent);
        bindAll(root);
        awakenAll();
        // Setters, loaders and awake() run class code that may destroy the root, in which case the
        // caller gets null.
        return root->alive() ? root : nullptr;
    }

private:
    // The JSON pointers lead into the template's own documents, so the template must outlive the
    // build.
    struct Made {
        Component* component;
        const ClassDescription* description;
        const nlohmann::json* json;
        const nlohmann::json* nodeJson;
    };

    // Fills made_ parent first: a node with a "rect" block and component A, whose child has B,
    // gives the block's component, then A, then B. Binding and waking both follow that order.
    Node* buildNode(const NodeDef& def, Node* parent) {
        Node* n = Node::create(def.name, parent);
        n->setTag(def.tag);
        n->setLocalPosition(def.position);
        n->setLocalEulerAngles(def.rotation);
        n->setLocalScale(def.scale);
        // Before anything below exists, so the subtree takes the flag without any callbacks.
        if (!def.active) n->setActive(false);
        static const nlohmann::json kNoObject = nlohmann::json::object();
        const nlohmann::json* nodeJson = def.json ? def.json : &kNoObject;

        for (const auto& [key, block] : def.blocks) {
            const std::string* type = nodeBlockType(key);
            // Skipped silently because checkNames has already reported the unknown key.
            if (!type) continue;
            if (!block->is_object()) {
                t_.report(t_.where(def) + ": " + key + ": expected an object, got " + block->dump());
                continue;
            }
            addComponent(*n, *type, true, block, nodeJson);
        }
        for (const ComponentDef& cd : def.components) addComponent(*n, cd.type, cd.enabled, cd.json, nodeJson);
        for (const NodeDef& child : def.children) buildNode(child, n);
        return n;
    }

    void addComponent(Node& n, const std::string& type, bool enabled, const nlohmann::json* json,
                      const nlohmann::json* nodeJson) {
        const ClassDescription* d = ComponentFactory::find(type);
        if (!d) return;
        std::unique_ptr<Component> c = d->make();
        c->setEnabled(enabled);  // not awake yet, so this only records the flag
        Component* raw = Lifecycle::attachDormant(n, std::move(c));
        made_.push_back({raw, d, json, nodeJson});
    }

    void bindAll(Node* root) {
        BindContext ctx(t_.name, root, [this](const std::string& message) { t_.report(message); });
        for (const Made& m : made_) {
            if (!m.component->alive()) continue;
            bindOne(m, ctx);
        }
    }

    void bindOne(const Made& m, BindContext& ctx) {
        const nlohmann::json& j = *m.json;
        // Goes by the class's field list, not the file's key order, so fields are set in the same
        // order however the JSON is written. A field without a key keeps the value its constructor
        // gave it.
        for (const FieldEntry& f : m.description->fields) {
            auto it = j.find(f.name);
            if (it == j.end()) continue;
            ctx.setField(f.name);
            guarded(ctx, [&] { f.read(*m.component, *it, ctx); });
        }
        // Cleared so that a loader's problem isn't put down to the last field read.
        ctx.setField({});
        for (const auto& loader : m.description->loaders) {
            const LoadContext lc{j, *m.nodeJson, ctx};
            guarded(ctx, [&] { loader(*m.component, lc); });
            ctx.setField({});
        }
    }

    // Readers are the classes' own code (setters, custom loaders reading JSON); a throw there is
    // bad data for this field, not the end of the template.
    template <class Fn>
    static void guarded(BindContext& ctx, Fn&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            ctx.problem(std::string("could not be read: ") + e.what());
        }
    }

    void awakenAll() {
        // One component's awake() may destroy others further down the list. Handles are all taken
        // before the first call, so a component that has gone is skipped.
        std::vector<Handle<Component>> handles;
        handles.reserve(made_.size());
        for (const Made& m : made_) handles.emplace_back(m.component);
        for (const Handle<Component>& h : handles)
            if (Component* c = h.get()) Lifecycle::awaken(*c);
    }

    const Template& t_;
    std::vector<Made> made_;
};

}  // namespace

Node* Templates::instantiate(const Template& tmpl, Node* parent) {
    if (parent && !parent->alive()) {
        log::warn("templates", "template " + tmpl.name + ": the parent is destroyed; nothing instantiated");
        return nullptr;
    }
    return Builder(tmpl).run(parent);
}

// A later registration of the same key wins. Keys are looked up at build time, so it also applies
// to templates already parsed.
void Templates::registerNodeBlock(std::string key, std::string componentType) {
    nodeBlocks()[std::move(key)] = std::move(componentType);
}

}  // namespace engine
