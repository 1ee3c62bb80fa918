// Pictures decoded ahead (engine/Preload.h): off screen nothing is decoded ahead and the list
// counts as ready; decoding ahead (as a window does, asked for here off screen) makes every
// listed picture ready without a decode in a drawn frame; and a trimmed picture draws the same
// pixels as the whole one, upright, nine-sliced and as a mesh.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "RenderStubs.h"
#include "engine/Canvas.h"
#include "engine/Display.h"
#include "engine/FrameLoop.h"
#include "engine/Node.h"
#include "engine/Paths.h"
#include "engine/Preload.h"
#include "engine/Render.h"
#include "engine/Scene.h"

using namespace engine;
using testing_support::StubImage;

namespace {

// The picture as a two-triangle mesh over its rectangle (the mesh path needs the whole picture).
class TestMesh : public Cloneable<TestMesh>, public Drawable {
public:
    std::string sprite;
    std::vector<Vertex> vertices;
    std::vector<int> indices{0, 1, 2, 0, 2, 3};
    void draw(RenderContext& context) const override {
        GeometryDraw g;
        g.sprite = sprite;
        g.transform = node()->localToWorld();
        g.vertices = &vertices;
        g.indices = &indices;
        context.drawGeometry(g);
    }
};

// board/1_p1: a broken piece, 360 x 360, whose content fills under half of the picture.
constexpr const char* kPiece = "board/1_p1";
constexpr int kSize = 360;

class PreloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        Scene::reset();
        FrameLoop::reset();
    }
    void TearDown() override {
        display.reset();
        preload::setOffScreenAhead(false);
        Scene::reset();
    }
    void open() {
        DisplayDef def;
        def.title = "test";
        def.headless = true;
        display = Display::open(def);
        ASSERT_TRUE(display);
        canvas = Node::create("Canvas");
        canvas->addComponent<Canvas>();
    }
    // Frames until the list is ready (a worker decodes it); false after five seconds.
    bool drawUntilReady() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!preload::progress().done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            display->renderFrame();
            SDL_Delay(1);
        }
        return true;
    }
    // The piece with its bottom left at canvas (x, y): whole pixels, one unit a pixel.
    StubImage* piece(float x, float y) {
        Node* n = Node::create("piece", canvas);
        n->setLocalPosition(x, y);
        auto* img = n->addComponent<StubImage>();
        img->sprite = kPiece;
        img->d.rect = {0, 0, kSize, kSize};
        img->d.color = {1, 1, 1, 1};
        return img;
    }

    std::unique_ptr<Display> display;
    Node* canvas = nullptr;
};

// Over black: how the picture's pixel at (x, y) shows.
FramePixels::Pixel overBlack(SDL_Surface* rgba, int x, int y) {
    const auto* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
    auto mul = [&](int c) { return static_cast<uint8_t>((c * p[3] + 127) / 255); };
    return {mul(p[0]), mul(p[1]), mul(p[2]), 255};
}

}  // namespace

TEST_F(PreloadTest, OffScreenNothingIsDecodedAheadAndTheListCountsAsReady) {
    open();
    preload::pictures({kPiece, "ui/white"});
    preload::folders({"knife"});
    EXPECT_TRUE(preload::progress().done());
    EXPECT_EQ(preload::progress().fraction(), 1.0f);
    for (int i = 0; i < 3; ++i) display->renderFrame();
    EXPECT_EQ(preload::textureBytes(), 0u) << "nothing drawn, nothing decoded";
    piece(-360, 0);
    display->capture();
    EXPECT_GT(preload::textureBytes(), 0u) << "decoded by the frame that drew it";
    EXPECT_EQ(preload::decodedInFrame(), 0u) << "off screen that is the rule, not a miss";
}

