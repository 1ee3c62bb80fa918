// The throw action: the throw keys, an added key and a press on the throw area all make the one
// throw, and whatever covers the area's throw point stops keys and taps alike.
#include <gtest/gtest.h>

#include <string>

#include "SceneTestKit.h"
#include "engine/Automation.h"
#include "engine/Canvas.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/ThrowAction.h"

using engine::InputEvent;
using engine::Node;
using engine::Vec2;
using game::ThrowAction;

namespace {

constexpr Vec2 kThrowPoint{360, 960};

class ThrowActionTest : public zwtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::Screen::setPixelSize(720, 1280);
        engine::Input::reset();
        engine::automation::reset();
        engine::ui::EventSystem::reset();
        engine::ui::EventSystem::install();
        canvas = Node::create("Canvas");
        canvas->addComponent<engine::Canvas>();
        canvas->addComponent<engine::ui::RectTransform>();
        ThrowAction::install([this] { ++throws; });
    }
    void TearDown() override {
        ThrowAction::uninstall();
        engine::ui::EventSystem::reset();
        SceneTest::TearDown();
    }
    // A full-canvas node that takes presses, as the playing screen's throw area does.
    Node* cover(const char* name) {
        Node* n = Node::create(name, canvas);
        n->addComponent<engine::ui::RectTransform>()->stretchToParent();
        n->addComponent<engine::ui::Image>();
        return n;
    }
    static void send(InputEvent e) {
        engine::Input::push(std::move(e));
        engine::Input::dispatch();
    }
    static void key(const std::string& name) {
        InputEvent e;
        e.type = InputEvent::Type::KeyDown;
        e.key = name;
        send(e);
    }
    static void tap(Vec2 at) {
        InputEvent e;
        e.position = at;
        e.type = InputEvent::Type::PointerDown;
        send(e);
        e.type = InputEvent::Type::PointerUp;
        send(e);
    }

    Node* canvas = nullptr;
    int throws = 0;
};

TEST_F(ThrowActionTest, KeysThrowAtOnceWhileNoAreaIsAttached) {
    EXPECT_EQ(engine::automation::tapPoint(), ThrowAction::kDefaultThrowPoint);
    key("Space");
    key("Return");
    key("A");  // not a throw key until bound: the later gamepad button works the same way
    EXPECT_EQ(throws, 2);
    ThrowAction::bindKey("A");
    key("A");
    EXPECT_EQ(throws, 3);
}

TEST_F(ThrowActionTest, KeysAndTapsOnTheAreaThrowAndAnythingCoveringItStopsBoth) {
    Node* area = cover("PressArea");
    ThrowAction::attachArea(area, kThrowPoint);
    ThrowAction::attachArea(area, kThrowPoint);  // again: one press is still one throw
    EXPECT_EQ(engine::automation::tapPoint(), kThrowPoint);

    key("Space");
    tap(kThrowPoint);
    EXPECT_EQ(throws, 2);

    Node* dialog = cover("Dialog");
    key("Return");
    tap(kThrowPoint);
    EXPECT_EQ(throws, 2) << "a dialog over the area takes the tap, and the key with it";
    dialog->destroy();
    frame();

    // A focused text field keeps its keys, wherever it sits.
    Node* box = Node::create("Field", canvas);
    box->addComponent<engine::ui::RectTransform>()->setSizeDelta({400, 80});
    auto* field = box->addComponent<engine::ui::InputField>();
    engine::ui::EventSystem::setFocus(field);
    key("Space");
    EXPECT_EQ(throws, 2);
    engine::ui::EventSystem::setFocus(nullptr);
    field->node()->destroy();
    frame();

    // Once the area's screen has gone the keys throw at once, and `tap` keeps its point.
    ThrowAction::detachArea(area);
    area->setActive(false);
    key("Space");
    EXPECT_EQ(throws, 3);
    EXPECT_EQ(engine::automation::tapPoint(), kThrowPoint);
}

}  // namespace
