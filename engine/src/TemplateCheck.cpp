// The names of a template checked against what is registered: one place decides what a name
// that means nothing is, for the builder's log and for Templates::check alike.
#include <string_view>

#include "TemplateData.h"
#include "engine/ClassInfo.h"
#include "engine/ComponentFactory.h"

namespace engine {
namespace {

bool isReservedComponentKey(const std::string& key) {
    return key == "type" || key == "enabled";
}

bool startsWithUnderscore(std::string_view key) {
    return !key.empty() && key[0] == '_';
}

// Keys starting with an underscore are notes for whoever edits the file. A class whose own
// fields start with one (EnterCloseAnim's "_enterAnim") takes only "_note" as a note, so that
// "_enterAnm" is told as the misspelling it is.
bool isNote(const ClassDescription& d, const std::string& key) {
    if (!startsWithUnderscore(key)) return false;
    for (const FieldEntry& f : d.fields)
        if (startsWithUnderscore(f.name)) return key == "_note";
    return true;
}

void checkKeys(const Template& t, const NodeDef& node, const ClassDescription& d, const nlohmann::json& json,
               const ProblemReporter& report) {
    if (!json.is_object()) return;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        if (isReservedComponentKey(key) || d.acceptsKey(key) || isNote(d, key)) continue;
        report(t.where(node) + ": field " + key + ": " + d.name + " has no such field or property",
               log::Level::Error);
    }
}

void checkNode(const Template& t, const NodeDef& node, const ProblemReporter& report) {
    for (const auto& [key, block] : node.blocks) {
        const std::string* type = nodeBlockType(key);
        if (!type) {
            report(t.where(node) + ": unknown key '" + key + "'", log::Level::Error);
            continue;
        }
        if (const ClassDescription* d = ComponentFactory::find(*type)) checkKeys(t, node, *d, *block, report);
    }
    for (const ComponentDef& c : node.components) {
        const ClassDescription* d = ComponentFactory::find(c.type);
        if (!d) {
            report(t.where(node) + ": unknown component type '" + c.type + "'", log::Level::Error);
            continue;
        }
        checkKeys(t, node, *d, *c.json, report);
    }
    for (const NodeDef& child : node.children) checkNode(t, child, report);
}

}  // namespace

void checkNames(const Template& t, const ProblemReporter& report) {
    checkNode(t, t.root, report);
}

}  // namespace engine
