// Component lifecycle: order of the calls, objects made and destroyed while a frame runs,
// active flags, messages and the game-time delayed call by name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "SceneTestKit.h"

using engine::Node;
using ::testing::ElementsAre;
using zwtest::Journal;
using zwtest::Recorder;

namespace {

// Pins down when component callbacks run, using Recorder components that append "name.event" to
// the shared journal. Adding a component calls awake, and enable if its node is active, at once;
// start waits for a frame and comes before that frame's updates. Destroying runs disable and
// destroy inside the call and empties handles immediately, while the objects are freed only at the
// end of the frame. Messages and delayed calls both arrive through onMessage. Many tests clear the
// journal after the setup, so their expected lists begin at the action under test.
class LifecycleTest : public zwtest::SceneTest {};

// Start appears once although the node is switched off and on again; only disable and enable
// repeat. Destroying an enabled component always gives disable before destroy.
TEST_F(LifecycleTest, FullOrderFromAddToFree) {
    Node* n = Node::create("n");
    auto* c = n->addComponent<Recorder>(&journal, "a");
    EXPECT_THAT(journal, ElementsAre("a.awake", "a.enable"));
    frame();
    frame();
    n->setActive(false);
    n->setActive(true);
    frame();
    n->destroy();
    frame();
    EXPECT_THAT(journal, ElementsAre("a.awake", "a.enable", "a.start", "a.update", "a.update", "a.disable",
                                     "a.enable", "a.update", "a.disable", "a.destroy"));
    (void)c;
}

TEST_F(LifecycleTest, ComponentOnInactiveNodeWakesButWaitsForActivation) {
    Node* parent = Node::create("parent");
    parent->setActive(false);
    Node* child = Node::create("child", parent);
    auto* c = child->addComponent<Recorder>(&journal, "a");
    frame();
    EXPECT_THAT(journal, ElementsAre("a.awake"));
    // The component's own flag is still on; the inactive parent alone makes this false.
    EXPECT_FALSE(c->isActiveAndEnabled());
    // Deactivating the child under an inactive parent changes nothing visible.
    child->setActive(false);
    // The child's own flag changes, but its effective state stays off because of the parent, so
    // neither call reaches the component. Leaving the flag on matters for the activation of the
    // parent below.
    child->setActive(true);
    EXPECT_THAT(journal, ElementsAre("a.awake"));
    parent->setActive(true);
    EXPECT_THAT(journal, ElementsAre("a.awake", "a.enable"));
    frame();
    EXPECT_THAT(journal, ElementsAre("a.awake", "a.enable", "a.start", "a.update"));
}

TEST_F(LifecycleTest, DisabledComponentStartsOnlyWhenEnabledAndOnlyOnce) {
    Node* n = Node::create("n");
    auto* c = n->addComponent<Recorder>(&journal, "a");
    // Switched off before any frame ran, so the pending start has to be held back rather than
    // dropped: it comes in the first frame after the component is enabled again.
    c->setEnabled(false);
    frame();
    EXPECT_THAT(journal, ElementsAre("a.awake", "a.enable", "a.disable"));
    journal.clear();
    c->setEnabled(true);
    frame();
    c->setEnabled(false);
    c->setEnabled(true);
    frame();
    EXPECT_THAT(journal, ElementsAre("a.enable", "a.start", "a.update", "a.disable", "a.enable", "a.update"));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    Node* n = Node::create("spawner");
    Recorder* spawned = nullptr;
    auto* a = n->addComponent<Recorder>(&journal, "a");
    // The new component gets awake and enable in the middle of the frame, but neither start nor
    // update, even though the update pass is still running. In the second frame b.start precedes
    // a.update because all waiting starts run before the first update. The check on spawned keeps
    // that second frame from creating another node.
    a->onUpdate = [&](Recorder&) {
        if (spawned) return;
        spawned = Node::create("new")->addComponent<Recorder>(&journal, "b");
    };
    frame();
    EXPECT_THAT(journal, ElementsAre("a.awake", "a.enable", "a.start", "a.update", "b.awake", "b.enable"));
    journal.clear();
    frame();
    EXPECT_THAT(journal, ElementsAre("b.start", "a.update", "b.update"));
}

TEST_F(LifecycleTest, ObjectDestroyedDuringUpdateIsAbsentAtOnceAndFreedAtFrameEnd) {
    Node* killer = Node::create("killer");
    Node* victim = Node::create("victim");
    Node* victimChild = Node::create("victimChild", victim);
    auto* k = killer->addComponent<Recorder>(&journal, "k");
    victimChild->addComponent<Recorder>(&journal, "v");
    engine::Handle<Node> victimHandle = victim->handle();
    engine::Handle<Node> childHandle = victimChild->handle();
    bool seenAbsent = false;
    // The handles are captured instead of the raw pointers because a handle turns empty on destroy
    // and can be tested afterwards. Destroying the parent empties the child's handle in the same
    // call, and the name lookup stops finding the node before the frame ends.
    k->onUpdate = [&](Recorder&) {
        if (!victimHandle) return;
        victimHandle->destroy();
        seenAbsent = !victimHandle && !childHandle && scene().find("victim") == nullptr;
    };
    EXPECT_EQ(scene().nodeCount(), 3u);
    journal.clear();
    frame();
    EXPECT_TRUE(seenAbsent);
    // The victim's component was later in the update order and must not run after its death.
    EXPECT_THAT(journal, ElementsAre("k.start", "v.start", "k.update", "v.disable", "v.destroy"));
    EXPECT_EQ(scene().nodeCount(), 1u);
    EXPECT_EQ(scene().roots().size(), 1u);
}

TEST_F(LifecycleTest, NodeDestroyedFromItsOwnComponentCallbacks) {
    Node* n = Node::create("self");
    auto* a = n->addComponent<Recorder>(&journal, "a");
    n->addComponent<Recorder>(&journal, "b");
    // The component is still inside its own update when its node dies, so its memory must last
    // until the callback has returned; freeing at the end of the frame ensures that. Component b
    // has started but gets no update, and each component finishes its disable and destroy pair
    // before the next one begins.
    a->onUpdate = [](Recorder& self) { self.node()->destroy(); };
    journal.clear();
    frame();
    EXPECT_THAT(journal, ElementsAre("a.start", "b.start", "a.update", "a.disable", "a.destroy", "b.disable",
                                     "b.destroy"));
    frame();  // nothing left to call, nothing dangling
    EXPECT_EQ(scene().nodeCount(), 0u);
}

TEST_F(LifecycleTest, DestroyInsideOnDestroyAndOnDisableIsHarmless) {
    Node* a = Node::create("a");
    Node* b = Node::create("b");
    auto* ra = a->addComponent<Recorder>(&journal, "a");
    b->addComponent<Recorder>(&journal, "b");
    engine::Handle<Node> hb = b->handle();
    // The node is already being destroyed here, so the second call must do nothing: the journal
    // shows a single a.disable and a single a.destroy.
    ra->onDisableHook = [&](Recorder& self) { self.node()->destroy(); };  // re-entrant destroy
    ra->onDestroyHook = [&](Recorder&) {
        // Destroys another tree from inside a destroy callback. Both of b's calls therefore follow
        // a.destroy in the journal.
        if (hb) hb->destroy();
        // A node created during a destruction is not swept up with it; it is the one node counted
        // at the end.
        Node::create("late", nullptr);
    };
    a->destroy();
    // Empty before any frame has run, which shows that the destroy callback ran inside
    // a->destroy() and was not put off to the end of the frame.
    EXPECT_FALSE(hb);
    frame();
    EXPECT_THAT(journal, ElementsAre("a.awake", "a.enable", "b.awake", "b.enable", "a.disable", "a.destroy",
                                     "b.disable", "b.destroy"));
    EXPECT_EQ(scene().nodeCount(), 1u);
}

TEST_F(LifecycleTest, ComponentDestroyedAloneLeavesNodeAndSiblings) {
    Node* n = Node::create("n");
    auto* a = n->addComponent<Recorder>(&journal, "a");
    auto* b = n->addComponent<Recorder>(&journal, "b");
    engine::Handle<engine::Component> ha = a->handle();
    frame();
    a->destroy();
    EXPECT_FALSE(ha);
    // Lookups pass over the dead component at once, so the first match is now b. The size of the
    // full component list is checked only after the next frame, when the dead one has been freed.
    EXPECT_EQ(n->getComponent<Recorder>(), b);
    EXPECT_EQ(n->getComponents<Recorder>().size(), 1u);
    frame();
    EXPECT_EQ(n->components().size(), 1u);
    EXPECT_EQ(b->updates, 2);
}

TEST_F(LifecycleTest, UpdateOrderSurvivesManyDeaths) {
    // Enough deaths that the update list is squeezed; the survivors keep their order and a
    // component destroyed after the squeeze still leaves the list cleanly.
    std::vector<Recorder*> all;
    for (int i = 0; i < 100; ++i)
        all.push_back(Node::create("n")->addComponent<Recorder>(&journal, std::to_string(i)));
    frame();
    for (int i = 0; i < 100; ++i)
        if (i % 5 != 0) all[i]->node()->destroy();
    frame();
    // Destroys the component but not its node. That is why "10" is missing from the update order
    // below, while the final count is still 20 nodes: the 20 survivors, including the now empty
    // node 10, with "late" already gone.
    all[10]->destroy();
    auto* late = Node::create("late")->addComponent<Recorder>(&journal, "late");
    // Takes up the start of "late", so that the frame recorded after the clear holds updates only.
    frame();
    journal.clear();
    frame();
    EXPECT_THAT(journal, ElementsAre("0.update", "5.update", "15.update", "20.update", "25.update", "30.update",
                                     "35.update", "40.update", "45.update", "50.update", "55.update", "60.update",
                                     "65.update", "70.update", "75.update", "80.update", "85.update", "90.update",
                                     "95.update", "late.update"));
    late->node()->destroy();
    frame();
    EXPECT_EQ(scene().nodeCount(), 20u);
}

TEST_F(LifecycleTest, ToggledInsideCallbacksEndsInTheLastState) {
    Node* n = Node::create("n");
    // Built by hand because enable already runs inside addComponent, so the hook has to be in
    // place before that call. Ownership passes to the node with the unique_ptr; the raw pointer
    // stays valid as long as the node keeps the component.
    auto* a = new Recorder(&journal, "a");
    a->onEnableHook = [](Recorder& self) { self.setEnabled(false); };
    n->addComponent(std::unique_ptr<engine::Component>(a));
    frame();
    // Disable follows the enable that caused it, and the frame adds no start because the component
    // ends up off.
    EXPECT_THAT(journal, ElementsAre("a.awake", "a.enable", "a.disable"));
    EXPECT_FALSE(a->isActiveAndEnabled());

    // A component that deactivates its own node while that node is being activated.
    journal.clear();
    Node* m = Node::create("m");
    m->setActive(false);
    auto* b = m->addComponent<Recorder>(&journal, "b");
    auto* c = m->addComponent<Recorder>(&journal, "c");
    // The first component switches the node off while the activation is still under way. Whether c
    // is enabled in between is left open; what must hold is the end state, with node and component
    // both off and no update in the next frame.
    b->onEnableHook = [](Recorder& self) { self.node()->setActive(false); };
    m->setActive(true);
    EXPECT_FALSE(m->activeInHierarchy());
    EXPECT_FALSE(c->isActiveAndEnabled());
    frame();
    EXPECT_EQ(b->updates + c->updates, 0);
}

TEST_F(LifecycleTest, ActivePropagatesThroughReparenting) {
    Node* off = Node::create("off");
    off->setActive(false);
    Node* on = Node::create("on");
    Node* child = Node::create("child", on);
    child->addComponent<Recorder>(&journal, "c");
    journal.clear();
    // Moving under an inactive parent acts like a deactivation and moving back like an activation.
    // Only a change of the effective state calls the component, so the third move leaves no entry.
    child->setParent(off);
    child->setParent(on);
    child->setParent(on);  // same parent: nothing
    EXPECT_THAT(journal, ElementsAre("c.disable", "c.enable"));
}

// ---- messages -------------------------------------------------------------------------------

struct Greeter : engine::Cloneable<Greeter> {
    // Must be set before the first "Hello" arrives, because onMessage uses it without a check.
    std::vector<std::string>* log = nullptr;
    std::string who;
    void onMessage(const engine::Message& m) override {
        if (m.name != "Hello") return;  // handles one message, ignores the rest
        // The pointer form of any_cast gives null instead of throwing when the argument is absent
        // or of another type. The match is exact, so the text has to be stored as a std::string;
        // "hi" then logs "root:hi", and no argument logs just the name.
        const auto* text = std::any_cast<std::string>(&m.arg);
        log->push_back(who + (text ? ":" + *text : ""));
    }
};

TEST_F(LifecycleTest, MessagesReachHandlersOnlyAndBroadcastSkipsInactiveNodes) {
    std::vector<std::string> heard;
    auto greet = [&](Node* n, const char* who) {
        auto* g = n->addComponent<Greeter>();
        g->log = &heard;
        g->who = who;
        return g;
    };
    Node* root = Node::create("root");
    Node* a = Node::create("a", root);
    Node* hidden = Node::create("hidden", root);
    Node* deep = Node::create("deep", hidden);
    greet(root, "root");
    root->addComponent<Recorder>();    // does not handle "Hello": must be skipped without harm
    greet(a, "a")->setEnabled(false);  // disabled components still hear messages
    greet(deep, "deep");
    hidden->setActive(false);

    // Node "deep" is itself active but lies under the inactive "hidden", and the broadcast leaves
    // out that whole branch. Parents hear the message before their children.
    root->broadcastMessage("Hello", std::string("hi"));
    EXPECT_THAT(heard, ElementsAre("root:hi", "a:hi"));
    heard.clear();
    deep->sendMessage("Hello");  // sending to one node reaches it even when inactive
    root->sendMessage("Other");
    EXPECT_THAT(heard, ElementsAre("deep"));
}

TEST_F(LifecycleTest, BroadcastSurvivesHandlersThatDestroyTheSubtree) {
    Node* root = Node::create("root");
    Node* first = Node::create("first", root);
    Node* second = Node::create("second", root);
    first->addComponent<Recorder>(&journal, "first");
    root->addComponent<Recorder>(&journal, "root");
    second->addComponent<Recorder>(&journal, "second");
    struct Destroyer : engine::Cloneable<Destroyer> {
        Node* target = nullptr;
        // Reacts to any message. The target is a later sibling that the running broadcast has not
        // reached yet.
        void onMessage(const engine::Message&) override { target->destroy(); }
    };
    first->addComponent<Destroyer>()->target = second;
    journal.clear();
    root->broadcastMessage("Go");
    // Root comes first although its Recorder was added second: the order follows the tree, not the
    // time of creation. On "first" the Recorder was added before the Destroyer and so logs its
    // message before the kill. The dead sibling gets no message, and its disable and destroy
    // appear without a frame having run.
    EXPECT_THAT(journal, ElementsAre("root.msg:Go", "first.msg:Go", "second.disable", "second.destroy"));
}

// ---- invoke by name ---------------------------------------------------------------------------

TEST_F(LifecycleTest, InvokeCountsGameTimeWithTimeScale) {
    struct Case {
        float scale;
        float delay;
        int framesBefore;  // frames of 1/60 s that must pass without the call
    };
    // At scale 1 a delay of 0.8 s takes 0.8 * 60 = 48 frames, so 47 pass silently and the 48th
    // makes the call. Half speed needs 96 frames and double speed 24, while a zero delay is due in
    // the first frame.
    for (const Case& tc :
         {Case{1.0f, 0.8f, 47}, Case{0.5f, 0.8f, 95}, Case{2.0f, 0.8f, 23}, Case{1.0f, 0.0f, 0}}) {
        SCOPED_TRACE(testing::Message() << "scale " << tc.scale << " delay " << tc.delay);
        // Each row needs a fresh scene and loop; otherwise the Recorder of the previous row, also
        // named "r", and its time scale would carry over.
        engine::Scene::reset();
        engine::FrameLoop::reset();
        journal.clear();
        auto* r = Node::create("n")->addComponent<Recorder>(&journal, "r");
        engine::FrameLoop::setTimeScale(tc.scale);
        r->invoke("PrepareKnife", tc.delay);
        EXPECT_TRUE(r->isInvoking("PrepareKnife"));
        for (int i = 0; i < tc.framesBefore; ++i) frame();
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.msg:PrepareKnife"), 0);
        frame();
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.msg:PrepareKnife"), 1);
        EXPECT_FALSE(r->isInvoking("PrepareKnife"));
    }
}

TEST_F(LifecycleTest, InvokeStopsAtZeroTimeScaleAndRunsAfterUpdates) {
    auto* r = Node::create("n")->addComponent<Recorder>(&journal, "r");
    r->invoke("Ping", 0.01f);
    engine::FrameLoop::setTimeScale(0);
    // Frames still run at scale 0, so the component gets its start here, but game time stands
    // still and the call stays pending.
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_TRUE(r->isInvoking("Ping"));
    engine::FrameLoop::setTimeScale(1);
    journal.clear();
    // One frame of 1/60 s is about 0.017 s, which is past the 0.01 s delay, so the call is due at
    // once and comes after the update.
    frame();
    EXPECT_THAT(journal, ElementsAre("r.update", "r.msg:Ping"));
}

TEST_F(LifecycleTest, InvokeCancelAndDeathSkipTheCall) {
    auto* keep = Node::create("keep")->addComponent<Recorder>(&journal, "keep");
    Node* doomed = Node::create("doomed");
    auto* gone = doomed->addComponent<Recorder>(&journal, "gone");
    keep->invoke("A", 0.1f);
    keep->invoke("B", 0.1f);
    keep->invoke("C", 0.1f);
    // Same name as a pending call of "keep". Calls belong to their component, so the death of this
    // one must not affect the other.
    gone->invoke("A", 0.1f);
    keep->cancelInvoke("B");
    EXPECT_FALSE(keep->isInvoking("B"));
    EXPECT_TRUE(keep->isInvoking("C"));
    doomed->destroy();
    journal.clear();
    // Ten frames are about 0.17 s of game time, well past the 0.1 s delay, so a call still missing
    // afterwards was really dropped and is not just late.
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "keep.msg:A"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "keep.msg:B"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "keep.msg:C"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "gone.msg:A"), 0);

    keep->invoke("X", 1);
    keep->invoke("Y", 1);
    keep->cancelInvoke();  // empty name: all of them
    EXPECT_FALSE(keep->isInvoking("X") || keep->isInvoking("Y"));
}

