// Pointer routing: what a tap hits, when a button clicks, typing into a field, dragging a list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestKit.h"
#include "engine/Canvas.h"
#include "engine/ClassInfo.h"
#include "engine/Clipboard.h"
#include "engine/ComponentFactory.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"

using engine::InputEvent;
using engine::Node;
using engine::Vec2;
using namespace engine::ui;

namespace {

// Pointer positions count from the top left with y growing downwards, while anchored positions
// count from the parent's centre with y growing upwards. A panel anchored at (150, 150) on the
// canvas is therefore hit at (360 + 150, 640 - 150) = (510, 490).
constexpr Vec2 kCentre{360, 640};  // design coordinates of the canvas centre

// Fixture that builds a bare canvas and feeds it synthetic pointer, key and text events. The
// helpers go through the real input queue, so a test covers the path from a raw event through the
// hit test to the component's callback. Screen, input, event system and clipboard are reached
// through static calls, which is why they are set up or reset around each test.
class UiInput : public zwtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The expected coordinates in these tests assume this 720 x 1280 size; kCentre is half of
        // it.
        engine::Screen::setPixelSize(720, 1280);
        engine::Input::reset();
        EventSystem::reset();
        EventSystem::install();
        canvas = Node::create("Canvas");
        canvas->addComponent<engine::Canvas>();
        canvas->addComponent<RectTransform>();
    }
    void TearDown() override {
        EventSystem::reset();
        // Empty functions drop any clipboard backend, so a later test starts without one left over
        // from this one.
        engine::Clipboard::setBackend({}, {});
        SceneTest::TearDown();
    }
    // A node with a raycast Image, centred at canvas point (x, y).
    static Node* panel(Node* parent, const char* name, float x, float y, float w, float h) {
        Node* n = Node::create(name, parent);
        auto* rt = n->addComponent<RectTransform>();
        // With the anchors left at their defaults, the size delta is the panel's size and the
        // position is its centre relative to the parent's centre.
        rt->setSizeDelta({w, h});
        rt->setAnchoredPosition({x, y});
        n->addComponent<Image>();
        return n;
    }
    // Pushes one event and dispatches it at once, so its effect can be checked on the next line
    // without running a frame.
    static void send(InputEvent::Type type, Vec2 at) {
        InputEvent e;
        e.type = type;
        e.position = at;
        engine::Input::push(e);
        engine::Input::dispatch();
    }
    static void down(Vec2 at) { send(InputEvent::Type::PointerDown, at); }
    static void up(Vec2 at) { send(InputEvent::Type::PointerUp, at); }
    static void move(Vec2 at) { send(InputEvent::Type::PointerMove, at); }
    static void tap(Vec2 at) {
        down(at);
        up(at);
    }
    // Sends a single transition. A key pressed this way stays down until the test sends its KeyUp,
    // which matters for modifiers such as Left Ctrl.
    static void key(const std::string& name, InputEvent::Type type = InputEvent::Type::KeyDown) {
        InputEvent e;
        e.type = type;
        e.key = name;
        engine::Input::push(e);
        engine::Input::dispatch();
    }
    static void type(const std::string& text) {
        InputEvent e;
        e.type = InputEvent::Type::Text;
        e.text = text;
        engine::Input::push(e);
        engine::Input::dispatch();
    }
    // Adds a 200 x 100 button that counts its clicks through a code listener. The listener keeps
    // the pointer, so the counter has to outlive the last click on the button.
    Button* button(Node* parent, const char* name, float x, float y, int* clicks) {
        Node* n = panel(parent, name, x, y, 200, 100);
        auto* b = n->addComponent<Button>();
        b->onClick.add([clicks] { ++*clicks; });
        return b;
    }
    Node* canvas = nullptr;
};

