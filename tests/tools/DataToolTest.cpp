// zestwick-tool's player-data commands, run as a player's support would run them: exit codes,
// output, usage errors, and secrets that never show.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "data/CodePlayerPrefs.h"
#include "data/EncryptCode.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"

// Drives the built zestwick-tool as a child process and checks what comes back. A test passes an
// argument list to one helper, which spawns the program, waits for it and returns its exit status
// with stdout and stderr kept apart. Tests about the preference store first write it in this
// process, through the game's own classes or as raw bytes, into a folder of the test's own, then
// name that folder or file in the arguments. The store must therefore be on disk before the tool
// starts. Across the cases, 0 means done, 1 a negative or damaged result, and 2 a command line the
// tool rejects.
extern char** environ;

namespace fs = std::filesystem;

namespace {

struct ToolRun {
    // Stays -1 when the program could not be started or was ended by a signal, so it matches none
    // of the expected statuses 0, 1 and 2.
    int status = -1;
    std::string out, err;
};

// A file that cannot be opened gives an empty string, the same as an empty file; tests that care
// about the difference check fs::exists as well.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs zestwick-tool with exactly these arguments (no shell in between).
ToolRun tool(const std::vector<std::string>& args) {
    // The process id keeps parallel test programs apart and the counter keeps runs within one
    // program apart, so two calls in one test never share output files.
    static int serial = 0;
    const fs::path base = fs::temp_directory_path() /
                          ("zw-tool-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    const std::string outPath = base.string() + ".out", errPath = base.string() + ".err";
    const std::string program = std::string(ZW_BIN_DIR) + "/zestwick-tool";
    // posix_spawn wants char* pointers, and these point straight into `program` and `args`; both
    // must stay alive and unchanged until the spawn below.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // The argument array must end with a null pointer, which is how the callee finds its length.
    argv.push_back(nullptr);

    // The redirections happen in the child only, so the test program's own stdout and stderr stay
    // as they are. Files rather than pipes let the child write any amount while this process just
    // waits; with two pipes, one left undrained could fill up and block it.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ToolRun r;
    pid_t pid = 0;
    // The path is used as given, with no PATH search. Passing environ hands over this process's
    // current environment, which is how a variable set by a test, such as ZW_ASSETS_DIR, reaches
    // the tool.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int raw = 0;
        ::waitpid(pid, &raw, 0);
        if (WIFEXITED(raw)) r.status = WEXITSTATUS(raw);
    }
    posix_spawn_file_actions_destroy(&actions);
    // Read only after waitpid has returned, when the child has finished writing. If the spawn
    // failed and left no files, both texts are empty and the removals below do nothing.
    r.out = slurp(outPath);
    r.err = slurp(errPath);
    fs::remove(outPath);
    fs::remove(errPath);
    return r;
}

// Counts newline characters, so a last line without one is not counted: "a\nb" gives 1 and "a"
// gives 0. Expecting 1 for an error message thus also requires its newline.
size_t lines(const std::string& s) {
    return static_cast<size_t>(std::count(s.begin(), s.end(), '\n'));
}

// Fixture for tests that need a store on disk. The separate name matters: GoogleTest does not
// allow TEST and TEST_F in one suite, so the tests without a folder use DataTool.
class DataToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir =
            fs::temp_directory_path() /
            ("zw-tool-data-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "-" + std::to_string(::getpid()));
        // An earlier run that was cut short may have left a folder with the same name and process
        // id.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The folder must be set before the reload, so that the reload works on this test's store
        // and not on the one used before.
        engine::paths::setDataDir(dir.string());
        engine::Preferences::reload();
    }
    void TearDown() override {
        engine::Preferences::reload();
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST(DataTool, EveryLevelHasHelp) {
    // Every entry needs at least two arguments, because the failure messages below read args[1].
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"cipher", "--help"},
                                               {"cipher", "encode", "--help"},
                                               {"cipher", "decode", "--help"},
                                               {"prefs", "--help"},
                                               {"prefs", "dump", "--help"},
                                               {"code", "--help"},
                                               {"code", "new", "--help"},
                                               {"code", "verify", "--help"},
                                               {"cash", "--help"},
                                               {"cash", "rate", "--help"},
                                               {"cash", "pay", "--help"},
                                               {"self-check", "--help"}}) {
        const ToolRun r = tool(args);
        EXPECT_EQ(r.status, 0) << args[0] << " " << args[1];
        EXPECT_NE(r.out.find("usage: zestwick-tool"), std::string::npos) << args[0] << " " << args[1];
        EXPECT_TRUE(r.err.empty());
    }
}

