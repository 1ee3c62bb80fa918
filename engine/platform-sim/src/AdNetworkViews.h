// The house ads' look: the banner strip and the two full-screen ads, each built from its
// template (assets/ads/views/Banner, Interstitial, RewardedVideo) under the network's own
// top-most canvas. The templates hold the layout; every picture, text and frame sprite comes
// from the app's Creative (AdViewParts.h). Views only draw and report presses; the network
// decides what a press means and when things change. A view whose template cannot be built
// comes back empty (no node).
#pragma once
#include <functional>
#include <string>

#include "engine/Object.h"
#include "platform-sim/AdNetwork.h"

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
BannerView makeBanner(const Creative& creative, float width, float height, std::function<void()> onClick);

struct FullScreenView {
    Handle<Node> node;
    Handle<Node> closeButton;
    Handle<Node> showpiece;  // turned by the network every frame: the "video"
    Handle<ui::Text> countdown;
    Handle<ui::Image> progress;  // rewarded only: the video's progress bar fill
};
FullScreenView makeInterstitial(const Creative& creative, std::function<void()> onClose, std::function<void()> onClick);
FullScreenView makeRewarded(const Creative& creative, std::function<void()> onClose, std::function<void()> onClick);

}  // namespace engine::ads::views