TEST_F(UiInput, HitTestPicksTheTopmostRaycastTargetAndSkipsHiddenOnes) {
    // On screen, back spans x 160 to 560 and y 440 to 840, front spans 260 to 460 and 540 to 740,
    // and badge spans 485 to 535 and 465 to 515. The three probes below thus each have one topmost
    // panel, and (10, 10) lies outside them all.
    Node* back = panel(canvas, "back", 0, 0, 400, 400);
    Node* front = panel(canvas, "front", 0, 0, 200, 200);
    Node* badge = panel(back, "badge", 150, 150, 50, 50);  // child of the lower panel, outside front
    EXPECT_EQ(EventSystem::hitTest(kCentre), front);
    EXPECT_EQ(EventSystem::hitTest({360 + 150, 640 - 150}), badge);
    EXPECT_EQ(EventSystem::hitTest({360 + 180, 640}), back);
    EXPECT_EQ(EventSystem::hitTest({10, 10}), nullptr);

    // Each step takes a panel out of the hit test in a different way: an inactive node, an image
    // that is no raycast target, and a disabled image. Once both panels are out, the bare canvas
    // itself is not a hit.
    front->setActive(false);
    EXPECT_EQ(EventSystem::hitTest(kCentre), back);
    front->setActive(true);
    front->getComponent<Image>()->setRaycastTarget(false);
    EXPECT_EQ(EventSystem::hitTest(kCentre), back);
    back->getComponent<Image>()->setEnabled(false);
    EXPECT_EQ(EventSystem::hitTest(kCentre), nullptr);

    // A label is no raycast target by default: it never steals the tap from its button.
    front->getComponent<Image>()->setRaycastTarget(true);
    // Stretched over front and drawn after it, the caption would win this hit test if labels took
    // raycasts.
    Node* caption = Node::create("caption", front);
    caption->addComponent<RectTransform>()->stretchToParent();
    caption->addComponent<Text>("Play");
    EXPECT_EQ(EventSystem::hitTest(kCentre), front);

    // A canvas sorted higher covers one drawn earlier in the tree.
    Node* overlay = Node::create("Overlay");
    overlay->addComponent<engine::Canvas>()->sortingOrder = 5;
    overlay->addComponent<RectTransform>();
    Node* veil = panel(overlay, "veil", 0, 0, 720, 1280);
    // As first sibling the overlay would lie below the other canvas by tree order, so only its
    // sorting order can put the veil on top.
    overlay->setSiblingIndex(0);
    EXPECT_EQ(EventSystem::hitTest(kCentre), veil);
}

