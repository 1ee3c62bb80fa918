// The controller's run flow on a bare node, without the game scene: losing lives, the continue
// after the last one (the fail screen's reward), the restart from level 1 (which ends the
// temporary knife), and hearts capped at three. A stand-in HUD records what the playing screen
// would be told.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SceneTestKit.h"
#include "core/DataCache.h"
#include "core/InvokeFunc.h"
#include "data/UserData.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "gameplay/GameHud.h"
#include "gameplay/GamePlay.h"

using game::DataCache;
using game::GamePlay;
using game::UserData;
namespace CacheKeys = game::CacheKeys;

namespace {

// Runs GamePlay on its own and judges it from two sides: the controller's fields and the calls
// that Hud wrote down. Hud is attached to GameHud in SetUp, after the controller exists, and keeps
// the lives and levels it is told in call order, so back() is the latest value and an empty vector
// means nothing was sent since the last clear. Level texts come from levelOverrides, and saved
// data goes to a folder of the test's own. Tests about a lost run begin with outOfLives, which
// clears the recorded lives and levels but not the counters.
struct Hud : game::GameHud::Listener {
    std::vector<int> lives, levels;
    int fails = 0, knivesBack = 0;
    void LoadLevel(int level, const game::GameConfig&) override { levels.push_back(level); }
    void setLife(int life) override { lives.push_back(life); }
    void ShootKnife() override {}
    void ShootKnifeFail() override { ++knivesBack; }
    void LevelOver() override {}
    void BossOver() override {}
    void ShowFail() override { ++fails; }
};

class GamePlayFlowTest : public zwtest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The test name and process id keep the folder apart from those of tests running in other
        // processes, so none reads another's saved scores.
        dir = std::filesystem::temp_directory_path() /
              ("zw-flow-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::paths::setDataDir(dir.string());
        engine::Preferences::reload();
        UserData::resetForTests();
        // Both maxLife values differ from the 3 lives a run really has, so a life count taken from
        // the level text would fail the checks.
        GamePlay::levelOverrides = {{1, R"({"maxLife":5,"rotates":[[0,30,1]],"isBoss":false,"img":"1"})"},
                                    {7, R"({"maxLife":9,"rotates":[[0,30,1]],"isBoss":false,"img":"1"})"}};
        gp = engine::Node::create("GamePlay")->addComponent<GamePlay>();
        game::GameHud::Attach(&hud);
    }
    void TearDown() override {
        // GameHud was given the address of a fixture member, so it must let go before the fixture
        // is destroyed.
        game::GameHud::Detach(&hud);
        GamePlay::levelOverrides.clear();
        DataCache::Remove(CacheKeys::tempKnife);
        SceneTest::TearDown();
        engine::Preferences::reload();
        std::filesystem::remove_all(dir);
    }
    // A run at level 7 with 12 points, a temporary knife and no life left.
    void outOfLives() {
        gp->m_state = GamePlay::GameState::Playing;
        gp->LoadGame(7);
        UserData::changeCurrentScore(12);
        DataCache::Set(CacheKeys::tempKnife, 9);
        // With one life set, a single bounce reaches 0 and opens the fail screen. hud.fails is not
        // cleared below, so a test can still see that 1.
        gp->life = 1;
        gp->knifeFail();
        hud.lives.clear();
        hud.levels.clear();
    }

    std::filesystem::path dir;
    GamePlay* gp = nullptr;
    Hud hud;
};

TEST_F(GamePlayFlowTest, ABounceTakesALifeAndGivesItsKnifeBackAndTheLastOneOpensTheFailPath) {
    gp->LoadGame(1);
    for (int lifeLeft : {2, 1, 0}) {
        gp->knifeFail();
        EXPECT_EQ(gp->life, lifeLeft);
        EXPECT_EQ(hud.lives.back(), lifeLeft);
    }
    EXPECT_EQ(hud.knivesBack, 3);
    EXPECT_EQ(hud.fails, 1) << "only the last life opens the fail screen";
}

TEST_F(GamePlayFlowTest, AContinueGivesOneLifeInTheSameLevelAndKeepsTheScore) {
    outOfLives();
    ASSERT_EQ(hud.fails, 1);
    gp->Continue();
    EXPECT_EQ(gp->life, 1);
    EXPECT_EQ(hud.lives, std::vector<int>{1});
    EXPECT_EQ(gp->level, 7);
    EXPECT_TRUE(hud.levels.empty()) << "no level is loaded again";
    EXPECT_EQ(UserData::getCurrentScore(), 12);
    EXPECT_EQ(DataCache::Get(CacheKeys::tempKnife, 0), 9) << "the run goes on with its knife";
}

TEST_F(GamePlayFlowTest, ARestartIsANewRunFromLevelOneWithoutTheTemporaryKnife) {
    outOfLives();
    // Moved off Playing first, so the check below proves that Restart itself sets the state.
    gp->m_state = GamePlay::GameState::None;
    gp->Restart();
    EXPECT_EQ(gp->m_state, GamePlay::GameState::Playing);
    EXPECT_EQ(gp->life, GamePlay::kMaxLife);
    EXPECT_EQ(hud.lives, std::vector<int>{3});
    EXPECT_EQ(gp->level, 1);
    EXPECT_EQ(hud.levels, std::vector<int>{1});
    EXPECT_EQ(UserData::getCurrentScore(), 0);
    EXPECT_EQ(UserData::getUserBestScore(), 12) << "the lost run's score was kept as the best";
    EXPECT_FALSE(DataCache::Has(CacheKeys::tempKnife));
}

TEST_F(GamePlayFlowTest, AHeartGivesALifeBackUpToThree) {
    struct Case {
        int before, after;
    };
    // Below the cap a heart adds one; at 3 it leaves the count as it is.
    for (const Case& c : {Case{1, 2}, Case{2, 3}, Case{3, 3}}) {
        SCOPED_TRACE(c.before);
        gp->life = c.before;
        gp->GetHeart();
        EXPECT_EQ(gp->life, c.after);
        EXPECT_EQ(hud.lives.back(), c.after);
    }
}

}  // namespace
