// ScrollViewItem: one row (or column) of a ScrollViewTool list. It asks its owner's item
// callback to fill it once per assignment of an entry, on the first frame it is in view (or at
// once with noLazy); an item with an empty id is free and hidden. Uses start and update for
// that check; update() on demand runs it at once.
#pragma once
#include <functional>
#include <string>

#include "engine/ClassInfo.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Node;
}

namespace game {

class ScrollViewTool;

class ScrollViewItem : public engine::Cloneable<ScrollViewItem> {
public:
    // Fills the item object for entry index with id.
    using Callback = std::function<void(int index, const std::string& id, engine::Node* item)>;

    int index = 0;
    std::string id;
    Callback initFunc;
    bool inited = false;
    engine::Handle<ScrollViewTool> scrollViewTool;
    bool noLazy = false;

    void registerInit(Callback func) { initFunc = std::move(func); }
    void setData(int newIndex, const std::string& newId);
    void refresh();
    // The per-frame check, at once.
    void check();

    void start() override { check(); }
    void update(float) override { check(); }

    static void describe(engine::ClassInfo<ScrollViewItem>&) {}
};

}  // namespace game
