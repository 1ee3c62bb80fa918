// The parsed form of a template, shared by Template.cpp (reading) and TemplateBuild.cpp
// (instantiating). Immutable once parsed, apart from the set of problems already logged.
// The definitions point into `doc`, so a Template is never copied or moved.
#pragma once
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"

namespace engine {

struct ComponentDef {
    std::string type;
    bool enabled = true;
    const nlohmann::json* json = nullptr;  // the component's object (or a node block's)
};

struct NodeDef {
    std::string name = "Node";
    std::string path;  // from the template root, for messages ("" for the root)
    std::string tag;
    bool active = true;
    Vec3 position{};
    Vec3 rotation{};  // degrees
    Vec3 scale{1, 1, 1};
    // Node keys that are not part of the node itself ("rect"): registered blocks stand for a
    // component, the rest are reported when instantiating (registration may come after parsing).
    std::vector<std::pair<std::string, const nlohmann::json*>> blocks;
    std::vector<ComponentDef> components;
    std::vector<NodeDef> children;
    const nlohmann::json* json = nullptr;
};

class Template {
public:
    Template() = default;
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    std::string name;  // the resource path, or the name given to Templates::parse
    nlohmann::json doc;
    NodeDef root;
    size_t nodeCount = 0;

    // Logs a message about this template the first time it comes up.
    void report(const std::string& message) const;
    std::string where(const NodeDef& node) const;  // "template X: node 'a/b'"

private:
    mutable std::unordered_set<std::string> reported_;
};

}  // namespace engine