TEST(DataTool, BadUsageExitsTwoWithOneLineOnStderr) {
    // Covers missing, surplus, unknown and malformed arguments, as well as paths that do not
    // exist. The level 99999999999 is well formed but beyond a 32-bit int (at most 2147483647), so
    // it must be rejected and not wrapped to some other level.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"cipher"},
             {"cipher", "encode"},
             {"cipher", "frob", "x"},
             {"cipher", "encode", "a", "b"},
             {"cipher", "encode", "a", "--bogus"},
             {"cipher", "decode", "a", "--pass"},
             {"prefs", "dump", "--data-dir", "/nonexistent/zestwick"},
             {"prefs", "dump", "/nonexistent/prefs.json"},
             {"prefs", "dump", "/tmp", "--data-dir", "/tmp"},
             {"prefs", "dump", "a", "b"},
             {"code", "verify"},
             {"code", "new", "--pass-key", ""},
             {"cash", "rate", "--balance", "x", "--level", "1"},
             {"cash", "rate", "--balance", "1"},
             {"cash", "pay", "--balance", "1", "--level", "2"},
             {"cash", "pay", "--balance", "1", "--level", "2", "--count", "1.5"},
             {"cash", "rate", "--balance", "1", "--level", "99999999999"},
             {"self-check", "extra"},
         }) {
        const ToolRun r = tool(args);
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        EXPECT_EQ(r.status, 2) << joined;
        EXPECT_TRUE(r.out.empty()) << joined << ": " << r.out;
        EXPECT_EQ(lines(r.err), 1u) << joined << ": " << r.err;
    }
}

TEST(DataTool, CipherEncodesAndDecodes) {
    // The pass phrase is given here, so the expected text does not depend on the build's own.
    // Pinning it catches a cipher change that a round trip would miss, since encode and decode
    // could change together and still agree.
    const ToolRun encoded =
        tool({"cipher", "encode", "userCoinSaveKey", "--pass", "zw-test-pass-phrase-000000000001"});
    EXPECT_EQ(encoded.status, 0);
    EXPECT_EQ(encoded.out, "ID1kUf6oA5khjlOoDifvuw==\n");

    const ToolRun own = tool({"cipher", "encode", "Zestwick ✓"});
    ASSERT_EQ(own.status, 0);
    // Drops the newline that the tool prints after its answer, so that only the enciphered text is
    // passed back.
    const ToolRun back = tool({"cipher", "decode", own.out.substr(0, own.out.size() - 1)});
    EXPECT_EQ(back.status, 0);
    EXPECT_EQ(back.out, "Zestwick ✓\n");

    // The command line is well formed in both cases, so a text that does not decipher exits with
    // 1, not with the 2 of bad usage.
    for (const char* notOurs : {"English", "ID1kUf6oA5khjlOoDifvuw=="}) {  // plain; another pass phrase
        const ToolRun r = tool({"cipher", "decode", notOurs});
        EXPECT_EQ(r.status, 1) << notOurs;
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(lines(r.err), 1u);
    }
}

