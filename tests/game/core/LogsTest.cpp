// The game log: level filtering, the error line and its analytics report, and message texts.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Logs.h"
#include "engine/Log.h"

using game::Logs;

namespace {

// Checks which lines the game log lets through at each level, what it passes to the error
// reporter, and how message parts become text. The fixture opens the engine's own level to Debug
// and installs a sink that copies each line into a vector, so the filtering seen is that of
// Logs::m_Level. That level and errorReporter are static and outlive a test, so a reporter that
// captures locals has to be cleared before its test returns.
struct Line {
    engine::log::Level level;
    std::string module;
    std::string text;
};

class LogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::log::setMinLevel(engine::log::Level::Debug);
        engine::log::setSink(
            [this](engine::log::Level level, std::string_view module, std::string_view text) {
                // The views are copied into strings because they need not stay valid after the
                // sink returns.
                lines.push_back({level, std::string(module), std::string(text)});
            });
    }
    // The sink captures this, and the fixture object is destroyed after its test, so a later log
    // line would otherwise write through a dangling pointer.
    void TearDown() override { engine::log::setSink({}); }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const Line& l : lines) out.push_back(l.text);
        return out;
    }

    std::vector<Line> lines;
};

// Plain x and y members are enough for getString to write it as a vector with four decimals.
struct V2 {
    float x, y;
};
struct V3 {
    float x, y, z;
};

TEST_F(LogsTest, LevelDecidesWhichLinesAreWritten) {
    struct Case {
        Logs::Level level;
        std::vector<std::string> expected;
    };
    // Info is the most talkative level and lies below Log, so the default level Log drops i and
    // keeps l. Errors pass at all four.
    const Case cases[] = {
        {Logs::Level::Info, {"i", "l", "w", "~~## ERROR ##~~e"}},
        {Logs::Level::Log, {"l", "w", "~~## ERROR ##~~e"}},
        {Logs::Level::Warning, {"w", "~~## ERROR ##~~e"}},
        {Logs::Level::Error, {"~~## ERROR ##~~e"}},
    };
    EXPECT_EQ(Logs::m_Level, Logs::Level::Log);  // the level the game starts with
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.level));
        lines.clear();
        Logs::m_Level = c.level;
        Logs::Info("i");
        Logs::Log("l");
        Logs::Warning("w");
        Logs::Error("e");
        EXPECT_EQ(texts(), c.expected);
        for (const Line& l : lines) EXPECT_EQ(l.module, "game");
    }
}

TEST_F(LogsTest, ErrorsAreReportedAsLogerrorAndAFailingReporterCannotRecurse) {
    std::vector<std::string> reports;
    Logs::errorReporter = [&](std::string_view name, std::string_view message) {
        reports.push_back(std::string(name) + "|" + std::string(message));
        // This nested error runs while the reporter is being called. It is written as a line but
        // doesn't call the reporter again, so there are three lines in all and a single report.
        Logs::Error("reporter broke");  // logged, not reported again
    };
    Logs::Error("no level ", 3);
    Logs::errorReporter = nullptr;
    Logs::Error("after");

    // The report carries the message without the marker. The first part ends in a blank and the
    // join adds a comma and a blank, hence "no level , 3".
    EXPECT_EQ(reports, std::vector<std::string>({"logerror|no level , 3"}));
    EXPECT_EQ(texts(), std::vector<std::string>({"~~## ERROR ##~~no level , 3",
                                                 "~~## ERROR ##~~reporter broke", "~~## ERROR ##~~after"}));
    // The marker, not the log level, tells an error line apart.
    EXPECT_EQ(lines[0].level, engine::log::Level::Info);
}

// A subsystem's own lines keep its tag and the engine's level, pass the same level gate, and
// an error among them is reported like Error's.
TEST_F(LogsTest, TaggedLinesKeepTheirModuleAndLevelAndErrorsAreReported) {
    using engine::log::Level;
    struct Case {
        Logs::Level level;
        std::vector<Level> written;
    };
    // The tagged methods map onto the game's levels one step apart in name: debug needs
    // Level::Info, and info needs Level::Log.
    const Case cases[] = {
        {Logs::Level::Info, {Level::Debug, Level::Info, Level::Warning, Level::Error}},
        {Logs::Level::Log, {Level::Info, Level::Warning, Level::Error}},
        {Logs::Level::Warning, {Level::Warning, Level::Error}},
        {Logs::Level::Error, {Level::Error}},
    };
    std::vector<std::string> reports;
    Logs::errorReporter = [&](std::string_view name, std::string_view message) {
        reports.push_back(std::string(name) + "|" + std::string(message));
    };
    // Made once, before the level changes; the gate is read at each call, so the same object
    // follows every new m_Level.
    const Logs::Tagged log = Logs::In("level");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.level));
        lines.clear();
        reports.clear();
        Logs::m_Level = c.level;
        log.debug("d");
        log.info("i");
        log.warn("w");
        log.error("e");
        std::vector<Level> written;
        for (const Line& l : lines) {
            written.push_back(l.level);
            EXPECT_EQ(l.module, "level");
        }
        EXPECT_EQ(written, c.written);
        EXPECT_EQ(lines.back().text, "e") << "no error marker on a tagged line: its level says it";
        // Only the error is reported; the warning isn't, even where it is written.
        EXPECT_EQ(reports, std::vector<std::string>({"logerror|e"}));
    }
    Logs::errorReporter = nullptr;
    // Puts back the starting level, which another test in this fixture expects to find.
    Logs::m_Level = Logs::Level::Log;
}

TEST(LogsText, MessagesJoinWithCommaSpaceInTheirTextForm) {
    const char* nullText = nullptr;
    const int* nullPointer = nullptr;
    const int seven = 7;
    const std::optional<int> none;
    struct Case {
        std::string got;
        std::string expected;
    };
    // Null pointers, null text and an empty optional all read as null, while a non-null pointer
    // gives the value it points to, 7, not an address. Plain numbers take their short form, so
    // -1.0f becomes -1, but vector parts keep four decimals.
    const Case cases[] = {
        {Logs::getString("level", 3, 2.5, -1.0f), "level, 3, 2.5, -1"},
        {Logs::getString(nullptr, nullText, nullPointer, none), "null, null, null, null"},
        {Logs::getString(true, false, 'k', &seven), "True, False, k, 7"},
        {Logs::getString(V2{1.0f, 2.5f}), "{1.0000,2.5000}"},
        {Logs::getString(V3{0.0f, -0.25f, 100.0f}, std::string("end")), "{0.0000,-0.2500,100.0000}, end"},
        {Logs::getString(1e21, 0.1f), "1e+21, 0.1"},
        {Logs::getString(), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

}  // namespace