TEST_F(UiInput, ButtonClicksOnlyOnPressAndReleaseOnIt) {
    int clicks = 0;
    Button* b = button(canvas, "ok", 0, 0, &clicks);
    tap(kCentre);
    EXPECT_EQ(clicks, 1);

    down(kCentre);
    EXPECT_TRUE(b->pressed());
    // The release lands outside the button, which spans x 260 to 460 and y 590 to 690. It has to
    // end the pressed state without counting as a click.
    up({10, 10});  // slid off before letting go
    EXPECT_FALSE(b->pressed());
    down({10, 10});
    up(kCentre);  // pressed elsewhere, released on it
    EXPECT_EQ(clicks, 1);

    b->setInteractable(false);
    tap(kCentre);
    EXPECT_EQ(clicks, 1);
    const engine::Color tint = b->targetGraphic()->tint();
    EXPECT_LT(tint.r, 1.0f);  // greyed out while disabled
    b->setInteractable(true);
    EXPECT_EQ(b->targetGraphic()->tint(), engine::Color{});
    // Tapping the caption on the button presses the button.
    Node* caption = Node::create("caption", b->node());
    caption->addComponent<RectTransform>()->stretchToParent();
    // Raycasts are switched on here so that the caption is what the tap hits, and the press has to
    // find its way up to the button on the parent node.
    caption->addComponent<Text>("OK")->setRaycastTarget(true);
    tap(kCentre);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiInput, CoveredOrHiddenButtonsAreNotClickedAndTheLookupSaysWhy) {
    int clicks = 0;
    Node* window = Node::create("Window", canvas);
    window->addComponent<RectTransform>()->stretchToParent();
    Button* b = button(window, "retry", 0, 0, &clicks);
    // The binding gives the button a handler name, which is what findButton searches for below the
    // window. No click is meant to get through in this test, so the handler need not exist.
    b->addBinding({window, "callRetry", ""});

    auto found = EventSystem::findButton(window, "callRetry");
    ASSERT_TRUE(found.point);
    EXPECT_NEAR(found.point->x, 360, 1e-3f);
    EXPECT_NEAR(found.point->y, 640, 1e-3f);
    EXPECT_EQ(EventSystem::findButton(window, "callQuit").error, "no button for handler callQuit");

    // A later sibling of the window is drawn above it, so the dialog takes the tap and the lookup
    // reports the button as covered.
    Node* dialog = panel(canvas, "dialog", 0, 0, 720, 1280);  // a window opened on top
    tap(kCentre);
    EXPECT_EQ(clicks, 0);
    found = EventSystem::findButton(window, "callRetry");
    EXPECT_FALSE(found.point);
    EXPECT_EQ(found.error, "button covered");

    // The dialog goes first, so the error that follows can only come from the button being hidden
    // and not from it being covered.
    dialog->destroy();
    b->node()->setActive(false);
    tap(kCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(EventSystem::findButton(window, "callRetry").error, "button hidden");
}

// A window's own component, with the handlers its template binds to buttons.
class TabWindow : public engine::Cloneable<TabWindow> {
public:
    // Bound handlers and the test's code listener write to this one list, so it shows the order in
    // which they ran.
    std::vector<std::string> calls;
    void openTab(const std::string& tab) { calls.push_back("openTab " + tab); }
    void callClose() { calls.push_back("callClose"); }
    // The names given here are the ones the template's onClick entries refer to; the two have to
    // match exactly.
    static void describe(engine::ClassInfo<TabWindow>& c) {
        c.handler("openTab", &TabWindow::openTab).handler("callClose", &TabWindow::callClose);
    }
};

TEST_F(UiInput, TemplateButtonsRunTheirBoundHandlersThenCodeListeners) {
    registerTypes();
    // The template names its components by string, so the window's type is registered before the
    // template is used.
    engine::ComponentFactory::registerType<TabWindow>("TabWindow");
    auto tmpl = engine::Templates::parse("UI/TabWindow", R"({
        "name": "TabWindow", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "TabWindow"}],
        "children": [{
            "name": "Skins", "position": [0, -300],
            "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "sizeDelta": [200, 100]},
            "components": [{"type": "Image", "color": "#80ff80"},
                           {"type": "Button", "onClick": [{"handler": "openTab", "arg": "skins"},
                                                          {"handler": "callClose"}]}]
        }]})");
    ASSERT_TRUE(tmpl);
    Node* root = engine::Templates::instantiate(*tmpl, canvas);
    ASSERT_TRUE(root);
    auto* window = root->getComponent<TabWindow>();
    auto* b = root->find("Skins")->getComponent<Button>();
    ASSERT_TRUE(window && b);
    b->onClick.add([&] { window->calls.push_back("code"); });

    // The node's position is its anchored position: 300 below the top edge, hanging from it.
    const auto found = EventSystem::findButton(root, "openTab");
    ASSERT_TRUE(found.point) << found.error;
    EXPECT_NEAR(found.point->x, 360, 1e-3f);
    // The top pivot puts the button's upper edge at y 300, and half its height of 100 gives the
    // centre: 300 + 50 = 350.
    EXPECT_NEAR(found.point->y, 350, 1e-3f);
    tap(*found.point);
    EXPECT_EQ(window->calls, (std::vector<std::string>{"openTab skins", "callClose", "code"}));

    // A copy's button calls the copy's window; listeners added in code stay with the original.
    Node* copy = root->clone(canvas);
    auto* copied = copy->getComponent<TabWindow>();
    // Cleared so that the comparison below sees only what the copy's own click adds.
    copied->calls.clear();
    // Calls click() directly because the copy lies at the same place as the original, where a tap
    // could reach only one of them.
    copy->find("Skins")->getComponent<Button>()->click();
    EXPECT_EQ(copied->calls, (std::vector<std::string>{"openTab skins", "callClose"}));
    EXPECT_EQ(window->calls.size(), 3u);
}

TEST_F(UiInput, EventTriggerReportsDownUpAndClick) {
    Node* area = panel(canvas, "throwArea", 0, 0, 720, 1280);
    auto* trigger = area->addComponent<EventTrigger>();
    std::string log;
    trigger->onDown.add([&] { log += "d"; });
    trigger->onUp.add([&] { log += "u"; });
    // The letter also checks the event's payload: a click that reported another position would log
    // "?" instead of "c".
    trigger->onClick.add([&](const PointerEvent& e) { log += e.position == kCentre ? "c" : "?"; });
    tap(kCentre);
    EXPECT_EQ(log, "duc");
}

