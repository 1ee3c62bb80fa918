// The reward chooser after a boss, without a screen: what an offer may hold and how its three
// slots roll, presses during the roll and after the choice, which slot a press takes, and the
// pick of a run without the chooser on screen.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/DataCache.h"
#include "engine/Random.h"
#include "gameplay/TempKnifeChooser.h"

using game::DataCache;
using game::TempKnifeChooser;
namespace CacheKeys = game::CacheKeys;

namespace {

using Slots = TempKnifeChooser::Slots;

class TempKnifeChooserTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Random::seed(5); }
    void TearDown() override {
        TempKnifeChooser::Close();
        DataCache::Remove(CacheKeys::tempKnife);
    }
    // A drawn offer rolled to its end; the ten steps as shown.
    static std::vector<Slots> rollAll() {
        TempKnifeChooser::Draw();
        std::vector<Slots> steps;
        for (int i = 0; i < TempKnifeChooser::kRollSteps; ++i) steps.push_back(TempKnifeChooser::Roll());
        return steps;
    }
    static bool cached() { return DataCache::Has(CacheKeys::tempKnife); }
    static int cachedKnife() { return DataCache::Get(CacheKeys::tempKnife, 0); }
};

TEST_F(TempKnifeChooserTest, TheSlotsRollThroughThreeDifferentDesignsAndStopOnTheLastStep) {
    std::set<int> seen;
    for (int draw = 0; draw < 40; ++draw) {
        SCOPED_TRACE(draw);
        const std::vector<Slots> steps = rollAll();
        for (size_t i = 0; i < steps.size(); ++i) {
            const Slots& s = steps[i];
            for (int id : s) {
                EXPECT_TRUE(TempKnifeChooser::MayOffer(id)) << id;
                seen.insert(id);
            }
            EXPECT_TRUE(s[0] != s[1] && s[1] != s[2] && s[0] != s[2]) << "step " << i;
            // One permutation read from three offsets: what slot 1 shows at step i + 5, slot 2
            // showed at step i, and slot 3 shows at step i what slot 2 shows at step i + 5.
            if (i < 5) {
                EXPECT_EQ(steps[i + 5][0], s[1]);
                EXPECT_EQ(steps[i + 5][1], s[2]);
                EXPECT_EQ(steps[i + 5][2], s[0]);
            }
        }
        EXPECT_EQ(TempKnifeChooser::Offer(), steps.back());
        EXPECT_TRUE(TempKnifeChooser::Stopped());
        EXPECT_EQ(TempKnifeChooser::Roll(), steps.back()) << "a stopped offer stays";
        TempKnifeChooser::Close();
    }
    EXPECT_EQ(seen.size(), 15u) << "every design from 2 to 16 comes up";
    EXPECT_FALSE(TempKnifeChooser::MayOffer(1)) << "the starting knife is never offered";
    EXPECT_FALSE(TempKnifeChooser::MayOffer(17));
}

TEST_F(TempKnifeChooserTest, APressCountsOnlyOnceTheSlotsHaveStoppedAndOncePerOffer) {
    EXPECT_EQ(TempKnifeChooser::Choose("1"), 0) << "no offer yet";
    TempKnifeChooser::Draw();
    for (int i = 0; i < TempKnifeChooser::kRollSteps - 1; ++i) {
        TempKnifeChooser::Roll();
        EXPECT_EQ(TempKnifeChooser::Offer(), (Slots{0, 0, 0}));
        EXPECT_EQ(TempKnifeChooser::Choose("2"), 0) << "still rolling";
    }
    EXPECT_FALSE(cached());
    const Slots offer = TempKnifeChooser::Roll();
    EXPECT_EQ(TempKnifeChooser::Choose("2"), offer[1]);
    EXPECT_EQ(cachedKnife(), offer[1]);
    EXPECT_EQ(TempKnifeChooser::Choose("1"), 0) << "one choice per offer";
    EXPECT_EQ(cachedKnife(), offer[1]);
    TempKnifeChooser::Close();
    EXPECT_EQ(TempKnifeChooser::Offer(), (Slots{0, 0, 0}));
    EXPECT_EQ(TempKnifeChooser::Choose("3"), 0);
    EXPECT_EQ(cachedKnife(), offer[1]) << "the design stays for the levels that follow";
}

TEST_F(TempKnifeChooserTest, APressTakesItsSlotAndAnyOtherTextTheThird) {
    struct Case {
        const char* slot;
        int index;
    };
    for (const Case& c : {Case{"1", 0}, Case{"2", 1}, Case{"3", 2}, Case{"0", 2}, Case{"4", 2}, Case{"", 2},
                          Case{"two", 2}, Case{"1 ", 2}, Case{"-1", 2}}) {
        SCOPED_TRACE(std::string("'") + c.slot + "'");
        const Slots offer = rollAll().back();
        EXPECT_EQ(TempKnifeChooser::Choose(c.slot), offer[static_cast<size_t>(c.index)]);
        EXPECT_EQ(cachedKnife(), offer[static_cast<size_t>(c.index)]);
        TempKnifeChooser::Close();
    }
}

TEST_F(TempKnifeChooserTest, WithoutTheChooserOnScreenAnyDesignItMayOfferIsTaken) {
    std::set<int> taken;
    for (int i = 0; i < 300; ++i) {
        const int id = TempKnifeChooser::ChooseAny();
        EXPECT_TRUE(TempKnifeChooser::MayOffer(id)) << id;
        EXPECT_EQ(cachedKnife(), id);
        taken.insert(id);
    }
    EXPECT_EQ(taken.size(), 15u);
}

}  // namespace
