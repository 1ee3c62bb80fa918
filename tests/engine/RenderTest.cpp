// Renderer tests: a headless frame drawn from a small scene, checked at known pixels (never a
// whole-image golden file, so art changes do not break them), the canvas fitting of Screen,
// and screenshots.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>

#include "RenderStubs.h"
#include "engine/Automation.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/ComponentFactory.h"
#include "engine/Display.h"
#include "engine/FrameLoop.h"
#include "engine/Input.h"
#include "engine/LivePicture.h"
#include "engine/Node.h"
#include "engine/Render.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"

using namespace engine;

namespace {

using testing_support::StubImage;
using testing_support::StubLabel;

// Clips its children to its rectangle, like a scroll view's viewport.
class TestClip : public Cloneable<TestClip>, public Drawable {
public:
    Rect rect;
    void draw(RenderContext& context) const override { context.pushClip(node()->localToWorld(), rect); }
    void drawAfterChildren(RenderContext& context) const override { context.popClip(); }
};

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        Scene::reset();
        FrameLoop::reset();
    }
    void TearDown() override {
        display.reset();
        Scene::reset();
    }
    void open(int w = 720, int h = 1280) {
        display = Display::open({"test", w, h, true, false});
        ASSERT_TRUE(display);
    }
    Node* canvas() {
        if (!canvas_) {
            canvas_ = Node::create("Canvas");
            canvas_->addComponent<Canvas>();
        }
        return canvas_;
    }
    // A plain-coloured box in canvas space centred at (x, y).
    StubImage* box(float x, float y, float w, float h, Color c, Node* parent = nullptr) {
        Node* n = Node::create("box", parent ? parent : canvas());
        n->setLocalPosition(x, y);
        auto* img = n->addComponent<StubImage>();
        img->d.rect = {-w / 2, -h / 2, w, h};
        img->d.color = c;
        return img;
    }
    SpriteRenderer* worldSprite(float x, float y, float size, Color c, float degrees = 0) {
        Node* n = Node::create("sprite");
        n->setLocalPosition(x, y);
        n->setLocalEulerAngles({0, 0, degrees});
        auto* s = n->addComponent<SpriteRenderer>();
        s->sprite = "ui/white";
        s->size = {size, size};
        s->color = c;
        return s;
    }
    void addCamera() { Node::create("Camera")->addComponent<Camera>()->orthographicSize = 640; }

    std::unique_ptr<Display> display;
    Node* canvas_ = nullptr;
};

