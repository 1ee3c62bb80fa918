// ScrollViewTool: fills a scroll view (engine ScrollRect with a viewport and a content
// rectangle) with one item per string id, in one row or column at a fixed item size.
// maxReuse <= 0: one item per entry, each filled lazily once it comes within 50 units of the
// view. maxReuse > 0: a pool of maxReuse items; every 0.1 seconds items that left the view move
// to the other end and take the entries there (every pooled item counts as in view).
// centerOnChild snaps to whole items two frames after a wheel scroll. Positions: item k sits at
// startPos - itemSize * k (vertical) or startPos + itemSize * k (horizontal) inside itemsContent.
// Needs a ScrollRect on its node and an item template (`item` or `templateObject`) whose size
// along the scroll axis is the item size. Uses awake (hides the template, listens to the
// wheel) and update (pool update, end of scroll). Main thread only.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ClassInfo.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "ui/ScrollViewItem.h"

namespace engine::ui {
class ScrollRect;
class RectTransform;
struct PointerEvent;
}  // namespace engine::ui

namespace game {

class ScrollViewTool : public engine::Cloneable<ScrollViewTool> {
public:
    using Callback = ScrollViewItem::Callback;
    using Options = std::optional<nlohmann::json>;  // {"noLazy": bool}; absent counts as empty

    ScrollViewItem* item = nullptr;
    engine::Node* templateObject = nullptr;
    float startPos = 0;
    int maxReuse = 0;
    bool centerOnChild = false;

    std::map<int, engine::Handle<engine::Node>> items;
    int scrolling = 0;
    std::vector<std::string> data;
    Callback initFunc;
    engine::Node* itemsContent = nullptr;
    float itemSize = 0;
    bool reuseInited = false;
    float reuseUpdateTimer = 0;
    float reuseBufferZoneUp = 0, reuseBufferZoneDown = 0;
    float lastContentPos = 0;

    void setItem(const std::vector<std::string>& data, Callback initFunc,
                 const Options& options = std::nullopt);
    void addItem(const std::vector<std::string>& data, Callback initFunc);
    void clear();
    void ResetContentSize();
    bool isItemInView(int index) const;
    void initializeReuse();
    void reuseSetInitFunc(Callback initFunc);
    void reuseSetData(const std::vector<std::string>& data, const Options& options = std::nullopt);
    void reuseUpdate(float dt);
    void flushData();
    float getPositionInView(engine::Node* item) const;
    void OnScroll(const engine::ui::PointerEvent& event);
    void onScrollEnded();
    void ScrollToIndex(int index);
    void DirectToIndex(int index);
    void ScrollToIndexByTime(int index, float time);

    bool vertical() const;
    engine::Node* itemTemplate() const;

    void awake() override;
    void update(float dt) override;

    static void describe(engine::ClassInfo<ScrollViewTool>& c);

private:
    engine::ui::ScrollRect* scrollRect() const;
    engine::ui::RectTransform* contentRect() const;
    engine::Node* contentNode() const;
    float viewWidth() const;
    float viewHeight() const;
    void placeAt(engine::Node* n, int k) const;
    void ensureItemsContent(bool clearLayoutChildren);
    engine::Node* makeItem(int k, const std::string& id, const Callback& fn, bool lazyOff);
    float contentAxis() const;
    std::string entry(int index) const;
    static bool noLazyOf(const Options& options);
};

}  // namespace game
