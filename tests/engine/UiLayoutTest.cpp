// Rectangle layout, the grid and the row: where nodes end up for given anchors, pivots and sizes.
#include <gtest/gtest.h>

#include "SceneTestKit.h"
#include "engine/Canvas.h"
#include "engine/Paths.h"
#include "engine/Screen.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using engine::Node;
using engine::Vec2;
using engine::ui::GridLayout;
using engine::ui::HorizontalLayout;
using engine::ui::RectTransform;

namespace {

class UiLayout : public zwtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::Screen::setPixelSize(720, 1280);
        canvas = Node::create("Canvas");
        canvas->addComponent<engine::Canvas>();
        canvas->addComponent<RectTransform>();
    }
    void TearDown() override {
        engine::Screen::setPixelSize(720, 1280);
        SceneTest::TearDown();
    }
    static RectTransform* box(Node* parent, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos, Vec2 size) {
        Node* n = Node::create("box", parent);
        auto* rt = n->addComponent<RectTransform>();
        rt->setAnchors(aMin, aMax);
        rt->setPivot(pivot);
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(pos);
        return rt;
    }
    Node* canvas = nullptr;
};

#define EXPECT_VEC2(actual, ex, ey)                \
    do {                                           \
        const Vec2 v_ = (actual);                  \
        EXPECT_NEAR(v_.x, (ex), 1e-3f) << #actual; \
        EXPECT_NEAR(v_.y, (ey), 1e-3f) << #actual; \
    } while (0)

