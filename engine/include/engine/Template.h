// Templates: node trees described in JSON (assets/<path>.json, format in docs/templates.md),
// instantiated under a parent through the ComponentFactory.
// instantiate() builds the whole tree and attaches every component first, then applies each
// component's properties and references (paths relative to the template root) and its custom
// loader, and only then runs awake/onEnable for every component in tree order, so that awake()
// already sees its fields bound and every other part of the template in place. start() follows
// before the first update, as for any component.
// A node may place another template ({"template": "UI/parts/Button", ...}): that template's
// tree stands there, with the placing node's own keys over it (docs/templates.md).
// Bad data never stops a template: a missing or malformed file answers null; an unknown
// component type is skipped; a bad value or a path that names nothing leaves that field at its
// default (null). Each distinct problem is logged once per template ("templates" tag), as
// "template UI/ScoreWindow: field labelCount: no node at 'Panel/Count'". A name that means
// nothing (a misspelt field, component type or node key) is logged as an error, and check()
// finds such problems without building anything (the game checks every template at start-up).
// Parsed templates are cached by file; instantiating again reads no file. Main thread only.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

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

    // Every problem of the template file that shows without building it: the file itself, its
    // JSON, the templates it places, and names that mean nothing (node keys, component types,
    // fields of each component's class, as registered now). Each is logged as building would
    // log it (once per template); empty when the template is clean.
    static std::vector<std::string> check(std::string_view resourcePath);

    static void clearCache();

private:
    static void reportMissingRootComponent(std::string_view resourcePath, std::type_index type);
};

}  // namespace engine
