/*
 * Turns JSON files into trees of node definitions that can be instantiated many times. A load goes
 * from path check to cache, then to the file, the JSON parser and a Reader that walks the document
 * recursively. The definitions point into the JSON document held by the same Template, so that
 * document must stay unchanged for as long as the tree is used. Malformed JSON or a root that is
 * not an object yields null, while a bad value inside a node is reported and reading goes on.
 */
#include "engine/Template.h"

#include <fstream>
#include <sstream>
#include <unordered_map>

#include "TemplateData.h"
#include "engine/ClassInfo.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"

namespace engine {
namespace {

// Keyed by the full file name, not the resource path. Holders of a shared_ptr keep their template
// after the cache is cleared.
struct TemplateCache {
    std::unordered_map<std::string, std::shared_ptr<const Template>> byFile;  // misses cached as null
};

TemplateCache& cache() {
    static TemplateCache c;
    return c;
}

// Must name every key that readNode() handles, including "components" and "children", which are
// read after its loop. A key left out here would also be stored as a block.
bool isNodeKey(const std::string& key) {
    return key == "name" || key == "tag" || key == "active" || key == "position" || key == "rotation" ||
           key == "scale" || key == "components" || key == "children";
}

// Keys starting with an underscore are notes for whoever edits the file.
bool isNote(const std::string& key) {
    return !key.empty() && key[0] == '_';
}

class Reader {
public:
    explicit Reader(Template& t) : t_(t) {}

    void readNode(const nlohmann::json& j, NodeDef& def, const std::string& path) {
        // Path and JSON are set before anything is checked, because where() needs the path for its
        // messages. A node that is not an object keeps its other defaults and its place among the
        // children, so it still becomes a node when instantiated.
        def.json = &j;
        def.path = path;
        ++t_.nodeCount;
        if (!j.is_object()) {
            t_.report(t_.where(def) + ": expected a node object, got " + j.dump());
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
                // Whether the key is known is decided at instantiation, against the registered
                // node blocks. The JSON library sorts object keys, so blocks are stored in key
                // order, not in the order of the file.
                def.blocks.emplace_back(key, &v);
            }
        }
        if (auto comps = j.find("components"); comps != j.end()) readComponents(*comps, def);
        if (auto kids = j.find("children"); kids != j.end()) {
            if (!kids->is_array()) {
                problem(def, "children", "expected a list of nodes, got " + kids->dump());
            } else {
                // Sized once before the recursion, which holds a reference to an element while it
                // fills it; growing the vector meanwhile would invalidate that.
                def.children.resize(kids->size());
                for (size_t i = 0; i < kids->size(); ++i) {
                    const nlohmann::json& kj = (*kids)[i];
                    // The name is looked up ahead of readNode() because the child's path must be
                    // ready for its first message. The root's path is empty, so a child reads
                    // "Panel" and a grandchild "Panel/Title", without the root's name.
                    std::string childName = "Node";
                    if (kj.is_object())
                        if (auto n = kj.find("name"); n != kj.end() && n->is_string())
                            childName = n->get<std::string>();
                    readNode(kj, def.children[i], path.empty() ? childName : path + "/" + childName);
                }
            }
        }
    }

private:
    void problem(const NodeDef& def, const std::string& key, const std::string& why) {
        t_.report(t_.where(def) + ": " + key + ": " + why);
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
};

// "ui/Shop" gives "Shop". A path ending in a slash gives an empty string, for which build()
// substitutes "Node".
std::string lastSegment(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::shared_ptr<Template> build(std::string name, nlohmann::json doc) {
    auto t = std::make_shared<Template>();
    t->name = std::move(name);
    // The document moves to its final place before the Reader takes pointers into it. The root's
    // default name is also set first, so a "name" key in the file overrides it.
    t->doc = std::move(doc);
    t->root.name = lastSegment(t->name);
    if (t->root.name.empty()) t->root.name = "Node";
    Reader(*t).readNode(t->doc, t->root, "");
    return t;
}

std::shared_ptr<Template> parseText(std::string name, std::string_view text) {
    // Every exception of the JSON library is bad data, not only syntax: a number out of range
    // ("1e309") is an out_of_range, a stray type a type_error. None may leave the frame.
    try {
        // Comments are allowed: templates are written by hand.
        nlohmann::json doc = nlohmann::json::parse(text, nullptr, true, true);
        if (!doc.is_object()) {
            log::error("templates", "template " + name + ": the file must hold one node object");
            return nullptr;
        }
        return build(name, std::move(doc));
    } catch (const nlohmann::json::exception& e) {
        log::error("templates", "template " + name + ": malformed JSON: " + e.what());
        return nullptr;
    }
}

}  // namespace

// insert() succeeds only for new text, so a template instantiated a hundred times logs the same
// problem once.
void Template::report(const std::string& message) const {
    if (reported_.insert(message).second) log::warn("templates", message);
}

std::string Template::where(const NodeDef& node) const {
    return "template " + name + ": node '" + (node.path.empty() ? root.name : node.path) + "'";
}

// Bypasses the cache: each call parses the text again and returns a separate template.
std::shared_ptr<const Template> Templates::parse(std::string name, std::string_view jsonText) {
    return parseText(std::move(name), jsonText);
}

std::shared_ptr<const Template> Templates::load(std::string_view resourcePath) {
    if (!Resources::isSafePath(resourcePath)) {
        log::error("templates", "refused template path '" + std::string(resourcePath) + "'");
        return nullptr;
    }
    std::string file = paths::assetsDir() + "/" + std::string(resourcePath) + ".json";
    auto& byFile = cache().byFile;
    // The entry may be null: an earlier failure is returned again without touching the disk or
    // repeating the log message.
    if (auto it = byFile.find(file); it != byFile.end()) return it->second;
    std::shared_ptr<const Template> result;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log::error("templates", "template " + std::string(resourcePath) + ": no file " + file);
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        result = parseText(std::string(resourcePath), text.str());
    }
    // Missing and malformed files are stored too, so a file added or corrected later is picked up
    // only after clearCache(). Refused paths return earlier and are not stored.
    byFile.emplace(std::move(file), result);
    return result;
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