TEST_F(PreloadTest, DecodingAheadReadiesTheListBeforeAnyFrameDrawsIt) {
    preload::setOffScreenAhead(true);
    open();
    const size_t missesBefore = preload::decodedInFrame();
    preload::pictures({kPiece, "ui/white", "no/such/picture"});
    preload::folders({"knife"});
    display->renderFrame();  // the first frame: nothing decoded yet
    EXPECT_FALSE(preload::progress().done());
    EXPECT_EQ(preload::textureBytes(), 0u) << "the first frame decodes nothing it does not show";
    ASSERT_TRUE(drawUntilReady()) << preload::progress().ready << " of " << preload::progress().total;
    EXPECT_GE(preload::progress().total, 3u + 16u) << "the folder became its pictures";
    const size_t bytes = preload::textureBytes();
    EXPECT_GT(bytes, 0u);

    piece(-360, 0);
    Node* knife = Node::create("knife", canvas);
    auto* img = knife->addComponent<StubImage>();
    img->sprite = "knife/3";
    img->d.rect = {-50, -100, 100, 200};
    img->d.color = {1, 1, 1, 1};
    display->capture();
    EXPECT_EQ(preload::decodedInFrame(), missesBefore) << "every drawn picture was ready";
    EXPECT_EQ(preload::textureBytes(), bytes) << "nothing more was made for the frame";
}

TEST_F(PreloadTest, DrawnBeforeItsTurnThePictureIsDecodedInTheFrameAndCounted) {
    preload::setOffScreenAhead(true);
    open();
    const size_t missesBefore = preload::decodedInFrame();
    preload::folders({"usericon"});
    display->renderFrame();
    piece(-360, 0)->sprite = "board/2_p1";  // not on the list
    display->renderFrame();
    EXPECT_EQ(preload::decodedInFrame(), missesBefore + 1);
    ASSERT_TRUE(drawUntilReady());
}

// The trimmed texture is all there is of the piece; drawn upright at its size, as nine slices
// and as a mesh it shows the picture's own pixels, margins included.
TEST_F(PreloadTest, TrimmedPictureDrawsTheWholePicturesPixels) {
    SDL_Surface* loaded = IMG_Load((paths::assetsDir() + "/" + kPiece + ".png").c_str());
    ASSERT_TRUE(loaded);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_TRUE(rgba);

    for (const char* way : {"upright", "sliced", "mesh"}) {
        SCOPED_TRACE(way);
        open();
        // Bottom left at canvas (-360, 0): frame pixels x 0..360, y 280..640.
        if (std::string(way) == "mesh") {
            Node* n = Node::create("mesh", canvas);
            n->setLocalPosition(-360, 0);
            auto* mesh = n->addComponent<TestMesh>();
            mesh->sprite = kPiece;
            const Color white{1, 1, 1, 1};
            mesh->vertices = {{{0, 0}, white, {0, 0}},
                              {{0, kSize}, white, {0, 1}},
                              {{kSize, kSize}, white, {1, 1}},
                              {{kSize, 0}, white, {1, 0}}};
        } else {
            StubImage* img = piece(-360, 0);
            if (std::string(way) == "sliced")
                for (float& b : img->d.border) b = 40;
        }
        const FramePixels f = display->capture();
        int worst = 0;
        double sum = 0;
        int count = 0;
        for (int y = 0; y < kSize; y += 3)
            for (int x = 0; x < kSize; x += 3) {
                const auto want = overBlack(rgba, x, y), got = f.at(x, 280 + y);
                const int r = std::abs(want.r - got.r), g = std::abs(want.g - got.g), b = std::abs(want.b - got.b);
                worst = std::max({worst, r, g, b});
                sum += (r + g + b) / 3.0;
                ++count;
            }
        if (std::string(way) == "mesh")  // the software mesh samples unfiltered, half a pixel off
            EXPECT_LE(sum / count, 4.0) << "mean channel difference from the picture";
        else
            EXPECT_LE(worst, 4) << "largest channel difference from the picture";
        display.reset();
        Scene::reset();
    }
    SDL_FreeSurface(rgba);
}
