// Templates: building node trees from JSON through the component factory, binding parts and
// handlers by name before awake, enumerations by name, templates placing templates, surviving
// bad data with precise reports (misspelt names as errors), and copies of live template
// instances that keep their state and point into themselves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "LogCapture.h"
#include "SceneTestKit.h"
#include "engine/ClassInfo.h"
#include "engine/ComponentFactory.h"
#include "engine/Ease.h"
#include "engine/EnumNames.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Template.h"

using engine::ClassInfo;
using engine::Cloneable;
using engine::ComponentFactory;
using engine::Handle;
using engine::HandlerBinding;
using engine::Node;
using engine::Templates;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// ---- components of the fixtures ---------------------------------------------------------------

enum class Mood { Calm = 0, Sleepy = 1, Angry = 2 };
// The parameter is there only for its type: a call with a Mood picks this overload, and the value
// passed is ignored. The table is static, so the returned span still points at live storage after
// the function returns.
std::span<const engine::EnumName> enumNames(Mood) {
    static constexpr engine::EnumName kNames[] = {{"Calm", 0}, {"Sleepy", 1}, {"Angry", 2}};
    return kNames;
}
// Has no enumNames overload, so TestTween::plain can be read from a number but not from a name.
// "Second" is reported as "expected a whole number" and the field stays at First.
enum class Unnamed { First, Second };

// Enumerations of every kind: named here, named by the engine (eases), and without names.
struct TestTween : Cloneable<TestTween> {
    Mood mood = Mood::Calm;
    // Starts at Unset so that the enumeration cases can tell a refused name, which leaves Unset,
    // from one that was read.
    engine::Ease ease = engine::Ease::Unset;
    Unnamed plain = Unnamed::First;
    float delay = 0;
    static void describe(ClassInfo<TestTween>& c) {
        c.property("mood", &TestTween::mood).property("ease", &TestTween::ease).property("plain", &TestTween::plain);
        // Registering a key that starts with '_' narrows what passes as a note for this class:
        // "_dealy" is then reported as a misspelt field, while "_note" is still accepted silently.
        // TestNotes has no such key, so there "_why" passes as a note.
        c.property("_delay", &TestTween::delay);  // a field named like a note, as EnterCloseAnim's are
    }
};

struct TestLabel : Cloneable<TestLabel> {
    std::string text;
    // The default of 10 is what a label keeps when its JSON size is refused, as with "big" in
    // UI/TestWindow.
    float size = 10;
    static void describe(ClassInfo<TestLabel>& c) {
        c.property("text", &TestLabel::text);
        c.property("size", &TestLabel::size);
    }
};

struct TestSpinner : Cloneable<TestSpinner> {
    // Counted apart because the two events can come at different times: a spinner on an inactive
    // node has awakes 1 and enables 0 until the node is switched on.
    int awakes = 0, enables = 0;
    void awake() override { ++awakes; }
    void onEnable() override { ++enables; }
};

// A button in miniature: the bound calls, clicked by hand.
struct TestButton : Cloneable<TestButton> {
    std::vector<HandlerBinding> onClick;
    void click() {
        // Bindings run in list order, which the tests rely on: one click on Panel/Respawn must log
        // callRespawn before openTab:shop.
        for (const HandlerBinding& b : onClick) b.invoke();
    }
    static void describe(ClassInfo<TestButton>& c) { c.field("onClick", &TestButton::onClick); }
};

// The window pattern: a base with its own description, taken in by the derived class.
struct WindowBase : engine::Component {
    std::string wndName;
    int backs = 0;
    void BackOrClose() { ++backs; }
    // Takes ClassInfo<WindowBase>, not the derived class's, so it takes effect for a window
    // through the c.base<WindowBase>() call in TestWindow::describe. Without that call wndName and
    // BackOrClose would be missing from TestWindow's description.
    static void describe(ClassInfo<WindowBase>& c) {
        c.property("wndName", &WindowBase::wndName);
        c.handler("BackOrClose", &WindowBase::BackOrClose);
    }
};

struct TestWindow : Cloneable<TestWindow, WindowBase> {
    int lives = 0;
    float speed = 0;
    double seconds = 0;
    bool sound = false;
    std::string title;
    engine::Vec2 offset;
    // Starts away from zero so that a component left unwritten shows up: the loaded value must be
    // {1, 2, 0}, and a z still at 9 would fail the check.
    engine::Vec3 spot{9, 9, 9};
    engine::Color tint;
    Mood mood = Mood::Calm;
    std::vector<std::string> keys;

    TestLabel* labelCount = nullptr;
    Handle<TestLabel> labelTitle;
    Node* spIcon = nullptr;
    std::vector<Node*> stars;
    TestLabel* labelMissing = reinterpret_cast<TestLabel*>(0x1);  // must end up null
    // Starts at a junk non-null address for the same reason as labelMissing: a null start could
    // not show whether the binder wrote null or skipped the field. The tests compare these
    // pointers and must not dereference them before binding.
    TestSpinner* spinner = reinterpret_cast<TestSpinner*>(0x1);
    Node* nothing = reinterpret_cast<Node*>(0x1);

    std::vector<std::string> calls;
    // Recorded during awake, because a check made after instantiate returns could not tell whether
    // the parts were bound before awake or after it.
    bool partsReadyInAwake = false;
    int enables = 0;

