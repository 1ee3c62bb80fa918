// RectTransform: the rectangle layout of a UI node.
// The node's rectangle follows its parent's: anchors (min, max; 0..1 of the parent's rectangle)
// give a reference area, the size-delta adds to its size, the pivot (0..1 of the own rectangle)
// is the point the node's local position stands on, and the anchored position offsets the pivot
// from the anchors' reference point. Canvas space has its origin at the centre and y up.
// A node whose parent has no RectTransform lays out against the whole canvas
// (Screen::canvasSize(), centred on the parent's origin); a node carrying a Canvas is the
// canvas itself and always covers it, whatever its own settings.
// The layout owns the node's local x and y: moving the node by hand (tweens, setLocalPosition)
// is taken as a new anchored position the next time the layout runs. Layout runs at once when a
// setting changes (for the node's subtree too when its size changed) and lazily (rect(),
// worldCorners(), drawing, hit tests) after anything else moved the parent's rectangle (a
// resized screen); forceUpdate() runs it now. A copy (Node::clone) takes the settings and
// nothing of the layout's memory: it lays out against its own parent from the local position it
// was made with or placed at, whatever the original's layout last wrote. Needs nothing else on
// the node; no lifecycle.
#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Render.h"

namespace engine {
template <class T>
class ClassInfo;
}

namespace engine::ui {

class RectTransform : public Cloneable<RectTransform> {
public:
    RectTransform() = default;
    // Copies the settings only (see above): the original's cache describes another parent.
    RectTransform(const RectTransform& other);
    RectTransform& operator=(const RectTransform&) = delete;

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const;
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 v);
    void setAnchoredPosition(Vec2 v);
    void setSizeDelta(Vec2 v);
    // Anchors at 0..1 and a zero size-delta: the node covers its parent exactly.
    void stretchToParent();

    // The rectangle in the node's local space (its pivot at the origin).
    Rect rect() const;
    Vec2 size() const;
    // Corners in canvas (world) space: bottom left, top left, top right, bottom right.
    std::array<Vec2, 4> worldCorners() const;
    // Design coordinates (0, 0 top left, y down) <-> canvas space (origin at the centre, y up).
    static Vec2 designToCanvas(Vec2 design);
    static Vec2 canvasToDesign(Vec2 canvas);
    // True when the design-space point falls inside the rectangle (rotation and scale honoured).
    bool containsDesignPoint(Vec2 design) const;
    bool containsCanvasPoint(Vec2 canvas) const;
    // Centre of the rectangle in design coordinates.
    Vec2 designCentre() const;

    // Recomputes the layout now, from the top of the chain down to this node.
    void forceUpdate();
    // Brings every RectTransform of a subtree up to date (tree order).
    static void layoutTree(Node* root);

    std::string_view typeName() const override { return "RectTransform"; }
    // Template properties and parts (read by the component factory).
    static void describe(ClassInfo<RectTransform>& c);

private:
    struct Layout {
        Rect parentRect;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta;
        bool operator==(const Layout& o) const {
            return parentRect.x == o.parentRect.x && parentRect.y == o.parentRect.y &&
                   parentRect.width == o.parentRect.width && parentRect.height == o.parentRect.height &&
                   anchorMin == o.anchorMin && anchorMax == o.anchorMax && pivot == o.pivot &&
                   sizeDelta == o.sizeDelta;
        }
    };
    // Rectangle of the parent in the parent's local space (the canvas for a root).
    Rect parentRect() const;
    Vec2 referencePoint(const Rect& parent) const;
    void ensure(bool force) const;
    void settle(const Rect& before);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    // Layout cache; mutable because readers (rect(), drawing) bring it up to date.
    mutable Vec2 anchored_{};
    mutable bool adopted_ = false;  // anchored_ was taken from the node's position
    mutable bool valid_ = false;
    mutable Layout last_{};
    mutable Vec2 written_{};  // the local x, y the layout last gave the node
    mutable Rect rect_{};
};

}  // namespace engine::ui
