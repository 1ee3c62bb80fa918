/*
 * Collects the keys of nested tables into shared maps and answers part lookups from them. build
 * fills the map once; a named table first makes the nearest unnamed table above it build, then
 * takes over that map's pointer and adds its own keys to it. Lookups from outside go through
 * findPart, which asks the table on the root node or, without one, searches by path.
 */
#include "ui/ControllerTable.h"

#include <algorithm>

#include "core/Logs.h"

namespace game {
namespace {
constexpr std::string_view kModule = "ui";

void missingPart(const engine::Node* root, std::string_view key) {
    Logs::In(kModule).error("key table: '" + root->name() + "' has no part '" + std::string(key) + "'");
}
}  // namespace

void ControllerTable::describe(engine::ClassInfo<ControllerTable>& c) {
    c.property("Name", &ControllerTable::Name);
    c.property("KeyList", &ControllerTable::KeyList);
    c.field("ValueList", &ControllerTable::ValueList);
}

void ControllerTable::build() {
    if (keyValueMapCache) return;
    std::string prefix;
    if (!Name.empty()) {
        for (engine::Node* p = node() ? node()->parent() : nullptr; p; p = p->parent()) {
            ControllerTable* rootTable = nullptr;
            for (auto* t : p->getComponents<ControllerTable>())
                if (t->Name.empty()) {
                    rootTable = t;
                    break;
                }
            if (!rootTable) continue;
            // The root needs a map before it can be shared; if it was built earlier, this returns
            // at once.
            rootTable->build();
            keyValueMapCache = rootTable->keyValueMapCache;
            // A table named "Top" with the key "Title" adds "Top:Title". A named table with no
            // root above it keeps its keys plain, in a map of its own.
            prefix = Name + ":";
            break;
        }
    }
    if (!keyValueMapCache) keyValueMapCache = std::make_shared<Map>();
    // Pairs are matched by position, so entries beyond the shorter list are ignored.
    const size_t n = std::min(KeyList.size(), ValueList.size());
    for (size_t i = 0; i < n; ++i) {
        if (KeyList[i].empty() || !ValueList[i]) continue;
        const std::string key = prefix + KeyList[i];
        if (keyValueMapCache->count(key)) {
            Logs::In(kModule).error("key table: the key '" + key + "' is there twice");
            continue;
        }
        (*keyValueMapCache)[key] = ValueList[i];
    }
}

ControllerTable::Map& ControllerTable::KeyValueMap() {
    build();
    return *keyValueMapCache;
}

engine::Node* ControllerTable::GetValue(std::string_view key) {
    auto& map = KeyValueMap();
    auto it = map.find(key);
    return it == map.end() ? nullptr : it->second.get();
}

engine::Node* ControllerTable::GetObject(engine::Node* root, std::string_view key) {
    return findPart(root, key, false);
}

engine::Node* ControllerTable::findPart(engine::Node* root, std::string_view key, bool tableMissIsBad) {
    ZW_ASSERT(root, "ControllerTable needs a root object to look up a part");
    if (!root) return nullptr;
    // A table on the root decides alone: a key it lacks is not tried as a path.
    if (auto* table = root->getComponent<ControllerTable>()) {
        engine::Node* value = table->GetValue(key);
        if (!value && tableMissIsBad) missingPart(root, key);
        return value;
    }
    engine::Node* found = root->find(key);
    if (!found) missingPart(root, key);
    return found;
}

}  // namespace game
