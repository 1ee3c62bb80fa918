// Key tables, the tall-screen shift, press feedback and the circle image's mesh.
#include "WindowTestKit.h"
#include "core/Logs.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/ButtonEffectFunction.h"
#include "ui/ControllerTable.h"
#include "ui/LongScreenFit.h"
#include "ui/UICircleImage.h"

using namespace zwtest;
using engine::Node;
using game::ControllerTable;

namespace {
// Attaches a table filled from pairs, where KeyList and ValueList match by position. The lists are
// filled before addComponent, so they are complete when the node receives the table. Ownership
// passes to the node with the unique_ptr; the returned pointer is only for access.
ControllerTable* table(Node* on, std::string name, std::vector<std::pair<std::string, Node*>> entries) {
    auto* t = new ControllerTable();
    t->Name = std::move(name);
    for (auto& [k, v] : entries) {
        t->KeyList.push_back(k);
        t->ValueList.emplace_back(v);
    }
    return static_cast<ControllerTable*>(on->addComponent(std::unique_ptr<engine::Component>(t)));
}
}  // namespace

TEST_F(WindowTest, NamedKeyTablesShareTheNearestRootTable) {
    // Mid has no table: the named table below it registers into the grandparent's. The named
    // table is listed first, yet the root's own key still lands plain in the shared map.
    auto tmpl = engine::Templates::parse("Tables", R"({
      "name": "Root",
      "children": [
        {"name": "Mid", "children": [{"name": "Sub",
           "components": [{"type": "ControllerTable", "Name": "sub", "KeyList": ["b", "", "gone"],
                           "ValueList": ["Mid/Sub/B", "A", null]}],
           "children": [{"name": "B"}]}]},
        {"name": "A"}
      ],
      "components": [{"type": "ControllerTable", "KeyList": ["a"], "ValueList": ["A"]}]
    })");
    ASSERT_TRUE(tmpl);
    Node* root = engine::Templates::instantiate(*tmpl, nullptr);
    Node* a = root->find("A");
    Node* b = root->find("Mid/Sub/B");
    auto* rootTable = root->getComponent<ControllerTable>();
    auto* subTable = root->find("Mid/Sub")->getComponent<ControllerTable>();
    EXPECT_EQ(rootTable->GetValue("a"), a);
    // A named table's keys are stored as name, colon, key, so "b" in the table "sub" becomes
    // "sub:b". GetValue does not add the prefix itself: even the sub table must be asked for the
    // full key.
    EXPECT_EQ(rootTable->GetValue("sub:b"), b);
    EXPECT_EQ(subTable->GetValue("b"), nullptr);
    EXPECT_EQ(subTable->GetValue("sub:b"), b);
    // The two keys are "a" and "sub:b". The entry with an empty key and the entry with a null
    // value are left out of the map.
    EXPECT_EQ(rootTable->KeyValueMap().size(), 2u);
    EXPECT_EQ(ControllerTable::GetObject(root, "sub:b"), b);
    // Without a table the key is a path.
    EXPECT_EQ(ControllerTable::GetObject(root->find("Mid"), "Sub/B"), b);
}

TEST_F(WindowTest, KeysBeyondTheValuesAreIgnored) {
    Node* root = Node::create("Root");
    Node* a = Node::create("A", root);
    auto* t = table(root, "", {{"a", a}});
    ControllerTable fresh;
    fresh.KeyList = {"a", "b", "c"};
    fresh.ValueList = {engine::Handle<Node>(a)};
    Node* other = Node::create("Other");
    // The node gets a copy of the filled table. Only "a" has a value at its position; "b" and "c"
    // have none, so the map holds one entry.
    auto* t2 = static_cast<ControllerTable*>(other->addComponent(std::make_unique<ControllerTable>(fresh)));
    EXPECT_EQ(t2->KeyValueMap().size(), 1u);
    EXPECT_EQ(t->GetValue("missing"), nullptr);
}

