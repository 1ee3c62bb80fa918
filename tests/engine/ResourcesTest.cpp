// Resources: resource paths to files under the assets folder, sprite sizes from the PNG header,
// audio and text lookups, folder listings, caching, single-shot miss reports, refused paths.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "LogCapture.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"

using engine::Resources;
using ::testing::ElementsAre;

namespace {

using testing_support::LogCapture;

// Each test asks Resources' static lookups for names relative to the assets folder, written
// without an extension, and checks the answer and often the log. The folder and the cache are
// shared by the whole process, so SetUp resets both before each test. Tests that switch to a
// temporary folder rely on that reset to put the fixtures back for the next one, and tests that
// count messages rely on starting with no remembered misses.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures = std::string(ZW_TEST_DATA_DIR) + "/engine/fixtures";
        engine::paths::setAssetsDir(fixtures);
        // Answers stay cached when the folder changes, so without this a test could get a hit or a
        // miss found under the previous test's folder.
        Resources::clearCache();
    }
    std::string fixtures;
};

TEST_F(ResourcesTest, SpritesCarryTheirFileAndPixelSizeAndAreCached) {
    const engine::SpritePtr knife = Resources::sprite("knife/1");
    ASSERT_NE(knife, nullptr);
    EXPECT_EQ(knife->path, "knife/1");
    EXPECT_EQ(knife->file, fixtures + "/knife/1.png");
    EXPECT_EQ(knife->width, 48);
    EXPECT_EQ(knife->height, 150);
    EXPECT_EQ(Resources::sprite("knife/1"), knife);  // the same cached entry
    const engine::SpritePtr nested = Resources::sprite("knife/sub/3");
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->width, 1);
}

TEST_F(ResourcesTest, MissesAnswerNullAndAreLoggedOnce) {
    LogCapture log;
    // Three rounds of six failing lookups make 18 calls but six messages: the first round logs,
    // the later ones repeat the remembered miss silently.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Resources::sprite("knife/99"), nullptr);
        EXPECT_EQ(Resources::sprite("knife/broken"), nullptr);  // a file, but no PNG
        EXPECT_EQ(Resources::audio("audio/fx/none"), nullptr);
        EXPECT_EQ(Resources::text("texts/none"), nullptr);
        EXPECT_EQ(Resources::json("texts/bad"), nullptr);
        EXPECT_TRUE(Resources::listSprites("nowhere").empty());
    }
    // An ASSERT, since the next lines index into the messages, which stand in the order of the
    // first round's calls.
    ASSERT_EQ(log.messages.size(), 6u) << ::testing::PrintToString(log.messages);
    EXPECT_THAT(log.messages[0], ::testing::StartsWith("missing sprite 'knife/99'"));
    EXPECT_THAT(log.messages[1], ::testing::StartsWith("sprite 'knife/broken' is not a readable PNG"));
    // A file added after a miss is found once the cache is cleared.
    const std::string dir = ::testing::TempDir() + "zw-resources-late";
    std::filesystem::create_directories(dir + "/texts");
    engine::paths::setAssetsDir(dir);
    EXPECT_EQ(Resources::text("texts/late"), nullptr);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next lookup.
    std::ofstream(dir + "/texts/late.txt") << "here now";
    EXPECT_EQ(Resources::text("texts/late"), nullptr);
    Resources::clearCache();
    ASSERT_NE(Resources::text("texts/late"), nullptr);
    EXPECT_EQ(*Resources::text("texts/late"), "here now");
    std::filesystem::remove_all(dir);
}

