// Copies of live nodes: what was set since creation comes along, references inside the copied
// subtree point at the copies, references outside stay, and the copies get their own lifecycle.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SceneTestKit.h"

using engine::Handle;
using engine::Node;
using engine::Vec3;
using ::testing::ElementsAre;

namespace {

class CloneTest : public zwtest::SceneTest {};

// A knife-like component: settings, a reference to its own child, to a component of a sibling
// inside the template, and to a shared object outside the template.
struct Knife : engine::Cloneable<Knife> {
    int speed = 10;
    std::string design = "knife/1";
    Node* blade = nullptr;
    Handle<engine::Component> crack;
    Node* board = nullptr;  // outside the template: must stay shared
    Node* bladeSeenInAwake = nullptr;

    void awake() override { bladeSeenInAwake = blade; }
    void remapReferences(const engine::CloneMap& map) override {
        blade = map.map(blade);
        board = map.map(board);
        crack = map.map(crack.get());
    }
};

struct Plain : engine::Cloneable<Plain> {
    int value = 0;
};

TEST_F(CloneTest, CopyCarriesSettingsAndRemapsInternalReferences) {
    Node* board = Node::create("board");
    Node* tmpl = Node::create("spKnife");
    tmpl->setTag("knife");
    tmpl->setLocalPosition(Vec3{0, 200, 3});
    tmpl->setLocalEulerAngles(Vec3{0, 0, 45});
    tmpl->setLocalScale(Vec3{0.5f, 0.5f, 1});
    Node* blade = Node::create("blade", tmpl);
    Node* crackNode = Node::create("crack", tmpl);
    crackNode->setActive(false);
    auto* crack = crackNode->addComponent<Plain>();
    crack->value = 3;
    auto* k = tmpl->addComponent<Knife>();
    // Set after creation: the copy must see these, not the constructor defaults.
    k->speed = 99;
    k->design = "knife/7";
    k->blade = blade;
    k->crack = crack;
    k->board = board;
    tmpl->addComponent<Plain>()->setEnabled(false);

    Node* parentShoot = Node::create("parentShoot");
    Node* copy = tmpl->clone(parentShoot);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), parentShoot);
    EXPECT_EQ(copy->name(), "spKnife");
    EXPECT_EQ(copy->tag(), "knife");
    EXPECT_EQ(copy->localPosition(), (Vec3{0, 200, 3}));
    EXPECT_EQ(copy->localEulerAngles(), (Vec3{0, 0, 45}));
    EXPECT_EQ(copy->localScale(), (Vec3{0.5f, 0.5f, 1}));
    ASSERT_EQ(copy->childCount(), 2u);
    EXPECT_FALSE(copy->child(1)->activeSelf());

    auto* ck = copy->getComponent<Knife>();
    ASSERT_NE(ck, nullptr);
    EXPECT_NE(ck, k);
    EXPECT_EQ(ck->speed, 99);
    EXPECT_EQ(ck->design, "knife/7");
    EXPECT_EQ(ck->blade, copy->child(0));
    EXPECT_EQ(ck->crack.get(), copy->child(1)->getComponent<Plain>());
    EXPECT_EQ(copy->child(1)->getComponent<Plain>()->value, 3);
    EXPECT_EQ(ck->board, board);
    EXPECT_EQ(ck->bladeSeenInAwake, copy->child(0));  // awake runs after the remapping
    EXPECT_FALSE(copy->getComponents<Plain>()[0]->enabled());
    // The original is untouched.
    EXPECT_EQ(k->blade, blade);
    EXPECT_EQ(scene().nodeCount(), 8u);
}

TEST_F(CloneTest, CopyIsIndependentAndHasItsOwnLifecycle) {
    Node* tmpl = Node::create("tmpl");
    tmpl->addComponent<zwtest::Recorder>(&journal, "r");
    frame();
    journal.clear();
    Node* copy = tmpl->clone(nullptr);
    EXPECT_THAT(journal, ElementsAre("r.awake", "r.enable"));  // the copy's, not a repeat of the original's
    frame();
    EXPECT_THAT(journal, ElementsAre("r.awake", "r.enable", "r.start", "r.update", "r.update"));
    Handle<Node> hc = copy->handle();
    tmpl->destroy();
    EXPECT_TRUE(hc);
    copy->setLocalPosition(5, 5);
    EXPECT_EQ(scene().roots().size(), 1u);
}

TEST_F(CloneTest, DestroyedPartsAreNotCopiedAndInactiveTemplateStaysQuiet) {
    Node* tmpl = Node::create("tmpl");
    tmpl->setActive(false);
    Node::create("gone", tmpl)->destroy();
    Node::create("kept", tmpl);
    tmpl->addComponent<Plain>()->destroy();
    tmpl->addComponent<zwtest::Recorder>(&journal, "r");
    journal.clear();
    Node* copy = tmpl->clone(nullptr);
    EXPECT_THAT(journal, ElementsAre("r.awake"));  // copied inactive: awake only
    ASSERT_EQ(copy->childCount(), 1u);
    EXPECT_EQ(copy->child(0)->name(), "kept");
    EXPECT_EQ(copy->getComponent<Plain>(), nullptr);
    EXPECT_EQ(copy->components().size(), 1u);
    copy->setActive(true);
    EXPECT_THAT(journal, ElementsAre("r.awake", "r.enable"));
}

TEST_F(CloneTest, CopyCanKeepTheOnScreenPlace) {
    Node* holder = Node::create("holder");
    holder->setLocalPosition(Vec3{300, 400, 0});
    holder->setLocalEulerAngles(Vec3{0, 0, 30});
    Node* effect = Node::create("knifeIn", holder);
    effect->setLocalPosition(Vec3{0, 100, 0});
    Node* target = Node::create("effects");
    target->setLocalPosition(Vec3{-50, 0, 0});

    Node* local = effect->clone(target);
    EXPECT_EQ(local->localPosition(), effect->localPosition());
    Node* onScreen = effect->clone(target, true);
    EXPECT_NEAR(onScreen->worldPosition().x, effect->worldPosition().x, 1e-3);
    EXPECT_NEAR(onScreen->worldPosition().y, effect->worldPosition().y, 1e-3);
    EXPECT_NEAR(onScreen->worldRotationZ(), 30, 1e-3);
}

}  // namespace
