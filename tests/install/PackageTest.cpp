// The .deb as a packager ships it: made once by CPack from this build, unpacked with dpkg -x into
// a scratch folder, its content checked, and the unpacked program run from another folder with
// no source tree to fall back on (its assets are marked, so the run proves which ones it read).
// Debian's checkers read it as a distribution would: lintian (every error, warning and pedantic
// hint fails the test) and appstreamcli on the software centres' file.
// Skipped with a message where dpkg-deb or dpkg-shlibdeps is missing; a missing checker skips
// only its own check, with a printed reason. The support tool comes in a package of its own
// (zestwick-tool), unpacked beside the game for the run checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunProgram.h"

// Whether this build runs under AddressSanitizer (GCC says so with a macro, clang as a feature).
#if defined(__SANITIZE_ADDRESS__)
#define ZW_SANITIZED_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZW_SANITIZED_BUILD 1
#endif
#endif

namespace fs = std::filesystem;
using testing_support::readText;
using testing_support::writeText;

namespace {

bool have(const std::string& program) {
    return testing_support::detail::runCommand("command -v " + program + " >/dev/null 2>&1").status == 0;
}

testing_support::ProgramResult shell(const std::string& command) {
    return testing_support::detail::runCommand(command + " 2>&1");
}

// Width and height from a PNG's header; 0 x 0 for anything else.
std::pair<uint32_t, uint32_t> pngSize(const fs::path& file) {
    const std::string bytes = readText(file);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto word = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {word(16), word(20)};
}

uintmax_t treeBytes(const fs::path& root) {
    uintmax_t total = 0;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) total += e.file_size();
    return total;
}

}  // namespace

