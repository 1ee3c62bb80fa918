/*
 * Keeps a process-wide table of component classes and answers questions about them by name or by
 * C++ type. Descriptions enter through add and stay for the life of the process, so other methods
 * hand out plain pointers and views into them. Creation goes from name to description to its make
 * function; handler calls go from a node through its live components to the first matching entry.
 * Component's own defaults at the end consult the same table.
 */
#include "engine/ComponentFactory.h"

#include <algorithm>
#include <exception>
#include <map>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {
namespace {

struct Registry {
    // Owns the descriptions. The transparent std::less<> lets find take a string_view without
    // building a string.
    std::map<std::string, std::unique_ptr<ClassDescription>, std::less<>> byName;
    std::unordered_map<std::type_index, const ClassDescription*> byType;  // the first name wins
};

// Built on first call, so add also works while other static objects are still being initialised.
Registry& registry() {
    static Registry r;
    return r;
}

// Accepts null because invokeHandler logs its failure for an absent node too.
std::string nodeLabel(const Node* node) {
    return node ? "'" + node->name() + "'" : "an absent node";
}

}  // namespace

// The description must not be null: its name is read at once.
void ComponentFactory::add(std::unique_ptr<ClassDescription> description) {
    Registry& r = registry();
    auto it = r.byName.find(description->name);
    if (it != r.byName.end()) {
        ZW_ASSERT(it->second->type == description->type,
                  "component type name '" + description->name + "' is already taken by another class");
        return;  // the same class again: keep the first description, pointers to it stay valid
    }
    // Taken before the move below empties description; the object itself stays at the same
    // address.
    const ClassDescription* raw = description.get();
    r.byName.emplace(raw->name, std::move(description));
    // A class registered under a second name is found by both names, but this emplace leaves its
    // first entry in place.
    r.byType.emplace(raw->type, raw);
}

bool ComponentFactory::has(std::string_view name) {
    return find(name) != nullptr;
}

const ClassDescription* ComponentFactory::find(std::string_view name) {
    const Registry& r = registry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second.get();
}

// Returns null after a warning when the name is not registered, so callers must check the result.
std::unique_ptr<Component> ComponentFactory::create(std::string_view name) {
    const ClassDescription* d = find(name);
    if (!d) {
        log::warn("templates", "unknown component type '" + std::string(name) + "'");
        return nullptr;
    }
    return d->make();
}

// Matches the exact type: a registered base class does not answer for a class derived from it.
const ClassDescription* ComponentFactory::describe(std::type_index type) {
    const Registry& r = registry();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

const ClassDescription* ComponentFactory::describe(const Component& component) {
    return describe(std::type_index(typeid(component)));
}

// The view points into the registered description, and is empty for an unregistered class.
std::string_view ComponentFactory::nameOf(const Component& component) {
    const ClassDescription* d = describe(component);
    return d ? std::string_view(d->name) : std::string_view{};
}

std::vector<std::string> ComponentFactory::typeNames() {
    std::vector<std::string> out;
    for (const auto& [name, d] : registry().byName) out.push_back(name);
    return out;  // std::map keeps them sorted
}

// The first live component, in the node's order, that has the handler wins. The result has a null
// entry when none does.
ComponentFactory::HandlerRef ComponentFactory::findHandler(const Node* node, std::string_view handler) {
    if (!node || !node->alive()) return {};
    for (const auto& c : node->components()) {
        if (!c->alive()) continue;
        if (const ClassDescription* d = describe(*c))
            if (const HandlerEntry* h = d->findHandler(handler)) return {c.get(), h};
    }
    return {};
}

// Lists duplicates as well: if two components share a handler name both appear, though findHandler
// picks the first.
std::vector<ComponentFactory::HandlerRef> ComponentFactory::handlers(const Node* node) {
    std::vector<HandlerRef> out;
    if (!node || !node->alive()) return out;
    for (const auto& c : node->components()) {
        if (!c->alive()) continue;
        if (const ClassDescription* d = describe(*c))
            for (const HandlerEntry& h : d->handlers) out.push_back({c.get(), &h});
    }
    return out;
}

// True means the handler ran to its end; a missing handler and a throwing one both log and give
// false.
bool ComponentFactory::invokeHandler(Node* node, std::string_view handler, const std::string& argument) {
    const HandlerRef ref = findHandler(node, handler);
    if (!ref.entry) {
        log::warn("templates",
                  "no component on " + nodeLabel(node) + " answers handler '" + std::string(handler) + "'");
        return false;
    }
    // A click arrives from the input stage of the frame; a throwing handler must not end it.
    try {
        ref.entry->call(*ref.component, argument);
    } catch (const std::exception& e) {
        log::error("templates",
                   "handler '" + std::string(handler) + "' on " + nodeLabel(node) + " failed: " + e.what());
        return false;
    } catch (...) {
        log::error("templates", "handler '" + std::string(handler) + "' on " + nodeLabel(node) + " failed");
        return false;
    }
    return true;
}

// ---- defaults of Component that come from the registry ------------------------------------------
// Defined here rather than in Component.cpp: they are the registry's answers.

void Component::remapReferences(const CloneMap& map) {
    // Fields without a remap function are left as they are, and an unregistered class keeps all
    // its references.
    const ClassDescription* d = ComponentFactory::describe(*this);
    if (!d) return;
    for (const FieldEntry& f : d->fields)
        if (f.remap) f.remap(*this, map);
}

std::string_view Component::typeName() const {
    return ComponentFactory::nameOf(*this);
}

}  // namespace engine