    void callRespawn() { calls.push_back("callRespawn"); }
    // The text argument goes into the log entry, so the tests can see which argument arrived:
    // "shop" from the template's button gives "openTab:shop", "wheel" from a direct call gives
    // "openTab:wheel".
    void openTab(const std::string& tab) { calls.push_back("openTab:" + tab); }
    // Throws on purpose, to show that invokeHandler catches the exception, logs its message and
    // answers false.
    void explode() { throw std::runtime_error("boom"); }

    // The conditions run from the pointer to its node, then to the node's name and the label's
    // text, so each one guards the dereference that follows and a part left null gives false
    // instead of a crash.
    void awake() override {
        // Parts are bound, attached and configured before any awake runs.
        partsReadyInAwake = labelCount && labelCount->node() && labelCount->node()->name() == "Count" &&
                            labelCount->text == "3" && spIcon != nullptr;
    }
    void onEnable() override { ++enables; }

    static void describe(ClassInfo<TestWindow>& c) {
        // Comes first because handlers are listed in the order of registration: the listing test
        // expects BackOrClose ahead of callRespawn, openTab and explode.
        c.base<WindowBase>();
        c.property("lives", &TestWindow::lives);
        c.property("speed", &TestWindow::speed);
        c.property("seconds", &TestWindow::seconds);
        c.property("sound", &TestWindow::sound);
        c.property("title", &TestWindow::title);
        c.property("offset", &TestWindow::offset);
        c.property("spot", &TestWindow::spot);
        c.property("tint", &TestWindow::tint);
        c.property("mood", &TestWindow::mood);
        c.property("keys", &TestWindow::keys);
        // From here on the members are references, given in the JSON as node paths and resolved
        // against the built tree. They use field(), while the plain values above use property(). A
        // path that leads nowhere is reported under the name given here.
        c.field("labelCount", &TestWindow::labelCount);
        c.field("labelTitle", &TestWindow::labelTitle);
        c.field("spIcon", &TestWindow::spIcon);
        c.field("stars", &TestWindow::stars);
        c.field("labelMissing", &TestWindow::labelMissing);
        c.field("spinner", &TestWindow::spinner);
        c.field("nothing", &TestWindow::nothing);
        c.handler("callRespawn", &TestWindow::callRespawn);
        c.handler("openTab", &TestWindow::openTab);
        c.handler("explode", &TestWindow::explode);
    }
};

// A knife-like template root: settings, parts of its own, and a reference to the board outside.
struct TestKnife : Cloneable<TestKnife> {
    float speed = 0;
    std::string design;
    Node* blade = nullptr;
    // A Handle beside the raw pointer in blade, so that cloning is tested on both kinds of
    // reference; both must end up pointing into the copy.
    Handle<TestLabel> crack;
    std::vector<Node*> marks;
    Node* board = nullptr;  // set at run time, outside the template
    int hits = 0;
    // Left out of describe, so it shows what blade held at the moment awake ran. On a copy it must
    // be the copy's own Blade, which proves that references are redirected before awake and not
    // after.
    Node* bladeSeenInAwake = nullptr;
    void awake() override { bladeSeenInAwake = blade; }
    void callHit() { ++hits; }
    static void describe(ClassInfo<TestKnife>& c) {
        c.property("speed", &TestKnife::speed);
        c.property("design", &TestKnife::design);
        c.field("blade", &TestKnife::blade);
        c.field("crack", &TestKnife::crack);
        c.field("marks", &TestKnife::marks);
        // Described like the other parts although it points outside the template. Cloning must
        // therefore tell the two apart: blade moves to the copy's node, board keeps the shared
        // one.
        c.field("board", &TestKnife::board);
        c.handler("callHit", &TestKnife::callHit);
    }
};

// Set through a setter, as a layout component would be; stands behind the "box" node block.
struct TestBox : Cloneable<TestBox> {
    engine::Vec2 size;
    bool hadNodeInSetter = false;
    void setSize(engine::Vec2 v) {
        size = v;
        // Remembers whether the component was already attached when the setter ran. A layout
        // setter that works on its node depends on this order.
        hadNodeInSetter = node() != nullptr;
    }
    // Registers a member function instead of a data member, so the loader hands over the parsed
    // value through setSize and the setter's side effects take place.
    static void describe(ClassInfo<TestBox>& c) { c.property("size", &TestBox::setSize); }
};

// Reads its JSON itself, and says which key it reads.
struct TestNotes : Cloneable<TestNotes> {
    int count = 0;
    std::string seen;
    static void describe(ClassInfo<TestNotes>& c) {
        c.property("count", &TestNotes::count);
        // Gets the component's own JSON and that of its node, and joins the two into one string.
        // For the root of UI/Blocks this gives {"goes":[1,2]}|Blocks. Where the key is absent the
        // default is a JSON null, which dumps as "null", so the inner node gives null|Inner.
        c.load([](TestNotes& n, const engine::LoadContext& ctx) {
            n.seen = ctx.component.value("anything", nlohmann::json()).dump() + "|" +
                     ctx.node.value("name", std::string("?"));
        });
        // Needed because the name check cannot see what the loader function reads: without this
        // declaration "anything" would be reported as a field that TestNotes does not have.
        c.key("anything");
    }
};

using testing_support::LogCapture;

