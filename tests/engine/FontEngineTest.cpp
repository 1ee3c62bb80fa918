// The renderer's text engine on its own, over a software renderer: the label textures it makes
// while its cache of open fonts fills up and empties, and its cache of label textures within its
// byte budget.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "FontEngine.h"
#include "engine/Paths.h"
#include "engine/Render.h"

namespace {

using engine::FontEngine;
using engine::TextImage;
using engine::TextRequest;

class FontEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(surface);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_TRUE(renderer);
        engine::TextMetrics::setLanguage("zh-CN");
#if defined(__GLIBC__)
        // Freed memory is scribbled over, so that a font read after it was closed reads nonsense
        // instead of the numbers it had (the sanitizer build reports such a read by itself).
        mallopt(M_PERTURB, 0xAB);
#endif
    }
    void TearDown() override {
#if defined(__GLIBC__)
        mallopt(M_PERTURB, 0);
#endif
        engine::TextMetrics::setLanguage("");
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    // The main face and the Chinese one, as the game chains them.
    std::unique_ptr<FontEngine> fonts() {
        const std::string dir = engine::paths::assetsDir() + "/fonts/";
        auto f = std::make_unique<FontEngine>(
            renderer,
            std::vector<engine::FontFace>{
                {dir + "DejaVuSans.ttf", dir + "DejaVuSans-Bold.ttf", "", ""},
                {dir + "NotoSansCJK-zh-CN-Regular.otf", dir + "NotoSansCJK-zh-CN-Bold.otf", "zh-CN", ""}});
        EXPECT_TRUE(f->ready());
        return f;
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// A label is made from several open fonts (the main face and the fallback, plain and outlined).
// Whenever the cache of open fonts fills up in the middle of a label, the label still comes out
// as it does from an empty cache: one line, not the height of a font that was closed under it
// (which once asked the software renderer for terabytes when the label was drawn).
TEST_F(FontEngineTest, ALabelMadeAsTheFontCacheFillsUpIsTheSizeOfOneMadeFromAnEmptyOne) {
    TextRequest q;
    q.text = "现金";
    q.pixelSize = 15;
    q.bold = true;
    q.outline = 2;
    std::unique_ptr<FontEngine> empty = fonts();
    const TextImage* fresh = empty->render(q);
    ASSERT_TRUE(fresh);
    const int width = fresh->width, height = fresh->height;
    ASSERT_GT(width, 0);
    ASSERT_LT(height, 40) << "one line at 15 px";

    // Other sizes of the main face open first (labels measured at other window sizes), a few
    // short of a full cache and up to a full one, so that it fills up at each step of the label.
    const int cap = static_cast<int>(FontEngine::kFontCacheCap);
    for (int open = cap - 8; open <= cap; ++open) {
        SCOPED_TRACE(open);
        std::unique_ptr<FontEngine> busy = fonts();
        for (int size = 100; size < 100 + open; ++size) busy->measureLine("A", size, false);
        const TextImage* image = busy->render(q);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, width);
        EXPECT_EQ(image->height, height);
    }
}

// A new score a frame, as a counter shows them: the cache stays within its budget all along
// (old values go, a batch at a time), and a value drawn again after it went comes back the same.
TEST_F(FontEngineTest, TheTextCacheStaysWithinItsBudgetAndALabelThatWentComesBackTheSame) {
    std::unique_ptr<FontEngine> engine = fonts();
    std::vector<std::string> texts;
    for (int i = 0; i < 400; ++i) texts.push_back("Score " + std::to_string(100000 + i));
    TextRequest q;
    q.pixelSize = 96;
    q.outline = 3;
    q.text = texts[0];
    const TextImage* first = engine->render(q);
    ASSERT_TRUE(first);
    const int width = first->width, height = first->height;
    size_t most = 0;
    for (size_t i = 1; i < texts.size(); ++i) {
        engine->beginFrame();
        q.text = texts[i];
        ASSERT_TRUE(engine->render(q));
        most = std::max(most, engine->cachedTextBytes());
        ASSERT_LE(engine->cachedTextBytes(), FontEngine::kTextCacheBytes) << texts[i];
    }
    ASSERT_LT(engine->cachedTexts(), texts.size()) << "the budget let the oldest go";
    EXPECT_GT(most, FontEngine::kTextCacheBytes / 2) << "labels large enough to fill it";

    engine->beginFrame();
    q.text = texts[0];
    const TextImage* again = engine->render(q);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->texture);
    EXPECT_EQ(again->width, width);
    EXPECT_EQ(again->height, height);
}

// Labels drawn every frame stay however much they hold (made anew each frame they would cost
// their making every frame), and a label nobody draws goes once it has been idle for a while.
TEST_F(FontEngineTest, LabelsDrawnLatelyStayOverTheBudgetAndIdleOnesGo) {
    std::unique_ptr<FontEngine> engine = fonts();
    TextRequest q;
    q.pixelSize = 200;
    std::vector<std::string> texts;
    for (char c = 'A'; c < 'M'; ++c) texts.push_back(std::string(4, c));
    auto drawAll = [&] {
        std::vector<SDL_Texture*> made;
        for (const std::string& t : texts) {
            q.text = t;
            const TextImage* image = engine->render(q);
            made.push_back(image ? image->texture : nullptr);
        }
        return made;
    };
    q.text = "once";
    ASSERT_TRUE(engine->render(q));
    engine->beginFrame();
    const std::vector<SDL_Texture*> made = drawAll();
    ASSERT_GT(engine->cachedTextBytes(), FontEngine::kTextCacheBytes) << "a screen larger than the budget";
    for (long frame = 0; frame < FontEngine::kTextIdleFrames + 60; ++frame) {
        engine->beginFrame();
        ASSERT_EQ(drawAll(), made) << "the same textures, frame " << frame;
    }
    EXPECT_EQ(engine->cachedTexts(), texts.size()) << "the label drawn once went";
}

}  // namespace
