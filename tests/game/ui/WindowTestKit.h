// Test kit for the window framework: a fresh scene with a canvas, the UI root and the
// scheduler running each frame, plus sample window classes of every kind whose templates live
// in tests/game/ui/fixtures/UI.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "SceneTestKit.h"
#include "core/BackKeyManager.h"
#include "core/InvokeFunc.h"
#include "engine/Automation.h"
#include "engine/Canvas.h"
#include "engine/ComponentFactory.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Tween.h"
#include "engine/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"
#include "root/GameRegistry.h"
#include "ui/UIRoot.h"
#include "ui/UIWindow.h"

namespace zwtest {

// Every hook call of the sample windows, in order: "TestChild.OnShow", "cb", ...
inline std::vector<std::string>& windowJournal() {
    // A static local of an inline function is one vector for the whole program, so entries outlive
    // a test until SetUp clears them.
    static std::vector<std::string> j;
    return j;
}

enum class Kind { Main, Child, Static };

// Self is the derived class itself. It is still incomplete when this base is instantiated, so
// kClassName may be read only inside member bodies. K picks at compile time which UIRoot call Show
// makes.
template <class Self, Kind K>
class SampleWindow : public engine::Cloneable<Self, game::UIWindow> {
public:
    // One handle per Self: TestChild and TestChild2 never share an Instance.
    static inline engine::Handle<Self> Instance;
    static std::string name() { return std::string(Self::kClassName); }
    static Self* Show() {
        auto* root = game::UIRoot::root;
        // The main kind hands Instance to showWindow, while the other two kinds assign it from the
        // returned value.
        if constexpr (K == Kind::Main)
            return root->showWindow<Self>(Instance);
        else if constexpr (K == Kind::Child)
            Instance = root->showChildWindow<Self>();
        else
            Instance = root->showStaticWindow<Self>();
        return Instance.get();
    }
    static void Close() {
        // The close call comes first because it needs the window that Instance still refers to;
        // clearing the handle earlier would lose it.
        game::UIRoot::root->closeWindow(Instance.get());
        Instance = nullptr;
    }
    void OnShow() override { windowJournal().push_back(name() + ".OnShow"); }
    void OnClose() override { windowJournal().push_back(name() + ".OnClose"); }
    // The template keyword is required because the type of c depends on Self.
    static void describe(engine::ClassInfo<Self>& c) { c.template base<game::UIWindow>(); }
};

struct TestMainA : SampleWindow<TestMainA, Kind::Main> {
    static constexpr std::string_view kClassName = "TestMainA";
};
struct TestMainB : SampleWindow<TestMainB, Kind::Main> {
    static constexpr std::string_view kClassName = "TestMainB";
};
struct TestChild : SampleWindow<TestChild, Kind::Child> {
    static constexpr std::string_view kClassName = "TestChild";
};
struct TestChild2 : SampleWindow<TestChild2, Kind::Child> {
    static constexpr std::string_view kClassName = "TestChild2";
};
struct TestStatic : SampleWindow<TestStatic, Kind::Static> {
    static constexpr std::string_view kClassName = "TestStatic";
};

class WindowTest : public SceneTest {
protected:
    // The journal and Instance handles are static, but only the journal is reset here. Types are
    // registered before the UIRoot component is added at the end.
    void SetUp() override {
        SceneTest::SetUp();
        windowJournal().clear();
        engine::paths::setAssetsDir(assetsDir());
        // Both caches are emptied after the folder is set, so a test with another assetsDir() does
        // not get entries cached by an earlier one.
        engine::Resources::clearCache();
        engine::Templates::clearCache();
        engine::ui::registerTypes();
        engine::ComponentFactory::registerType<Recorder>("Recorder");
        game::UIWindow::Register<TestMainA>();
        game::UIWindow::Register<TestMainB>();
        game::UIWindow::Register<TestChild>();
        game::UIWindow::Register<TestChild2>();
        game::UIWindow::Register<TestStatic>();
        // The framework's components, the message dialogs and the loading overlay, as start-up
        // registers them.
        game::GameRegistry::RegisterAll();
        engine::TweenManager::install();
        engine::FrameLoop::addAfter(engine::Stage::Update,
                                    [](const engine::FrameTime&) { game::InvokeFunc::HandleInvokeFuncs(); });
        canvas = engine::Node::create("Canvas");
        canvas->addComponent<engine::Canvas>();
        canvas->addComponent<engine::ui::RectTransform>();
        uiRootNode = engine::Node::create("UIRoot", canvas);
        // The canvas already has its RectTransform here, so the root has a parent rectangle to
        // stretch to.
        uiRootNode->addComponent<engine::ui::RectTransform>()->stretchToParent();
        uiRootNode->addComponent<game::UIRoot>();
    }
    // A derived fixture can override this to use other templates; SetUp reads it once, before any
    // window is shown.
    virtual std::string assetsDir() const { return std::string(ZW_TEST_DATA_DIR) + "/game/ui/fixtures"; }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Counts 60 frames to a second and rounds to the nearest frame: 0.25 gives 15, while 0.005
    // gives 0 and runs none.
    static void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    static game::UIRoot& ui() { return *game::UIRoot::root; }
    // Lists the entries UIRoot keeps in windows, whereas open() asks openWindows(); both return
    // copied names.
    static std::vector<std::string> history() {
        std::vector<std::string> out;
        for (const auto& e : ui().windows) out.push_back(e.className);
        return out;
    }
    static std::vector<std::string> open() {
        std::vector<std::string> out;
        for (auto* w : ui().openWindows()) out.push_back(w->wndName);
        return out;
    }

    // Null until SetUp fills them in; the fixture itself never deletes these nodes.
    engine::Node* canvas = nullptr;
    engine::Node* uiRootNode = nullptr;
};

}  // namespace zwtest
