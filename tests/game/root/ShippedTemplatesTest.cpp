// Every template the game ships reads cleanly and names only what its components have: the
// start-up check finds nothing in them, with every component registered as the program does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/TemplateCheck.h"
#include "engine/Physics.h"
#include "platform-sim/AdNetwork.h"
#include "root/GameRegistry.h"

TEST(ShippedTemplates, EveryTemplatePassesTheStartUpCheck) {
    game::GameRegistry::RegisterAll();
    engine::Physics::registerTypes();
    engine::ads::registerTemplateTypes();
    const auto report = game::TemplateCheck::Problems();
    EXPECT_GE(report.templates, 27) << "the windows, the scene, the ads and their parts";
    EXPECT_EQ(report.problems, std::vector<std::string>{});
}