class TemplateTest : public zwtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::paths::setAssetsDir(std::string(ZW_TEST_DATA_DIR) + "/engine/fixtures");
        // The template cache and the assets directory outlive a single test, and the cache test
        // points the directory at a temporary folder. Setting the directory and emptying the cache
        // here keeps one test's files, and its record of what was already logged, out of the next.
        Templates::clearCache();
        // The string is what "type" must say in the JSON, and it is also the name used in reports
        // and returned by typeName(). A component type missing from this list would be skipped as
        // unknown.
        ComponentFactory::registerType<TestLabel>("TestLabel");
        ComponentFactory::registerType<TestSpinner>("TestSpinner");
        ComponentFactory::registerType<TestButton>("TestButton");
        ComponentFactory::registerType<TestWindow>("TestWindow");
        ComponentFactory::registerType<TestKnife>("TestKnife");
        ComponentFactory::registerType<TestBox>("TestBox");
        ComponentFactory::registerType<TestNotes>("TestNotes");
        ComponentFactory::registerType<TestTween>("TestTween");
        // Lets a node carry a "box" key directly, which becomes a TestBox component placed ahead
        // of those in "components". Its keys are checked against TestBox, so a misspelt one is
        // reported with that class name.
        Templates::registerNodeBlock("box", "TestBox");
    }
    // The path must lead to an existing node, since the result of find is used at once. Paths are
    // relative to the root passed in, as in "Panel/Respawn".
    static TestButton* button(Node* root, std::string_view path) {
        return root->find(path)->getComponent<TestButton>();
    }
};

// ---- building and binding ---------------------------------------------------------------------

TEST_F(TemplateTest, BuildsTheTreeWithPropertiesAndPartsBoundBeforeAwake) {
    Node* parent = Node::create("UIRoot");
    // The typed form answers with the component on the template's root instead of the node, so the
    // tests reach the tree through w->node().
    auto* w = Templates::instantiate<TestWindow>("UI/TestWindow", parent);
    ASSERT_NE(w, nullptr);
    Node* root = w->node();
    EXPECT_EQ(root->parent(), parent);
    EXPECT_EQ(root->name(), "TestWindow");
    EXPECT_EQ(root->tag(), "window");
    EXPECT_EQ(root->localPosition(), (engine::Vec3{10, 20, 1}));
    EXPECT_EQ(root->localEulerAngles(), (engine::Vec3{0, 0, 30}));
    EXPECT_EQ(root->localScale(), (engine::Vec3{2, 2, 2}));
    Node* panel = root->find("Panel");
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> order;
    for (Node* c : panel->children()) order.push_back(c->name());
    EXPECT_THAT(order, ElementsAre("Title", "Count", "Icon", "Stars", "Respawn", "Close", "Broken"));

    // Plain values of every kind, the base class's included.
    EXPECT_EQ(w->wndName, "from-json");
    EXPECT_EQ(w->lives, 3);
    EXPECT_FLOAT_EQ(w->speed, 1.5f);
    EXPECT_DOUBLE_EQ(w->seconds, 9.0);
    EXPECT_TRUE(w->sound);
    EXPECT_EQ(w->title, "Continue?");
    EXPECT_EQ(w->offset, (engine::Vec2{4, -4}));
    EXPECT_EQ(w->spot, (engine::Vec3{1, 2, 0}));
    EXPECT_FLOAT_EQ(w->tint.r, 1.0f);
    // 128 / 255 is about 0.50196, so the tolerance of 1e-6 also rejects a channel rounded to 0.5
    // or divided by 256.
    EXPECT_NEAR(w->tint.g, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(w->tint.b, 0.0f);
    EXPECT_NEAR(w->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(w->mood, Mood::Angry);
    EXPECT_THAT(w->keys, ElementsAre("icon", "bg1"));

    // Parts: a component by its node's path, a handle, a node, a list keeping its length.
    ASSERT_NE(w->labelCount, nullptr);
    EXPECT_EQ(w->labelCount->node(), root->find("Panel/Count"));
    EXPECT_EQ(w->labelTitle.get(), root->find("Panel/Title")->getComponent<TestLabel>());
    EXPECT_FLOAT_EQ(w->labelTitle->size, 48);
    EXPECT_EQ(w->spIcon, root->find("Panel/Icon"));
    // The middle entry names a node that does not exist. It stays in the list as null, so S2 keeps
    // index 2 and code that addresses stars by position still hits the right one.
    EXPECT_THAT(w->stars, ElementsAre(root->find("Panel/Stars/S1"), nullptr, root->find("Panel/Stars/S2")));
    EXPECT_EQ(w->labelMissing, nullptr);
    // Here the node Panel/Title exists but carries no TestSpinner, a different failure from the
    // missing node of labelMissing; both must write null.
    EXPECT_EQ(w->spinner, nullptr);
    EXPECT_EQ(w->nothing, nullptr);

    // Lifecycle: awake saw the bound parts; inactive nodes and disabled components get awake only.
    EXPECT_TRUE(w->partsReadyInAwake);
    EXPECT_EQ(w->enables, 1);
    auto* spinner = root->find("Panel/Icon")->getComponent<TestSpinner>();
    EXPECT_EQ(spinner->awakes, 1);
    EXPECT_EQ(spinner->enables, 0);
    EXPECT_FALSE(root->find("Panel/Icon")->getComponent<TestLabel>()->enabled());
    // The icon was built inactive, so its onEnable was held back. Activating the node delivers it,
    // taking enables from 0 to 1.
    root->find("Panel/Icon")->setActive(true);
    EXPECT_EQ(spinner->enables, 1);
    EXPECT_EQ(w->typeName(), "TestWindow");
}

TEST_F(TemplateTest, UnderAnInactiveParentComponentsWakeButWaitToBeEnabled) {
    Node* parent = Node::create("Hidden");
    // Must happen before instantiate: under an active parent onEnable would run during the build
    // and enables would already be 1.
    parent->setActive(false);
    auto* w = Templates::instantiate<TestWindow>("UI/TestWindow", parent);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->partsReadyInAwake);
    EXPECT_EQ(w->enables, 0);
    parent->setActive(true);
    EXPECT_EQ(w->enables, 1);
}

TEST_F(TemplateTest, ReportsEachBadPartWithTemplateAndFieldOnceAndLoadsTheRest) {
    LogCapture log;
    Node* a = Templates::instantiate("UI/TestWindow", nullptr);
    // The second build of the same template is what tests "once": its bad parts are met again but
    // must add nothing to the log.
    Node* b = Templates::instantiate("UI/TestWindow", nullptr);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    const std::vector<std::string> expected = {
        "templates: template UI/TestWindow: field labelMissing: no node at 'Panel/Missing'",
        "templates: template UI/TestWindow: field stars[1]: no node at 'Panel/Stars/Gone'",
        "templates: template UI/TestWindow: field spinner: no TestSpinner on 'Panel/Title'",
        "templates: template UI/TestWindow: node 'TestWindow': field lifes: TestWindow has no such field or "
        "property",
        "templates: template UI/TestWindow: field size: expected a number, got \"big\"",
        "templates: template UI/TestWindow: field onClick[0]: no handler 'callRespawn' on 'Panel/Title'",
    };
    for (const std::string& line : expected) EXPECT_EQ(log.count(line), 1u) << line;
    // With every expected line found exactly once, a matching total leaves no room for an
    // unexpected message.
    EXPECT_EQ(log.lines.size(), expected.size()) << ::testing::PrintToString(log.lines);
    // The field with a bad value keeps its default; its neighbours load.
    auto* count = b->find("Panel/Count")->getComponent<TestLabel>();
    EXPECT_EQ(count->text, "3");
    EXPECT_FLOAT_EQ(count->size, 10);
}

TEST_F(TemplateTest, UnknownTypesAndKeysAreSkippedButTheNodeStays) {
    LogCapture log;
    auto t = Templates::parse("inline/Odd", R"({
        "components": [{"type": "NoSuchThing"}, {"type": "TestLabel", "text": "kept"}, {"text": "no type"}],
        "children": [{"name": "Child", "position": "up", "scale": [2, 3]}]
    })");
    ASSERT_NE(t, nullptr);
    Node* root = Templates::instantiate(*t, nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "Odd");  // defaults to the last part of the template's name
    // Of the three entries, the unknown type and the one without a type are dropped, and TestLabel
    // between them is still built: one bad entry does not end the list.
    ASSERT_EQ(root->components().size(), 1u);
    EXPECT_EQ(root->getComponent<TestLabel>()->text, "kept");
    EXPECT_EQ(root->find("Child")->localPosition(), (engine::Vec3{}));
    // A scale of two numbers is filled up with 1 in z, so [2, 3] becomes {2, 3, 1}. The refused
    // position "up" above leaves the node at the origin instead.
    EXPECT_EQ(root->find("Child")->localScale(), (engine::Vec3{2, 3, 1}));
    EXPECT_EQ(log.count("template inline/Odd: node 'Odd': unknown component type 'NoSuchThing'"), 1u);
    EXPECT_EQ(log.count("template inline/Odd: node 'Odd': components: expected {\"type\": name, ...}"), 1u);
    EXPECT_EQ(log.count("template inline/Odd: node 'Child': position: expected [x, y] or [x, y, z]"), 1u);
}