::testing::AssertionResult near(FramePixels::Pixel p, int r, int g, int b, int tolerance = 12) {
    if (std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel is (" << int(p.r) << ", " << int(p.g) << ", " << int(p.b)
                                         << "), expected (" << r << ", " << g << ", " << b << ")";
}

int brightPixels(const FramePixels& f, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (f.at(x, y).r > 128) ++n;
    return n;
}

}  // namespace

// World through the camera (y up, centred) under the UI: plain, rotated and filled sprites,
// alpha and text land where the transforms put them.
TEST_F(RenderTest, SceneDrawsAtKnownPixels) {
    open();
    addCamera();
    worldSprite(-200, 400, 100, {1, 0, 0, 1});               // pixel centre (160, 240)
    worldSprite(200, 400, 100, {0, 1, 0, 1}, 45);            // pixel centre (560, 240), a diamond
    StubImage* half = box(0, -300, 400, 200, {0, 0, 1, 1});  // x 160..560, y 840..1040
    half->d.fill = FillMethod::Horizontal;
    half->d.fillAmount = 0.5f;
    StubImage* radial = box(-200, -50, 200, 200, {1, 1, 0, 1});  // pixel centre (160, 690)
    radial->d.fill = FillMethod::Radial360;
    radial->d.fillAmount = 0.25f;
    radial->d.fillOrigin = 2;                  // from the top, clockwise: the top right quarter
    box(200, -50, 100, 100, {1, 1, 1, 0.5f});  // half-transparent white at (560, 690)
    Node* labelNode = Node::create("label", canvas());
    labelNode->setLocalPosition(0, 150);  // box x 60..660, y 430..550
    auto* label = labelNode->addComponent<StubLabel>();
    label->text = "HELLO";
    label->d.rect = {-300, -60, 600, 120};
    label->d.fontSize = 80;

    const FramePixels f = display->capture();
    ASSERT_EQ(f.width, 720);
    ASSERT_EQ(f.height, 1280);
    EXPECT_TRUE(near(f.at(160, 240), 255, 0, 0));
    EXPECT_TRUE(near(f.at(215, 240), 0, 0, 0)) << "outside the plain sprite";
    EXPECT_TRUE(near(f.at(625, 240), 0, 255, 0)) << "a corner of the rotated square";
    EXPECT_TRUE(near(f.at(605, 195), 0, 0, 0)) << "where the unrotated corner would be";
    EXPECT_TRUE(near(f.at(260, 940), 0, 0, 255)) << "filled half";
    EXPECT_TRUE(near(f.at(460, 940), 0, 0, 0)) << "unfilled half";
    EXPECT_TRUE(near(f.at(210, 640), 255, 255, 0)) << "radial: top right quarter";
    EXPECT_TRUE(near(f.at(110, 640), 0, 0, 0)) << "radial: top left quarter";
    EXPECT_TRUE(near(f.at(210, 740), 0, 0, 0)) << "radial: bottom right quarter";
    EXPECT_TRUE(near(f.at(560, 690), 128, 128, 128, 4)) << "alpha blends with the background";
    const int inside = brightPixels(f, 60, 430, 660, 550);
    EXPECT_GT(inside, 2000) << "the label's glyphs";
    EXPECT_EQ(brightPixels(f, 0, 555, 720, 585) + brightPixels(f, 0, 390, 720, 425), 0)
        << "nothing outside its box";
}

// A picture or a label under a broken scale (not a number, infinite, collapsed on an axis, or
// far beyond the screen) draws nothing, straight or turned, and the frame still comes out: such
// a size once reached SDL's software renderer, which asked for a scratch picture of terabytes.
TEST_F(RenderTest, ABrokenScaleDrawsNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct Case {
        float sx, sy;
    } cases[] = {{nan, nan}, {inf, inf}, {1, 0}, {0, 1}, {1, 1e5f}, {1e5f, 1}};
    for (const Case& c : cases)
        for (float degrees : {0.0f, 30.0f}) {
            SCOPED_TRACE(testing::Message() << c.sx << " x " << c.sy << " turned " << degrees);
            display.reset();
            Scene::reset();
            canvas_ = nullptr;
            open();
            box(0, -500, 100, 100, {0, 1, 0, 1});  // pixel centre (360, 1140): drawn as ever
            StubImage* broken = box(0, 0, 40, 40, {1, 1, 1, 1});
            broken->node()->setLocalScale({c.sx, c.sy, 1});
            broken->node()->setLocalEulerAngles({0, 0, degrees});
            Node* labelNode = Node::create("label", canvas());
            labelNode->setLocalScale({c.sx, c.sy, 1});
            labelNode->setLocalEulerAngles({0, 0, degrees});
            auto* label = labelNode->addComponent<StubLabel>();
            label->text = "HELLO";
            label->d.rect = {-50, -20, 100, 40};
            label->d.fontSize = 30;

            const FramePixels f = display->capture();
            ASSERT_EQ(f.width, 720);
            EXPECT_TRUE(near(f.at(360, 1140), 0, 255, 0));
            EXPECT_EQ(brightPixels(f, 0, 0, 720, 1000), 0);
        }
}

// Every canvas fitting: taller screens grow the canvas in height, wider ones in width up to 3:4,
// and past that it is centred between bars.
TEST_F(RenderTest, ScreenFitsTheCanvas) {
    struct Case {
        int w, h;
        float ppu, canvasW, canvasH, originX;
    } cases[] = {
        {720, 1280, 1.0f, 720, 1280, 0},  // 9:16
        {1080, 1920, 1.5f, 720, 1280, 0},
        {1080, 2160, 1.5f, 720, 1440, 0},                      // 9:18, taller
        {1536, 2048, 1.6f, 960, 1280, 0},                      // 3:4, the widest without bars
        {900, 1280, 1.0f, 900, 1280, 0},                       // between the two
        {1280, 720, 0.5625f, 960, 1280, (1280 - 540) / 2.0f},  // landscape: bars
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Screen::setPixelSize(c.w, c.h);
        EXPECT_FLOAT_EQ(Screen::pixelsPerUnit(), c.ppu);
        EXPECT_FLOAT_EQ(Screen::canvasSize().x, c.canvasW);
        EXPECT_FLOAT_EQ(Screen::canvasSize().y, c.canvasH);
        EXPECT_FLOAT_EQ(Screen::canvasOrigin().x, c.originX);
        EXPECT_FLOAT_EQ(Screen::canvasOrigin().y, 0);
        // Design (0, 0) is the canvas's top left pixel; the canvas's bottom right maps onto
        // the canvas's far corner, and canvas space and design space agree through the renderer.
        const Vec2 far = Screen::designToPixel(Screen::canvasSize());
        EXPECT_NEAR(far.x, c.originX + c.canvasW * c.ppu, 1e-3);
        EXPECT_NEAR(far.y, c.h, 1e-3);
        const Vec2 design{100, 200};
        const Vec2 viaCanvas = Canvas::canvasToPixel().apply(Canvas::designToCanvas(design));
        EXPECT_NEAR(viaCanvas.x, Screen::designToPixel(design).x, 1e-3);
        EXPECT_NEAR(viaCanvas.y, Screen::designToPixel(design).y, 1e-3);
        const Vec2 back = Screen::pixelToDesign(Screen::designToPixel(design));
        EXPECT_NEAR(back.x, 100, 1e-3);
        EXPECT_NEAR(back.y, 200, 1e-3);
    }
}

// A landscape window: the 3:4 canvas is centred and black bars cover the world at its sides.
TEST_F(RenderTest, LandscapeDrawsBarsOverTheWorld) {
    open(1280, 720);
    addCamera();
    worldSprite(0, 0, 4000, {1, 0, 0, 1});
    box(0, 0, 720, 1280, {1, 1, 1, 1});
    const FramePixels f = display->capture();
    EXPECT_TRUE(near(f.at(640, 360), 255, 255, 255));
    EXPECT_TRUE(near(f.at(10, 360), 0, 0, 0));
    EXPECT_TRUE(near(f.at(1270, 360), 0, 0, 0));
    EXPECT_TRUE(near(f.at(365, 360), 0, 0, 0)) << "left bar ends at 370";
    EXPECT_TRUE(near(f.at(380, 360), 255, 0, 0)) << "the world beside the 720 units";
    EXPECT_TRUE(near(f.at(445, 360), 255, 255, 255));
}

// Up to 3:4 the canvas reaches every edge: no bars over the world.
TEST_F(RenderTest, TabletDrawsNoBars) {
    open(1536, 2048);
    addCamera();
    worldSprite(0, 0, 4000, {1, 0, 0, 1});
    const FramePixels f = display->capture();
    for (int x : {0, 1535}) EXPECT_TRUE(near(f.at(x, 1024), 255, 0, 0)) << x;
}

// Nine-slice corners keep their pixels however far the middle stretches; the grey material
// desaturates; a clip limits children until the clip's node is done.
TEST_F(RenderTest, SlicedGreyAndClipped) {
    open();
    // ui/panel_inset is 96 x 96 with 28-pixel borders: native at x 0..96, stretched at x 200..600.
    for (auto [x, w] : {std::pair{48.0f, 96.0f}, std::pair{400.0f, 400.0f}}) {
        StubImage* img = box(x - 360, 640 - 48, w, 96, {1, 1, 1, 1});
        img->sprite = "ui/panel_inset";
        for (float& b : img->d.border) b = 28;
    }
    StubImage* grey = box(0, 300, 300, 120, {1, 1, 1, 1});  // pixel rect x 210..510, y 280..400
    grey->sprite = "ui/btn_green";
    grey->d.grey = true;
    StubImage* colour = box(0, 100, 300, 120, {1, 1, 1, 1});  // y 480..600
    colour->sprite = "ui/btn_green";

    Node* viewport = Node::create("viewport", canvas());
    viewport->setLocalPosition(0, -300);
    viewport->addComponent<TestClip>()->rect = {-100, -100, 200, 200};  // pixels x 260..460, y 840..1040
    box(0, 0, 600, 600, {1, 0, 1, 1}, viewport);
    box(0, -500, 100, 100, {0, 1, 1, 1});  // after the viewport: not clipped (pixel y 1090..1190)

    const FramePixels f = display->capture();
    for (int dy : {6, 14, 90 - 14}) {
        SCOPED_TRACE(dy);
        const auto nl = f.at(8, dy), sl = f.at(208, dy);
        const auto nr = f.at(96 - 8, dy), sr = f.at(600 - 8, dy);
        EXPECT_TRUE(near(sl, nl.r, nl.g, nl.b, 6)) << "left border";
        EXPECT_TRUE(near(sr, nr.r, nr.g, nr.b, 6)) << "right border";
    }
    const auto g = f.at(360, 330), c = f.at(360, 530);
    EXPECT_GT(c.g, c.r + 40) << "the plain button is green";
    EXPECT_LE(std::abs(g.r - g.g) + std::abs(g.g - g.b), 3) << "the grey one is not";
    EXPECT_TRUE(near(f.at(360, 940), 255, 0, 255));
    EXPECT_TRUE(near(f.at(200, 940), 0, 0, 0)) << "clipped away";
    EXPECT_TRUE(near(f.at(360, 820), 0, 0, 0)) << "clipped away";
    EXPECT_TRUE(near(f.at(360, 1140), 0, 255, 255)) << "a sibling after the viewport is not clipped";
}

// Labels wrap at the box width only when asked, and rich-text tags colour their runs.
TEST_F(RenderTest, TextWrapsAndColours) {
    open();
    auto label = [&](float y, bool wrap, const char* text) {
        Node* n = Node::create("label", canvas());
        n->setLocalPosition(0, y);
        auto* l = n->addComponent<StubLabel>();
        l->text = text;
        l->d.rect = {-100, -150, 200, 300};
        l->d.fontSize = 40;
        l->d.wrap = wrap;
        l->d.align = TextAlign::TopLeft;
        return l;
    };
    label(400, true, "AAAA AAAA AAAA");    // box x 260..460, y 90..390
    label(-100, false, "AAAA AAAA AAAA");  // box y 590..890
    label(-450, false, "<color=#00ff00>MM</color><color=#ff000080>MM</color>MM");  // top at y 940

    const FramePixels f = display->capture();
    auto rowsWithInk = [&](int y0, int y1) {
        int rows = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < 720; ++x)
                if (f.at(x, y).r > 128 || f.at(x, y).g > 128) {
                    ++rows;
                    break;
                }
        return rows;
    };
    EXPECT_GT(rowsWithInk(90, 390), 75) << "three wrapped lines";
    EXPECT_LT(rowsWithInk(590, 890), 50) << "one line";
    int green = 0, red = 0, white = 0;
    for (int y = 940; y < 1000; ++y)
        for (int x = 0; x < 720; ++x) {
            const auto p = f.at(x, y);
            if (p.g > 200 && p.r < 60 && p.b < 60) ++green;
            if (p.r > 100 && p.r < 160 && p.g < 30) ++red;  // half alpha over black
            if (p.r > 200 && p.g > 200 && p.b > 200) ++white;
        }
    EXPECT_GT(green, 100);
    EXPECT_GT(red, 100);
    EXPECT_GT(white, 100);
}

