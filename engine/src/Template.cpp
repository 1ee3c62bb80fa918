#include "engine/Template.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>

#include "TemplateData.h"
#include "engine/ClassInfo.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"

namespace engine {
namespace {

struct CacheEntry {
    std::shared_ptr<const Template> tmpl;  // null for a file that cannot be read
    std::string error;                     // why, for a miss
};

struct TemplateCache {
    std::unordered_map<std::string, CacheEntry> byFile;  // misses cached too
    std::set<std::string> reading;  // files being read now: a template that places itself
};

TemplateCache& cache() {
    static TemplateCache c;
    return c;
}

bool isNodeKey(const std::string& key) {
    return key == "name" || key == "tag" || key == "active" || key == "position" || key == "rotation" ||
           key == "scale" || key == "components" || key == "children" || key == "template";
}

// Keys starting with an underscore are notes for whoever edits the file.
bool isNote(const std::string& key) {
    return !key.empty() && key[0] == '_';
}

// "ui/Shop" gives "Shop". A path ending in a slash gives an empty string, for which build()
// substitutes "Node".
std::string lastSegment(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// ---- placing a template: its tree with the placing node's keys over it ------------------------

std::string nameIn(const nlohmann::json& node, const std::string& fallback) {
    if (node.is_object())
        if (auto n = node.find("name"); n != node.end() && n->is_string()) return n->get<std::string>();
    return fallback;
}

// The first entry of `list` not yet taken whose `key` holds the same text as `entry`'s.
size_t matching(const nlohmann::json& list, std::vector<bool>& taken, const nlohmann::json& entry,
                const char* key) {
    if (!entry.is_object() || !entry.contains(key) || !entry[key].is_string()) return list.size();
    for (size_t i = 0; i < list.size(); ++i)
        if (!taken[i] && list[i].is_object() && list[i].value(key, nlohmann::json()) == entry[key]) {
            taken[i] = true;
            return i;
        }
    return list.size();
}

nlohmann::json overlay(const nlohmann::json& base, const nlohmann::json& over);

// Components are matched by type (the first not yet matched of that type) and take the
// placing component's keys over their own; the others are added after them.
nlohmann::json overlayComponents(const nlohmann::json& base, const nlohmann::json& over) {
    nlohmann::json out = base;
    std::vector<bool> taken(base.size(), false);
    for (const nlohmann::json& c : over) {
        const size_t i = matching(base, taken, c, "type");
        if (i == base.size()) {
            out.push_back(c);
            continue;
        }
        for (auto it = c.begin(); it != c.end(); ++it) out[i][it.key()] = it.value();
    }
    return out;
}

// Children are matched by name (the first not yet matched of that name) and overlaid as nodes,
// or replaced by one that places a template of its own; the others are added after them.
nlohmann::json overlayChildren(const nlohmann::json& base, const nlohmann::json& over) {
    nlohmann::json out = base;
    std::vector<bool> taken(base.size(), false);
    for (const nlohmann::json& child : over) {
        const size_t i = matching(base, taken, child, "name");
        if (i == base.size())
            out.push_back(child);
        else
            out[i] = child.contains("template") ? child : overlay(base[i], child);
    }
    return out;
}

// A node with another's keys over it: lists of components and children are matched entry by
// entry, an object (a block such as "rect") takes the other's keys over its own, anything else
// is replaced. The placing node's "template" key is spent here; the placed tree's own stays.
nlohmann::json overlay(const nlohmann::json& base, const nlohmann::json& over) {
    if (!base.is_object() || !over.is_object()) return over;
    nlohmann::json out = base;
    for (auto it = over.begin(); it != over.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& v = it.value();
        auto mine = out.find(key);
        if (key == "template") {
            continue;
        } else if (mine == out.end()) {
            out[key] = v;
        } else if ((key == "components" || key == "children") && mine->is_array() && v.is_array()) {
            *mine = key == "components" ? overlayComponents(*mine, v) : overlayChildren(*mine, v);
        } else if (mine->is_object() && v.is_object()) {
            for (auto kv = v.begin(); kv != v.end(); ++kv) (*mine)[kv.key()] = kv.value();
        } else {
            *mine = v;
        }
    }
    return out;
}

// The template a node places, read (and cached) like any other; null with the reason.
std::shared_ptr<const Template> placeable(const std::string& path, std::string& why);

class Reader {
public:
    explicit Reader(Template& t) : t_(t) {}

    // `parentPath` is the parent's path from the root; null for the root itself.
    void readNode(const nlohmann::json& given, NodeDef& def, const std::string* parentPath) {
        const std::string fallback = parentPath ? "Node" : def.name;
        auto pathOf = [&](const nlohmann::json& node) {
            if (!parentPath) return std::string();
            const std::string name = nameIn(node, fallback);
            return parentPath->empty() ? name : *parentPath + "/" + name;
        };
        def.path = pathOf(given);
        ++t_.nodeCount;
        const size_t outerPlacements = placements_.size();
        const nlohmann::json& j = placing(given, def, parentPath == nullptr);
        def.path = pathOf(j);
        def.json = &j;
        if (!j.is_object()) {
            note(t_.where(def) + ": expected a node object, got " + j.dump());
            return;
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const nlohmann::json& v = it.value();
            std::string why;
            if (key == "name") {
                if (!detail::readJson(v, def.name, why)) problem(def, key, why);
            } else if (key == "tag") {
                if (!detail::readJson(v, def.tag, why)) problem(def, key, why);
            } else if (key == "active") {
                if (!detail::readJson(v, def.active, why)) problem(def, key, why);
            } else if (key == "position") {
                if (!detail::readJson(v, def.position, why)) problem(def, key, why);
            } else if (key == "rotation") {
                readRotation(v, def);
            } else if (key == "scale") {
                readScale(v, def);
            } else if (!isNodeKey(key) && !isNote(key)) {
                def.blocks.emplace_back(key, &v);
            }
        }
        if (auto comps = j.find("components"); comps != j.end()) readComponents(*comps, def);
        if (auto kids = j.find("children"); kids != j.end()) {
            if (!kids->is_array()) {
                problem(def, "children", "expected a list of nodes, got " + kids->dump());
            } else {
                def.children.resize(kids->size());
                for (size_t i = 0; i < kids->size(); ++i) readNode((*kids)[i], def.children[i], &def.path);
            }
        }
        placements_.resize(outerPlacements);
    }

private:
    // What reading finds is logged at once and kept for Templates::check.
    void note(const std::string& message, log::Level level = log::Level::Warning) {
        t_.readProblems.push_back(message);
        t_.report(message, level);
    }

    void problem(const NodeDef& def, const std::string& key, const std::string& why) {
        note(t_.where(def) + ": " + key + ": " + why);
    }

    // The node as it stands once the templates it places are written out; the node itself when
    // it places none, or (reported) when the one it names cannot be placed.
    const nlohmann::json& placing(const nlohmann::json& node, const NodeDef& def, bool root) {
        const nlohmann::json* at = &node;
        while (at->is_object() && at->contains("template")) {
            const nlohmann::json& path = (*at)["template"];
            if (!path.is_string()) {
                note(t_.where(def) + ": template: expected a template path, got " + path.dump(), log::Level::Error);
                break;
            }
            const std::string& name = path.get_ref<const std::string&>();
            std::string why;
            std::shared_ptr<const Template> placed;
            // A template already written out above this node would place itself without end.
            if (std::find(placements_.begin(), placements_.end(), name) != placements_.end())
                why = "it places itself, directly or through another template";
            else
                placed = placeable(name, why);
            if (!placed) {
                note(t_.where(def) + ": template: cannot place '" + name + "': " + why, log::Level::Error);
                break;
            }
            nlohmann::json out = overlay(placed->doc, *at);
            // Unnamed, a placed template is named as it is alone (its "name", else its file's
            // name); the root of a file, as always, after that file.
            if (!at->contains("name")) {
                if (root)
                    out.erase("name");
                else
                    out["name"] = placed->root.name;
            }
            t_.placed.push_back(std::move(out));
            placements_.push_back(name);
            at = &t_.placed.back();
        }
        return *at;
    }

    // A plain number turns about z only: 90 becomes {0, 0, 90}.
    void readRotation(const nlohmann::json& v, NodeDef& def) {
        std::string why;
        if (v.is_number()) {
            def.rotation = {0, 0, v.get<float>()};
        } else if (!detail::readJson(v, def.rotation, why)) {
            problem(def, "rotation", "expected degrees about z, or [x, y, z]; " + why);
        }
    }

    // 2 gives {2, 2, 2} and [2, 3] gives {2, 3, 1}. A pair that cannot be read falls through to
    // the last branch, which tries again and reports the reason.
    void readScale(const nlohmann::json& v, NodeDef& def) {
        std::string why;
        if (v.is_number()) {
            const float s = v.get<float>();
            def.scale = {s, s, s};
        } else if (v.is_array() && v.size() == 2 && detail::readJson(v, def.scale, why)) {
            def.scale.z = 1;  // [x, y] keeps the depth scale at 1, not 0
        } else if (!detail::readJson(v, def.scale, why)) {
            problem(def, "scale", why);
        }
    }

    void readComponents(const nlohmann::json& list, NodeDef& def) {
        if (!list.is_array()) {
            problem(def, "components", "expected a list of components, got " + list.dump());
            return;
        }
        for (const nlohmann::json& c : list) {
            // end() stands in when the entry is not an object. The test below checks is_object()
            // first, so `type` is not dereferenced in that case.
            auto type = c.is_object() ? c.find("type") : c.end();
            if (!c.is_object() || type == c.end() || !type->is_string()) {
                problem(def, "components", "expected {\"type\": name, ...}, got " + c.dump());
                continue;
            }
            ComponentDef cd;
            cd.type = type->get<std::string>();
            // The whole object is kept by pointer; its fields are read only when the template is
            // instantiated.
            cd.json = &c;
            if (auto en = c.find("enabled"); en != c.end()) {
                std::string why;
                if (!detail::readJson(*en, cd.enabled, why)) problem(def, cd.type + ".enabled", why);
            }
            def.components.push_back(std::move(cd));
        }
    }

    Template& t_;
    std::vector<std::string> placements_;  // the templates written out on the way to this node
};

std::shared_ptr<Template> build(std::string name, nlohmann::json doc) {
    auto t = std::make_shared<Template>();
    t->name = std::move(name);
    t->doc = std::move(doc);
    t->root.name = lastSegment(t->name);
    if (t->root.name.empty()) t->root.name = "Node";
    Reader(*t).readNode(t->doc, t->root, nullptr);
    return t;
}

// Null with the reason (logged by the caller) when the text is no template.
std::shared_ptr<Template> parseText(std::string name, std::string_view text, std::string& error) {
    // Every exception of the JSON library is bad data, not only syntax: a number out of range
    // ("1e309") is an out_of_range, a stray type a type_error. None may leave the frame.
    try {
        // Comments are allowed: templates are written by hand.
        nlohmann::json doc = nlohmann::json::parse(text, nullptr, true, true);
        if (!doc.is_object()) {
            error = "template " + name + ": the file must hold one node object";
            return nullptr;
        }
        return build(name, std::move(doc));
    } catch (const nlohmann::json::exception& e) {
        error = "template " + name + ": malformed JSON: " + e.what();
        return nullptr;
    }
}

std::string fileOf(std::string_view resourcePath) {
    return paths::assetsDir() + "/" + std::string(resourcePath) + ".json";
}

// The cache entry of a template file, read on first use.
const CacheEntry& entryFor(std::string_view resourcePath) {
    std::string file = fileOf(resourcePath);
    auto& byFile = cache().byFile;
    if (auto it = byFile.find(file); it != byFile.end()) return it->second;
    CacheEntry entry;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        entry.error = "template " + std::string(resourcePath) + ": no file " + file;
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        auto& reading = cache().reading;
        reading.insert(file);
        entry.tmpl = parseText(std::string(resourcePath), text.str(), entry.error);
        reading.erase(file);
    }
    if (!entry.error.empty()) log::error("templates", entry.error);
    return byFile.emplace(std::move(file), std::move(entry)).first->second;
}

std::shared_ptr<const Template> placeable(const std::string& path, std::string& why) {
    if (!Resources::isSafePath(path)) {
        why = "not a resource path";
        return nullptr;
    }
    if (cache().reading.count(fileOf(path))) {
        why = "it places itself, directly or through another template";
        return nullptr;
    }
    const CacheEntry& entry = entryFor(path);
    if (!entry.tmpl) why = entry.error;
    return entry.tmpl;
}

}  // namespace

void Template::report(const std::string& message, log::Level level) const {
    if (reported_.insert(message).second) log::write(level, "templates", message);
}

std::string Template::where(const NodeDef& node) const {
    return "template " + name + ": node '" + (node.path.empty() ? root.name : node.path) + "'";
}

std::shared_ptr<const Template> Templates::parse(std::string name, std::string_view jsonText) {
    std::string error;
    auto t = parseText(std::move(name), jsonText, error);
    if (!t) log::error("templates", error);
    return t;
}

std::shared_ptr<const Template> Templates::load(std::string_view resourcePath) {
    if (!Resources::isSafePath(resourcePath)) {
        log::error("templates", "refused template path '" + std::string(resourcePath) + "'");
        return nullptr;
    }
    return entryFor(resourcePath).tmpl;
}

std::vector<std::string> Templates::check(std::string_view resourcePath) {
    if (!Resources::isSafePath(resourcePath)) return {"refused template path '" + std::string(resourcePath) + "'"};
    const CacheEntry& entry = entryFor(resourcePath);
    if (!entry.tmpl) return {entry.error};
    const Template& t = *entry.tmpl;
    std::vector<std::string> problems = t.readProblems;
    checkNames(t, [&](const std::string& message, log::Level level) {
        t.report(message, level);
        problems.push_back(message);
    });
    return problems;
}

Node* Templates::instantiate(std::string_view resourcePath, Node* parent) {
    // This local pointer keeps the template alive during instantiation, even if a component's
    // awake() clears the cache.
    const std::shared_ptr<const Template> t = load(resourcePath);
    return t ? instantiate(*t, parent) : nullptr;
}

void Templates::clearCache() {
    cache().byFile.clear();
}

void Templates::reportMissingRootComponent(std::string_view resourcePath, std::type_index type) {
    log::error("templates", "template " + std::string(resourcePath) + ": the root has no " +
                                BindContext::typeLabel(type) + " component");
}

}  // namespace engine
