// Where the engine keeps the player's files: named by the app's identity, never by the engine.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/AppIdentity.h"
#include "engine/Paths.h"

namespace fs = std::filesystem;

TEST(Paths, TheDataFolderIsNamedByTheAppIdentity) {
    const fs::path root = fs::temp_directory_path() / ("zw-paths-" + std::to_string(::getpid()));
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const engine::AppIdentity saved = engine::appIdentity();

    EXPECT_EQ(saved.dataFolderName, "app") << "the engine's default names no game";
    engine::setAppIdentity({"Some Game", "some-game", "some-agent"});
    setenv("XDG_DATA_HOME", root.string().c_str(), 1);
    engine::paths::setDataDir("");
    EXPECT_EQ(engine::paths::dataDir(), (root / "some-game").string());
    EXPECT_TRUE(fs::is_directory(root / "some-game")) << "made on first use";

    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", (root / "home").string().c_str(), 1);
    engine::paths::setDataDir("");
    EXPECT_EQ(engine::paths::dataDir(), (root / "home" / ".local/share/some-game").string());

    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    engine::setAppIdentity(saved);
    engine::paths::setDataDir(root.string());
    fs::remove_all(root);
}
