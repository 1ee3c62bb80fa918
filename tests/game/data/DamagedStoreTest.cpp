// A damaged or foreign store file must start the data layer without a crash, with every value
// it can still read and the defaults for the rest, and be replaced only by the game's first
// real write.
#include <gtest/gtest.h>

#include <random>

#include "DataFixture.h"
#include "data/CashUtil.h"
#include "data/CodePlayerPrefs.h"
#include "data/EncryptCode.h"
#include "data/UserData.h"
#include "engine/Preferences.h"

using game::CashUtil;
using game::CodePlayerPrefs;
using game::UserData;

namespace {

class DamagedStoreTest : public datatest::DataFixture {};

TEST_F(DamagedStoreTest, DataLayerStartsWithDefaults) {
    // A genuine store to damage.
    UserData::setUserCoin(250);
    UserData::updateUserBestScore(40);
    UserData::updateUserSoundSwitch(false);
    CashUtil::setUserCash(50);
    CodePlayerPrefs::SetBool(std::string(game::StoredKeys::userCashOpen.name), true);
    const std::string genuine = storeBytes();

    std::mt19937 rng(5);
    std::string noise(genuine.size(), '\0');
    for (char& c : noise) c = static_cast<char>(rng());
    // The same entries, written under a pass phrase this build does not know.
    std::string foreign = "{";
    for (const char* key : {"userCoinSaveKey", "bestScoreSaveKey", "soundSwitchSaveKey", "userCashSaveKey",
                            "userCashOpenSaveKey"}) {
        if (foreign.size() > 1) foreign += ",";
        const std::string other = "someone-elses-pass-phrase-000000";
        foreign += '"';
        foreign += game::EncryptCode::encodeString(key, other);
        foreign += "\":\"";
        foreign += game::EncryptCode::encodeString("1", other);
        foreign += '"';
    }
    foreign += "}";

    struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"truncated", genuine.substr(0, genuine.size() * 2 / 3)},
        {"random bytes", noise},
        {"foreign pass phrase", foreign},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeStore(c.bytes);
        restart();
        EXPECT_TRUE(engine::Preferences::loadedDamaged() || c.bytes == foreign);
        EXPECT_EQ(storeBytes(), c.bytes) << "left as found until the game writes";
        if (c.bytes == genuine.substr(0, c.bytes.size())) {
            // A store cut short keeps the entries before the cut; each value read is the one
            // stored or the default, never anything else.
            const size_t kept = engine::Preferences::entries().size();
            EXPECT_GT(kept, 0u);
            EXPECT_LT(kept, 5u);
            const int coin = UserData::getUserCoin();
            EXPECT_TRUE(coin == 0 || coin == 250) << coin;
            const int best = UserData::getUserBestScore();
            EXPECT_TRUE(best == 0 || best == 40) << best;
            const float cash = CashUtil::getUserCash();
            EXPECT_TRUE(cash == 0.0f || cash == 50.0f) << cash;
            continue;
        }
        EXPECT_EQ(UserData::getUserCoin(), 0);
        EXPECT_EQ(UserData::getUserBestScore(), 0);
        EXPECT_TRUE(UserData::getUserSoundSwitch());
        EXPECT_EQ(CashUtil::getUserCash(), 0.0f);
        EXPECT_FALSE(CashUtil::hasRecord());
        CashUtil::initCashOpen();
        EXPECT_FALSE(CashUtil::isCashOpen());
        EXPECT_EQ(storeBytes(), c.bytes) << "left as found until the game writes";

        UserData::changeUserCoin(1);
        restart();
        EXPECT_EQ(UserData::getUserCoin(), 1);
    }
}

}  // namespace
