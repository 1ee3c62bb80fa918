// The renderer's text engine on its own, over a software renderer: the label textures it makes
// while its cache of open fonts fills up and empties, its cache of label textures within its
// byte budget, and the outline of a bold title.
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
#include "TextOutline.h"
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

// A label's pixels as made (ARGB8888): copied without blending onto a clear target of its
// renderer and read back.
std::vector<uint32_t> readLabel(SDL_Renderer* r, const TextImage& image) {
    std::vector<uint32_t> out(static_cast<size_t>(image.width) * image.height);
    SDL_Texture* target =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, image.width, image.height);
    if (!target || SDL_SetRenderTarget(r, target) != 0) return {};
    SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(r, image.texture, nullptr, nullptr);
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), image.width * 4) != 0) out.clear();
    SDL_SetRenderTarget(r, nullptr);
    SDL_DestroyTexture(target);
    return out;
}

// SDL_ttf joins an outline's glyphs with a bitwise OR of their coverage: a see-through outline
// came out darker wherever two letters' outlines overlap (a dark seam between "P" and "I").
// The outline is now as see-through everywhere as its colour says.
TEST_F(FontEngineTest, ASeeThroughOutlineIsEvenWhereLettersOverlap) {
    TextRequest q;
    q.text = "SPIN";
    q.pixelSize = 62;
    q.bold = true;
    q.outline = 5;
    q.outlineRgba[3] = 0x99;
    std::unique_ptr<FontEngine> f = fonts();
    const TextImage* image = f->render(q);
    ASSERT_TRUE(image && image->texture);
    int outlinePixels = 0, darker = 0;
    for (const uint32_t p : readLabel(renderer, *image)) {
        const uint32_t a = p >> 24, lightest = std::max({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF});
        if (a == 0 || lightest > 0) continue;  // clear, or touched by the white fill
        ++outlinePixels;
        if (a > 0x99) ++darker;
    }
    EXPECT_GT(outlinePixels, 1000);
    EXPECT_EQ(darker, 0) << "outline pixels more opaque than the outline colour";
}

// The outline's mending on small pictures: each row is one outline drawn opaque, before and
// after mending with an opaque colour. A one-pixel crack between two covered pixels is filled
// up to the weaker side; an outer edge, a gap of two and a pixel already covered stay.
TEST(TextOutline, FillsOnePixelCracksAndLeavesEdgesAlone) {
    struct Case {
        std::vector<uint8_t> before, after;
    };
    const Case cases[] = {
        {{0xff, 0x06, 0xe0}, {0xff, 0xe0, 0xe0}},
        {{0x00, 0x40, 0xff}, {0x00, 0x40, 0xff}},
        {{0xff, 0x00, 0x00, 0xff}, {0xff, 0x00, 0x00, 0xff}},
        {{0x80, 0xf0, 0x80}, {0x80, 0xf0, 0x80}},
    };
    for (const Case& c : cases) {
        const int w = static_cast<int>(c.before.size());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(s);
        auto* px = static_cast<uint32_t*>(s->pixels);
        for (int x = 0; x < w; ++x) px[x] = (uint32_t{c.before[x]} << 24) | 0x102030u;
        engine::mendOutline(s, SDL_Color{0x10, 0x20, 0x30, 0xff});
        for (int x = 0; x < w; ++x) {
            EXPECT_EQ(px[x] >> 24, c.after[x]) << "pixel " << x << " of a row starting " << int{c.before[0]};
            if (c.after[x]) {
                EXPECT_EQ(px[x] & 0xFFFFFFu, 0x102030u);
            }
        }
        SDL_FreeSurface(s);
    }
    // The colour's own alpha goes on last: a full pixel of a 60 % colour is 60 % covered.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(s);
    *static_cast<uint32_t*>(s->pixels) = 0xff000000u;
    engine::mendOutline(s, SDL_Color{0, 0, 0, 0x99});
    EXPECT_EQ(*static_cast<uint32_t*>(s->pixels) >> 24, 0x99u);
    SDL_FreeSurface(s);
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