TEST_F(TemplateTest, UnreadableTemplatesAnswerNullAndAreLoggedOnce) {
    struct Case {
        const char* path;
        const char* message;
    };
    const Case cases[] = {
        {"UI/NoSuchWindow", "template UI/NoSuchWindow: no file"},
        {"UI/Malformed", "template UI/Malformed: malformed JSON"},
        {"UI/NotANode", "template UI/NotANode: the file must hold one node object"},
        {"../fixtures/UI/TestWindow", "refused template path '../fixtures/UI/TestWindow'"},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so the counts below cover just the two attempts on this path.
        LogCapture log;
        EXPECT_EQ(Templates::instantiate(c.path, nullptr), nullptr) << c.path;
        EXPECT_EQ(Templates::instantiate(c.path, nullptr), nullptr) << c.path;
        // The leading dot singles out the refused path, which is logged on both calls. The other
        // three failures are remembered after the first attempt, so the second adds no message.
        EXPECT_EQ(log.count(c.message), c.path[0] == '.' ? 2u : 1u)
            << c.path << ::testing::PrintToString(log.lines);
    }
    // Checked before the next node is created: the failed builds above must leave no half-made
    // nodes in the scene.
    EXPECT_EQ(scene().nodeCount(), 0u);

    Node* dead = Node::create("dead");
    dead->destroy();
    // A parent on which destroy() has been called is turned down although no frame has run since,
    // so nothing gets built under a node that is going away.
    EXPECT_EQ(Templates::instantiate("UI/TestWindow", dead), nullptr);
    LogCapture log;
    // The template itself is sound, but its root carries a TestWindow, so asking for a TestKnife
    // answers null and says which component was missing.
    EXPECT_EQ(Templates::instantiate<TestKnife>("UI/TestWindow", nullptr), nullptr);
    EXPECT_EQ(log.count("template UI/TestWindow: the root has no TestKnife component"), 1u);
}

