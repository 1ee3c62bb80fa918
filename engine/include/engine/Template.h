// Templates: node trees described in JSON (assets/<path>.json, format in docs/templates.md),
// instantiated under a parent through the ComponentFactory.
// instantiate() builds the whole tree and attaches every component first, then applies each
// component's properties and references (paths relative to the template root) and its custom
// loader, and only then runs awake/onEnable for every component in tree order, so that awake()
// already sees its fields bound and every other part of the template in place. start() follows
// before the first update, as for any component.
// Bad data never stops a template: a missing or malformed file answers null; an unknown
// component type is skipped; a bad value or a path that names nothing leaves that field at its
// default (null). Each distinct problem is logged once per template ("templates" tag), as
// "template UI/ScoreWindow: field labelCount: no node at 'Panel/Count'".
// Parsed templates are cached by file; instantiating again reads no file. Main thread only.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/Node.h"

namespace engine {

class Template;

class Templates {
public:
    // Loads (cached) and instantiates the template under parent (a scene root when null). Returns
    // the new root node, or null when the template cannot be read or the parent is destroyed.
    static Node* instantiate(std::string_view resourcePath, Node* parent);
    // The same, answering the root's component of type T (null, logged, when it has none).
    template <class T>
    static T* instantiate(std::string_view resourcePath, Node* parent) {
        Node* root = instantiate(resourcePath, parent);
        if (!root) return nullptr;
        T* t = root->getComponent<T>();
        if (!t) reportMissingRootComponent(resourcePath, std::type_index(typeid(T)));
        return t;
    }
    static Node* instantiate(const Template& tmpl, Node* parent);

    // The parsed template, cached by file; null (logged once) when missing or malformed.
    static std::shared_ptr<const Template> load(std::string_view resourcePath);
    // A template from text, not cached (tests, generated trees); null (logged) when malformed.
    static std::shared_ptr<const Template> parse(std::string name, std::string_view jsonText);

    // A node-level key that stands for a component: {"rect": {...}} on a node reads as a
    // component {"type": componentType, ...} placed before the node's other components.
    static void registerNodeBlock(std::string key, std::string componentType);

    static void clearCache();

private:
    static void reportMissingRootComponent(std::string_view resourcePath, std::type_index type);
};

}  // namespace engine
