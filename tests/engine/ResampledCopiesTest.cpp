// The renderer's resampled copies within their byte budget (two frames' worth of pixels): copies
// in use stay, the one drawn longest ago makes room for a new one, and one too large for the
// budget is never made.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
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