TEST_F(UiLayout, AnchorsPivotAndSizeDeltaPlaceTheNodeInItsParent) {
    struct Case {
        const char* what;
        Vec2 aMin, aMax, pivot, pos, size;
        Vec2 wantLocal;  // the node's local position (its pivot) in the canvas
        engine::Rect wantRect;
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 0}, {-50, -25, 100, 50}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         {0, 0},
         {-350, -620, 700, 1240}},
        {"top left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {-350, 620}, {0, -50, 100, 50}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 80}, {0, -610}, {-360, 0, 720, 80}},
        {"right edge, pivot right",
         {1, 0.5f},
         {1, 0.5f},
         {1, 0.5f},
         {-5, 0},
         {60, 60},
         {355, 0},
         {-60, -30, 60, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* rt = box(canvas, c.aMin, c.aMax, c.pivot, c.pos, c.size);
        const engine::Rect r = rt->rect();
        EXPECT_VEC2(rt->node()->localPosition().xy(), c.wantLocal.x, c.wantLocal.y);
        EXPECT_NEAR(r.x, c.wantRect.x, 1e-3f);
        EXPECT_NEAR(r.y, c.wantRect.y, 1e-3f);
        EXPECT_NEAR(r.width, c.wantRect.width, 1e-3f);
        EXPECT_NEAR(r.height, c.wantRect.height, 1e-3f);
        EXPECT_VEC2(rt->anchoredPosition(), c.pos.x, c.pos.y);
    }
}

TEST_F(UiLayout, NestedRectanglesFollowTheirParentWhenItChanges) {
    RectTransform* panel = box(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {400, 200});
    RectTransform* fill = box(panel->node(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10});
    RectTransform* badge = box(panel->node(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {40, 40});

    EXPECT_NEAR(fill->rect().width, 390, 1e-3f);
    EXPECT_VEC2(badge->node()->localPosition().xy(), 200, 100);
    const auto corners = badge->worldCorners();  // bottom left, top left, top right, bottom right
    EXPECT_VEC2(corners[2], 300, 100);
    EXPECT_VEC2(corners[0], 260, 60);

    // Growing the panel stretches the fill and carries the corner badge along.
    panel->setSizeDelta({600, 300});
    EXPECT_NEAR(fill->rect().width, 590, 1e-3f);
    EXPECT_NEAR(fill->rect().height, 290, 1e-3f);
    EXPECT_VEC2(badge->node()->localPosition().xy(), 300, 150);
    EXPECT_VEC2(badge->worldCorners()[2], 400, 150);
}

TEST_F(UiLayout, MovingTheNodeByHandBecomesItsAnchoredPosition) {
    RectTransform* panel = box(canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* top = box(panel->node(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {100, 100});
    EXPECT_VEC2(top->node()->localPosition().xy(), 0, 640);

    top->node()->setLocalPosition(30, 600);  // a tween or a script moves it
    EXPECT_VEC2(top->anchoredPosition(), 30, -40);

    // A taller screen grows the canvas; the node keeps its distance from the top edge.
    engine::Screen::setPixelSize(1080, 2160);
    EXPECT_NEAR(engine::Screen::canvasSize().y, 1440, 1e-3f);
    top->forceUpdate();
    EXPECT_VEC2(top->node()->localPosition().xy(), 30, 680);
    EXPECT_NEAR(panel->rect().height, 1440, 1e-3f);
}

TEST_F(UiLayout, DesignPointsMapToCanvasSpaceAndHitTheRotatedRectangle) {
    EXPECT_VEC2(RectTransform::designToCanvas({0, 0}), -360, 640);
    EXPECT_VEC2(RectTransform::designToCanvas({360, 640}), 0, 0);
    EXPECT_VEC2(RectTransform::canvasToDesign({-360, 640}), 0, 0);

    RectTransform* bar = box(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 20});
    EXPECT_TRUE(bar->containsDesignPoint({360 + 90, 640}));
    EXPECT_FALSE(bar->containsDesignPoint({360, 640 - 90}));
    bar->node()->setLocalEulerAngles({0, 0, 90});  // now standing upright
    EXPECT_FALSE(bar->containsDesignPoint({360 + 90, 640}));
    EXPECT_TRUE(bar->containsDesignPoint({360, 640 - 90}));
    EXPECT_VEC2(bar->designCentre(), 360, 640);
}

TEST_F(UiLayout, NativeSizeTakesThePicturesPixelSize) {
    const std::string assets = engine::paths::assetsDir();
    engine::paths::setAssetsDir(std::string(ZW_TEST_DATA_DIR) + "/engine/fixtures");
    RectTransform* rt = box(canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* image = rt->node()->addComponent<engine::ui::Image>("knife/1");
    image->setNativeSize();  // also pins the stretched anchors together
    EXPECT_VEC2(rt->size(), 48, 150);
    EXPECT_EQ(rt->anchorMax(), rt->anchorMin());
    image->setSprite("knife/none");
    EXPECT_VEC2(image->nativeSize(), 0, 0);
    image->setNativeSize();  // a missing picture leaves the size alone
    EXPECT_VEC2(rt->size(), 48, 150);
    engine::paths::setAssetsDir(assets);
}

TEST_F(UiLayout, GridPlacesActiveChildrenInRowsFromTheStartCorner) {
    RectTransform* grid = box(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    auto* layout = grid->node()->addComponent<GridLayout>();
    layout->cellSize = {100, 80};
    layout->spacing = {10, 20};
    layout->constraint = GridLayout::Constraint::FixedColumnCount;
    layout->constraintCount = 3;
    std::vector<RectTransform*> items;
    for (int i = 0; i < 6; ++i)
        items.push_back(box(grid->node(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1}));
    items[1]->node()->setActive(false);  // hidden items leave no gap
    layout->layout();

    // Cell centres in the grid's own space: the grid's top left is (-200, 200).
    EXPECT_VEC2(items[0]->node()->localPosition().xy(), -150, 160);
    EXPECT_VEC2(items[2]->node()->localPosition().xy(), -40, 160);
    EXPECT_VEC2(items[3]->node()->localPosition().xy(), 70, 160);
    EXPECT_VEC2(items[4]->node()->localPosition().xy(), -150, 60);
    EXPECT_NEAR(items[0]->rect().width, 100, 1e-3f);
    EXPECT_NEAR(items[0]->rect().height, 80, 1e-3f);
    EXPECT_VEC2(layout->gridSize(), 3, 2);

    layout->startCorner = GridLayout::Corner::LowerRight;
    layout->fitHeight = true;
    layout->layout();
    EXPECT_NEAR(grid->rect().height, 180, 1e-3f);  // two rows and one gap
    // Filled from the bottom right: the first item takes the last cell of the lower row.
    EXPECT_VEC2(items[0]->node()->localPosition().xy(), 70, -50);
    EXPECT_VEC2(items[5]->node()->localPosition().xy(), -40, 50);
}

TEST_F(UiLayout, FlexibleGridFitsAsManyColumnsAsTheWidthTakes) {
    RectTransform* grid = box(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {330, 100});
    auto* layout = grid->node()->addComponent<GridLayout>();
    layout->cellSize = {100, 100};
    layout->spacing = {15, 0};
    for (int i = 0; i < 7; ++i) box(grid->node(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1});
    EXPECT_VEC2(layout->gridSize(), 3, 3);  // 3 * 100 + 2 * 15 = 330 fits exactly
    grid->setSizeDelta({329, 100});
    EXPECT_VEC2(layout->gridSize(), 2, 4);
}

TEST_F(UiLayout, RowCentresItsActiveChildrenAndClosesUpOverHiddenOnes) {
    RectTransform* row = box(canvas, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 200}, {720, 112});
    auto* layout = row->node()->addComponent<HorizontalLayout>();
    layout->spacing = 20;
    std::vector<RectTransform*> items;
    for (float y : {0.f, 5.f, 0.f, 0.f, 0.f})
        items.push_back(box(row->node(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {30, y}, {112, 112}));
    layout->layout();
    // Five buttons on a 132 pitch around the row's centre; a child keeps its own height offset.
    for (int i = 0; i < 5; ++i)
        EXPECT_VEC2(items[i]->node()->localPosition().xy(), -264 + 132 * i, i == 1 ? 5 : 0);
    EXPECT_NEAR(layout->rowWidth(), 5 * 112 + 4 * 20, 1e-3f);

    // The optional ones hidden: the three left close up, still centred.
    items[3]->node()->setActive(false);
    items[4]->node()->setActive(false);
    layout->layout();
    EXPECT_VEC2(items[0]->node()->localPosition().xy(), -132, 0);
    EXPECT_VEC2(items[2]->node()->localPosition().xy(), 132, 0);
    // A wider child and a pivot off the middle still fill the row edge to edge.
    items[1]->setSizeDelta({200, 112});
    items[2]->setPivot({0, 0.5f});
    layout->layout();
    const float left = -(112 + 200 + 112 + 40) / 2.0f;
    EXPECT_NEAR(items[0]->node()->localPosition().x, left + 56, 1e-3f);
    EXPECT_NEAR(items[2]->node()->localPosition().x, left + 112 + 200 + 40, 1e-3f);
}

}  // namespace

// A copy made under another parent and placed by hand stays where it was put through the next
// layout passes, including at the very spot the original's layout last wrote (the list of knife
// marks: the first copy goes to (0, 0)).
TEST_F(UiLayout, ACopyPlacedUnderAnotherParentStaysWhereItWasPut) {
    RectTransform* item = box(canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {26, 40});
    RectTransform* list = box(canvas, {0, 0}, {0, 0}, {0.5f, 0}, {64, 130}, {26, 40});
    item->rect();  // the original has been laid out at the canvas centre
    EXPECT_VEC2(item->node()->localPosition().xy(), 0, 0);
    for (float y : {0.0f, 42.0f, 84.0f}) {
        SCOPED_TRACE(y);
        Node* copy = item->node()->clone(list->node());
        copy->setLocalPosition({0, y, 0});
        RectTransform::layoutTree(canvas);
        auto* rt = copy->getComponent<RectTransform>();
        EXPECT_VEC2(copy->localPosition().xy(), 0, y);
        // Its anchored position is measured against its own parent (reference point 20 up).
        EXPECT_VEC2(rt->anchoredPosition(), 0, y - 20);
        // and it keeps the original's settings.
        EXPECT_VEC2(rt->size(), 26, 40);
        EXPECT_VEC2(rt->pivot(), 0.5f, 0);
        // A later change of the list's size moves it with its anchor, as any node.
        list->setSizeDelta({26, 80});
        EXPECT_VEC2(copy->localPosition().xy(), 0, y + 20);
        list->setSizeDelta({26, 40});
        EXPECT_VEC2(copy->localPosition().xy(), 0, y);
    }
}
