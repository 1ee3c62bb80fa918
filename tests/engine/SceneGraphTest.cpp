// Scene graph: hierarchy and sibling order, lookups, world transforms and their versions,
// re-parenting with and without keeping the on-screen position, destruction and weak handles.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SceneTestKit.h"

using engine::Node;
using engine::Vec2;
using engine::Vec3;
using ::testing::ElementsAre;

namespace {

// The scene(), frame() and journal used below come from the shared test kit.
class SceneGraphTest : public zwtest::SceneTest {};

// Turns nodes into their names, so that one matcher can check both membership and order and a
// failure prints readable text.
std::vector<std::string> names(const std::vector<Node*>& nodes) {
    std::vector<std::string> out;
    for (Node* n : nodes) out.push_back(n->name());
    return out;
}

void expectNear(Vec2 a, Vec2 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

TEST_F(SceneGraphTest, SiblingOrderMovesAndClamps) {
    Node* p = Node::create("p");
    for (const char* n : {"a", "b", "c", "d"}) Node::create(n, p);
    p->child(3)->setAsFirstSibling();
    EXPECT_THAT(names(p->children()), ElementsAre("d", "a", "b", "c"));
    // The index is the place after the move: with "d" taken out, a, b, c remain, and inserting at
    // 2 gives a, b, d, c.
    p->child(0)->setSiblingIndex(2);
    EXPECT_THAT(names(p->children()), ElementsAre("a", "b", "d", "c"));
    // An index past the end clamps to the last place and a negative one to the first, so callers
    // need not know the child count.
    p->child(0)->setSiblingIndex(99);
    EXPECT_THAT(names(p->children()), ElementsAre("b", "d", "c", "a"));
    p->child(2)->setSiblingIndex(-5);
    EXPECT_THAT(names(p->children()), ElementsAre("c", "b", "d", "a"));
    EXPECT_EQ(p->find("d")->siblingIndex(), 2);
    EXPECT_EQ(p->child(4), nullptr);
    // Root order is a sibling order too.
    Node* q = Node::create("q");
    // "q" was created after "p" and would otherwise be the last root.
    q->setAsFirstSibling();
    EXPECT_THAT(names(scene().roots()), ElementsAre("q", "p"));
}

TEST_F(SceneGraphTest, FindByPathNameAndTag) {
    Node* ui = Node::create("UIRoot");
    Node* panel = Node::create("panel", ui);
    Node* title = Node::create("title", panel);
    Node* hidden = Node::create("hidden", ui);
    Node* knifeA = Node::create("k", hidden);
    Node* knifeB = Node::create("k", panel);
    knifeA->setTag("knife");
    knifeB->setTag("knife");
    // Switches off only the parent; knifeA's own flag is untouched, yet the tag lookups below must
    // skip it.
    hidden->setActive(false);

    EXPECT_EQ(ui->find("panel/title"), title);
    // Empty segments from leading, doubled or trailing slashes are ignored, but a wholly empty
    // path finds nothing rather than the node itself.
    EXPECT_EQ(ui->find("/panel//title/"), title);
    EXPECT_EQ(ui->find("panel/missing"), nullptr);
    EXPECT_EQ(ui->find(""), nullptr);
    EXPECT_EQ(ui->find("hidden/k"), knifeA);  // paths reach inactive nodes
    EXPECT_EQ(scene().find("UIRoot/panel/title"), title);
    EXPECT_EQ(scene().find("UIRoot"), ui);
    EXPECT_EQ(ui->findInDescendants("title"), title);
    // The search starts below the node, so a node never finds itself.
    EXPECT_EQ(title->findInDescendants("title"), nullptr);
    EXPECT_TRUE(title->isDescendantOf(ui));
    EXPECT_FALSE(ui->isDescendantOf(title));

    // Tags find active nodes only.
    EXPECT_EQ(scene().findWithTag("knife"), knifeB);
    EXPECT_EQ(scene().findAllWithTag("knife").size(), 1u);
    hidden->setActive(true);
    EXPECT_EQ(scene().findWithTag("knife"), knifeB);  // panel comes first in depth-first order
    EXPECT_EQ(scene().findAllWithTag("knife").size(), 2u);
    knifeB->destroy();
    // No frame has run since destroy(): a destroyed node drops out of tag lookups at once.
    EXPECT_EQ(scene().findWithTag("knife"), knifeA);
}

TEST_F(SceneGraphTest, WorldTransformComposesParents) {
    Node* board = Node::create("board");
    board->setLocalPosition(Vec3{100, 50, 1});
    board->setLocalEulerAngles(Vec3{0, 0, 90});
    board->setLocalScale(Vec3{2, 2, 1});
    Node* knife = Node::create("knife", board);
    knife->setLocalPosition(Vec3{0, 10, 2});

    const Vec3 w = knife->worldPosition();
    EXPECT_NEAR(w.x, 80, 1e-3);  // (0, 10) scaled to (0, 20), turned 90 degrees to (-20, 0)
    EXPECT_NEAR(w.y, 50, 1e-3);
    EXPECT_FLOAT_EQ(w.z, 3);
    EXPECT_NEAR(knife->worldRotationZ(), 90, 1e-3);
    expectNear(knife->lossyScale(), {2, 2});
    expectNear(board->worldToLocal().apply({80, 50}), {0, 10});

    knife->setWorldPosition(Vec3{0, 0, 0});
    expectNear(knife->worldPosition().xy(), {0, 0});
    knife->setWorldRotationZ(30);
    EXPECT_NEAR(knife->worldRotationZ(), 30, 1e-3);
    // The local angle makes up the difference to the parent: 30 - 90 = -60, which is reported as
    // 300.
    EXPECT_NEAR(knife->localEulerAngles().z, 300, 1e-3);

    // Turning about y folds into the x scale (a card seen edge-on has no width).
    board->setLocalEulerAngles(Vec3{0, 60, 0});
    // The new angles replace the 90 degree turn as well. Width becomes 2 * cos(60) = 1 while the
    // height stays 2.
    expectNear(board->lossyScale(), {1, 2});
}

TEST_F(SceneGraphTest, TransformVersionMovesOnlyWhenSomethingMoved) {
    Node* a = Node::create("a");
    Node* b = Node::create("b", a);
    Node* c = Node::create("c", b);
    Node* other = Node::create("other");
    // Versions are compared only for equality; the tests rely on no particular number or step.
    const uint64_t vc = c->transformVersion(), vo = other->transformVersion();
    EXPECT_EQ(c->transformVersion(), vc);
    a->setLocalPosition(5, 0);
    // The move happens two levels above c, so the change has to reach every descendant, while the
    // unrelated root must keep its version.
    const uint64_t vc2 = c->transformVersion();
    EXPECT_NE(vc2, vc);
    EXPECT_EQ(other->transformVersion(), vo);
    EXPECT_FLOAT_EQ(c->worldPosition().x, 5);
    // Two changes before anyone looks still count as a change, and a dirty node read twice does not.
    a->setLocalPosition(6, 0);
    b->setLocalPosition(1, 0);
    const uint64_t vc3 = c->transformVersion();
    EXPECT_NE(vc3, vc2);
    EXPECT_EQ(c->transformVersion(), vc3);
    EXPECT_FLOAT_EQ(c->worldPosition().x, 7);
    c->setParent(other);
    EXPECT_NE(c->transformVersion(), vc3);
}

// The transform of the new parent under which a node must keep its place; the rotation is in
// degrees about z.
struct ReparentCase {
    const char* what;
    Vec3 parentPos;
    float parentRot;
    Vec3 parentScale;
};

TEST_F(SceneGraphTest, ReparentKeepsOrResetsTheOnScreenPlace) {
    for (const ReparentCase& tc : {ReparentCase{"moved", {100, -40, 0}, 0, {1, 1, 1}},
                                   ReparentCase{"turned", {30, 20, 0}, 135, {1, 1, 1}},
                                   ReparentCase{"scaled", {0, 0, 0}, -30, {2, 2, 1}},
                                   ReparentCase{"mirrored", {10, 10, 0}, 0, {-1, 1, 1}}}) {
        SCOPED_TRACE(tc.what);
        Node* board = Node::create("board");
        board->setLocalEulerAngles(Vec3{0, 0, 200});
        board->setLocalPosition(Vec3{5, 7, 0});
        Node* knife = Node::create("knife", board);
        knife->setLocalPosition(Vec3{0, 200, 0});
        knife->setLocalEulerAngles(Vec3{0, 0, 40});
        Node* drop = Node::create("drop");
        drop->setLocalPosition(tc.parentPos);
        drop->setLocalEulerAngles(Vec3{0, 0, tc.parentRot});
        drop->setLocalScale(tc.parentScale);

        const engine::Affine2D before = knife->localToWorld();
        knife->setParent(drop, true);
        const engine::Affine2D after = knife->localToWorld();
        // Three points that are not on one line fix a 2D affine map completely, so agreement here
        // covers position, rotation, scale and mirroring together. The mirrored parent matters
        // because it reverses the sense of turning, so subtracting angles alone would not keep the
        // place.
        for (auto [x, y] : {std::pair{0.f, 0.f}, std::pair{10.f, 0.f}, std::pair{0.f, 10.f}})
            expectNear(after.apply({x, y}), before.apply({x, y}), 1e-2f);

        // Without keeping, the local values stay and the node lands where they put it.
        Node* fresh = Node::create("fresh", drop);
        fresh->setLocalPosition(Vec3{0, 200, 0});
        fresh->setParent(board, false);
        EXPECT_EQ(fresh->localPosition(), (Vec3{0, 200, 0}));
        expectNear(fresh->worldPosition().xy(), board->localToWorld().apply({0, 200}));
        board->destroy();
        drop->destroy();
    }
}

TEST_F(SceneGraphTest, ReparentIntoOwnSubtreeIsRefused) {
    Node* a = Node::create("a");
    Node* b = Node::create("b", a);
    // Either call would make a cycle in the hierarchy, so both must leave the tree as it was.
    b->setParent(b);
    a->setParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
    b->setParent(nullptr);
    EXPECT_THAT(names(scene().roots()), ElementsAre("a", "b"));
}

TEST_F(SceneGraphTest, DestroyIsAbsentAtOnceAndSafeInsideLoops) {
    Node* drop = Node::create("parentDrop");
    Node* keep = Node::create("keep");
    std::vector<engine::Handle<Node>> handles;
    for (int i = 0; i < 5; ++i) handles.push_back(Node::create("piece", drop)->handle());
    Node::create("grandchild", drop->child(0));
    // Two roots, five pieces and one grandchild.
    EXPECT_EQ(scene().nodeCount(), 8u);

    // The natural loops of the game: destroy all children, or move them elsewhere, last first.
    for (Node* c : drop->children()) c->destroy();
    EXPECT_EQ(drop->childCount(), 0u);
    for (auto& h : handles) EXPECT_FALSE(h);
    // Already down to the two roots before any frame() call, so the grandchild went together with
    // its parent.
    EXPECT_EQ(scene().nodeCount(), 2u);
    for (int i = 0; i < 3; ++i) Node::create("item", keep);
    // Moving children away changes the list under the loop in the same way; all three must arrive.
    for (Node* c : keep->children()) c->setParent(drop);
    EXPECT_EQ(drop->childCount(), 3u);
    drop->destroyChildren();
    frame();
    EXPECT_EQ(scene().nodeCount(), 2u);

    // Operations on a destroyed node are refused quietly rather than resurrecting it.
    Node* gone = Node::create("gone");
    engine::Handle<Node> hg = gone->handle();
    // The raw pointer is used only until the frame() below; after that just the handle is asked,
    // since it can tell that the node is gone.
    gone->destroy();
    gone->destroy();
    gone->setParent(keep);
    EXPECT_EQ(keep->childCount(), 0u);
    // Creating under a destroyed parent still returns a node, but a dead one, whereas clone()
    // answers null. Callers of create() can therefore use the result without a null check.
    Node* orphan = Node::create("orphan", gone);
    EXPECT_FALSE(orphan->alive());
    EXPECT_EQ(gone->clone(keep), nullptr);
    frame();
    EXPECT_FALSE(hg);
    EXPECT_EQ(hg.get(), nullptr);
    EXPECT_THAT(names(scene().roots()), ElementsAre("parentDrop", "keep"));
}

TEST_F(SceneGraphTest, ComponentLookupsSkipInactiveUnlessAsked) {
    struct Marker : engine::Cloneable<Marker> {};
    Node* root = Node::create("root");
    Node* off = Node::create("off", root);
    off->setActive(false);
    auto* inOff = off->addComponent<Marker>();
    auto* inOn = Node::create("on", root)->addComponent<Marker>();
    // "off" is the earlier sibling, so it wins as soon as inactive nodes are included; otherwise
    // the search passes over it.
    EXPECT_EQ(root->getComponentInChildren<Marker>(), inOn);
    EXPECT_EQ(root->getComponentInChildren<Marker>(true), inOff);
    EXPECT_EQ(root->getComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root->getComponentsInChildren<Marker>(true).size(), 2u);
}

TEST_F(SceneGraphTest, ResetEndsEverythingWithCallbacks) {
    Node::create("a")->addComponent<zwtest::Recorder>(&journal, "a");
    engine::Handle<Node> h = scene().roots().front()->handle();
    engine::Scene::reset();
    EXPECT_FALSE(h);
    // The order is part of the contract: a component is disabled before it is destroyed, even when
    // the whole scene is reset.
    EXPECT_THAT(journal, ElementsAre("a.awake", "a.enable", "a.disable", "a.destroy"));
    EXPECT_EQ(scene().nodeCount(), 0u);
    EXPECT_TRUE(scene().roots().empty());
}

}  // namespace
