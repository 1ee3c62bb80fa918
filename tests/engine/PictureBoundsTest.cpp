// Picture bounds: a PNG whose header claims more pixels than the bound, or a file that is not
// a PNG, is refused from its first bytes, both when a sprite is looked up and when its pixels
// are decoded; a picture within the bound decodes as before.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "LogCapture.h"
#include "engine/Paths.h"
#include "engine/PictureBounds.h"
#include "engine/Resources.h"

namespace {

namespace pictures = engine::pictures;

std::string readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A real PNG's bytes with the size in its header replaced (the decoder never gets that far).
std::string claiming(std::string png, uint32_t width, uint32_t height) {
    for (int i = 0; i < 4; ++i) {
        png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
        png[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    return png;
}

class PictureBounds : public ::testing::Test {
protected:
    void SetUp() override {
        knife = readFile(std::string(ZW_TEST_DATA_DIR) + "/engine/fixtures/knife/1.png");
    }
    std::string knife;
};

TEST_F(PictureBounds, HeadersBeyondTheBoundOrNotPngAreRefusedBeforeDecoding) {
    ASSERT_GT(knife.size(), 24u);
    const struct {
        std::string bytes;
        const char* why;  // nullptr: decodes
    } cases[] = {
        {knife, nullptr},
        {claiming(knife, 4096, 4096), "unreadable"},  // within the bound: handed to the decoder
        {claiming(knife, 30000, 30000), "refused: 30000x30000 pixels, more than 16777216"},
        {claiming(knife, 4096, 4097), "refused: 4096x4097 pixels"},
        {claiming(knife, 0xFFFFFFFF, 0xFFFFFFFF), "refused: 4294967295x4294967295 pixels"},
        {"GIF89a" + std::string(40, '\0'), "refused: not a PNG picture"},
        {knife.substr(0, 20), "refused: not a PNG picture"},
        {"", "unreadable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why ? c.why : "decodes");
        const pictures::Probe p = pictures::probe(c.bytes.data(), c.bytes.size());
        if (!c.why) {
            EXPECT_EQ(p.error, "");
            EXPECT_EQ(p.width, 48);
            EXPECT_EQ(p.height, 150);
        } else {
            EXPECT_THAT(p.error, ::testing::StartsWith(c.why));
        }
    }
}

TEST_F(PictureBounds, ASpriteWhoseHeaderClaimsTooMuchIsMissingWithTheReason) {
    const std::string dir = ::testing::TempDir() + "zw-picture-bounds";
    std::filesystem::create_directories(dir + "/board");
    std::ofstream(dir + "/board/huge.png", std::ios::binary) << claiming(knife, 30000, 30000);
    std::ofstream(dir + "/board/fine.png", std::ios::binary) << knife;
    engine::paths::setAssetsDir(dir);
    engine::Resources::clearCache();
    testing_support::LogCapture log;
    EXPECT_EQ(engine::Resources::sprite("board/huge"), nullptr);
    ASSERT_NE(engine::Resources::sprite("board/fine"), nullptr);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_THAT(log.messages[0], ::testing::HasSubstr("30000x30000 pixels, more than 16777216"));
    engine::Resources::clearCache();
    std::filesystem::remove_all(dir);
}

}  // namespace
