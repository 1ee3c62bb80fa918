/*
 * Runs a scrolling list in one of two modes. With maxReuse of 0 or less, setItem clones one item
 * per entry and each fills itself when it comes near the view; with a positive maxReuse, a fixed
 * pool of items is moved along the list and given new entries. setItem has to come first, as it
 * measures itemSize and sets up the pool. update then drives the pool and notices when scrolling
 * has ended, which snaps the list to an entry if centerOnChild is set.
 */
#include "ui/ScrollViewTool.h"

#include <algorithm>
#include <cmath>

#include "core/Logs.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/NodeTools.h"

// Content positions are the content rectangle's anchored position (0 with the list at its
// start, growing as the list scrolls towards its later entries), which is what the item and
// band measurements below are expressed against.

namespace game {

using engine::Node;
using engine::Vec2;
using engine::ui::RectTransform;

namespace {
constexpr float kLazyMargin = 50.0f;    // units around the view in which lazy items fill
constexpr float kReuseInterval = 0.1f;  // seconds between pool updates
constexpr int kMaxReusePasses = 10000;  // a pool of sane size settles in far fewer

RectTransform* rectOf(const Node* n) {
    return n ? n->getComponent<RectTransform>() : nullptr;
}
}  // namespace

void ScrollViewTool::describe(engine::ClassInfo<ScrollViewTool>& c) {
    c.field("item", &ScrollViewTool::item);
    c.field("templateObject", &ScrollViewTool::templateObject);
    c.property("startPos", &ScrollViewTool::startPos);
    c.property("maxReuse", &ScrollViewTool::maxReuse);
    c.property("centerOnChild", &ScrollViewTool::centerOnChild);
}

engine::ui::ScrollRect* ScrollViewTool::scrollRect() const {
    return node() ? node()->getComponent<engine::ui::ScrollRect>() : nullptr;
}
RectTransform* ScrollViewTool::contentRect() const {
    auto* sr = scrollRect();
    return sr ? sr->content() : nullptr;
}
Node* ScrollViewTool::contentNode() const {
    auto* c = contentRect();
    return c ? c->node() : nullptr;
}
bool ScrollViewTool::vertical() const {
    auto* sr = scrollRect();
    return sr ? sr->vertical : true;
}
// item takes precedence when both it and templateObject are set.
Node* ScrollViewTool::itemTemplate() const {
    return item ? item->node() : templateObject;
}
float ScrollViewTool::viewWidth() const {
    auto* r = rectOf(node());
    return r ? r->rect().width : 0;
}
float ScrollViewTool::viewHeight() const {
    auto* r = rectOf(node());
    return r ? r->rect().height : 0;
}
float ScrollViewTool::contentAxis() const {
    auto* c = contentRect();
    if (!c) return 0;
    const Vec2 p = c->anchoredPosition();
    return vertical() ? p.y : p.x;
}
// An index outside the data gives an empty id, on which an item hides itself. Pool items that
// stand before the first or past the last entry rely on this.
std::string ScrollViewTool::entry(int index) const {
    return index >= 0 && index < static_cast<int>(data.size()) ? data[static_cast<size_t>(index)]
                                                               : std::string();
}
// Only a JSON true turns lazy filling off; a missing key or a value of another type, such as the
// number 1, leaves it on.
bool ScrollViewTool::noLazyOf(const Options& options) {
    if (!options || !options->is_object()) return false;
    auto it = options->find("noLazy");
    return it != options->end() && it->is_boolean() && it->get<bool>();
}

void ScrollViewTool::awake() {
    // The template itself stays hidden; makeItem switches each clone on.
    if (item) item->node()->setActive(false);
    if (centerOnChild) {
        // Replaces a startPos set in the template with half the view, negative in a vertical list
        // because y falls towards later entries: a view 600 high gives -300.
        startPos = viewWidth() * 0.5f;
        if (vertical()) startPos = viewHeight() * -0.5f;
    }
    if (auto* sr = scrollRect()) {
        engine::Handle<ScrollViewTool> self(this);
        sr->scrolled.add([self](const engine::ui::PointerEvent& e) {
            if (auto* me = self.get()) me->OnScroll(e);
        });
    }
}

// With startPos 0 and itemSize 80, entry 3 lands at y -240 in a vertical list and at x 240 in a
// horizontal one. The other coordinates stay as they are.
void ScrollViewTool::placeAt(Node* n, int k) const {
    engine::Vec3 p = n->localPosition();
    if (vertical()) {
        p.y = startPos - itemSize * static_cast<float>(k);
    } else {
        p.x = startPos + itemSize * static_cast<float>(k);
    }
    n->setLocalPosition(p);
}

void ScrollViewTool::ensureItemsContent(bool clearLayoutChildren) {
    Node* content = contentNode();
    if (!content) {
        Logs::In("ui").error("scroll list: the scroll view has no content rectangle");
        return;
    }
    // A content with a GridLayout holds the items directly, so setItem also clears the children it
    // came with.
    if (content->getComponent<engine::ui::GridLayout>()) {
        itemsContent = content;
        if (clearLayoutChildren) NodeTools::DestroyAllChildren(content);
    }
    // Keeps the holder of an earlier call, so repeated setItem calls do not nest one holder in
    // another.
    if (itemsContent && itemsContent->alive()) return;
    // A plain content gets an inner holder of its own, so the template inside it stays apart.
    Node* holder = content->clone(content);
    holder->setName("Items");
    holder->setLocalPosition(engine::Vec3{0, 0, 0});
    // The clone brought copies of the content's children along, which must not show up among the
    // items.
    NodeTools::DestroyAllChildren(holder);
    itemsContent = holder;
}

// Clones the template into slot k and wires up its ScrollViewItem. With a pool, k remains the key
// in items while the item's index moves on with the entries it is given. The caller makes sure
// that the template and itemsContent exist.
Node* ScrollViewTool::makeItem(int k, const std::string& id, const Callback& fn, bool lazyOff) {
    Node* tmpl = itemTemplate();
    Node* n = tmpl->clone(itemsContent);
    n->setActive(true);
    // Drops the offset copied from the template on the cross axis; placeAt sets only the scroll
    // axis.
    n->setLocalPosition(engine::Vec3{0, 0, 0});
    placeAt(n, k);
    items[k] = engine::Handle<Node>(n);
    ScrollViewItem* it = n->getComponent<ScrollViewItem>();
    // Guarantees the component on each item, which is why later code uses it without a null check.
    if (!it) it = n->addComponent<ScrollViewItem>();
    it->index = k;
    it->id = id;
    it->inited = false;
    it->scrollViewTool = engine::Handle<ScrollViewTool>(this);
    it->noLazy = lazyOff;
    it->initFunc = fn;
    return n;
}

// Replaces the whole list. newData must not refer to this list's own data, because clear empties
// that first. itemSize is measured before items are placed by it, and the content length comes
// last because it needs both itemSize and the data.
void ScrollViewTool::setItem(const std::vector<std::string>& newData, Callback fn, const Options& options) {
    clear();
    data = newData;
    initFunc = std::move(fn);
    ensureItemsContent(true);
    Node* tmpl = itemTemplate();
    if (!itemsContent || !tmpl) {
        if (!tmpl) Logs::In("ui").error("scroll list: no item template");
        return;
    }
    auto* tr = rectOf(tmpl);
    itemSize = tr ? (vertical() ? tr->rect().height : tr->rect().width) : 0;
    const bool lazyOff = noLazyOf(options);
    if (maxReuse <= 0) {
        for (size_t k = 0; k < data.size(); ++k) {
            Node* n = makeItem(static_cast<int>(k), data[k], initFunc, lazyOff);
            // Fills the lazy items near the view before setItem returns; with noLazy the fill
            // comes from the item's own start or update.
            if (!lazyOff) n->getComponent<ScrollViewItem>()->check();
        }
    } else {
        // clear has reset reuseInited, so each setItem builds a new pool.
        if (!reuseInited) initializeReuse();
        reuseSetInitFunc(initFunc);
        reuseSetData(data, options);
    }
    ResetContentSize();
}

// Appends entries behind the existing ones, placed by the itemSize that setItem measured. fn
// serves newly cloned items; pool items keep the callback given to setItem.
void ScrollViewTool::addItem(const std::vector<std::string>& more, Callback fn) {
    const int oldCount = static_cast<int>(data.size());
    data.insert(data.end(), more.begin(), more.end());
    ResetContentSize();
    if (maxReuse > 0) {
        // One second is more than kReuseInterval, so the pool update runs now and not some frames
        // later.
        reuseUpdate(1);
        for (auto& [slot, h] : items)
            if (Node* n = h.get()) {
                auto* it = n->getComponent<ScrollViewItem>();
                // Reads the entry again for the unchanged index, so an item that stood empty past
                // the old end picks up the new data. Rows that were already filled are filled
                // again as well.
                it->setData(it->index, entry(it->index));
                it->check();
            }
        return;
    }
    if (!itemsContent || !itemsContent->alive()) ensureItemsContent(false);
    if (!itemsContent || !itemTemplate()) return;
    for (size_t j = 0; j < more.size(); ++j) {
        // Indexes continue from the old count: after 10 entries the first new one gets 10.
        Node* n = makeItem(oldCount + static_cast<int>(j), more[j], fn, false);
        n->getComponent<ScrollViewItem>()->check();
    }
}

void ScrollViewTool::clear() {
    items.clear();
    data.clear();
    // Keeps reuseUpdate idle until a new pool exists, since the old items are gone.
    reuseInited = false;
    if (itemsContent && itemsContent->alive()) NodeTools::DestroyAllChildren(itemsContent);
    if (auto* c = contentRect()) {
        Vec2 s = c->sizeDelta();
        (vertical() ? s.y : s.x) = 0;
        c->setSizeDelta(s);
    }
}

void ScrollViewTool::ResetContentSize() {
    auto* c = contentRect();
    if (!c || c->node()->getComponent<engine::ui::GridLayout>()) return;
    const float count = static_cast<float>(data.size());
    Vec2 s = c->sizeDelta();
    if (vertical()) {
        // startPos is zero or negative in a list that leaves room at the top, so subtracting it
        // adds that room: 5 rows of 100 with startPos -20 need 520 units.
        s.y = itemSize * count - startPos;
        // The half view cancels the startPos set by awake and leaves itemSize * (count - 1): 5
        // rows of 100 give 400, the distance from the first entry's position to the last one's.
        if (centerOnChild) s.y += viewHeight() * -0.5f - itemSize;
    } else {
        s.x = startPos + itemSize * count;
        if (centerOnChild) s.x += viewWidth() * -0.5f - itemSize;
    }
    c->setSizeDelta(s);
}

bool ScrollViewTool::isItemInView(int index) const {
    // reuseUpdate keeps pool items around the view, so they count as visible and fill on their
    // next check.
    if (maxReuse > 0) return true;
    auto it = items.find(index);
    Node* n = it == items.end() ? nullptr : it->second.get();
    auto* c = contentRect();
    if (!n || !c) return false;
    const Vec2 cp = c->anchoredPosition();
    auto* tr = rectOf(itemTemplate());
    const Vec2 pivot = tr ? tr->pivot() : Vec2{0.5f, 0.5f};
    if (vertical()) {
        // The visible band in the content's coordinates: scrolled by 200 with a view of 600, it
        // runs from -800 to -200. A row of 100 with a centred pivot at y -850 has its top at -800,
        // which is above -850, so the margin lets it fill early.
        const float bandLow = -cp.y - viewHeight(), bandHigh = -cp.y;
        const float top = n->localPosition().y + itemSize * (1 - pivot.y);
        const float bottom = top - itemSize;
        return top > bandLow - kLazyMargin && bottom < bandHigh + kLazyMargin;
    }
    // A horizontal content moves towards negative x as the list advances: at -200 with a view of
    // 600, the band is 200 to 800.
    const float bandLow = -cp.x, bandHigh = -cp.x + viewWidth();
    const float left = n->localPosition().x - pivot.x * itemSize;
    const float right = left + itemSize;
    return right > bandLow - kLazyMargin && left < bandHigh + kLazyMargin;
}

void ScrollViewTool::initializeReuse() {
    ensureItemsContent(false);
    Node* tmpl = itemTemplate();
    if (!itemsContent || !tmpl) return;
    if (itemSize <= 0)
        if (auto* tr = rectOf(tmpl)) itemSize = vertical() ? tr->rect().height : tr->rect().width;
    // The ids stay empty here; reuseSetData assigns the entries.
    for (int k = 0; k < maxReuse; ++k) makeItem(k, "", initFunc, false);
    reuseInited = true;
    reuseUpdateTimer = 0;

    auto* c = contentRect();
    auto* sr = scrollRect();
    RectTransform* vp = sr ? sr->viewport() : nullptr;
    if (!c || !vp) return;
    const Vec2 saved = c->anchoredPosition();
    // The zones are measured with the content at its start on the scroll axis, so they do not
    // depend on how far the list was scrolled; the saved position is put back below.
    c->setAnchoredPosition(vertical() ? Vec2{saved.x, 0} : Vec2{0, saved.y});
    // The world positions read next must reflect the move just made.
    RectTransform::layoutTree(vp->node());
    const engine::Vec3 vpWorld = vp->node()->worldPosition();
    const engine::Vec3 icWorld = itemsContent->worldPosition();
    const engine::Rect vr = vp->rect();
    if (vertical()) {
        // Limits for an item's top edge, relative to the holder. With the view's top level with
        // the holder, a view of 600 and rows of 100, top is 0, the upper limit 100 and the lower
        // -600: a row reaching either one lies wholly outside the view.
        const float top = vpWorld.y + (1 - vp->pivot().y) * vr.height - icWorld.y;
        reuseBufferZoneUp = top + itemSize;
        reuseBufferZoneDown = top - viewHeight();
    } else {
        // The same for the left edge: with left at 0, an item is outside from 600 upwards or from
        // -100 downwards.
        const float left = vpWorld.x - vp->pivot().x * vr.width - icWorld.x;
        reuseBufferZoneUp = left + viewWidth();
        reuseBufferZoneDown = left - itemSize;
    }
    c->setAnchoredPosition(saved);
    lastContentPos = contentAxis();
}

void ScrollViewTool::reuseSetInitFunc(Callback fn) {
    initFunc = fn;
    for (auto& [slot, h] : items)
        if (Node* n = h.get()) n->getComponent<ScrollViewItem>()->initFunc = fn;
}

void ScrollViewTool::reuseSetData(const std::vector<std::string>& newData, const Options& options) {
    if (auto* c = contentRect()) {
        Vec2 p = c->anchoredPosition();
        auto* sr = scrollRect();
        // Only an axis that can scroll goes back to the start; without a scroll rect both do.
        if (!sr || sr->horizontal) p.x = 0;
        if (!sr || sr->vertical) p.y = 0;
        c->setAnchoredPosition(p);
    }
    // setItem passes data itself, and assigning a vector to itself leaves it unchanged.
    data = newData;
    const bool lazyOff = noLazyOf(options);
    for (int k = 0; k < maxReuse; ++k) {
        auto it = items.find(k);
        Node* n = it == items.end() ? nullptr : it->second.get();
        if (!n) continue;
        // With the content back at its start, slot k holds entry k again, wherever the item had
        // moved to.
        placeAt(n, k);
        auto* si = n->getComponent<ScrollViewItem>();
        si->noLazy = lazyOff;
        si->setData(k, entry(k));
        if (!lazyOff) si->check();
    }
    // Taken after the reset, so the next reuseUpdate does not mistake the jump for scrolling back.
    lastContentPos = contentAxis();
    ResetContentSize();
}

// The item's top or left edge with the scroll added, in the same measure as the reuse zones.
// Content at 200, a row at y -250, size 100 and a centred pivot give 200 - 250 + 50 = 0. A missing
// node or content gives 0 too.
float ScrollViewTool::getPositionInView(Node* n) const {
    auto* c = contentRect();
    if (!n || !c) return 0;
    const Vec2 cp = c->anchoredPosition();
    auto* ir = rectOf(n);
    const Vec2 pivot = ir ? ir->pivot() : Vec2{0.5f, 0.5f};
    if (vertical()) return cp.y + n->localPosition().y + itemSize * (1 - pivot.y);
    return cp.x + n->localPosition().x - pivot.x * itemSize;
}

void ScrollViewTool::reuseUpdate(float dt) {
    if (!reuseInited) return;
    reuseUpdateTimer += dt;
    if (reuseUpdateTimer < kReuseInterval) return;
    reuseUpdateTimer = 0;
    const bool vert = vertical();
    const float now = contentAxis();
    // Going back lowers a vertical content's y but raises a horizontal one's x.
    const bool back = vert ? now < lastContentPos : now > lastContentPos;
    // One pool length. Moving an item by span and its index by maxReuse keeps the two in step:
    // with 8 rows of 100, entry 0 at y 0 becomes entry 8 at y -800.
    const float span = itemSize * static_cast<float>(maxReuse);
    auto* c = contentRect();
    const float contentWidth = c ? c->rect().width : 0;
    // A long jump takes several passes: after 2000 units with 8 rows of 100 and an upper limit of
    // 100, entry 0 becomes 8, 16 and then 24. If itemSize is 0 a move changes no position, and the
    // pass limit is what ends the loop.
    for (int pass = 0; pass < kMaxReusePasses; ++pass) {
        bool moved = false;
        for (auto& [slot, h] : items) {
            Node* n = h.get();
            if (!n) continue;
            auto* si = n->getComponent<ScrollViewItem>();
            const float p = getPositionInView(n);
            engine::Vec3 pos = n->localPosition();
            int newIndex = si->index;
            // Vertical moves are not held to the data; an item that passes either end gets an
            // empty id and hides, yet stays in items and moves back later.
            if (vert && back && p <= reuseBufferZoneDown) {
                pos.y += span;
                newIndex -= maxReuse;
            } else if (vert && !back && p >= reuseBufferZoneUp) {
                pos.y -= span;
                newIndex += maxReuse;
            } else if (!vert && back && p >= reuseBufferZoneUp && pos.x - span >= 0) {
                pos.x -= span;
                newIndex -= maxReuse;
            } else if (!vert && !back && p <= reuseBufferZoneDown && pos.x + span < contentWidth) {
                pos.x += span;
                newIndex += maxReuse;
            } else {
                continue;
            }
            n->setLocalPosition(pos);
            // The callback does not run here; setData clears inited, and the item's next check
            // fills it.
            si->setData(newIndex, entry(newIndex));
            moved = true;
        }
        // Drawing order follows the entry index, so later rows draw over earlier ones.
        std::vector<Node*> pooled;
        for (auto& [slot, h] : items)
            if (Node* n = h.get()) pooled.push_back(n);
        std::sort(pooled.begin(), pooled.end(), [](Node* a, Node* b) {
            return a->getComponent<ScrollViewItem>()->index < b->getComponent<ScrollViewItem>()->index;
        });
        for (size_t i = 0; i < pooled.size(); ++i) pooled[i]->setSiblingIndex(static_cast<int>(i));
        if (!moved) break;
    }
    lastContentPos = contentAxis();
}

// Fills rows again under the ids they already hold. Lazy rows out of view wait until they come
// near it.
void ScrollViewTool::flushData() {
    for (auto& [k, h] : items)
        if (Node* n = h.get()) n->getComponent<ScrollViewItem>()->refresh();
}

void ScrollViewTool::OnScroll(const engine::ui::PointerEvent&) {
    // update counts this down, so scrolling counts as ended on the second update in a row without
    // a new event.
    scrolling = 2;
}

void ScrollViewTool::update(float dt) {
    if (maxReuse > 0) reuseUpdate(dt);
    if (scrolling == 2) {
        scrolling = 1;
    } else if (scrolling == 1) {
        scrolling = 0;
        onScrollEnded();
    }
}

void ScrollViewTool::onScrollEnded() {
    // An itemSize of 0 would make the division below meaningless.
    if (!centerOnChild || itemSize == 0) return;
    // Snaps to the nearest entry: a vertical list of 100-unit rows at 260 gives 2.6 and goes to
    // entry 3.
    ScrollToIndex(static_cast<int>(std::lround(contentAxis() / itemSize)));
}

void ScrollViewTool::ScrollToIndex(int index) {
    ScrollToIndexByTime(index, 0.3f);
}

void ScrollViewTool::ScrollToIndexByTime(int index, float time) {
    auto* c = contentRect();
    if (!c) return;
    // The tween may still run when the rectangle is gone, so get and set look it up through the
    // handle each time. The cast back is valid because the handle was made from a RectTransform.
    engine::Handle<engine::Component> h(c);
    auto get = [h] {
        auto* r = static_cast<RectTransform*>(h.get());
        return r ? r->anchoredPosition() : Vec2{};
    };
    auto set = [h](Vec2 v) {
        if (auto* r = static_cast<RectTransform*>(h.get())) r->setAnchoredPosition(v);
    };
    const Vec2 now = c->anchoredPosition();
    // In a vertical list of 100-unit rows, index 4 scrolls to 400, which puts entry 4 where entry
    // 0 stands at the start. The index is not clamped to the data.
    const float target = itemSize * static_cast<float>(index);
    if (auto* sr = scrollRect(); sr && sr->horizontal) {
        engine::Tween::to(get, set, Vec2{target, now.y}, time, c).setEase(engine::Ease::OutBack);
    } else if (vertical()) {
        engine::Tween::to(get, set, Vec2{now.x, target}, time, c);
    }
}

void ScrollViewTool::DirectToIndex(int index) {
    auto* c = contentRect();
    if (!c) return;
    const Vec2 now = c->anchoredPosition();
    const float target = itemSize * static_cast<float>(index);
    c->setAnchoredPosition(vertical() ? Vec2{now.x, target} : Vec2{target, now.y});
    // The content has jumped without a scroll event or a frame in between, so the pool is brought
    // along at once; the 1 again exceeds the update interval.
    if (maxReuse > 0) reuseUpdate(1);
}

}  // namespace game
