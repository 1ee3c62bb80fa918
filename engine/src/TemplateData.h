// The parsed form of a template, shared by Template.cpp (reading), TemplateCheck.cpp (the
// checks of its names) and TemplateBuild.cpp (instantiating). Immutable once parsed, apart from
// the set of problems already logged. The definitions point into `doc` and `placed`, so a
// Template is never copied or moved.
#pragma once
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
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
    // Nodes that place another template, written out: that template's tree with the placing
    // node's keys over it. A list, so that the definitions pointing into it stay put.
    std::list<nlohmann::json> placed;
    NodeDef root;
    size_t nodeCount = 0;
    std::vector<std::string> readProblems;  // what reading the file found, in order
    mutable bool namesChecked = false;      // by the first build (checkNames)

    // Logs a message about this template the first time it comes up.
    void report(const std::string& message, log::Level level = log::Level::Warning) const;
    std::string where(const NodeDef& node) const;  // "template X: node 'a/b'"

private:
    mutable std::unordered_set<std::string> reported_;
};

// The component type a node key stands for (Templates::registerNodeBlock), or null.
const std::string* nodeBlockType(std::string_view key);

using ProblemReporter = std::function<void(const std::string& message, log::Level level)>;
// The problems a template's names have, found without building it: node keys that nobody
// registered as a block, component types the factory does not know, and keys that a component
// class does not have (misspellings). Uses the factory as registered at the time of the call.
void checkNames(const Template& t, const ProblemReporter& report);

}  // namespace engine