TEST_F(TemplateTest, ParsedFilesAreCachedUntilCleared) {
    const std::string dir = ::testing::TempDir() + "zw-template-cache";
    std::filesystem::create_directories(dir + "/UI");
    // The stream is a temporary that closes at the end of the statement, so the text is fully
    // written before instantiate reads the file.
    std::ofstream(dir + "/UI/Once.json") << R"({"name": "Once", "children": [{"name": "A"}]})";
    engine::paths::setAssetsDir(dir);
    ASSERT_NE(Templates::instantiate("UI/Once", nullptr), nullptr);
    // With the file gone, the next build can succeed only from the parsed copy in the cache. After
    // clearCache the same call has to fail.
    std::filesystem::remove(dir + "/UI/Once.json");
    Node* again = Templates::instantiate("UI/Once", nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->find("A"), nullptr);
    Templates::clearCache();
    // Takes in the message of the failure expected on the next line.
    LogCapture log;
    EXPECT_EQ(Templates::instantiate("UI/Once", nullptr), nullptr);
    std::filesystem::remove_all(dir);
}

TEST_F(TemplateTest, NodeBlocksAndCustomLoadersReadTheirOwnJson) {
    LogCapture log;
    Node* root = Templates::instantiate("UI/Blocks", nullptr);
    ASSERT_NE(root, nullptr);
    // The block's component comes first, set through its setter with the node already there.
    ASSERT_EQ(root->components().size(), 2u);
    // The cast on the first entry checks the order as well as the presence: getComponent would
    // find the box at whatever position it stood.
    auto* box = dynamic_cast<TestBox*>(root->components()[0].get());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, (engine::Vec2{300, 120}));
    EXPECT_TRUE(box->hadNodeInSetter);
    EXPECT_EQ(root->find("Inner")->getComponent<TestBox>()->size, (engine::Vec2{10, 10}));
    auto* notes = root->getComponent<TestNotes>();
    EXPECT_EQ(notes->count, 2);
    EXPECT_EQ(notes->seen, R"({"goes":[1,2]}|Blocks)");
    // The inner node's TestNotes has no "anything" key, yet its loader still runs and sees the
    // null default.
    EXPECT_EQ(root->find("Inner")->getComponent<TestNotes>()->seen, "null|Inner");
    // A key the class's loader declared is its own; a node key nobody registered is a mistake.
    EXPECT_EQ(log.count("template UI/Blocks: node 'Blocks': unknown key 'mystery'"), 1u);
    EXPECT_EQ(log.lines.size(), 1u) << ::testing::PrintToString(log.lines);
}

// ---- enumerations by name ---------------------------------------------------------------------

TEST_F(TemplateTest, EnumerationsReadTheirNumberOrTheirName) {
    // Every row states both mood and ease, so a row that sets one also proves that the other kept
    // its default. The rows "27" and "out-back" must meet in the same value, and separators and
    // case in a name do not matter.
    const struct {
        const char* json;
        Mood mood;
        engine::Ease ease;
        const char* problem;  // "" for none
    } cases[] = {
        {R"("mood": 2)", Mood::Angry, engine::Ease::Unset, ""},
        {R"("mood": "Angry")", Mood::Angry, engine::Ease::Unset, ""},
        {R"("mood": "sLEEPY")", Mood::Sleepy, engine::Ease::Unset, ""},  // case does not count
        {R"("ease": 27)", Mood::Calm, engine::Ease::OutBack, ""},
        {R"("ease": "out-back")", Mood::Calm, engine::Ease::OutBack, ""},  // the engine's ease names
        {R"("ease": "InOutSine")", Mood::Calm, engine::Ease::InOutSine, ""},  // as the code spells it
        {R"("ease": "in_out_flash")", Mood::Calm, engine::Ease::InOutFlash, ""},
        {R"("mood": "Furious")", Mood::Calm, engine::Ease::Unset,
         "field mood: expected a number or one of Calm, Sleepy, Angry, got \"Furious\""},
        {R"("ease": "outback!")", Mood::Calm, engine::Ease::Unset, "field ease: expected a number or one of unset,"},
        {R"("plain": "Second")", Mood::Calm, engine::Ease::Unset, "field plain: expected a whole number, got \"Second\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture log;
        // The row's text is spliced in as a further key of the component, so the first row gives
        // {"components": [{"type": "TestTween", "mood": 2}]}.
        auto t = Templates::parse("inline/Enums", std::string(R"({"components": [{"type": "TestTween", )") + c.json +
                                                      "}]}");
        ASSERT_NE(t, nullptr);
        Node* root = Templates::instantiate(*t, nullptr);
        ASSERT_NE(root, nullptr);
        auto* tween = root->getComponent<TestTween>();
        EXPECT_EQ(tween->mood, c.mood);
        EXPECT_EQ(tween->ease, c.ease);
        // Holds in every row: the one that sets "plain" gives a name, which an enumeration without
        // names cannot read.
        EXPECT_EQ(tween->plain, Unnamed::First);
        if (*c.problem) {
            // The text is matched as a part of the line, which lets the row for ease stop after
            // "unset," without listing every ease name.
            EXPECT_EQ(log.count(std::string("template inline/Enums: ") + c.problem), 1u)
                << ::testing::PrintToString(log.lines);
        }
        EXPECT_EQ(log.lines.size(), *c.problem ? 1u : 0u) << ::testing::PrintToString(log.lines);
    }
}

// ---- templates placing templates ----------------------------------------------------------------

TEST_F(TemplateTest, APlacedTemplateStandsWithThePlacingNodesKeysOverIt) {
    LogCapture log;
    auto* w = Templates::instantiate<TestWindow>("UI/Placing", nullptr);
    ASSERT_NE(w, nullptr);
    Node* root = w->node();
    std::vector<std::string> names;
    for (Node* n : root->children()) names.push_back(n->name());
    // An unnamed placement is named as the placed template is alone: after its file.
    EXPECT_THAT(names, ElementsAre("Ok", "Plain", "BigPill"));

    // Overridden: a key of a matching component, a child by name; added: a component, a child.
    Node* ok = root->find("Ok");
    EXPECT_EQ(ok->localPosition(), (engine::Vec3{5, 6, 0}));
    // Three components mean that the placing node's TestLabel was merged into the recipe's own.
    // Had it been added beside it, there would be four.
    ASSERT_EQ(ok->components().size(), 3u);
    EXPECT_NE(dynamic_cast<TestSpinner*>(ok->components()[2].get()), nullptr) << "added after the recipe's";
    EXPECT_EQ(ok->getComponent<TestLabel>()->text, "OK");
    EXPECT_FLOAT_EQ(ok->getComponent<TestLabel>()->size, 20) << "the recipe's own value stays";
    // The child is matched by its name and merged key by key: the text still comes from the recipe
    // while the size is 44 here, against 30 in the placement that overrides nothing.
    EXPECT_EQ(root->find("Ok/Label")->getComponent<TestLabel>()->text, "label");
    EXPECT_FLOAT_EQ(root->find("Ok/Label")->getComponent<TestLabel>()->size, 44);
    EXPECT_NE(root->find("Ok/Extra"), nullptr);
    EXPECT_EQ(root->find("Plain")->getComponent<TestLabel>()->text, "pill");
    EXPECT_FLOAT_EQ(root->find("Plain/Label")->getComponent<TestLabel>()->size, 30);
    // A recipe made from a recipe.
    EXPECT_FLOAT_EQ(root->find("BigPill")->getComponent<TestLabel>()->size, 40);
    EXPECT_EQ(root->find("BigPill/Label")->getComponent<TestLabel>()->text, "label");

    // Paths read from the root of the template being built: the root's fields reach into the
    // placed trees, and the recipe's button calls the placing window.
    EXPECT_EQ(w->labelCount, root->find("Ok/Label")->getComponent<TestLabel>());
    EXPECT_THAT(w->stars, ElementsAre(ok, root->find("Plain"), root->find("BigPill")));
    button(root, "Ok")->click();
    button(root, "BigPill")->click();
    // One entry per click. The second comes from a button two recipes deep, and its handler is
    // still looked up on the root of the template being built.
    EXPECT_THAT(w->calls, ElementsAre("callRespawn", "callRespawn"));
    EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.lines);
}

