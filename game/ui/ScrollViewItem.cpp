/*
 * Fills a list row at most once per assignment: setData and refresh clear inited, and check sets
 * it again once the row is hidden or filled.
 */
#include "ui/ScrollViewItem.h"

#include "engine/Node.h"
#include "ui/ScrollViewTool.h"

namespace game {

void ScrollViewItem::setData(int newIndex, const std::string& newId) {
    index = newIndex;
    id = newId;
    inited = false;
    if (!id.empty()) node()->setActive(true);
}

void ScrollViewItem::refresh() {
    inited = false;
    if (!id.empty()) node()->setActive(true);
    check();
}

void ScrollViewItem::check() {
    ScrollViewTool* owner = scrollViewTool.get();
    if (inited || !owner) return;
    if (id.empty()) {
        node()->setActive(false);
        inited = true;
        return;
    }
    if (noLazy || owner->isItemInView(index)) {
        // Set before the callback, so a check() made from inside it does not fill the row again.
        inited = true;
        if (initFunc) initFunc(index, id, node());
    }
}

}  // namespace game
