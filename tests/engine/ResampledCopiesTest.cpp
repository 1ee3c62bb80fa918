// The renderer's resampled copies within their byte budget (two frames' worth of pixels): copies
// in use stay, the one drawn longest ago makes room for a new one, and one too large for the
// budget is never made. On a GL renderer (SDL's off-screen driver, where it has one) copies made
// after others of the same size were dropped still hold their own pixels.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "RendererResample.h"

using namespace engine;

namespace {

constexpr int kFrame = 64;                          // the renderer's output, pixels a side
constexpr size_t kCopyBytes = kFrame * kFrame * 4;  // a copy of the whole frame
constexpr size_t kBudget = ResampledCopies::kBudgetFrames * kCopyBytes;

class ResampledCopiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        target = SDL_CreateRGBSurfaceWithFormat(0, kFrame, kFrame, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(target, nullptr);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr);
        for (SDL_Texture*& t : sources) {
            t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 128, 128);
            ASSERT_NE(t, nullptr);
        }
        copies = std::make_unique<ResampledCopies>(renderer);
    }
    void TearDown() override {
        copies.reset();
        for (SDL_Texture* t : sources) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
    // A frame drawing each of `drawn` whole at `size` pixels a side: the copy each one gets.
    std::vector<SDL_Texture*> frame(std::initializer_list<SDL_Texture*> drawn, int size = kFrame) {
        copies->beginFrame();
        std::vector<SDL_Texture*> out;
        const SDL_Rect whole{0, 0, 128, 128};
        for (SDL_Texture* t : drawn) out.push_back(copies->find(t, whole, size, size));
        return out;
    }
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* sources[3]{};
    std::unique_ptr<ResampledCopies> copies;
};

}  // namespace

TEST_F(ResampledCopiesTest, CopiesInUseStayAndTheOneDrawnLongestAgoMakesRoom) {
    SDL_Texture *a = sources[0], *b = sources[1], *c = sources[2];
    frame({a, b});
    const std::vector<SDL_Texture*> ab = frame({a, b});
    ASSERT_TRUE(ab[0] && ab[1]) << "two frames running at one size: copied";
    EXPECT_EQ(copies->bytes(), kBudget);

    // A third while both are in use: no room, and no copy taking another's turn.
    for (int i = 0; i < 5; ++i) {
        const std::vector<SDL_Texture*> abc = frame({a, b, c});
        EXPECT_EQ(abc[0], ab[0]);
        EXPECT_EQ(abc[1], ab[1]);
        EXPECT_EQ(abc[2], nullptr) << "frame " << i;
        EXPECT_LE(copies->bytes(), kBudget);
    }

    // Once the first is no longer drawn, its copy makes room for the third.
    frame({b, c});
    frame({b, c});
    const std::vector<SDL_Texture*> bc = frame({b, c});
    EXPECT_EQ(bc[0], ab[1]);
    EXPECT_NE(bc[1], nullptr);
    EXPECT_EQ(copies->bytes(), kBudget);
}

TEST_F(ResampledCopiesTest, ACopyLargerThanTheBudgetIsNeverMade) {
    // Twice the frame a side: four frames' worth of pixels.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(frame({sources[0]}, 2 * kFrame)[0], nullptr) << "frame " << i;
    EXPECT_EQ(copies->bytes(), 0u);
    // The frame's size still is.
    frame({sources[0]});
    EXPECT_NE(frame({sources[0]})[0], nullptr);
}

namespace {

// An SDL GL renderer without a display: SDL's off-screen video driver over EGL.
class ResampledCopiesOnGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no off-screen video: " << SDL_GetError();
        window = SDL_CreateWindow("copies", 0, 0, kFrame, kFrame, SDL_WINDOW_OPENGL);
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        SDL_RendererInfo info{};
        if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name) != "opengl")
            GTEST_SKIP() << "no OpenGL renderer off screen";
    }
    void TearDown() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Texture* picture(Uint32 argb) {
        std::vector<Uint32> pixels(128 * 128, argb);
        SDL_Texture* t =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 128, 128);
        if (t) SDL_UpdateTexture(t, nullptr, pixels.data(), 128 * 4);
        return t;
    }
    // The copy of `source` at `size` pixels a side, made over two frames, drawn on the frame: the
    // colour at its centre.
    Uint32 drawnCopy(ResampledCopies& copies, SDL_Texture* source, int size) {
        const SDL_Rect whole{0, 0, 128, 128};
        SDL_Texture* copy = nullptr;
        for (int i = 0; i < 2; ++i) {
            copies.beginFrame();
            copy = copies.find(source, whole, size, size);
        }
        if (!copy) return 0;
        SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
        SDL_RenderClear(renderer);
        const SDL_Rect at{0, 0, size, size};
        SDL_RenderCopy(renderer, copy, nullptr, &at);
        Uint32 pixel = 0;
        const SDL_Rect centre{size / 2, size / 2, 1, 1};
        SDL_RenderReadPixels(renderer, &centre, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        return pixel;
    }
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

}  // namespace

TEST_F(ResampledCopiesOnGlTest, ACopyMadeAfterOthersOfItsSizeWentHoldsItsOwnPixels) {
    const Uint32 red = 0xffff0000, green = 0xff00ff00;
    SDL_Texture* first = picture(red);
    SDL_Texture* second = picture(green);
    ASSERT_TRUE(first && second);
    ResampledCopies copies(renderer);
    EXPECT_EQ(drawnCopy(copies, first, kFrame), red);
    copies.forget(first);
    EXPECT_EQ(drawnCopy(copies, second, kFrame), green) << "the same size again";
    EXPECT_EQ(drawnCopy(copies, second, kFrame / 2), green) << "another size";
    copies.clear();
    EXPECT_EQ(drawnCopy(copies, first, kFrame / 2), red) << "a size used before";
    copies.clear();
    SDL_DestroyTexture(first);
    SDL_DestroyTexture(second);
}