// A part the code asks for and the template lacks is bad data: logged under "ui", answered null.
// An absent key asked through GetObject is an ordinary "no", so only GetComponent logs it.
TEST_F(WindowTest, AMissingTemplatePartIsLoggedAndAnsweredWithNull) {
    std::vector<std::string> errors;
    // Both hooks write to local vectors by reference, so they have to be removed before this test
    // returns. Otherwise a later log call would write to vectors that no longer exist.
    engine::log::setSink([&](engine::log::Level level, std::string_view module, std::string_view text) {
        if (level == engine::log::Level::Error)
            errors.push_back(std::string(module) + ": " + std::string(text));
    });
    std::vector<std::string> reports;
    game::Logs::errorReporter = [&](std::string_view, std::string_view text) { reports.emplace_back(text); };
    Node* withTable = Node::create("Panel");
    Node* a = Node::create("A", withTable);
    // GetComponent below asks for a RectTransform, so the nodes that count as present need one;
    // finding the node alone would not give a result.
    a->addComponent<engine::ui::RectTransform>();
    table(withTable, "", {{"a", a}});
    Node* plain = Node::create("Plain");
    Node::create("Child", plain)->addComponent<engine::ui::RectTransform>();

    struct Case {
        const char* what;
        Node* root;
        const char* key;
        bool viaComponent;
        bool logged;
    };
    // An absent key is quiet through GetObject, but an absent path is logged even there. Three of
    // the six cases log, which gives the three reports counted after the loop.
    for (const Case& c : {Case{"present key", withTable, "a", true, false},
                          Case{"absent key, GetObject", withTable, "b", false, false},
                          Case{"absent key, GetComponent", withTable, "b", true, true},
                          Case{"present path", plain, "Child", true, false},
                          Case{"absent path, GetObject", plain, "Child/None", false, true},
                          Case{"absent path, GetComponent", plain, "None", true, true}}) {
        SCOPED_TRACE(c.what);
        // Errors are counted per case, while reports add up over the whole loop.
        errors.clear();
        const bool found = c.viaComponent ? ControllerTable::GetComponent<engine::ui::RectTransform>(
                                                c.root, c.key) != nullptr
                                          : ControllerTable::GetObject(c.root, c.key) != nullptr;
        // The rfind call tests whether the label starts with "present", so the wording of a label
        // decides the expected result. Keep that prefix when renaming or adding cases.
        EXPECT_EQ(found, !c.logged && std::string(c.what).rfind("present", 0) == 0);
        if (c.logged) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0], "ui: key table: '" + c.root->name() + "' has no part '" + c.key + "'");
        } else {
            // The message after << is evaluated only when the check fails, so front() is never
            // called on an empty vector.
            EXPECT_TRUE(errors.empty()) << errors.front();
        }
    }
    EXPECT_EQ(reports.size(), 3u) << "bad data is reported like every logged error";
    game::Logs::errorReporter = nullptr;
    engine::log::setSink({});
}

TEST_F(WindowTest, LongScreensShiftByTheirIntegerAspect) {
    struct Case {
        int w, h;
        float dy;
    };
    // The aspect is height divided by width in whole numbers: 2160 / 1080 is 2 and shifts the node
    // by -44, from 100 to 56. One pixel less, 2159 / 1080, gives 1 and no shift.
    for (Case c : {Case{1080, 2160, -44}, Case{1080, 2159, 0}, Case{720, 1280, 0}}) {
        engine::Screen::setPixelSize(c.w, c.h);
        Node* n = Node::create("Fit");
        n->setLocalPosition(engine::Vec3{0, 100, 0});
        n->addComponent<game::LongScreenFit>();
        frame();
        EXPECT_FLOAT_EQ(n->localPosition().y, 100 + c.dy) << c.w << "x" << c.h;
    }
}

TEST_F(WindowTest, PressFeedbackShrinksOnlyInteractableButtons) {
    for (bool interactable : {true, false}) {
        Node* n = Node::create("Btn", canvas);
        n->addComponent<engine::ui::RectTransform>();
        n->addComponent<engine::ui::Image>();
        n->addComponent<engine::ui::Button>()->setInteractable(interactable);
        auto* fx = n->addComponent<game::ButtonEffectFunction>();
        fx->OnPress(true);
        seconds(0.2f);
        // The shrink to 0.95 is complete within 0.2 seconds, and release brings the scale back to
        // 1 in the same time. A button that is not interactable stays at 1 throughout.
        EXPECT_FLOAT_EQ(n->localScale().x, interactable ? 0.95f : 1.0f);
        fx->OnPress(false);
        seconds(0.2f);
        EXPECT_FLOAT_EQ(n->localScale().x, 1.0f);
    }
}

TEST_F(WindowTest, CircleImageMeshCounts) {
    struct Case {
        bool fill;
        float percent;
        size_t vertices, triangles;
    };
    // Disc: a centre plus one vertex per rim position; ring: two per position.
    for (Case c : {Case{true, 1, 51, 50}, Case{true, 0.5f, 26, 24}, Case{false, 1, 100, 100},
                   Case{false, 0.5f, 50, 48}}) {
        // A full circle has 50 rim positions and closes on itself: 50 triangles for the disc, 50
        // quads or 100 triangles for the ring. Half has 25 positions with 24 gaps between them,
        // since the arc stays open: 24 triangles for the disc, 48 for the ring.
        Node* n = Node::create("Circle", canvas);
        n->addComponent<engine::ui::RectTransform>()->setSizeDelta({200, 100});
        auto* img = n->addComponent<game::UICircleImage>();
        img->Fill = c.fill;
        img->FillPercent = c.percent;
        // No frame runs after Fill and FillPercent are set, so the mesh must follow their current
        // values when it is asked for.
        EXPECT_EQ(img->vertices().size(), c.vertices);
        EXPECT_EQ(img->indices().size(), c.triangles * 3);
        for (const auto& v : img->vertices()) {
            EXPECT_LE(std::abs(v.position.x), 100.0f);
            EXPECT_LE(std::abs(v.position.y), 50.0f);  // radius is half the smaller side
        }
    }
}
