// Software frames of a 720 x 1280 headless display: a UI-like canvas of 200 nodes (panels,
// buttons, icons and their text labels) over a world board with knives, the size of the
// busiest window. Static labels hit the text cache; the "changing labels" case rasterises
// ten labels a frame, like a ticking counter or a score that moves.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "RenderStubs.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Display.h"
#include "engine/FrameLoop.h"
#include "engine/Node.h"
#include "engine/Render.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"

namespace {

using namespace engine;

using testing_support::StubImage;
using testing_support::StubLabel;

struct Frame {
    std::unique_ptr<Display> display;
    std::vector<StubLabel*> labels;

    Frame() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        Scene::reset();
        FrameLoop::reset();
        display = Display::open({"bench", 720, 1280, true, false});
        Node::create("Camera")->addComponent<Camera>();
        Node* board = Node::create("board");
        board->addComponent<SpriteRenderer>()->sprite = "board/1";
        for (int k = 0; k < 8; ++k) {
            Node* knife = Node::create("knife", board);
            knife->setLocalEulerAngles({0, 0, k * 45.0f});
            knife->setLocalPosition(0, 0);
            knife->addComponent<SpriteRenderer>()->sprite = "knife/1";
        }
        Node* canvas = Node::create("Canvas");
        canvas->addComponent<Canvas>();
        static const char* kSprites[] = {"ui/panel", "ui/btn_green", "ui/pill", "ui/white"};
        // 100 boxes, each with a label: 200 drawing nodes.
        for (int i = 0; i < 100; ++i) {
            Node* n = Node::create("item", canvas);
            n->setLocalPosition(-270 + (i % 4) * 180.0f, 600 - (i / 4) * 48.0f);
            auto* img = n->addComponent<StubImage>();
            img->sprite = kSprites[i % 4];
            img->d.rect = {-80, -22, 160, 44};
            if (i % 4 == 0) img->d.border[0] = img->d.border[1] = img->d.border[2] = img->d.border[3] = 20;
            Node* t = Node::create("label", n);
            auto* label = t->addComponent<StubLabel>();
            label->text = "Item " + std::to_string(i);
            label->d.rect = {-80, -22, 160, 44};
            label->d.fontSize = 26;
            label->d.outline = i % 3 == 0 ? 2 : 0;
            labels.push_back(label);
        }
    }
    ~Frame() {
        display.reset();
        Scene::reset();
    }
};

void BM_RenderFrame_StaticLabels(benchmark::State& state) {
    Frame frame;
    frame.display->renderFrame();  // warm the picture and text caches
    for (auto _ : state) frame.display->renderFrame();
}
BENCHMARK(BM_RenderFrame_StaticLabels)->Unit(benchmark::kMillisecond);

void BM_RenderFrame_TenChangingLabels(benchmark::State& state) {
    Frame frame;
    frame.display->renderFrame();
    int tick = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) frame.labels[i]->text = std::to_string(++tick);
        frame.display->renderFrame();
    }
}
BENCHMARK(BM_RenderFrame_TenChangingLabels)->Unit(benchmark::kMillisecond);

}  // namespace
