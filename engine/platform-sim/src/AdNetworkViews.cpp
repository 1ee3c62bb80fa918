/*
 * Builds the banner and full-screen ads from their templates under one shared canvas, and gives
 * the network handles to the parts it drives later. Each maker goes through build, which registers
 * the component types, instantiates the template, wires the callbacks and lets the AdView fill
 * itself from the creative. A failed build yields an empty view, which callers notice by its
 * missing node.
 */
#include "AdNetworkViews.h"

#include <string_view>
#include <utility>

#include "AdViewParts.h"
#include "engine/Canvas.h"
#include "engine/ComponentFactory.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "platform-sim/AdNetwork.h"

namespace engine::ads::views {
namespace {

constexpr std::string_view kBanner = "ads/views/Banner";
constexpr std::string_view kInterstitial = "ads/views/Interstitial";
constexpr std::string_view kRewarded = "ads/views/RewardedVideo";

// A handle and not a raw pointer, so canvasRoot can tell when the node has been destroyed and make
// a new one.
Handle<Node> s_root;

// The ad's template under the network's canvas, showing the creative, its buttons wired to the
// network. Null (logged by the template system) when the template cannot be built.
AdView* build(std::string_view path, const Creative& creative, std::function<void()> onClose,
              std::function<void()> onClick) {
    // The template can only be instantiated once the component types it names are registered.
    registerTemplateTypes();
    AdView* view = Templates::instantiate<AdView>(path, canvasRoot());
    if (!view) return nullptr;
    view->onClose = std::move(onClose);
    view->onClick = std::move(onClick);
    view->show(creative);
    return view;
}

// The handles are copied from the AdView, so the network can reach the parts without knowing that
// type. Any part may be empty, and the network tests each before use.
FullScreenView fullScreen(std::string_view path, const Creative& creative, std::function<void()> onClose,
                          std::function<void()> onClick) {
    FullScreenView v;
    AdView* view = build(path, creative, std::move(onClose), std::move(onClick));
    if (!view) return v;
    v.node = view->node();
    v.closeButton = view->closeButton;
    v.showpiece = view->showpiece;
    v.countdown = view->countdown;
    v.progress = view->progress;
    return v;
}

}  // namespace

// Registers the types itself, as it can be called before any ad has been built.
Node* canvasRoot() {
    if (Node* n = s_root.get()) return n;
    registerTemplateTypes();
    Node* n = Node::create("AdNetwork");
    n->addComponent<ui::RectTransform>()->stretchToParent();
    n->addComponent<Canvas>()->sortingOrder = kSortingOrder;
    s_root = n;
    return n;
}

BannerView makeBanner(const Creative& creative, float width, float height, std::function<void()> onClick) {
    // A banner has no close action; AdView::callClose tests for the empty callback.
    AdView* view = build(kBanner, creative, nullptr, std::move(onClick));
    if (!view) return {};
    // The banner is as large as it was asked for, its bottom edge on the screen's.
    if (auto* rect = view->node()->getComponent<ui::RectTransform>()) {
        rect->setSizeDelta({width, height});
        // Half the height lifts the centre: a banner 100 high sits at y 50 and so spans 0 to 100.
        // This counts on a template anchored to the bottom with a centred pivot.
        rect->setAnchoredPosition({0, height / 2});
    }
    return BannerView{view->node()};
}

FullScreenView makeInterstitial(const Creative& creative, std::function<void()> onClose, std::function<void()> onClick) {
    return fullScreen(kInterstitial, creative, std::move(onClose), std::move(onClick));
}

FullScreenView makeRewarded(const Creative& creative, std::function<void()> onClose, std::function<void()> onClick) {
    return fullScreen(kRewarded, creative, std::move(onClose), std::move(onClick));
}

}  // namespace engine::ads::views

namespace engine::ads {

// Each type is registered only if it is absent, so this can run before every build and beside an
// app that has registered some already. RectTransform stands for the whole ui set.
void registerTemplateTypes() {
    if (!ComponentFactory::has("RectTransform")) ui::registerTypes();
    if (!ComponentFactory::has("Canvas")) Canvas::registerType();
    if (!ComponentFactory::has("AdView")) ComponentFactory::registerType<AdView>("AdView");
    if (!ComponentFactory::has("AdPart")) ComponentFactory::registerType<AdPart>("AdPart");
}

}  // namespace engine::ads
