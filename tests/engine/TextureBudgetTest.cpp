// The renderer's picture textures within their byte budget: past it, pictures left undrawn for a
// while give up their textures (oldest first, and whoever kept their pointers hears of it), what
// was drawn lately stays even over the budget, and a picture drawn again comes back whole and is
// counted as decoded anew.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "RendererTextures.h"

using namespace engine;

namespace {

class TextureBudgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(target, nullptr);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
    // Frames in which only `paths` are drawn.
    void frames(RendererTextures& textures, long count, std::initializer_list<const char*> paths) {
        for (long i = 0; i < count; ++i) {
            textures.beginFrame([&](SDL_Texture* t) { dropped.insert(t); });
            for (const char* path : paths) textures.get(path, false);
        }
    }
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::set<SDL_Texture*> dropped;
};

constexpr const char* kOld = "board/1";
constexpr const char* kLater = "board/2";
constexpr const char* kDrawn = "knife/1";

}  // namespace

TEST_F(TextureBudgetTest, IdlePicturesGoOldestFirstAndComeBackWhenDrawnAgain) {
    // A budget that holds the drawn knife and one board.
    RendererTextures probe(renderer);
    frames(probe, 1, {kOld, kLater, kDrawn});
    const size_t old = probe.get(kOld, false).bytes(), later = probe.get(kLater, false).bytes();
    const size_t drawn = probe.get(kDrawn, false).bytes();
    ASSERT_GT(old, 0u);
    ASSERT_GT(later, 0u);
    ASSERT_GT(drawn, 0u);
    probe.clear();

    RendererTextures textures(renderer, drawn + later);
    frames(textures, 1, {kOld, kDrawn});
    SDL_Texture* oldTexture = textures.get(kOld, false).trimmed ? textures.get(kOld, false).trimmed
                                                                : textures.get(kOld, false).texture;
    frames(textures, 1, {kLater, kDrawn});
    EXPECT_EQ(textures.textureBytes(), old + later + drawn);
    frames(textures, RendererTextures::kIdleFrames, {kDrawn});
    EXPECT_EQ(textures.textureBytes(), old + later + drawn) << "not idle long enough yet";
    frames(textures, 60, {kDrawn});
    EXPECT_EQ(textures.textureBytes(), later + drawn)
        << "the one drawn longest ago went, enough for the budget";
    EXPECT_TRUE(dropped.count(oldTexture));
    EXPECT_EQ(textures.reloaded(), 0u);

    const TextureEntry& back = textures.get(kOld, false);
    EXPECT_EQ(back.bytes(), old) << "drawn again, whole";
    EXPECT_EQ(textures.reloaded(), 1u);
}

TEST_F(TextureBudgetTest, WhatWasDrawnLatelyStaysOverTheBudget) {
    RendererTextures textures(renderer, 1);
    frames(textures, 3 * RendererTextures::kIdleFrames, {kOld, kLater, kDrawn});
    EXPECT_GT(textures.textureBytes(), 1u);
    EXPECT_TRUE(dropped.empty());
    EXPECT_EQ(textures.reloaded(), 0u);
}
