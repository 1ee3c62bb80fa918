// The game's folders stack one way: a file includes only headers of its own folder, of the
// folders below it, of the engine and of libraries; nothing in the game library includes the
// sample screens; and no folder below screens/ names a window class in a string, which would
// reach a screen by name behind the includes' back.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kGame = fs::path(ZW_TEST_DATA_DIR).parent_path() / "game";

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Literal {
    int line;
    std::string text;  // as written, escapes and all
};

// The string literals of a C++ source, comments skipped. Raw strings, character literals and
// digit separators (1'000) are read as such, so none of them throws the reading out of step.
std::vector<Literal> stringLiterals(const std::string& src) {
    std::vector<Literal> out;
    int line = 1;
    auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (size_t i = 0; i < src.size(); ++i) {
        const char c = src[i];
        if (c == '\n') {
            ++line;
        } else if (src.compare(i, 2, "//") == 0) {
            while (i < src.size() && src[i] != '\n') ++i;
            --i;
        } else if (src.compare(i, 2, "/*") == 0) {
            const size_t end = src.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? src.size() : end + 2;
            for (; i < stop; ++i) line += src[i] == '\n';
            --i;
        } else if (c == 'R' && i + 1 < src.size() && src[i + 1] == '"' &&
                   (i == 0 || !isWord(src[i - 1]) || src[i - 1] == 'u' || src[i - 1] == 'L' ||
                    src[i - 1] == '8')) {
            const size_t open = src.find('(', i + 2);
            if (open == std::string::npos) break;
            const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
            const size_t end = src.find(close, open);
            const size_t stop = end == std::string::npos ? src.size() : end;
            out.push_back({line, src.substr(open + 1, stop - open - 1)});
            for (; i < stop + close.size() - 1 && i < src.size(); ++i) line += src[i] == '\n';
        } else if (c == '"' || (c == '\'' && (i == 0 || !isWord(src[i - 1])))) {
            std::string text;
            size_t j = i + 1;
            for (; j < src.size() && src[j] != c && src[j] != '\n'; ++j) {
                if (src[j] == '\\' && j + 1 < src.size()) text += src[j++];
                text += src[j];
            }
            if (c == '"') out.push_back({line, text});
            i = j;
        }
    }
    return out;
}

struct Source {
    fs::path path;
    std::string folder;  // the game folder it lives in: "core", "screens", ...
};

// Every header and source file of the game.
std::vector<Source> gameSources() {
    std::vector<Source> out;
    for (const auto& entry : fs::recursive_directory_iterator(kGame)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
            out.push_back({entry.path(), fs::relative(entry.path(), kGame).begin()->string()});
    }
    return out;
}

// Every window class the screens define: "class XxxWindow :" or "class XxxWindow {".
std::set<std::string> windowClasses() {
    std::set<std::string> names;
    const std::regex definition(R"(\bclass\s+(\w+Window)\s*(final\s*)?[:{])");
    for (const auto& entry : fs::directory_iterator(kGame / "screens")) {
        if (entry.path().extension() != ".h") continue;
        const std::string text = readFile(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), definition), end; it != end; ++it)
            names.insert((*it)[1]);
    }
    return names;
}

}  // namespace

TEST(LayerRule, NoGameFolderIncludesOneAboveItsOwn) {
    // From the bottom; the composition root is the top.
    const std::vector<std::string> order = {"core",     "data",     "ui",      "content", "audio",
                                            "platform", "gameplay", "screens", "root"};
    std::map<std::string, int> rank;
    for (size_t i = 0; i < order.size(); ++i) rank[order[i]] = static_cast<int>(i);

    ASSERT_TRUE(fs::is_directory(kGame)) << kGame;
    const std::regex include(R"(^\s*#\s*include\s+"([^"/]+)/)");
    std::vector<std::string> upward;
    int files = 0;
    for (const auto& [path, folder] : gameSources()) {
        ASSERT_TRUE(rank.count(folder)) << "a game folder without a place in the order: " << folder;
        ++files;
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string target = m[1];
            if (target == "samples" || line.find("Sample") != std::string::npos)
                upward.push_back(path.filename().string() + " includes a sample: " + line);
            auto it = rank.find(target);
            if (it != rank.end() && it->second > rank[folder])
                upward.push_back(folder + "/" + path.filename().string() + " -> " + target);
        }
    }
    EXPECT_GT(files, 100) << "the walk found the game's sources";
    EXPECT_TRUE(upward.empty()) << ::testing::PrintToString(upward);
}

TEST(LayerRule, NoFolderBelowTheScreensNamesAWindowClassInAString) {
    const std::set<std::string> below = {"core", "data", "ui", "content", "audio", "platform", "gameplay"};
    const std::set<std::string> windows = windowClasses();
    ASSERT_GE(windows.size(), 15u) << "the walk found the screens' window classes";
    ASSERT_TRUE(windows.count("GameMainWindow"));
    std::vector<std::string> named;
    int files = 0;
    for (const auto& [path, folder] : gameSources()) {
        if (!below.count(folder)) continue;
        ++files;
        for (const Literal& lit : stringLiterals(readFile(path))) {
            // A template's file ("UI/MainMenuWindow.json") names an asset, which the asset check
            // must be able to list; it reaches no window.
            if (lit.text.size() > 5 && lit.text.compare(lit.text.size() - 5, 5, ".json") == 0) continue;
            for (const std::string& window : windows) {
                if (lit.text.find(window) == std::string::npos) continue;
                const std::regex word("(^|[^A-Za-z0-9_])" + window + "([^A-Za-z0-9_]|$)");
                if (std::regex_search(lit.text, word))
                    named.push_back(
                        folder + "/" + path.filename().string() + ":" + std::to_string(lit.line) +
                        " names the window " + window + " in \"" + lit.text +
                        "\"; a screen is reached through its class (kClassName), from screens/ up");
            }
        }
    }
    EXPECT_GT(files, 80) << "the walk found the sources below the screens";
    EXPECT_TRUE(named.empty()) << ::testing::PrintToString(named);
}

TEST(LayerRule, TheLiteralReaderSkipsCommentsAndCharactersAndReadsRawStrings) {
    const std::string src =
        "// \"GameFailWindow\" in a comment\n"
        "int n = 1'000'000; char q = '\"';\n"
        "/* \"DialogWindow\"\n */ auto s = \"a \\\"b\\\" c\";\n"
        "auto r = R\"x(raw \"one\")x\"; f(\"last\");\n";
    std::vector<std::string> texts;
    std::vector<int> lines;
    for (const Literal& lit : stringLiterals(src)) {
        texts.push_back(lit.text);
        lines.push_back(lit.line);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"a \\\"b\\\" c", "raw \"one\"", "last"}));
    EXPECT_EQ(lines, (std::vector<int>{4, 5, 5}));
}
