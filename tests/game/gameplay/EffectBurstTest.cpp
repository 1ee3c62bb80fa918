// The effect bursts of the game scene's own templates (a knife hit, a board break, a boss
// break): the particles fly out from the effect's centre while the flash and ring glows, which
// run bursts of their own, stay on that centre and grow there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SceneTestKit.h"
#include "engine/Paths.h"
#include "engine/TweenManager.h"
#include "gameplay/EffectBurst.h"
#include "gameplay/GameEffect.h"
#include "gameplay/GameScene.h"
#include "root/GameRegistry.h"

namespace {

using engine::Node;
using engine::Vec3;

float distance(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

class EffectBurstTest : public zwtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        engine::TweenManager::reset();
        engine::paths::setAssetsDir(std::string(ZW_TEST_DATA_DIR) + "/../assets");
        game::GameRegistry::RegisterAll();  // as start-up does before the scene is built
        Node* world = game::GameScene::load();
        ASSERT_NE(world, nullptr);
        frame();
        effects = world->getComponentInChildren<game::GameEffect>(true);
        ASSERT_NE(effects, nullptr);
    }
    // The copy that the last play call left under the effects node.
    Node* lastCopy() const { return effects->node()->childrenView().back(); }

    game::GameEffect* effects = nullptr;
};

TEST_F(EffectBurstTest, GlowsStayOnTheCentreWhileTheParticlesFlyOut) {
    struct Case {
        const char* name;
        void (game::GameEffect::*play)();
        bool onBoardCentre;  // the breaks play over the board; a hit plays where knives land
    };
    for (const Case& c : {Case{"knife hit", &game::GameEffect::playKnifeIn, false},
                          Case{"board break", &game::GameEffect::playTargetBreak, true},
                          Case{"boss break", &game::GameEffect::playBossBreak, true}}) {
        SCOPED_TRACE(c.name);
        (effects->*c.play)();
        Node* copy = lastCopy();
        for (int i = 0; i < 12; ++i) frame();  // a fifth of a second into the burst
        const Vec3 centre = copy->worldPosition();
        ASSERT_NE(effects->board, nullptr);
        if (c.onBoardCentre) {
            EXPECT_LT(distance(centre, effects->board->worldPosition()), 0.5f);
        }
        int glows = 0, particles = 0;
        for (Node* part : copy->childrenView()) {
            if (part->getComponent<game::EffectBurst>()) {
                ++glows;
                EXPECT_LT(distance(part->worldPosition(), centre), 0.5f) << part->name();
                EXPECT_FLOAT_EQ(part->localScale().x, 1.0f) << part->name();
                // The glow's own burst grows its picture in place.
                ASSERT_FALSE(part->childrenView().empty());
                EXPECT_LT(distance(part->childrenView().front()->worldPosition(), centre), 0.5f);
            } else {
                ++particles;
                EXPECT_GT(distance(part->worldPosition(), centre), 10.0f) << part->name();
            }
        }
        EXPECT_GE(glows, 1);
        EXPECT_GE(particles, 8);
    }
}

}  // namespace
