// Shared fixture of the economy models' tests: the player-data fixture with a virtual clock
// standing at a fixed moment, a seeded random source, a gameplay level the models can reach,
// and a way to open the cash feature at a chosen balance.
#pragma once
#include <vector>

#include "DataFixture.h"
#include "data/CashUtil.h"
#include "data/CodePlayerPrefs.h"
#include "data/LuckyWheel.h"
#include "engine/Clock.h"
#include "engine/Preferences.h"
#include "engine/Random.h"

namespace datatest {

class EconomyFixture : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        engine::Clock::useVirtual(1700000000.0);
        engine::Random::seed(7);
        game::LuckyWheel::resetForTests();
        // The controller's level as the cash formulas read it; every read is recorded.
        game::CashUtil::setLevelSource([this] {
            levelsRead.push_back(level);
            return level;
        });
        game::LuckyWheel::setLevelSlot([this] { return &level; });
    }
    void TearDown() override {
        game::LuckyWheel::resetForTests();
        game::CashUtil::setLevelSource(nullptr);
        engine::Clock::useSystem();
        DataFixture::TearDown();
    }

    // The cash feature open (a recorded open decision found at $30), then the balance set.
    void openCash(float balance) {
        game::CodePlayerPrefs::Set(game::StoredKeys::userCashOpen, true);
        game::CashUtil::setUserCash(30);
        game::CashUtil::initCashOpen();
        ASSERT_TRUE(game::CashUtil::isCashOpen());
        game::CashUtil::setUserCash(balance);
    }

    // Every stored entry removed, as on a fresh install (the caches aside).
    static void clearStore() {
        for (const auto& entry : engine::Preferences::entries()) engine::Preferences::deleteKey(entry.first);
    }

    int level = 20;
    std::vector<int> levelsRead;
};

}  // namespace datatest