// A label lines up by the main face's line box: a fallback face with a deeper descent
// (Devanagari's) must not lift the whole label, so "0" after a Hindi word stands on the
// baseline of "0" after a Latin one.
TEST_F(RenderTest, AFallbackFaceKeepsTheMainFacesBaseline) {
    open();
    auto label = [&](float x, const char* text) {
        Node* n = Node::create("label", canvas());
        n->setLocalPosition(x, 0);
        auto* l = n->addComponent<StubLabel>();
        l->text = text;
        l->d.rect = {-150, -50, 300, 100};
        l->d.fontSize = 40;
        l->d.align = TextAlign::Left;  // the "0" first, at the box's left edge
        return l;
    };
    label(-180, "0 AB");                     // box x 30..330
    label(180, "0 \u0905\u0915");          // box x 390..690: a Hindi word after the digit
    const FramePixels f = display->capture();
    auto lowestInk = [&](int x0) {
        for (int y = 700; y > 580; --y)
            for (int x = x0; x < x0 + 20; ++x)
                if (f.at(x, y).r > 128) return y;
        return -1;
    };
    const int latin = lowestInk(30), hindi = lowestInk(390);
    ASSERT_GT(latin, 0);
    EXPECT_EQ(hindi, latin);
}

// Opening a display installs the real font's metrics (tags do not count) and makes the
// drawing components creatable from templates.
TEST_F(RenderTest, OpenInstallsMetricsAndTypes) {
    open();
    for (const char* type : {"Camera", "Canvas", "SpriteRenderer"})
        EXPECT_TRUE(ComponentFactory::has(type)) << type;
    const float wide = TextMetrics::measureLine("WWWW", 40).x;
    const float narrow = TextMetrics::measureLine("iiii", 40).x;
    EXPECT_GT(wide, narrow * 2) << "an estimate would make them equal";
    EXPECT_FLOAT_EQ(TextMetrics::measureLine("<color=#ff0000>AB</color>", 40).x,
                    TextMetrics::measureLine("AB", 40).x);
    EXPECT_GT(TextMetrics::measureLine("<color=#zz>AB", 40).x, TextMetrics::measureLine("AB", 40).x)
        << "a malformed tag stays visible";
    EXPECT_GT(TextMetrics::measureLine("AB", 40, true).x, TextMetrics::measureLine("AB", 40).x);
}

