// Enter and close animations on plain nodes, and the looping rotation's delay.
#include "WindowTestKit.h"
#include "engine/ui/Image.h"
#include "ui/EnterCloseAnim.h"
#include "ui/RotateAnim.h"

using namespace zwtest;
using engine::Node;
using game::EnterCloseAnim;

namespace {
// Plays enter animations and a looping rotation over real frames and compares scale, alpha,
// position and angle at chosen moments. animated() gives its image an alpha of 0.8, which differs
// from both the start alpha of 0 and the final 1, so each state can be told apart. The animation
// begins on the first frame after the node is built, so its fields and the node's position must be
// set before that.
struct Animated {
    Node* node;
    engine::ui::Image* image;
    EnterCloseAnim* anim;
};
Animated animated(Node* parent, EnterCloseAnim::AnimType type, float delay = 0) {
    Node* n = Node::create("Anim", parent);
    n->addComponent<engine::ui::RectTransform>();
    auto* img = n->addComponent<engine::ui::Image>();
    img->setAlpha(0.8f);
    auto* a = n->addComponent<EnterCloseAnim>();
    a->_enterAnim = type;
    a->e_scale = 0.5f;
    a->e_alpha = 0;
    a->e_DelayTime = delay;
    return {n, img, a};
}
}  // namespace

TEST_F(WindowTest, ScaleAlphaGrowsAndFadesInTogether) {
    auto a = animated(canvas, EnterCloseAnim::AnimType::ScaleAlpha);
    frame();  // start: half scale at once
    // The limit is 0.8 and not the start scale of 0.5, as this frame may already have played a
    // first step.
    EXPECT_LT(a.node->localScale().x, 0.8f);
    seconds(0.25f);
    EXPECT_FLOAT_EQ(a.node->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(a.image->alpha(), 1.0f);
}

TEST_F(WindowTest, DelayedEnterWaitsInItsStartStateButKeepsTheTemplateAlpha) {
    auto a = animated(canvas, EnterCloseAnim::AnimType::ScaleAlpha, 0.5f);
    seconds(0.3f);
    EXPECT_FLOAT_EQ(a.node->localScale().x, 0.5f);
    // During the delay the start scale of 0.5 is applied but the start alpha of 0 is not, so the
    // image stays visible at 0.8.
    EXPECT_FLOAT_EQ(a.image->alpha(), 0.8f);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(a.node->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(a.image->alpha(), 1.0f);
}

TEST_F(WindowTest, UnlistedTypesPlayNothing) {
    for (int v : {0, 7, 1000, 70}) {
        auto a = animated(canvas, static_cast<EnterCloseAnim::AnimType>(v));
        frame();
        EXPECT_TRUE(a.anim->OnEnterAnim().empty()) << v;
        // e_scale is 0.5, so a scale of 1 shows that the start state was not applied either.
        EXPECT_FLOAT_EQ(a.node->localScale().x, 1.0f) << v;
    }
}

TEST_F(WindowTest, CenterDiffuseMovesOutFromTheCentre) {
    auto a = animated(canvas, EnterCloseAnim::AnimType::CenterDiffuse);
    a.node->setLocalPosition(engine::Vec3{200, -100, 0});
    frame();
    // The target x is 200, so below 100 means the node is still less than halfway out from the
    // centre.
    EXPECT_LT(std::abs(a.node->localPosition().x), 100.0f);
    seconds(0.3f);
    EXPECT_NEAR(a.node->localPosition().x, 200.0f, 1e-3);
    EXPECT_NEAR(a.node->localPosition().y, -100.0f, 1e-3);
}

TEST_F(WindowTest, RotateAnimWaitsForItsDelayThenSteps) {
    Node* n = Node::create("Spinner", canvas);
    auto* r = n->addComponent<game::RotateAnim>();
    r->delay = 2;
    r->time = 1;
    r->step = 30;
    seconds(1.9f);
    EXPECT_FLOAT_EQ(n->localEulerAngles().z, 0.0f);
    // This brings the total to 2.4 s, which is 0.4 s past the delay of 2, so the angle has begun
    // to change.
    seconds(0.5f);
    EXPECT_NE(n->localEulerAngles().z, 0.0f);
    r->stop();
    EXPECT_FLOAT_EQ(n->localEulerAngles().z, 0.0f);
    const float z = n->localEulerAngles().z;
    seconds(0.5f);
    EXPECT_FLOAT_EQ(n->localEulerAngles().z, z);  // stopped: no new loop until start()
}
