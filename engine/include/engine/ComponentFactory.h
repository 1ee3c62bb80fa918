// ComponentFactory: component type names -> classes, for templates and for calls by name.
// registerType<T>("Name") makes "Name" creatable from templates (T must be default
// constructible) and, when T has `static void describe(ClassInfo<T>&)`, records its fields,
// properties and handlers (see ClassInfo.h). Registering the same type under the same name
// again is harmless; one name for two different types is a programming error.
// invokeHandler is how buttons reach game code: the first live component on the node whose class
// registered that handler gets the call. Registration happens at start-up, before templates
// are instantiated; everything here runs on the main thread.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/ClassInfo.h"
#include "engine/Component.h"

namespace engine {

class Node;

class ComponentFactory {
public:
    template <class T>
    static void registerType(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        static_assert(std::is_default_constructible_v<T>, "templates create components without arguments");
        auto d = std::make_unique<ClassDescription>(std::move(name), std::type_index(typeid(T)));
        d->make = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        ClassInfo<T> info(*d);
        if constexpr (requires(ClassInfo<T> & c) { T::describe(c); }) T::describe(info);
        add(std::move(d));
    }

    static bool has(std::string_view name);
    // A fresh component of that type, or null (logged) when the name is unknown.
    static std::unique_ptr<Component> create(std::string_view name);
    static const ClassDescription* find(std::string_view name);
    // The description of a component's own (most derived) class; null when it is unregistered.
    static const ClassDescription* describe(const Component& component);
    static const ClassDescription* describe(std::type_index type);
    // The registered name of a component's class, "" when it has none.
    static std::string_view nameOf(const Component& component);
    static std::vector<std::string> typeNames();  // sorted

    // Calls the handler on the first live component of the node that registered it; the
    // argument goes to handlers that take text. False (logged) when the node is absent or no
    // component answers. A handler that throws is logged and reported as false.
    static bool invokeHandler(Node* node, std::string_view handler, const std::string& argument = {});

    struct HandlerRef {
        Component* component = nullptr;
        const HandlerEntry* entry = nullptr;
    };
    // The component that would answer invokeHandler(node, handler), if any.
    static HandlerRef findHandler(const Node* node, std::string_view handler);
    // Every handler the node's live components offer, in component order.
    static std::vector<HandlerRef> handlers(const Node* node);

private:
    static void add(std::unique_ptr<ClassDescription> description);
};

}  // namespace engine