// The preload's worker looks pictures up off the frame; what it found is then the cache's
// answer, so the frame reads no file for it, and its problem is logged once, as sprite()'s.
TEST_F(ResourcesTest, AnAnswerLookedUpElsewhereIsKeptAndReadsNoFile) {
    const std::string dir = ::testing::TempDir() + "zw-resources-kept";
    std::filesystem::create_directories(dir + "/knife");
    // Overwriting lets the copy succeed when an aborted run left its folder behind.
    std::filesystem::copy_file(fixtures + "/knife/1.png", dir + "/knife/1.png",
                               std::filesystem::copy_options::overwrite_existing);
    engine::paths::setAssetsDir(dir);
    std::string why;
    engine::SpritePtr found = Resources::readSprite("knife/1", why);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(why, "");
    EXPECT_EQ(found->width, 48);
    // Only knife/1 was copied, so this is a real miss, and its reason replaces the empty one in
    // `why`.
    EXPECT_EQ(Resources::readSprite("knife/2", why), nullptr);
    EXPECT_THAT(why, ::testing::StartsWith("missing sprite 'knife/2'"));
    const std::string missing = why;

    std::filesystem::remove(dir + "/knife/1.png");  // from here only the kept answer knows it
    // Capturing starts after the direct reads, so just the kept answers and the lookups below are
    // counted.
    LogCapture log;
    Resources::keepSprite("knife/1", found, "");
    Resources::keepSprite("knife/2", nullptr, missing);
    Resources::keepSprite("knife/1", nullptr, "a later answer does not replace the first");
    // The file is gone, so the same pointer can only come from the kept answer.
    EXPECT_EQ(Resources::sprite("knife/1"), found);
    EXPECT_EQ(Resources::sprite("knife/2"), nullptr);
    // Exactly one message, word for word the kept reason; the rejected later answer's text is not
    // logged.
    EXPECT_THAT(log.messages, ElementsAre(missing));
    std::filesystem::remove_all(dir);
}

TEST_F(ResourcesTest, AudioPrefersWavAndFallsBackToOgg) {
    ASSERT_NE(Resources::audio("audio/fx/both"), nullptr);
    EXPECT_EQ(Resources::audio("audio/fx/both")->file, fixtures + "/audio/fx/both.wav");
    ASSERT_NE(Resources::audio("audio/fx/only"), nullptr);
    EXPECT_EQ(Resources::audio("audio/fx/only")->file, fixtures + "/audio/fx/only.ogg");
    EXPECT_EQ(Resources::audio("audio/fx/only")->path, "audio/fx/only");
}

TEST_F(ResourcesTest, TextsReadTxtThenJsonAndJsonIsParsedWithComments) {
    ASSERT_NE(Resources::text("texts/hello"), nullptr);
    EXPECT_EQ(*Resources::text("texts/hello"), "hello\n");
    ASSERT_NE(Resources::text("texts/table"), nullptr);  // no .txt: the .json's bytes
    // The text lookup returns the file unparsed, comment included, while json() below accepts that
    // same comment.
    EXPECT_THAT(*Resources::text("texts/table"), ::testing::HasSubstr("comments are fine"));
    const auto table = Resources::json("texts/table");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ((*table)["b"][1], 3);
}

TEST_F(ResourcesTest, ListsEverySpriteUnderAFolderInOrder) {
    // Names sort as strings, so "knife/10" comes before "knife/2". The broken file is listed
    // although sprite() answers null for it.
    EXPECT_THAT(Resources::listSprites("knife"),
                ElementsAre("knife/1", "knife/10", "knife/2", "knife/broken", "knife/sub/3"));
    EXPECT_THAT(Resources::listSprites("knife/sub/"), ElementsAre("knife/sub/3"));
}

TEST_F(ResourcesTest, PathsThatLeaveTheAssetsFolderAreRefused) {
    struct Case {
        const char* path;
        bool safe;
    };
    // A ".." is refused as a whole path segment, not as two dots inside a name such as "a..b".
    const Case cases[] = {
        {"knife/1", true},
        {"a..b/c", true},
        {"", false},
        {"/etc/passwd", false},
        {"../fixtures/knife/1", false},
        {"knife/../../x", false},
        {"knife\\1", false},
        {"knife/1\n", false},
        {"..", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Resources::isSafePath(c.path), c.safe) << '"' << c.path << '"';

    LogCapture log;
    // This path leads back to an existing picture, so null shows a refusal and not a missing file.
    EXPECT_EQ(Resources::sprite("../fixtures/knife/1"), nullptr);
    EXPECT_EQ(Resources::text("/etc/hostname"), nullptr);
    EXPECT_TRUE(Resources::listSprites("../engine").empty());
    EXPECT_EQ(Resources::findFile("../fixtures/knife/1", ".png"), "");
    EXPECT_EQ(Resources::findFile("knife/1", ".png"), fixtures + "/knife/1.png");
    // Four calls were refused but three messages are expected: a refusal does not always log.
    EXPECT_EQ(log.messages.size(), 3u) << ::testing::PrintToString(log.messages);
}

}  // namespace