// Bidi marks and isolates, joiners and zero-width spaces have no glyph in any face: they are
// neither counted missing nor given a width (a box would have one), in Latin as in Arabic.
TEST_F(RenderTest, InvisibleControlsDrawNothing) {
    open();
    for (const char* plain : {"$30.00", "\u0627\u062c\u0645\u0639 $30"}) {
        SCOPED_TRACE(plain);
        const std::string marked = std::string("\u2066\u200f") + plain + "\u2069\u200b\ufeff";
        EXPECT_EQ(TextMetrics::missingGlyphs(marked, true), 0);
        EXPECT_FLOAT_EQ(TextMetrics::measureLine(marked, 40, true).x,
                        TextMetrics::measureLine(plain, 40, true).x);
    }
    EXPECT_EQ(TextMetrics::missingGlyphs("\u2603"), 1) << "a real gap is still found";
}

// A frame whose first draw covers it with opaque pixels leaves out its clear; every other frame
// starts from the camera's background, never from what the frame before left behind.
TEST_F(RenderTest, EveryFrameStartsFromTheBackgroundUnlessCovered) {
    open(540, 960);
    addCamera();
    Camera::main()->backgroundColor = {0, 0, 1, 1};
    SpriteRenderer* cover = worldSprite(0, 0, 0, {1, 1, 1, 1});
    cover->sprite = "game/bg_normal";  // opaque, 720 x 1280: the whole frame
    cover->size = {720, 1280};
    const FramePixels covered = display->capture();
    const auto inside = covered.at(20, 480);
    EXPECT_FALSE(near(inside, 0, 0, 255, 40)) << "the picture, not the background";

    struct Case {
        const char* what;
        float x, alpha;
    };
    for (const Case& c : {Case{"half off the frame", 400, 1}, Case{"see-through", 0, 0.5f}}) {
        SCOPED_TRACE(c.what);
        cover->node()->setLocalPosition(c.x, 0);
        cover->color = {1, 1, 1, c.alpha};
        const FramePixels f = display->capture();
        if (c.alpha < 1) {
            const auto p = f.at(20, 480);
            EXPECT_TRUE(near(p, (inside.r + 1) / 2, (inside.g + 1) / 2, (inside.b + 256) / 2, 3))
                << "blended over the background";
        } else {
            EXPECT_TRUE(near(f.at(20, 480), 0, 0, 255, 0)) << "the background where the picture left";
        }
    }
}