// Adds an input field with its text label and placeholder at the canvas centre, and records what
// its two callbacks report. Tests tap kCentre to focus the field.
class UiInputField : public UiInput {
protected:
    void SetUp() override {
        UiInput::SetUp();
        Node* box = panel(canvas, "code", 0, 0, 400, 80);
        field = box->addComponent<InputField>();
        Node* label = Node::create("Text", box);
        label->addComponent<RectTransform>()->stretchToParent();
        field->setTextComponent(label->addComponent<Text>());
        Node* hint = Node::create("Placeholder", box);
        hint->addComponent<RectTransform>()->stretchToParent();
        placeholder = hint->addComponent<Text>("Enter code");
        field->setPlaceholder(placeholder);
        field->onValueChanged.add([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.add([this](const std::string& t) { ended.push_back(t); });
        // Centred at screen (360, 240), clear of the field, so that a press there lands on another
        // panel and takes the focus away.
        panel(canvas, "elsewhere", 0, 400, 100, 100);
    }
    InputField* field = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> changes, ended;
};

TEST_F(UiInputField, TypingNeedsFocusAndRespectsTheLimit) {
    type("A");
    EXPECT_EQ(field->text(), "");  // not focused yet
    tap(kCentre);
    EXPECT_TRUE(field->focused());
    field->characterLimit = 8;
    // The line break is dropped, leaving "AB3". Of the next seven characters only five fit the
    // limit of 8, which gives "AB3é€567".
    type("AB\n3");
    type("é€56789");  // multi-byte characters count once
    EXPECT_EQ(field->text(), "AB3é€567");
    EXPECT_EQ(field->textComponent()->text(), "AB3é€567");
    EXPECT_FALSE(placeholder->enabled());
    key("Backspace");
    key("Backspace");
    key("Backspace");
    EXPECT_EQ(field->text(), "AB3é€");
    // One change is reported per event and not per character: two typed texts and three backspaces
    // make five.
    EXPECT_EQ(changes.size(), 5u);

    tap({360, 640 - 400});  // a press elsewhere ends the edit
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(ended, std::vector<std::string>{"AB3é€"});
    type("Z");
    EXPECT_EQ(field->text(), "AB3é€");

    field->clear();
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(placeholder->enabled());
    EXPECT_EQ(changes.back(), "");
}

TEST_F(UiInputField, PasteTakesTheClipboardAndReturnEndsTheEdit) {
    engine::Clipboard::set("XK7P-Q2\nextra");
    EXPECT_EQ(engine::Clipboard::get(), "XK7P-Q2\nextra");  // headless: the in-memory clipboard
    field->characterLimit = 8;
    tap(kCentre);
    // Characters arrive as Text events, so a key event for a letter inserts nothing by itself.
    key("V");  // without Ctrl it is only a key
    EXPECT_EQ(field->text(), "");
    key("Left Ctrl");
    key("V");
    key("Left Ctrl", InputEvent::Type::KeyUp);
    // "XK7P-Q2" has seven characters, so after the dropped line break only the "e" of "extra" fits
    // the limit of 8.
    EXPECT_EQ(field->text(), "XK7P-Q2e");  // the line break dropped, cut at the limit
    key("Return");
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(ended, std::vector<std::string>{"XK7P-Q2e"});
}

// The column is 1000 high in a view of 300, so its anchored y runs from 0 at the top to 1000 - 300
// = 700 at the bottom. The normalized position runs the other way, from 1 at the top to 0 at the
// bottom.
class UiScroll : public UiInput {
protected:
    // A 300 x 300 view over a 300 x 1000 column hanging from the view's top edge.
    void SetUp() override {
        UiInput::SetUp();
        view = panel(canvas, "view", 0, 0, 300, 300);
        scroll = view->addComponent<ScrollRect>();
        Node* c = Node::create("content", view);
        content = c->addComponent<RectTransform>();
        content->setAnchors({0, 1}, {1, 1});
        content->setPivot({0.5f, 1});
        // The anchors span the view's width, so a width delta of 0 makes the column as wide as the
        // view, while the height is taken as given.
        content->setSizeDelta({0, 1000});
        content->setAnchoredPosition({0, 0});
        scroll->setContent(content);
        scroll->onValueChanged.add([this](Vec2 p) { positions.push_back(p.y); });
    }
    // Steps the scroll view directly at 60 steps per second, without the frame loop.
    void settle(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) scroll->step(1.0f / 60);
    }
    // Moves in ten equal parts and releases at the last point. No step runs in between, so the
    // content has to follow the pointer events themselves.
    void drag(Vec2 from, Vec2 to) {
        down(from);
        for (int i = 1; i <= 10; ++i) move(from + (to - from) * (i / 10.0f));
        up(to);
    }
    Node* view = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<float> positions;
};

TEST_F(UiScroll, DragMovesTheContentAndTheEndsPullItBack) {
    // Without this, leftover velocity could move the content during the step below and spoil the
    // exact normalized position.
    scroll->inertia = false;
    drag(kCentre, {360, 640 - 200});  // upwards on screen: the column rises
    EXPECT_NEAR(content->anchoredPosition().y, 200, 1e-2f);
    EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3f);  // not a horizontal view
    scroll->step(1.0f / 60);
    ASSERT_FALSE(positions.empty());
    EXPECT_NEAR(positions.back(), 1 - 200.0f / 700, 1e-3f);  // 1 = top