TEST_F(TemplateTest, APlacementThatCannotBeMadeIsAnErrorAndTheNodeStaysAsWritten) {
    // In the last row LoopA is placed at Here, and going down through B to A meets LoopA again.
    // Placement stops there, which is why the report names 'Here/B/A' and not 'Here'.
    const struct {
        const char* placing;
        const char* problem;
    } cases[] = {
        {R"("UI/parts/NoSuch")", "node 'Here': template: cannot place 'UI/parts/NoSuch': template UI/parts/NoSuch: no file"},
        {R"(3)", "node 'Here': template: expected a template path, got 3"},
        {R"("../parts/Pill")", "node 'Here': template: cannot place '../parts/Pill': not a resource path"},
        {R"("UI/parts/LoopA")", "node 'Here/B/A': template: cannot place 'UI/parts/LoopA': it places itself"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.placing);
        // Empties the cache so that a row does not depend on parts loaded, or failures remembered,
        // by the rows before it.
        Templates::clearCache();
        LogCapture log;
        auto t = Templates::parse("inline/Places", std::string(R"({"children": [{"name": "Here", "template": )") +
                                                       c.placing +
                                                       R"(, "components": [{"type": "TestLabel", "text": "own"}]}]})");
        ASSERT_NE(t, nullptr);
        Node* root = Templates::instantiate(*t, nullptr);
        ASSERT_NE(root, nullptr);
        ASSERT_NE(root->find("Here"), nullptr);
        // The label is written on the placing node itself, so it must be there even though the
        // placement failed.
        EXPECT_EQ(root->find("Here")->getComponent<TestLabel>()->text, "own");
        const std::string line = std::string("template inline/Places: ") + c.problem;
        ASSERT_EQ(log.count(line), 1u) << ::testing::PrintToString(log.lines);
        // levels runs parallel to lines, so the index of the matching text gives its severity. The
        // assertion above guarantees a match, so the loop cannot pass by finding nothing.
        for (size_t i = 0; i < log.lines.size(); ++i) {
            if (log.lines[i].find(line) != std::string::npos) {
                EXPECT_EQ(log.levels[i], engine::log::Level::Error);
            }
        }
    }
}

// ---- names that mean nothing ----------------------------------------------------------------------