// A large picture drawn scaled comes from a copy resampled to its size on screen once it stays
// at that size, with the same pixels as drawn straight; a live picture is never copied, so its
// new pixels show at once.
TEST_F(RenderTest, ResampledCopiesDrawTheSamePixels) {
    open(540, 960);
    addCamera();
    SpriteRenderer* bg = worldSprite(0, 0, 0, {1, 0.8f, 0.6f, 0.75f});
    bg->sprite = "game/bg_normal";
    bg->size = {720, 1280};  // 540 x 960 pixels
    const FramePixels first = display->capture();
    display->capture();
    const FramePixels copied = display->capture();
    int worst = 0;
    for (int y = 0; y < first.height; y += 3)
        for (int x = 0; x < first.width; x += 3) {
            const auto a = first.at(x, y), b = copied.at(x, y);
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    EXPECT_LE(worst, 2);

    auto setLive = [](uint8_t r, uint8_t g, uint8_t b) {
        std::vector<uint8_t> bgra(16 * 16 * 4);
        for (size_t i = 0; i < bgra.size(); i += 4)
            bgra[i] = b, bgra[i + 1] = g, bgra[i + 2] = r, bgra[i + 3] = 255;
        live_pictures::set("render-test", 16, 16, std::move(bgra));
    };
    bg->sprite = "live:render-test";
    bg->color = {1, 1, 1, 1};
    setLive(255, 0, 0);
    for (int i = 0; i < 3; ++i) display->capture();
    setLive(0, 255, 0);
    EXPECT_TRUE(near(display->capture().at(270, 480), 0, 255, 0, 2)) << "the live picture's new pixels";
    live_pictures::remove("render-test");
}

// What lies wholly under a later picture's opaque pixels is left out, and nothing else: the
// frame shows the same pixels as when everything is drawn.
TEST_F(RenderTest, PicturesUnderAnOpaquePanelShowOnlyWhereTheyShowThrough) {
    open();
    struct Case {
        const char* what;
        float x, y, size, degrees, panelAlpha;
        int px, py;  // a pixel to look at
        bool red;    // red there
    };
    const Case cases[] = {
        {"wholly under the panel", 0, 0, 200, 0, 1, 360, 640, false},
        {"under it, turned", 0, 0, 300, 30, 1, 360, 640, false},
        {"sticking out on the left", -300, 0, 200, 0, 1, 15, 640, true},
        {"turned, a corner past the top", 0, 520, 300, 45, 1, 360, 70, true},
        {"under a panel that lets some through", 0, 0, 200, 0, 0.9f, 360, 640, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene::reset();
        canvas_ = nullptr;
        StubImage* under = box(c.x, c.y, c.size, c.size, {1, 0, 0, 1});
        under->node()->setLocalEulerAngles({0, 0, c.degrees});
        StubImage* panel = box(0, -30, 660, 1100, {1, 1, 1, c.panelAlpha});  // pixels x 30..690, y 120..1220
        panel->sprite = "ui/dialog";
        const float border[4] = {80, 88, 80, 160};
        std::copy(std::begin(border), std::end(border), std::begin(panel->d.border));
        const auto shown = display->capture().at(c.px, c.py);
        under->node()->setActive(false);
        const auto alone = display->capture().at(c.px, c.py);
        if (c.red) {
            EXPECT_GT(shown.r, alone.r + 10) << "red shows";
        } else {
            EXPECT_TRUE(near(shown, alone.r, alone.g, alone.b, 0)) << "the panel's own pixel";
        }
    }
}

// The automation screenshot writes a PNG of the frame at the frame's size, and says why not.
int worstDifference(const FramePixels& a, const FramePixels& b) {
    int worst = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const auto p = a.at(x, y), q = b.at(x, y);
            worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return worst;
}

// A full-screen picture and a dim under an opaque panel are drawn only around what the panel
// covers: the frame is the one drawn when the panel lets a trace through and nothing is cut.
TEST_F(RenderTest, LayersUnderAnOpaquePanelAreCutWithoutChangingTheFrame) {
    open();
    box(0, 0, 720, 1280, {1, 1, 1, 1})->sprite = "game/bg_normal";  // 1:1 on this frame
    box(0, 0, 720, 1280, {0, 0, 0, 0.65f});                         // the dim: a plain fill
    StubImage* panel = box(20, -30, 600, 1000, {1, 1, 1, 1});
    panel->sprite = "ui/dialog";
    const float border[4] = {80, 88, 80, 160};
    std::copy(std::begin(border), std::end(border), std::begin(panel->d.border));
    const FramePixels cut = display->capture();
    panel->d.color.a = 254.0f / 255;
    const FramePixels whole = display->capture();
    EXPECT_LE(worstDifference(cut, whole), 1);
    EXPECT_TRUE(near(cut.at(5, 5), whole.at(5, 5).r, whole.at(5, 5).g, whole.at(5, 5).b, 0))
        << "dimmed beside it";
}

// SDL's software renderer draws a small scaled picture, and a turned one with its tint baked in,
// from a copy at its drawn size once it is drawn at that size again: the same frame (the baked
// tint within a level or three).
TEST_F(RenderTest, SizedCopiesDrawTheSamePixels) {
    open();
    struct Case {
        const char* what;
        const char* sprite;
        float size, degrees;
        Color color;
        int tolerance;
    };
    const Case cases[] = {
        {"turned and tinted", "ui/rays", 300, 37, {1, 0.84f, 0.42f, 0.38f}, 3},
        {"scaled", "ui/coin", 90, 0, {1, 1, 1, 1}, 0},
        {"scaled and tinted", "ui/coin", 70, 0, {0.5f, 0.8f, 1, 0.7f}, 0},
    };
    const FramePixels empty = display->capture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StubImage* image = box(0, 0, c.size, c.size, c.color);
        image->sprite = c.sprite;
        image->node()->setLocalEulerAngles({0, 0, c.degrees});
        const FramePixels first = display->capture();
        display->capture();
        const FramePixels copied = display->capture();
        EXPECT_GT(worstDifference(first, empty), 40) << "the picture shows";
        EXPECT_LE(worstDifference(first, copied), c.tolerance);
        image->node()->setActive(false);
    }
}

TEST_F(RenderTest, ScreenshotWritesPng) {
    open();
    box(0, 0, 100, 100, {1, 0, 0, 1});
    const auto file =
        std::filesystem::temp_directory_path() / ("zw-render-" + std::to_string(getpid()) + ".png");
    ASSERT_EQ(automation::screenshot(file.string()), "");
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    ASSERT_TRUE(in.read(reinterpret_cast<char*>(h), sizeof h));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(h) + 1, 3), "PNG");
    EXPECT_EQ((h[16] << 24) | (h[17] << 16) | (h[18] << 8) | h[19], 720);
    EXPECT_EQ((h[20] << 24) | (h[21] << 16) | (h[22] << 8) | h[23], 1280);
    std::filesystem::remove(file);
    EXPECT_NE(automation::screenshot("/nonexistent-folder/x.png"), "");
    display.reset();
    EXPECT_NE(automation::screenshot(file.string()), "") << "no display, no screenshot";
}

