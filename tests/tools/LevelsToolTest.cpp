// zestwick-tool levels, run as a program. The catalogue expected here is written out from the
// design tables on its own, so a slip in either the shipped text or this table shows up.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "RunProgram.h"

using nlohmann::json;

namespace {

using testing_support::ProgramResult;

// Runs the levels commands and compares their JSON with a catalogue built from the three tables
// below. The normal and boss tables go through record() into one object keyed by id, while kTable
// lists the ids each level can draw from. The dump test checks both against the full output; the
// row test uses kTable again to check which row a level beyond 40 falls back on. Arguments are
// passed as one string appended to the command word, so an empty string means no subcommand at
// all.
ProgramResult levels(const std::string& args) {
    return testing_support::runProgramApart("zestwick-tool", "levels " + args);
}

// id, img, maxLife, rotates, knifes, apples, snows, hearts
struct Normal {
    // The first digit is a block of five levels and the second the place within it: 4301 belongs
    // to block 4, place 3, which is level (4 - 1) * 5 + 3 = 18. Block 5 records serve the later
    // blocks too.
    const char* id;
    const char* img;
    int maxLife;
    // These hold JSON text that record() parses, so lists of any length fit in one table row.
    const char *rotates, *knifes, *apples, *snows, *hearts;
};
// There are 39 rows here; together with the 70 boss records they make the 109 that the dump test
// asserts. Adding or removing a row means changing that number.
const Normal kNormals[] = {
    {"1101", "1", 6, "[[360,3,1]]", "[]", "[0]", "[]", "[]"},
    {"1102", "1", 6, "[[360,3,1]]", "[]", "[0,30]", "[]", "[]"},
    {"1103", "1", 6, "[[360,3,1]]", "[]", "[0,40,80]", "[]", "[]"},
    {"1104", "1", 6, "[[360,3,1]]", "[]", "[0,90,180,270]", "[]", "[]"},
    {"1201", "1", 6, "[[-360,3,1]]", "[0]", "[40]", "[]", "[]"},
    {"1202", "1", 6, "[[-360,3,1]]", "[0]", "[120,240]", "[]", "[]"},
    {"1301", "1", 7, "[[360,2.7,1]]", "[0]", "[120]", "[]", "[]"},
    {"1302", "1", 7, "[[360,2.7,1]]", "[0]", "[120,240]", "[]", "[]"},
    {"1401", "1", 7, "[[-360,2.7,1]]", "[0]", "[120]", "[]", "[]"},
    {"1402", "1", 7, "[[-360,2.7,1]]", "[0]", "[120,240]", "[]", "[]"},
    {"2101", "2", 7, "[[200,2,4],[80,0.7,4]]", "[0]", "[50]", "[100]", "[]"},
    {"2201", "2", 7, "[[-200,1.8,4],[-80,0.6,4]]", "[0]", "[120]", "[50]", "[]"},
    {"2301", "2", 8, "[[200,2,4],[-80,0.7,4]]", "[0,180]", "[50]", "[100]", "[]"},
    {"2401", "2", 8, "[[-200,2,4],[80,0.7,4]]", "[0,120,240]", "[50,80]", "[150]", "[]"},
    {"3101", "3", 8, "[[360,2.6,1]]", "[0,180]", "[90]", "[]", "[]"},
    {"3201", "3", 8, "[[200,1.6,4],[-80,0.5,4]]", "[0,180]", "[120]", "[50]", "[]"},
    {"3202", "3", 8, "[[200,1.6,4],[-80,0.5,4]]", "[0,180]", "[120]", "[50]", "[230]"},
    {"3301", "3", 9, "[[80,1.2,4],[180,1.3,4],[-80,1.2,4]]", "[0,180]", "[50]", "[100]", "[]"},
    {"3401", "3", 9, "[[200,1.8,4],[80,0.5,4]]", "[0,120,240]", "[50,80]", "[150]", "[]"},
    {"4101", "1", 8, "[[360,2.4,1]]", "[0,120,240]", "[60,180]", "[]", "[]"},
    {"4201", "1", 8, "[[-210,1.4,4],[70,0.45,4]]", "[0,180]", "[120]", "[50]", "[]"},
    {"4202", "1", 8, "[[-210,1.4,4],[70,0.45,4]]", "[0,180]", "[120]", "[50]", "[230]"},
    {"4301", "1", 9, "[[-80,1,4],[180,1.2,4],[80,1,4]]", "[0,180]", "[50]", "[100]", "[]"},
    {"4302", "1", 9, "[[-80,1,4],[180,1.2,4],[80,1,4]]", "[0,180]", "[50]", "[100]", "[230]"},
    {"4401", "1", 9, "[[200,1.8,4],[80,0.5,4]]", "[0,90,180,270]", "[50,130]", "[220]", "[]"},
    {"5101", "1", 10, "[[360,2.2,1]]", "[0,120,240]", "[60,180]", "[]", "[]"},
    {"5102", "1", 10, "[[-360,2.2,1]]", "[0,120,240]", "[-60,180]", "[]", "[]"},
    {"5103", "1", 10, "[[360,1.8,4]]", "[0,120,240]", "[60,180]", "[]", "[]"},
    {"5104", "1", 10, "[[-360,1.8,4]]", "[0,120,240]", "[-60,180]", "[]", "[]"},
    {"5201", "1", 10, "[[-210,1.3,4],[70,0.4,4]]", "[0,180]", "[120]", "[50]", "[]"},
    {"5202", "1", 10, "[[-210,1.3,4],[70,0.4,4]]", "[0,180]", "[120]", "[50]", "[230]"},
    {"5203", "1", 10, "[[210,1.3,4],[-70,0.4,4]]", "[0,180]", "[120]", "[50]", "[]"},
    {"5204", "1", 10, "[[210,1.3,4],[-70,0.4,4]]", "[0,180]", "[120]", "[50]", "[230]"},
    {"5301", "1", 10, "[[-60,0.8,4],[180,1.2,4],[70,0.85,4]]", "[0,180]", "[-50]", "[100]", "[]"},
    {"5302", "1", 10, "[[-60,0.8,4],[180,1.2,4],[70,0.85,4]]", "[0,180]", "[-50]", "[100]", "[230]"},
    {"5303", "1", 10, "[[60,0.8,4],[-180,1.2,4],[-70,0.85,4]]", "[0,180]", "[-50]", "[100]", "[]"},
    {"5304", "1", 10, "[[60,0.8,4],[-180,1.2,4],[-70,0.85,4]]", "[0,180]", "[-50]", "[100]", "[230]"},
    {"5401", "1", 10, "[[210,1.7,4],[80,0.4,4]]", "[0,90,180,270]", "[50,230]", "[120]", "[]"},
    {"5402", "1", 10, "[[-210,1.7,4],[-80,0.4,4]]", "[0,90,180,270]", "[50,230]", "[120]", "[]"},
};

// pattern, maxLife, rotates, knifes, apples; every boss design b = 1..7 shares them.
struct BossPattern {
    // The last two digits of a boss id, kept as text so that the leading zero survives: design 3
    // with pattern "07" gives 99307.
    const char* nn;
    int maxLife;
    const char *rotates, *knifes, *apples;
};
// There are no columns for snows and hearts because expectedRecords() gives every boss empty lists
// for both.
const BossPattern kBossPatterns[] = {
    {"01", 8, "[[360,2.5,1]]", "[-30,0,30]", "[80]"},
    {"02", 8, "[[160,1.5,4],[60,0.8,4]]", "[-30,0,30]", "[180]"},
    {"03", 8, "[[200,2,4],[-40,0.6,4]]", "[-30,0,30]", "[180]"},
    {"04", 9, "[[200,2,3],[40,0.6,4],[120,0.5,2]]", "[-120,0,120]", "[180]"},
    {"05", 9, "[[360,2,4]]", "[0,90,180,270]", "[45,135,225,315]"},
    {"06", 9, "[[360,2,4],[-360,2,4]]", "[0,90,180,270]", "[45,135,225,315]"},
    {"07", 10, "[[200,2,28]]", "[-120,0,120]", "[180]"},
    {"08", 8, "[[360,3,1]]", "[45,90,135,180,225,270,315,360]",
     "[22.5,67.5,112.5,157.5,202.5,247.5,292.5,337.5]"},
    {"09", 10, "[[160,1,3],[-320,2,4],[160,1,2],[360,1.5,4]]", "[150,180,210]", "[-45,0,45]"},
    {"10", 8, "[[360,1.5,1]]", "[0,90,180,270]", "[45,135,225,315]"},
};

// Entry level - 1 holds the ids for that level, separated by commas. Every fifth row is a boss
// row, and its patterns move from 01-03 at level 5 to 08-10 at level 40. Long rows are split into
// adjacent literals that the compiler joins, so the comma at a break must stay inside the quotes.
// Fewer than 40 entries would still compile but leave null pointers at the end, which the tests
// would then read.
const char* const kTable[40] = {
    "1101,1102,1103,1104",
    "1201,1202",
    "1301,1302",
    "1401,1402",
    "99301,99302,99303,99401,99402,99403,99601,99602,99603",
    "2101",
    "2201",
    "2301",
    "2401",
    "99203,99204,99205,99303,99304,99305,99403,99404,99405,99603,99604,99605,99703,99704,99705",
    "3101",
    "3201,3202",
    "3301",
    "3401",
    "99104,99105,99106,99204,99205,99206,99304,99305,99306,99404,99405,99406,99504,99505,99506,99604,99605,"
    "99606,99704,99705,99706",
    "4101",
    "4201,4202",
    "4301,4302",
    "4401",
    "99105,99106,99107,99205,99206,99207,99305,99306,99307,99405,99406,99407,99505,99506,99507,99605,99606,"
    "99607,99705,99706,99707",
    "5101,5102,5103,5104",
    "5201,5202,5203,5204",
    "5301,5302,5303,5304",
    "5401,5402",
    "99106,99107,99108,99206,99207,99208,99306,99307,99308,99406,99407,99408,99506,99507,99508,99606,99607,"
    "99608,99706,99707,99708",
    "5101,5102,5103,5104",
    "5201,5202,5203,5204",
    "5301,5302,5303,5304",
    "5401,5402",
    "99107,99108,99109,99110,99207,99208,99209,99210,99307,99308,99309,99310,99407,99408,99409,99410,99507,"
    "99508,99509,99510,99607,99608,99609,99610,99707,99708,99709,99710",
    "5101,5102,5103,5104",
    "5201,5202,5203,5204",
    "5301,5302,5303,5304",
    "5401,5402",
    "99108,99109,99110,99208,99209,99210,99308,99309,99310,99408,99409,99410,99508,99509,99510,99608,99609,"
    "99610,99708,99709,99710",
    "5101,5102,5103,5104",
    "5201,5202,5203,5204",
    "5301,5302,5303,5304",
    "5401,5402",
    "99108,99109,99110,99208,99209,99210,99308,99309,99310,99408,99409,99410,99508,99509,99510,99608,99609,"
    "99610,99708,99709,99710",
};

// Builds the one shape that normal and boss records share. The list arguments must be valid JSON,
// since json::parse throws on anything else.
json record(int maxLife, const char* rotates, bool isBoss, const std::string& img, const char* knifes,
            const char* apples, const char* snows, const char* hearts) {
    // A braced list of pairs that each start with a string becomes a JSON object. No table has a
    // column for bombs, so every record is expected to carry an empty array there; json::array()
    // is spelled out because an empty json{} would be null.
    return json{{"maxLife", maxLife},
                {"rotates", json::parse(rotates)},
                {"isBoss", isBoss},
                {"img", img},
                {"knifes", json::parse(knifes)},
                {"apples", json::parse(apples)},
                {"snows", json::parse(snows)},
                {"hearts", json::parse(hearts)},
                {"bombs", json::array()}};
}

// Assigning by id means that a repeated id would silently replace the earlier record. The
// assertion on 109 records in the dump test would catch that.
json expectedRecords() {
    json out = json::object();
    for (const Normal& n : kNormals)
        out[n.id] = record(n.maxLife, n.rotates, false, n.img, n.knifes, n.apples, n.snows, n.hearts);
    // Crosses 7 designs with 10 patterns. For b = 2 and pattern "10" the id is 99210 and the
    // picture "boss2"; the design changes nothing but these two.
    for (int b = 1; b <= 7; ++b)
        for (const BossPattern& p : kBossPatterns)
            out["99" + std::to_string(b) + p.nn] = record(
                p.maxLife, p.rotates, true, "boss" + std::to_string(b), p.knifes, p.apples, "[]", "[]");
    return out;
}

TEST(LevelsTool, DumpHoldsEveryRecordAndRowOfTheDesign) {
    const ProgramResult r = levels("dump");
    // The run has to succeed before its output is parsed; json::parse would throw on an empty or
    // broken answer.
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const json dump = json::parse(r.out);
    const json& records = dump.at("records");
    const json expected = expectedRecords();
    // Checks the tables of this test before the tool, so a row lost or doubled here is not blamed
    // on the shipped catalogue.
    ASSERT_EQ(expected.size(), 109u);
    // Equal sizes, together with the lookup of every expected id below, also rule out extra
    // records in the dump.
    EXPECT_EQ(records.size(), expected.size());
    for (const auto& [id, want] : expected.items()) {
        // This stops the test with the missing id as its message; without it, at() below would
        // throw instead.
        ASSERT_TRUE(records.contains(id)) << id;
        // Numbers compare by value, so 360 and 360.0 are the same; 0.7 must print as 0.7.
        EXPECT_EQ(records.at(id), want) << id << "\n got " << records.at(id).dump();
    }

    const json& table = dump.at("table");
    EXPECT_EQ(table.size(), 40u);
    for (int level = 1; level <= 40; ++level) {
        // The ids are numbers in the table but string keys in the records, hence the stoi. JSON
        // arrays compare element by element, so the order within a row counts as well.
        json want = json::array();
        std::stringstream ids(kTable[level - 1]);
        for (std::string id; std::getline(ids, id, ',');) want.push_back(std::stoi(id));
        EXPECT_EQ(table.at(std::to_string(level)), want) << "level " << level;
    }
}

TEST(LevelsTool, RowShowsWhatALevelPlays) {
    // Levels 1 to 40 have rows of their own. Beyond that the last five repeat, as row 36 + (level
    // - 41) % 5: level 44 gives 36 + 3 = 39, level 46 starts over at 36, and level 100 gives 36 +
    // 59 % 5 = 40.
    const std::pair<int, int> cases[] = {{1, 1}, {40, 40}, {41, 36}, {44, 39}, {45, 40}, {46, 36}, {100, 40}};
    for (auto [level, row] : cases) {
        const ProgramResult r = levels("row " + std::to_string(level));
        ASSERT_EQ(r.status, 0) << level << ": " << r.err;
        const json answer = json::parse(r.out);
        // The answer repeats the level that was asked for, not the row it was mapped to, so 41
        // stays 41 beside row 36.
        EXPECT_EQ(answer.at("level"), level);
        EXPECT_EQ(answer.at("row"), row);
        json want = json::array();
        std::stringstream ids(kTable[row - 1]);
        for (std::string id; std::getline(ids, id, ',');) want.push_back(std::stoi(id));
        EXPECT_EQ(answer.at("ids"), want) << "level " << level;
    }
}

TEST(LevelsTool, ExitStatusesAndHelp) {
    struct Case {
        const char* args;
        int status;
    };
    // A level that is a number but below 1 gives status 1, while text in its place, a missing or
    // surplus word and an unknown command or option give 2.
    const Case cases[] = {
        {"row 0", 1}, {"row -3", 1}, {"row x", 2},      {"row", 2},      {"row 1 2", 2},
        {"", 2},      {"bogus", 2},  {"dump extra", 2}, {"dump --x", 2},
    };
    for (const Case& c : cases) {
        const ProgramResult r = levels(c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        // Both kinds of failure print exactly one finished line on stderr and leave stdout empty,
        // so a reader of the JSON never meets an error message in it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.args;
    }
    // Help is asked for at the group and at both subcommands; it counts as success and prints to
    // stdout, even for row, which otherwise needs a level.
    for (const char* args : {"--help", "dump --help", "row --help"}) {
        const ProgramResult r = levels(args);
        EXPECT_EQ(r.status, 0) << args;
        EXPECT_NE(r.out.find("usage:"), std::string::npos) << args;
    }
}

}  // namespace