    // Dragged past the bottom end it gives way only partly, then springs back to the end.
    drag(kCentre, {360, 640 - 700});
    const float stretched = content->anchoredPosition().y;
    EXPECT_GT(stretched, 700);
    EXPECT_LT(stretched, 900);
    settle(1.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 700, 0.5f);

    scroll->movement = ScrollRect::Movement::Clamped;
    // From about 700, a pull of 900 downwards would reach -200. Clamped movement stops at 0 during
    // the drag, so nothing has to settle before the check.
    drag(kCentre, {360, 640 + 900});
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-2f);
}

TEST_F(UiScroll, FlingKeepsMovingAndWheelStepsScroll) {
    drag(kCentre, {360, 640 - 100});
    for (int i = 0; i < 3; ++i) scroll->step(1.0f / 60);  // velocity picked up while dragging
    down(kCentre);
    // Moves and steps alternate so that the view sees motion over time: 20 units in each 1/60 s is
    // about 1200 units per second.
    for (int i = 1; i <= 5; ++i) {
        move({360, 640 - 100.0f - 20 * i});
        scroll->step(1.0f / 60);
    }
    // Releases at the point of the last move, 640 - 100 - 20 * 5 = 440, so the release adds no
    // movement of its own.
    up({360, 640 - 200});
    const float released = content->anchoredPosition().y;
    settle(0.5f);
    EXPECT_GT(content->anchoredPosition().y, released + 10);  // inertia carried it on

    scroll->stopMovement();
    scroll->setVerticalNormalizedPosition(1);  // back to the top
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-2f);
    int wheelEvents = 0;
    scroll->scrolled.add([&] { ++wheelEvents; });
    InputEvent wheel;
    wheel.type = InputEvent::Type::Wheel;
    wheel.position = kCentre;
    wheel.wheel = -2;  // towards the user: down the list
    engine::Input::push(wheel);
    engine::Input::dispatch();
    EXPECT_NEAR(content->anchoredPosition().y, 2 * scroll->scrollSensitivity, 1e-2f);
    // A wheel value of -2 arrives as one event and is reported once, although it scrolls two
    // steps.
    EXPECT_EQ(wheelEvents, 1);
}

TEST_F(UiScroll, ItemsScrolledOutOfTheViewCannotBeTappedAndADragIsNoClick) {
    int clicks = 0;
    Button* first = button(content->node(), "row0", 0, -50, &clicks);  // top row, in view
    Button* far = button(content->node(), "row9", 0, -950, &clicks);   // far below the view
    // button() leaves its rows anchored to the column's centre. Anchoring them to its top edge
    // turns -50 and -950 into distances below the top of the column.
    for (Button* row : {first, far})
        row->node()->getComponent<RectTransform>()->setAnchors({0.5f, 1}, {0.5f, 1});
    EXPECT_EQ(EventSystem::hitTest({360, 640 - 100}), first->node());
    EXPECT_EQ(EventSystem::hitTest({360, 640 + 400}), nullptr);  // where row9 sits, outside the view
    EXPECT_EQ(EventSystem::findButton(content->node(), "none").button, nullptr);

    // The view's top edge is at 640 - 150 = 490, and the centre of row0 lies 50 below it, at 540.
    const Vec2 row0{360, 640 - 150 + 50};
    drag(row0, {row0.x, row0.y - 60});  // a drag that starts on a row scrolls instead
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content->anchoredPosition().y, 60, 1e-2f);
    EXPECT_FALSE(first->pressed());

    // Position 0 puts the content at y 700, which lifts the centre of row9 from 490 + 950 = 1440
    // to 740, the point tapped below.
    scroll->setVerticalNormalizedPosition(0);  // the bottom: row9 now shows
    EXPECT_EQ(EventSystem::hitTest({360, 640 + 100}), far->node());
    tap({360, 640 + 100});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