TEST(Package, DebInstallsAGameThatRunsFromAnywhere) {
    for (const char* tool : {"dpkg-deb", "dpkg-shlibdeps"})
        if (!have(tool)) GTEST_SKIP() << tool << " is missing (dpkg-dev): no .deb to check";

    const fs::path scratch = fs::temp_directory_path() / ("zw-package-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch / "elsewhere");
    const std::string q = "'" + scratch.string();  // paths here never hold a quote

    // Made once; everything below reads this one package.
    const auto made = shell("'" ZW_CPACK "' -G DEB --config '" ZW_BUILD_DIR "/CPackConfig.cmake' -B " + q +
                            "/pkg' >" + q + "/cpack.log' 2>&1 || { cat " + q + "/cpack.log'; exit 1; }");
    ASSERT_EQ(made.status, 0) << made.out;
    // Two packages: the game, and the support tool (it mints invite codes and enciphers store
    // values, so a player's machine does without it).
    fs::path deb, toolDeb;
    for (const auto& e : fs::directory_iterator(scratch / "pkg")) {
        if (e.path().extension() != ".deb") continue;
        const std::string package = shell("dpkg-deb -f '" + e.path().string() + "' Package").out;
        if (package == "zestwick\n") deb = e.path();
        if (package == "zestwick-tool\n") toolDeb = e.path();
    }
    ASSERT_FALSE(deb.empty()) << "CPack wrote no zestwick .deb";
    ASSERT_FALSE(toolDeb.empty()) << "CPack wrote no zestwick-tool .deb";

    {
        SCOPED_TRACE("control fields");
        const std::string depends = shell("dpkg-deb -f '" + deb.string() + "' Depends").out;
        for (const char* lib : {"libsdl2-2.0", "libsdl2-mixer", "libsdl2-ttf", "libsdl2-image", "libbox2d",
                                "libcurl", "libssl", "libavcodec", "fonts-dejavu-core"})
            EXPECT_NE(depends.find(lib), std::string::npos) << lib << " missing from Depends: " << depends;
        const std::string toolDepends = shell("dpkg-deb -f '" + toolDeb.string() + "' Depends").out;
        EXPECT_NE(toolDepends.find("zestwick (= "), std::string::npos) << toolDepends;
#ifndef ZW_SANITIZED_BUILD  // an instrumented build links more than it ships
        EXPECT_EQ(toolDepends.find("libsdl2"), std::string::npos) << "the tool opens no window: " << toolDepends;
#endif
    }
    {
        SCOPED_TRACE("the game's package holds no tool, the tool's nothing but the tool");
        const std::string game = shell("dpkg-deb -c '" + deb.string() + "'").out;
        EXPECT_EQ(game.find("zestwick-tool"), std::string::npos) << game;
        const std::string tool = shell("dpkg-deb -c '" + toolDeb.string() + "' | grep -v '/$'").out;
        EXPECT_EQ(std::count(tool.begin(), tool.end(), '\n'), 2) << "the tool and its man page: " << tool;
        EXPECT_NE(tool.find("./usr/games/zestwick-tool"), std::string::npos) << tool;
        EXPECT_NE(tool.find("./usr/share/man/man1/zestwick-tool.1.gz"), std::string::npos) << tool;
    }

    const fs::path root = scratch / "root";
    ASSERT_EQ(shell("dpkg -x '" + deb.string() + "' " + q + "/root'").status, 0);
    // The game's size, before the tool joins it below.
    const uintmax_t gameBytes = treeBytes(root);
    ASSERT_EQ(shell("dpkg -x '" + toolDeb.string() + "' " + q + "/root'").status, 0);
    const fs::path usr = root / "usr", assets = usr / "share/zestwick/assets";
    {
        SCOPED_TRACE("installed files");
        for (const char* file : {"games/zestwick", "games/zestwick-tool", "lib/zestwick/modules/video-codecs.so",
                                 "share/applications/zestwick.desktop",
                                 "share/metainfo/com.zestwick.game.metainfo.xml",
                                 "share/man/man6/zestwick.6.gz", "share/man/man1/zestwick-tool.1.gz",
                                 "share/doc/zestwick/copyright", "share/doc/zestwick/changelog.gz",
                                 "share/zestwick/assets/lang/de.txt", "share/zestwick/assets/appicon/256.png",
                                 "share/zestwick/assets/audio/bgm/m_startmenu.ogg",
                                 "share/zestwick/assets/audio/fx/ev_throw_1.ogg"})
            EXPECT_TRUE(fs::is_regular_file(usr / file)) << file;
        // The fonts are Debian's own, linked rather than copied.
        for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
            const fs::path link = assets / "fonts" / font;
            EXPECT_TRUE(fs::is_symlink(link)) << link;
            EXPECT_EQ(fs::read_symlink(link), fs::path("../../../fonts/truetype/dejavu") / font);
        }
        for (uint32_t size : {48u, 128u, 256u, 512u}) {
            const fs::path icon =
                usr / "share/icons/hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps/zestwick.png";
            EXPECT_EQ(pngSize(icon), std::make_pair(size, size)) << icon;
        }
        // What the program never reads stays out: the generators' indexes, PCM sounds, the icon
        // sizes only the desktop shows.
        for (const auto& e : fs::recursive_directory_iterator(assets)) {
            const std::string ext = e.path().extension().string();
            EXPECT_TRUE(ext != ".md" && ext != ".wav" && e.path().filename() != ".gitattributes") << e.path();
        }
        EXPECT_FALSE(fs::exists(assets / "appicon/512.png"));
        for (const char* program : {"games/zestwick", "games/zestwick-tool", "lib/zestwick/modules/video-codecs.so"})
            EXPECT_EQ(readText(usr / program).find(std::string(".symtab\0", 8)), std::string::npos)
                << program << " is not stripped";
        // The installed game was 10.1 MB when this check was last measured (programs 5.1 MB
        // stripped, assets of palette pictures, Ogg effects and fonts cut to the tables' letters,
        // 1.9 MB of them for seventeen languages): under 12 MB is what a packager was promised,
        // for a Release build. Sanitizers make the
        // programs several times larger, so a sanitizer build says so and checks no size.
#ifdef ZW_SANITIZED_BUILD
        std::printf("a sanitizer build: its programs are instrumented, so the package size is not checked\n");
        (void)gameBytes;
#else
        EXPECT_LT(gameBytes, 12u * 1000 * 1000) << "the installed game outgrew 12 MB";
#endif
    }
    if (have("desktop-file-validate")) {
        const auto valid = shell("desktop-file-validate '" + (usr / "share/applications/zestwick.desktop").string() + "'");
        EXPECT_EQ(valid.status, 0) << valid.out;
        EXPECT_EQ(valid.out, "");
    } else {
        std::printf("desktop-file-validate is missing (desktop-file-utils): the .desktop file is not validated\n");
    }
    if (have("appstreamcli")) {
        // --no-net: the screenshots' addresses are checked for form, not fetched.
        const auto valid = shell("appstreamcli validate --no-net --pedantic --no-color '" +
                                 (usr / "share/metainfo/com.zestwick.game.metainfo.xml").string() + "'");
        EXPECT_EQ(valid.status, 0) << valid.out;
        EXPECT_EQ(valid.out.find("W:"), std::string::npos) << valid.out;
        EXPECT_EQ(valid.out.find("I:"), std::string::npos) << valid.out;
        EXPECT_EQ(valid.out.find("P:"), std::string::npos) << valid.out;
    } else {
        std::printf("appstreamcli is missing (appstream): the software centres' file is not validated\n");
    }
#ifdef ZW_SANITIZED_BUILD
    constexpr bool kInstrumented = true;
#else
    constexpr bool kInstrumented = false;
#endif
    if (kInstrumented) {
        // An instrumented build's binaries are not what ships: their texts and hardening differ.
        std::printf("a sanitizer build: lintian is not asked about its instrumented programs\n");
    } else if (have("lintian")) {
        // Errors, warnings and pedantic hints all fail, and of the informational tags the
        // hardening of the programs and the spelling of their texts.
        const auto lint = shell("lintian --pedantic --display-info --tag-display-limit 0 '" + deb.string() + "'");
        std::string hints;
        std::istringstream lines(lint.out);
        // A "word" of three letters or fewer in a binary is machine code that reads as one by
        // chance (" mor" came and went with unrelated changes); longer ones are texts.
        const auto chanceWord = [](const std::string& line) {
            const size_t tag = line.find("spelling-error-in-binary ");
            if (tag == std::string::npos) return false;
            const size_t start = tag + std::string("spelling-error-in-binary ").size();
            return line.find(' ', start) - start <= 3;
        };
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("E: ", 0) == 0 || line.rfind("W: ", 0) == 0 || line.rfind("P: ", 0) == 0 ||
                line.find(": hardening-") != std::string::npos ||
                (line.find(": spelling-error") != std::string::npos && !chanceWord(line)))
                hints += line + "\n";
        EXPECT_EQ(hints, "") << lint.out;
    } else {
        std::printf("lintian is missing: the package is not checked against Debian's policy\n");
    }

    // The unpacked copy, run from an unrelated folder with nothing pointing at the source tree.
    // Its fonts link to fonts-dejavu-core, which the package depends on: in the scratch root
    // they reach this machine's copy, as they would under /usr.
    const fs::path systemFonts = "/usr/share/fonts/truetype/dejavu";
    ASSERT_TRUE(fs::is_regular_file(systemFonts / "DejaVuSans.ttf")) << "fonts-dejavu-core is not installed";
    fs::create_directories(usr / "share/fonts/truetype");
    fs::create_directory_symlink(systemFonts, usr / "share/fonts/truetype/dejavu");
    // Its own English table is marked, so the menu shows which assets it found.
    const std::string lang = (assets / "lang/en.txt").string();
    std::string table = readText(lang);
    ASSERT_NE(table.find("\nPlay=PLAY\n"), std::string::npos);
    table.replace(table.find("\nPlay=PLAY\n"), 11, "\nPlay=FROMTHEPACKAGE\n");
    writeText(lang, table);
    writeText(scratch / "elsewhere/menu.txt", "wait 2\ndump menu.json\nshot menu.png\nquit\n");
    const std::string run = "cd " + q + "/elsewhere' && env -u ZW_ASSETS_DIR -u LANGUAGE -u LC_ALL -u LC_MESSAGES "
                            "LANG=en_US.UTF-8 SDL_AUDIODRIVER=dummy ";
    {
        SCOPED_TRACE("--version");
        const auto game = shell(run + "'" + (usr / "games/zestwick").string() + "' --version");
        EXPECT_EQ(game.status, 0) << game.out;
        EXPECT_EQ(game.out.rfind("zestwick ", 0), 0u) << game.out;
        const auto tool = shell(run + "'" + (usr / "games/zestwick-tool").string() + "' --version");
        EXPECT_EQ(tool.status, 0) << tool.out;
        EXPECT_EQ(tool.out.rfind("zestwick-tool ", 0), 0u) << tool.out;
    }
    {
        SCOPED_TRACE("a headless script");
        const auto game = shell(run + "'" + (usr / "games/zestwick").string() + "' --headless --data-dir " + q +
                                "/data' --script menu.txt");
        EXPECT_EQ(game.status, 0) << game.out;
        EXPECT_NE(readText(scratch / "elsewhere/menu.json").find("FROMTHEPACKAGE"), std::string::npos)
            << "the installed program did not read its installed assets\n" << game.out;
        EXPECT_GT(pngSize(scratch / "elsewhere/menu.png").first, 0u);
        const auto check = shell(run + "'" + (usr / "games/zestwick-tool").string() + "' self-check");
        EXPECT_EQ(check.status, 0) << check.out;
        EXPECT_NE(check.out.find(assets.string()), std::string::npos)
            << "the installed tool did not check the installed assets\n" << check.out;
    }
    {
        SCOPED_TRACE("a recording, through the installed video module");
        const auto game = shell(run + "'" + (usr / "games/zestwick").string() + "' --headless --verbose --autoplay --levels 1 " +
                                "--seed 1 --remote-config http://127.0.0.1:1 --data-dir " + q + "/data' --record " +
                                q + "/elsewhere/level.mp4'");
        EXPECT_EQ(game.status, 0) << game.out;
        EXPECT_NE(game.out.find("recorded"), std::string::npos) << game.out;
        EXPECT_GT(fs::exists(scratch / "elsewhere/level.mp4") ? fs::file_size(scratch / "elsewhere/level.mp4") : 0u,
                  10'000u);
    }
    fs::remove_all(scratch);
}