TEST_F(LifecycleTest, InvokeScheduledFromAnInvokedCallWaitsForTheNextFrame) {
    struct Chain : engine::Cloneable<Chain> {
        int calls = 0;
        void onMessage(const engine::Message& m) override {
            if (m.name != "Tick") return;
            ++calls;
            invoke("Tick", 0);  // a zero delay from inside the call must not loop forever
        }
    };
    auto* c = Node::create("n")->addComponent<Chain>();
    c->invoke("Tick", 0);
    frame();
    frame();
    frame();
    // One call for each of the three frames: a call scheduled during the delayed calls is not
    // picked up by the same pass.
    EXPECT_EQ(c->calls, 3);
}

TEST_F(LifecycleTest, PauseAndQuitReachEveryLiveComponent) {
    Node* n = Node::create("n");
    n->addComponent<Recorder>(&journal, "a")->setEnabled(false);
    Node* hidden = Node::create("hidden");
    hidden->setActive(false);
    hidden->addComponent<Recorder>(&journal, "b");
    // No frame follows, so the dead component has not been freed yet when the notices go out; they
    // must pass over it all the same.
    Node::create("dead")->addComponent<Recorder>(&journal, "c")->node()->destroy();
    journal.clear();
    // Being disabled or on an inactive node does not keep a component from these notices. Each
    // notice reaches both live components before the next is sent, and the value false arrives as
    // "resume".
    scene().notifyPause(true);
    scene().notifyPause(false);
    scene().notifyQuit();
    EXPECT_THAT(journal, ElementsAre("a.pause", "b.pause", "a.resume", "b.resume", "a.quit", "b.quit"));
}

}  // namespace