// SDL's events become engine input in design coordinates (letterbox included), touch copies of
// the mouse are dropped, the Android back key is "Escape", held keys do not repeat, and the
// application notifications fire once per change of state.
TEST_F(RenderTest, DeviceEventsReachInput) {
    open(1280, 720);  // canvas 960 units (540 px) wide from x 370, 0.5625 px per unit
    Input::reset();
    std::vector<InputEvent> got;
    Input::addListener([&](const InputEvent& e) {
        got.push_back(e);
        return false;
    });
    int background = 0, foreground = 0, quit = 0;
    display->setCallbacks({[&] { ++background; }, [&] { ++foreground; }, [&] { ++quit; }});

    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); };
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 640, e.button.y = 360;
    push(e);
    e.button.which = SDL_TOUCH_MOUSEID;  // the mouse copy of a touch
    push(e);
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 77;
    e.tfinger.x = 0.5f, e.tfinger.y = 0.25f;
    push(e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    e.key.keysym.sym = SDLK_AC_BACK;
    push(e);
    e.key.repeat = 1;
    push(e);
    for (auto w : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_GAINED,
                   SDL_WINDOWEVENT_RESTORED}) {
        e = {};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(w);
        push(e);
    }
    e = {};
    e.type = SDL_QUIT;
    push(e);
    push(e);
    FrameLoop::step(1 / 60.0f);

    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].type, InputEvent::Type::PointerDown);
    EXPECT_NEAR(got[0].position.x, 480, 0.01) << "the window's centre is the canvas's";
    EXPECT_NEAR(got[0].position.y, 640, 0.01);
    EXPECT_EQ(got[1].type, InputEvent::Type::PointerDown);
    EXPECT_EQ(got[1].pointerId, 0) << "the first finger is pointer 0";
    EXPECT_NEAR(got[1].position.y, 320, 0.01);
    EXPECT_EQ(got[2].type, InputEvent::Type::KeyDown);
    EXPECT_EQ(got[2].key, "Escape");
    EXPECT_EQ(background, 1) << "focus loss and minimise are one trip to the background";
    EXPECT_EQ(foreground, 1);
    EXPECT_EQ(quit, 1);
}
