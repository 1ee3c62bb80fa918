// ControllerTable: a key table that lets code find the named parts of a template.
// A root table (empty Name) holds its own keys plain; a named table adds its keys, prefixed
// "Name:key", to the map of the nearest root table above it (any ancestor, not only the
// parent), so one lookup on a window root finds the parts of every sub-part.
// The map is built once, when the component is created (awake) or on the first lookup,
// whichever comes first; later edits of KeyList/ValueList are not seen. A key present twice
// is a template error (logged, the first entry stays). A part a caller needs and the template
// lacks is bad data too: it is logged under "ui" and the answer is null. Main thread only.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ClassInfo.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace game {

class ControllerTable : public engine::Cloneable<ControllerTable> {
public:
    using Map = std::map<std::string, engine::Handle<engine::Node>, std::less<>>;

    std::string Name;
    std::vector<std::string> KeyList;
    std::vector<engine::Handle<engine::Node>> ValueList;

    // The object stored under key, or null when the key is absent.
    engine::Node* GetValue(std::string_view key);
    Map& KeyValueMap();

    // With a key table on root: its GetValue(key) (null, quietly, for an absent key); else the
    // descendant at the path key, null (logged) when the template has none. root must be given.
    static engine::Node* GetObject(engine::Node* root, std::string_view key);
    // The T on the part under key; null when there is no such part (logged, with a table too)
    // or it has no T.
    template <class T>
    static T* GetComponent(engine::Node* root, std::string_view key) {
        engine::Node* n = findPart(root, key, true);
        return n ? n->getComponent<T>() : nullptr;
    }

    void awake() override { build(); }
    // A copy shares nothing with the original; it builds its own map when it wakes.
    ControllerTable(const ControllerTable& o)
        : Cloneable(o), Name(o.Name), KeyList(o.KeyList), ValueList(o.ValueList) {}
    ControllerTable() = default;

    static void describe(engine::ClassInfo<ControllerTable>& c);

private:
    void build();
    // tableMissIsBad: a key the table lacks is logged too (not only a missing path).
    static engine::Node* findPart(engine::Node* root, std::string_view key, bool tableMissIsBad);
    std::shared_ptr<Map> keyValueMapCache;
};

}  // namespace game
