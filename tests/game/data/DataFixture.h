// Shared fixture of the player-data tests: a fresh data folder per test, the store and the
// static caches reset, warnings collected, and the platform hooks recorded.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/CashUtil.h"
#include "data/DataEvents.h"
#include "data/UserData.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"

namespace datatest {

class DataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Test name and process id keep tests running in parallel processes out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() /
              ("zw-data-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "-" + std::to_string(::getpid()));
        // A run that was cut short may have left a folder of the same name.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::paths::setDataDir(dir.string());
        restart();
        // This lambda and the two hooks capture this, so they must be gone before the fixture is
        // destroyed.
        oldSink =
            engine::log::setSink([this](engine::log::Level level, std::string_view, std::string_view msg) {
                if (level >= engine::log::Level::Warning) warnings.emplace_back(msg);
            });
        oldAnalytics =
            game::DataEvents::setAnalyticsHook([this](const std::string& e) { analytics.push_back(e); });
        oldQuery = game::DataEvents::setQueryHook([this] { ++queries; });
    }
    void TearDown() override {
        game::DataEvents::setAnalyticsHook(oldAnalytics);
        game::DataEvents::setQueryHook(oldQuery);
        engine::log::setSink(oldSink);
        engine::Preferences::reload();
        std::filesystem::remove_all(dir);
    }

    // As a new start of the program: the store read again, every cache empty.
    void restart() {
        engine::Preferences::reload();
        game::UserData::resetForTests();
        game::CashUtil::resetForTests();
        game::CashUtil::setLevelSource(nullptr);
    }

    std::filesystem::path storeFile() const { return dir / "prefs.json"; }
    // The file as it stands once the store's writer has written everything set so far.
    std::string storeBytes() const {
        engine::Preferences::save();
        std::ifstream in(storeFile(), std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void writeStore(const std::string& bytes) const {
        engine::Preferences::save();  // no write of ours may land over these bytes later
        std::ofstream out(storeFile(), std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    std::filesystem::path dir;
    std::vector<std::string> warnings;
    std::vector<std::string> analytics;
    int queries = 0;

private:
    engine::log::Sink oldSink;
    game::DataEvents::AnalyticsHook oldAnalytics;
    game::DataEvents::QueryHook oldQuery;
};

}  // namespace datatest