TEST_F(TemplateTest, AMisspeltNameIsAnErrorNamingTheTemplateNodeAndField) {
    // The reports call the root by its name, 'Names', and nodes below it by their path without the
    // root, as in 'Ok/Label'. In the rows that place a Pill the mistake lies in the overriding
    // keys, and it is reported against the placing template, not against the Pill.
    const struct {
        const char* json;
        const char* problem;  // "" when the template is fine
    } cases[] = {
        {R"({"components": [{"type": "TestLabel", "txt": "Hi"}]})",
         "node 'Names': field txt: TestLabel has no such field or property"},
        {R"({"box": {"sise": [1, 2]}})", "node 'Names': field sise: TestBox has no such field or property"},
        {R"({"children": [{"name": "Panel", "components": [{"type": "TestLable"}]}]})",
         "node 'Panel': unknown component type 'TestLable'"},
        {R"({"chidren": []})", "node 'Names': unknown key 'chidren'"},
        {R"({"components": [{"type": "TestWindow"}],
             "children": [{"name": "Ok", "template": "UI/parts/Pill", "components": [{"type": "TestButton", "onClik": []}]}]})",
         "node 'Ok': field onClik: TestButton has no such field or property"},
        {R"({"components": [{"type": "TestWindow"}],
             "children": [{"name": "Ok", "template": "UI/parts/Pill",
                           "children": [{"name": "Label", "components": [{"type": "TestLabel", "sise": 3}]}]}]})",
         "node 'Ok/Label': field sise: TestLabel has no such field or property"},
        // Where the class's own fields start with '_', only "_note" is a note.
        {R"({"components": [{"type": "TestTween", "_dealy": 1}]})",
         "node 'Names': field _dealy: TestTween has no such field or property"},
        // Not mistakes: a key a loader declared, a note, the reserved keys.
        {R"({"components": [{"type": "TestNotes", "anything": 1, "_why": "a note", "enabled": false}]})", ""},
        {R"({"components": [{"type": "TestTween", "_delay": 1, "_note": "a note"}]})", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture log;
        auto t = Templates::parse("inline/Names", c.json);
        ASSERT_NE(t, nullptr);
        ASSERT_NE(Templates::instantiate(*t, nullptr), nullptr);
        ASSERT_NE(Templates::instantiate(*t, nullptr), nullptr);  // told once per template
        if (!*c.problem) {
            EXPECT_TRUE(log.lines.empty()) << ::testing::PrintToString(log.lines);
            continue;
        }
        // Asserted, not merely expected, because the next lines index the first entry.
        ASSERT_EQ(log.lines.size(), 1u) << ::testing::PrintToString(log.lines);
        // Compares the whole line, prefix included, so extra words before or after the report
        // would fail here, unlike the partial matches of count().
        EXPECT_EQ(log.lines[0], std::string("templates: template inline/Names: ") + c.problem);
        EXPECT_EQ(log.levels[0], engine::log::Level::Error);
    }
}

TEST_F(TemplateTest, CheckListsTheNameProblemsOfAFileWithoutBuildingIt) {
    LogCapture log;
    // Building this file logs six problems, but check returns just the misspelt name: missing
    // nodes, wrong component types and bad values are not name problems. The returned text also
    // lacks the "templates: " prefix of the log.
    EXPECT_THAT(Templates::check("UI/TestWindow"),
                ElementsAre("template UI/TestWindow: node 'TestWindow': field lifes: TestWindow has no such field or "
                            "property"));
    EXPECT_THAT(Templates::check("UI/Blocks"), ElementsAre("template UI/Blocks: node 'Blocks': unknown key 'mystery'"));
    EXPECT_THAT(Templates::check("UI/Placing"), ElementsAre());
    // A file that cannot be read comes back as an entry in the list, so an empty list does mean
    // the file was found and its names are right.
    const auto missing = Templates::check("UI/NoSuchWindow");
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_THAT(missing[0], HasSubstr("template UI/NoSuchWindow: no file"));
    EXPECT_EQ(scene().nodeCount(), 0u) << "nothing was built";
}

// ---- handlers -----------------------------------------------------------------------------------

TEST_F(TemplateTest, ButtonsCallHandlersByNameWithTheirTextArgument) {
    auto* w = Templates::instantiate<TestWindow>("UI/TestWindow", nullptr);
    ASSERT_NE(w, nullptr);
    Node* root = w->node();
    button(root, "Panel/Respawn")->click();
    EXPECT_THAT(w->calls, ElementsAre("callRespawn", "openTab:shop"));
    // Going through c.base<WindowBase>(), the handler is found on the derived component and acts
    // on that window's own backs counter.
    button(root, "Panel/Close")->click();  // a handler the base class registered
    EXPECT_EQ(w->backs, 1);

    EXPECT_TRUE(ComponentFactory::invokeHandler(root, "openTab", "wheel"));
    // The handler takes no text, so the argument is dropped and the call still counts as a
    // success.
    EXPECT_TRUE(ComponentFactory::invokeHandler(root, "callRespawn", "ignored"));
    EXPECT_THAT(w->calls, ElementsAre("callRespawn", "openTab:shop", "openTab:wheel", "callRespawn"));

    LogCapture log;
    EXPECT_FALSE(ComponentFactory::invokeHandler(root, "callNothing"));
    EXPECT_FALSE(ComponentFactory::invokeHandler(root->find("Panel/Title"), "callRespawn"));
    EXPECT_FALSE(ComponentFactory::invokeHandler(nullptr, "callRespawn"));
    // The handler exists and runs, but an exception inside it gives the same answer as a missing
    // handler: false. Only the log tells the two apart.
    EXPECT_FALSE(ComponentFactory::invokeHandler(root, "explode"));  // caught and logged
    EXPECT_EQ(log.count("handler 'explode' on 'TestWindow' failed: boom"), 1u);
    // Four refused calls, four lines: an unknown name, a node without that handler, a null node
    // and a handler that threw.
    EXPECT_EQ(log.lines.size(), 4u);
}

