// The program reads every template at start and names what is misspelt in them, so a broken
// screen is found when the game starts, not when a player first opens it; the game still plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "RunProgram.h"

using namespace testing_support;
namespace fs = std::filesystem;

TEST(StartupTemplateCheck, AMisspeltFieldIsLoggedAtStartAndTheGameStillPlays) {
    const auto dir = freshTempDir("startup-template-check");
    const fs::path shipped = fs::path(ZW_TEST_DATA_DIR).parent_path() / "assets";
    // The shipped assets, but for one dialog template whose button label misspells a field.
    const fs::path assets = dir / "assets";
    fs::create_directories(assets / "UI");
    for (const auto& e : fs::directory_iterator(shipped))
        if (e.path().filename() != "UI") fs::create_directory_symlink(e.path(), assets / e.path().filename());
    for (const auto& e : fs::directory_iterator(shipped / "UI"))
        if (e.path().filename() != "DialogWindow.json") fs::create_symlink(e.path(), assets / "UI" / e.path().filename());
    const std::string dialog = std::regex_replace(readText(shipped / "UI/DialogWindow.json"),
                                                  std::regex(R"("fontSize": 34)"), R"("fontSzie": 34)");
    ASSERT_NE(dialog.find("fontSzie"), std::string::npos) << "the dialog's message label is where it was";
    writeText(assets / "UI/DialogWindow.json", dialog);
    writeText(dir / "script.txt", "wait 1\n");

    const auto r = detail::runCommand("env ZW_ASSETS_DIR=" + assets.string() + " " + ZW_BIN_DIR +
                                      "/zestwick --headless --data-dir " + (dir / "data").string() + " --script " +
                                      (dir / "script.txt").string() + " --remote-config http://127.0.0.1:1 2>&1");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("[error] templates: template UI/DialogWindow: node 'Panel/Message': field fontSzie: Text has "
                         "no such field or property"),
              std::string::npos)
        << r.out;
    fs::remove_all(dir);
}