TEST_F(DataToolTest, PrefsDumpDeciphersAndListsWhatDoesNot) {
    game::CodePlayerPrefs::SetInt("userCoinSaveKey", 120);
    game::CodePlayerPrefs::SetString("unlock_knifes", "1,3,");
    engine::Preferences::setString("Language", "English");  // a plain entry
    // The name is enciphered properly and only the value is broken, so the dump can still list the
    // entry under its readable name. The Language entry above is plain in both parts and is marked
    // with nameDeciphered false.
    engine::Preferences::setString(game::EncryptCode::encodeString("bestScoreSaveKey"), "damaged!");
    engine::Preferences::save();  // the tool reads the file

    const ToolRun r = tool({"prefs", "dump", "--data-dir", dir.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto doc = nlohmann::json::parse(r.out);
    EXPECT_EQ(doc.at("userCoinSaveKey"), "120");
    EXPECT_EQ(doc.at("unlock_knifes"), "1,3,");
    EXPECT_EQ(doc.at("Language"), (nlohmann::json{{"undeciphered", "English"}, {"nameDeciphered", false}}));
    EXPECT_EQ(doc.at("bestScoreSaveKey"), (nlohmann::json{{"undeciphered", "damaged!"}}));
    // Four entries went in and four must come out: what does not decipher is listed, not dropped.
    EXPECT_EQ(doc.size(), 4u);

    // Under another pass phrase nothing deciphers, and nothing is fatal.
    const ToolRun foreign = tool({"prefs", "dump", "--data-dir", dir.string(), "--pass", "another"});
    ASSERT_EQ(foreign.status, 0);
    const auto all = nlohmann::json::parse(foreign.out);
    EXPECT_EQ(all.size(), 4u);
    // A deciphered value would be a JSON string, for which contains() returns false, so this fails
    // if any entry did decipher.
    for (const auto& [name, value] : all.items()) EXPECT_TRUE(value.contains("undeciphered")) << name;
}

TEST_F(DataToolTest, PrefsDumpOfADamagedStoreSaysSoAndLeavesItAlone) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the tool runs. The text breaks off inside the first name, which leaves no whole entry to
    // show and makes the expected dump an empty object.
    std::ofstream(dir / "prefs.json", std::ios::binary) << "{\"truncated";
    const ToolRun r = tool({"prefs", "dump", "--data-dir", dir.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(nlohmann::json::parse(r.out), nlohmann::json::object());
    EXPECT_FALSE(r.err.empty());
    EXPECT_EQ(slurp(dir / "prefs.json"), "{\"truncated");

    fs::remove(dir / "prefs.json");
    const ToolRun fresh = tool({"prefs", "dump", "--data-dir", dir.string()});
    EXPECT_EQ(fresh.status, 0) << "no store yet is no failure";
    EXPECT_EQ(nlohmann::json::parse(fresh.out), nlohmann::json::object());
    EXPECT_FALSE(fs::exists(dir / "prefs.json")) << "the dump never writes";
}

TEST_F(DataToolTest, PrefsDumpReadsADamagedCopyAndTouchesNothingInItsFolder) {
    const std::string coins = game::EncryptCode::encodeString("userCoinSaveKey");
    // One whole entry followed by a second that is cut off inside its name. The dump is expected
    // to keep the whole one, giving userCoinSaveKey as "75", and still exit with 1.
    const std::string copy = "{\"" + coins + "\":\"" + game::EncryptCode::encodeString("75") + "\",\"cut";
    const fs::path copyPath = dir / "prefs.json.damaged-20240102T030405.678Z";
    std::ofstream(copyPath, std::ios::binary) << copy;
    // A temporary file left by a writer that is long gone; the game clears such files, a look never.
    const fs::path stale = dir / "prefs.json.tmp-999999999";
    std::ofstream(stale, std::ios::binary) << "{";

    const ToolRun r = tool({"prefs", "dump", copyPath.string()});
    EXPECT_EQ(r.status, 1) << "a damaged file says so";
    EXPECT_EQ(nlohmann::json::parse(r.out), (nlohmann::json{{"userCoinSaveKey", "75"}}));
    EXPECT_EQ(slurp(copyPath), copy);
    EXPECT_TRUE(fs::exists(stale));

    // The folder holds a damaged copy but no prefs.json, so this counts as having no store yet and
    // exits with 0.
    const ToolRun inFolder = tool({"prefs", "dump", "--data-dir", dir.string()});
    EXPECT_EQ(inFolder.status, 0);
    EXPECT_TRUE(fs::exists(stale)) << "the dump of a folder removes nothing either";
}

TEST(DataTool, CodesVerifyAsTheInviteScreenJudgesThem) {
    const ToolRun made = tool({"code", "new"});
    ASSERT_EQ(made.status, 0);
    // Eight symbols and a newline. Stopping here on any other length keeps the access to code[7]
    // below within range.
    ASSERT_EQ(made.out.size(), 9u);
    const std::string code = made.out.substr(0, 8);
    std::string lower = code, badChecksum = code;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The replacement always differs from the original: a final A becomes B, and anything else
    // becomes A.
    badChecksum[7] = code[7] == 'A' ? 'B' : 'A';  // the last symbol holds checksum bits only

    // The code is args[2] in every row, which the failure messages rely on. The last two rows
    // check one code under keys that differ only in their first letter, which shows that the key
    // takes part in the check.
    struct {
        std::vector<std::string> args;
        int status;
        const char* out;
    } cases[] = {
        {{"code", "verify", code}, 0, "valid\n"},
        {{"code", "verify", lower}, 0, "valid\n"},  // upper-cased first, as the screen does
        {{"code", "verify", badChecksum}, 1, "invalid\n"},
        {{"code", "verify", code.substr(0, 7)}, 1, "invalid\n"},
        {{"code", "verify", code + "A"}, 1, "invalid\n"},
        {{"code", "verify", "ZCNFFV3J", "--pass-key", "ABCDEFGHIJK"}, 0, "valid\n"},
        {{"code", "verify", "ZCNFFV3J", "--pass-key", "XBCDEFGHIJK"}, 1, "invalid\n"},
    };
    for (const auto& c : cases) {
        const ToolRun r = tool(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[2];
        EXPECT_EQ(r.out, c.out) << c.args[2];
    }
    const ToolRun keyed = tool({"code", "new", "--pass-key", "ABCDEFGHIJK"});
    EXPECT_EQ(tool({"code", "verify", keyed.out.substr(0, 8), "--pass-key", "ABCDEFGHIJK"}).status, 0);
}

TEST(DataTool, CashRateAndPay) {
    // Answers are compared as printed text, so the number format counts too: a rate of zero must
    // read 0, not 0.0. The last two rows share balance 120 and level 7, where the rate is 0 but a
    // pay still prints 0.01.
    struct {
        std::vector<std::string> args;
        const char* out;
    } cases[] = {
        {{"cash", "rate", "--balance", "50", "--level", "20"}, "0.5625\n"},
        {{"cash", "rate", "--balance", "50", "--level", "20", "--closed"}, "0\n"},
        {{"cash", "rate", "--balance", "1.5", "--level", "7"}, "1\n"},
        {{"cash", "rate", "--balance", "120", "--level", "7"}, "0\n"},  // read as 95
        {{"cash", "pay", "--balance", "120", "--level", "7", "--count", "3"}, "0.01\n"},
    };
    for (const auto& c : cases) {
        const ToolRun r = tool(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
    }
    const std::vector<std::string> pay = {"cash", "pay",     "--balance", "50",     "--level",
                                          "20",   "--count", "1",         "--seed", "7"};
    // Two separate processes share no generator state, so equal answers can only come from the
    // seed.
    const ToolRun first = tool(pay), second = tool(pay);
    EXPECT_EQ(first.out, second.out) << "a seed repeats the draw";
    const float amount = std::stof(first.out);
    EXPECT_GE(amount, 0.13f);
    EXPECT_LE(amount, 0.27f);
}

TEST(DataTool, SelfCheckReportsATemplateThatDoesNotParse) {
    const fs::path assets = fs::path(ZW_TEST_DATA_DIR).parent_path() / "assets";
    const fs::path dir = fs::temp_directory_path() / ("zw-tool-assets-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Builds a copy of the assets folder out of links, leaving out scenes, so a broken template
    // can be added without changing the real files. The remove_all below deletes the links and
    // does not follow them.
    for (const auto& e : fs::directory_iterator(assets))
        if (e.path().filename() != "scenes")
            fs::create_directory_symlink(e.path(), dir / e.path().filename());
    fs::create_directories(dir / "scenes");
    // The doubled comma is what makes this invalid JSON; the file has the name that the expected
    // message reports.
    std::ofstream(dir / "scenes" / "Game.json") << "{\"name\": \"Game\",, \"children\": []}";
    ::setenv("ZW_ASSETS_DIR", dir.c_str(), 1);
    const ToolRun check = tool({"self-check"});
    ::unsetenv("ZW_ASSETS_DIR");
    fs::remove_all(dir);
    EXPECT_EQ(check.status, 1) << check.out << check.err;
    EXPECT_NE(check.out.find("scenes/Game.json do not parse"), std::string::npos) << check.out;
}

TEST(DataTool, SelfCheckPassesAndSecretsNeverShow) {
    const ToolRun check = tool({"self-check"});
    EXPECT_EQ(check.status, 0) << check.out << check.err;
    EXPECT_NE(check.out.find("all checks passed"), std::string::npos);

    // Gathers stdout and stderr of all the runs and searches them once at the end. Exit statuses
    // in the loop are not checked, because an error message must keep the secrets out just as a
    // normal answer must.
    std::string everything = check.out + check.err;
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"cipher", "--help"},
                                               {"cipher", "encode", "--help"},
                                               {"code", "--help"},
                                               {"code", "new"},
                                               {"prefs", "dump", "--help"},
                                               {"cipher", "decode", "zzzz"},
                                               {"code", "verify", "AAAAAAAA"}}) {
        const ToolRun r = tool(args);
        everything += r.out + r.err;
    }
    EXPECT_EQ(everything.find(game::BuildSettings::PREFS_PASS_PHRASE), std::string::npos);
    EXPECT_EQ(everything.find(game::BuildSettings::REWARD_PASS_KEY), std::string::npos);
}

}  // namespace