TEST_F(TemplateTest, HandlersCanBeListedToFindWhatAButtonWouldCall) {
    auto* w = Templates::instantiate<TestWindow>("UI/TestWindow", nullptr);
    ASSERT_NE(w, nullptr);
    std::vector<std::string> names;
    for (const auto& h : ComponentFactory::handlers(w->node())) {
        EXPECT_EQ(h.component, w);
        // Builds the signature shown below: a handler that takes a string reads "openTab(text)",
        // one without an argument "callRespawn()".
        names.push_back(h.entry->name + (h.entry->takesText ? "(text)" : "()"));
    }
    EXPECT_THAT(names, ElementsAre("BackOrClose()", "callRespawn()", "openTab(text)", "explode()"));
    // The automation's question: which button of the window is bound to this handler?
    Node* found = nullptr;
    for (auto* b : w->node()->getComponentsInChildren<TestButton>())
        for (const HandlerBinding& binding : b->onClick)
            if (binding.handler == "openTab" && binding.target.get() == w->node()) found = b->node();
    EXPECT_EQ(found, w->node()->find("Panel/Respawn"));
    EXPECT_EQ(ComponentFactory::findHandler(w->node(), "openTab").component, w);
    // An unknown name gives a result whose entry is null, so callers must test entry before
    // reading the handler's name from it.
    EXPECT_EQ(ComponentFactory::findHandler(w->node(), "nope").entry, nullptr);
}

// ---- copies of live instances -----------------------------------------------------------------

TEST_F(TemplateTest, CopiesCarryLiveStateAndPointIntoThemselves) {
    Node* board = Node::create("Board");
    // Becomes the parent of both copies; the template instance itself was built without a parent.
    Node* shoot = Node::create("Shoot");
    auto* knife = Templates::instantiate<TestKnife>("game/Knife", nullptr);
    ASSERT_NE(knife, nullptr);
    Node* tmpl = knife->node();
    EXPECT_EQ(knife->bladeSeenInAwake, tmpl->find("Blade"));
    // What happened since loading: the copy must carry this, not the file's values.
    knife->speed = 99;
    knife->design = "knife/7";
    knife->board = board;
    // Changes a component on a child node, not on the root, so the copy is shown to carry live
    // state from deeper in the tree too.
    knife->crack->text = "changed";

    Node* copyNode = tmpl->clone(shoot);
    ASSERT_NE(copyNode, nullptr);
    auto* copy = copyNode->getComponent<TestKnife>();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, knife);
    EXPECT_FLOAT_EQ(copy->speed, 99);
    EXPECT_EQ(copy->design, "knife/7");
    EXPECT_EQ(copy->crack->text, "changed");
    // References into the template now point into the copy; the board outside stays shared.
    EXPECT_EQ(copy->blade, copyNode->find("Blade"));
    EXPECT_EQ(copy->bladeSeenInAwake, copyNode->find("Blade"));
    EXPECT_EQ(copy->crack.get(), copyNode->find("Crack")->getComponent<TestLabel>());
    // Lists are redirected element by element and keep their order, just like the single
    // references.
    EXPECT_THAT(copy->marks, ElementsAre(copyNode->find("Blade"), copyNode->find("Crack")));
    EXPECT_EQ(copy->board, board);
    EXPECT_EQ(knife->blade, tmpl->find("Blade"));

    // The copy's button calls the copy's handler.
    copyNode->find("Hit")->getComponent<TestButton>()->click();
    EXPECT_EQ(copy->hits, 1);
    // Had the binding in the copied button kept its old target, this count would be 1 and the
    // copy's hits 0.
    EXPECT_EQ(knife->hits, 0);

    // A copy of the copy, after the original is gone, still points into itself.
    tmpl->destroy();
    // Lets a frame pass after destroy() so that the original is gone before the next clone.
    // Anything in the first copy that still leaned on it would then show.
    frame();
    Node* second = copyNode->clone(shoot);
    auto* k2 = second->getComponent<TestKnife>();
    EXPECT_EQ(k2->blade, second->find("Blade"));
    EXPECT_EQ(k2->crack.get(), second->find("Crack")->getComponent<TestLabel>());
    EXPECT_FLOAT_EQ(k2->speed, 99);
}

}  // namespace

// Every failure of the JSON library is bad data, whatever its kind: a number out of range is an
// out_of_range exception and used to escape into the frame loop.
TEST_F(TemplateTest, EveryJsonFailureIsBadDataNeverAThrow) {
    // The fourth text is an ordinary literal because \xff has to become a single raw byte; inside
    // a raw string it would stay as four plain characters.
    const char* texts[] = {
        R"({"name": "Big", "position": [1e309, 0]})",  // out_of_range while parsing
        R"({"name": "Big", "scale": -1e400})",
        R"({"name": "Cut", "children": [)",           // parse_error
        "{\"name\": \"Bad\xff\"}",                     // not UTF-8
        R"({"name": "Deep", "children": [[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // Captures from Debug level upwards, so a report made at any severity from there on is
        // counted.
        LogCapture log(engine::log::Level::Debug);
        // Declared outside the macro because EXPECT_NO_THROW wraps its statement in a block of its
        // own, and a variable declared in there would be gone by the next line.
        std::shared_ptr<const engine::Template> t;
        EXPECT_NO_THROW(t = Templates::parse("inline/Hostile", text));
        // Both outcomes are allowed. Text that parses but holds unusable values gives a template,
        // which must then build without throwing; text that does not parse gives null and exactly
        // one report.
        if (t) {
            EXPECT_NO_THROW(Templates::instantiate(*t, nullptr));
        } else {
            EXPECT_EQ(log.count("template inline/Hostile: malformed JSON"), 1u) << ::testing::PrintToString(log.lines);
        }
    }
}
