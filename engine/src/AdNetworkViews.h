// The house ads' look: the banner strip and the two full-screen ads, built from plain UI nodes
// under the network's own top-most canvas. Views only draw and report presses; the network
// decides what a press means and when things change.
#pragma once
#include <functional>
#include <string>

#include "engine/Object.h"

namespace engine {
class Node;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace engine::ads::views {

// The canvas root, made on first use and kept (it survives nothing but Scene::reset).
Node* canvasRoot();

struct BannerView {
    Handle<Node> node;
};
BannerView makeBanner(float width, float height, std::function<void()> onClick);

struct FullScreenView {
    Handle<Node> node;
    Handle<Node> closeButton;
    Handle<Node> board;  // turned by the network every frame: the "video"
    Handle<ui::Text> countdown;
    Handle<ui::Image> progress;  // rewarded only: the video's progress bar fill
};
FullScreenView makeInterstitial(std::function<void()> onClose, std::function<void()> onClick);
FullScreenView makeRewarded(std::function<void()> onClose, std::function<void()> onClick);

}  // namespace engine::ads::views
