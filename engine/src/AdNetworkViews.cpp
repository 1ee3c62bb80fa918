/*
 * Builds the banner, the interstitial and the rewarded ad as trees of UI nodes under one shared
 * canvas root. Each make function lays down a base node, fills it through the small helpers, moves
 * the click and close callbacks into buttons, and returns handles to the parts its caller changes
 * later. Sprites, texts and colours are applied once while building; nothing here runs per frame.
 * The only state kept between calls is the handle to the canvas root.
 */
#include "AdNetworkViews.h"

#include <utility>

#include "engine/AdNetwork.h"
#include "engine/Canvas.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ads::views {
namespace {

constexpr Color kNight{0.06f, 0.08f, 0.17f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kCream{1.0f, 0.93f, 0.78f, 1};
constexpr Color kOrange{0.98f, 0.55f, 0.15f, 1};
constexpr Color kShadow{0.1f, 0.05f, 0.02f, 1};

// canvasRoot() tests this on every call and builds a new root when it gives null, so fetch the
// root through that function rather than storing the pointer.
Handle<Node> s_root;

// Both anchors sit on the same point of the parent, so size is the node's full size and position
// its offset from that point, by default the parent's centre.
Node* rect(std::string name, Node* parent, Vec2 size, Vec2 position, Vec2 anchor = {0.5f, 0.5f}) {
    Node* n = Node::create(std::move(name), parent);
    auto* rt = n->addComponent<ui::RectTransform>();
    rt->setAnchors(anchor, anchor);
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(position);
    return n;
}

Node* stretched(const char* name, Node* parent) {
    Node* n = Node::create(name, parent);
    n->addComponent<ui::RectTransform>()->stretchToParent();
    return n;
}

ui::Image* image(Node* n, const std::string& sprite, Color color = kWhite) {
    auto* img = n->addComponent<ui::Image>(sprite);
    img->setColor(color);
    return img;
}

ui::Text* text(Node* n, const std::string& value, float size, Color color = kWhite, bool bold = true) {
    auto* t = n->addComponent<ui::Text>(value);
    t->setFontSize(size);
    t->setColor(color);
    t->setBold(bold);
    // Only bold text gets an outline; for other text the width is 0.
    t->setOutline(bold ? 2.0f : 0.0f, kShadow);
    return t;
}

void button(Node* n, std::function<void()> onClick) {
    auto* b = n->addComponent<ui::Button>();
    b->onClick.add(std::move(onClick));
}

Node* candyButton(Node* parent, const std::string& sprite, const std::string& pressed, const std::string& label,
                  Vec2 size, Vec2 position, std::function<void()> onClick) {
    Node* n = rect("Cta", parent, size, position);
    image(n, sprite)->setBorder(56, 0, 56, 0);
    button(n, std::move(onClick));
    // button() has to run before this, since it adds the Button that is looked up here.
    n->getComponent<ui::Button>()->pressedSprite = pressed;
    text(stretched("Label", n), label, 40);
    return n;
}

// The "Ad" mark every ad carries in its top left corner, so no one takes it for the game.
void adBadge(Node* parent, const Skin& skin, const char* label) {
    // Picks the width by label length: "Ad" ends at index 2 and gets 96, "Rewarded video" goes on
    // and gets 300. The label must have at least two characters for index 2 to be readable.
    const float width = label[2] ? 300.0f : 96.0f;
    // Adding half the width keeps the left edge 24 from the parent's side whatever the label: the
    // centre is at 24 + 48 = 72 for the short badge and 24 + 150 = 174 for the long one.
    Node* badge = rect("AdBadge", parent, {width, 56}, {24 + width / 2, -56}, {0, 1});
    image(badge, skin.pill)->setBorder(32, 30, 32, 30);
    text(stretched("Label", badge), label, 28, kCream)->setWrap(false);
}

Node* closeButton(Node* parent, const Skin& skin, std::function<void()> onClose) {
    // The constant holds distances inward from the top right corner, so both are negated for an
    // anchor at {1, 1}.
    Node* n =
        rect("Close", parent, {112, 112}, {-kCloseButtonFromTopRight.x, -kCloseButtonFromTopRight.y}, {1, 1});
    image(n, skin.close);
    button(n, std::move(onClose));
    n->getComponent<ui::Button>()->pressedSprite = skin.closePressed;
    return n;
}

// A picture of the creative; left out when it has no sprite. Pictures never take taps.
Node* picture(Node* parent, const Picture& p, Vec2 anchor = {0.5f, 0.5f}) {
    if (p.sprite.empty()) return nullptr;
    Node* n = rect(p.name, parent, p.size, p.position, anchor);
    n->setLocalScale({p.scale, p.scale, 1});
    n->setLocalEulerAngles({0, 0, p.rotation});
    image(n, p.sprite)->setRaycastTarget(false);
    return n;
}

// The creative's showpiece with its parts on it; turned by the network. Always made, so the
// network has something to turn even for a blank creative.
Node* showpiece(Node* parent, const Creative& c, Vec2 position) {
    // The place comes from the calling layout; of the showpiece's own data only name, size, scale
    // and sprite are used. Its scale also applies to the parts, which are its children.
    Node* piece = rect(c.showpiece.name, parent, c.showpiece.size, position);
    piece->setLocalScale({c.showpiece.scale, c.showpiece.scale, 1});
    if (!c.showpiece.sprite.empty()) image(piece, c.showpiece.sprite)->setRaycastTarget(false);
    for (const Picture& part : c.parts) picture(piece, part);
    return piece;
}

Node* fullScreenBase(const char* name) {
    Node* n = stretched(name, canvasRoot());
    image(n, "", kNight);  // takes every tap meant for the game below
    return n;
}

void logo(Node* parent, const Creative& c, Vec2 position, float scale) {
    if (c.logo.empty()) return;
    Node* n = rect("Logo", parent, {640, 260}, position);
    if (scale != 1) n->setLocalScale({scale, scale, 1});
    image(n, c.logo)->setRaycastTarget(false);
}

}  // namespace

Node* canvasRoot() {
    if (Node* n = s_root.get()) return n;
    Node* n = Node::create("AdNetwork");
    n->addComponent<ui::RectTransform>()->stretchToParent();
    n->addComponent<Canvas>()->sortingOrder = kSortingOrder;
    s_root = n;
    return n;
}

BannerView makeBanner(const Creative& c, float width, float height, std::function<void()> onClick) {
    // Anchored to the middle of the bottom edge and raised by half its height, so the strip rests
    // on that edge: a height of 100 gives y = 50.
    Node* n = rect("Banner", canvasRoot(), {width, height}, {0, height / 2}, {0.5f, 0});
    image(n, "", kOrange);
    button(n, std::move(onClick));
    // Here the icon's position counts from the middle of the strip's left edge, not from its
    // centre.
    picture(n, c.bannerIcon, {0, 0.5f});
    // The slogan is centred and 220 narrower than the strip, leaving 110 free at each end. The tag
    // takes 12 to 76 of the right end: its centre is 44 in and it is 64 wide.
    Node* line = rect("Text", n, {width - 220, height}, {0, 0});
    text(line, c.bannerSlogan, 22)->setWrap(false);
    Node* tag = rect("AdTag", n, {64, 34}, {-44, 0}, {1, 0.5f});
    image(tag, c.skin.pill)->setBorder(32, 30, 32, 30);
    text(stretched("Label", tag), "Ad", 20, kCream, false);
    return BannerView{n};
}

FullScreenView makeInterstitial(const Creative& c, std::function<void()> onClose, std::function<void()> onClick) {
    // The progress handle stays unset for this kind of ad; code shared with the rewarded one must
    // allow for that.
    FullScreenView v;
    Node* n = fullScreenBase("Interstitial");
    v.node = n;
    if (!c.rays.empty()) {
        Node* rays = rect("Rays", n, {900, 900}, {0, 40});
        image(rays, c.rays, {1, 0.7f, 0.3f, 0.25f})->setRaycastTarget(false);
    }
    logo(n, c, {0, 400}, 1.0f);
    v.showpiece = showpiece(n, c, {0, 40});
    text(rect("Tagline", n, {660, 70}, {0, -250}), c.tagline, 40);
    text(rect("Sub", n, {660, 60}, {0, -315}), c.subline, 28, kCream, false);
    candyButton(n, c.skin.playButton, c.skin.playButtonPressed, c.playLabel, {380, 120}, {0, -440},
                std::move(onClick));
    adBadge(n, c.skin, "Ad");
    v.closeButton = closeButton(n, c.skin, std::move(onClose));
    // Shares its centre with the close button, and nothing here hides either of them. The view
    // holds no handle to this node, only to the seconds text inside it.
    Node* wait =
        rect("Wait", n, {84, 84}, {-kCloseButtonFromTopRight.x, -kCloseButtonFromTopRight.y}, {1, 1});
    image(wait, c.skin.closeWait);
    v.countdown = text(stretched("Seconds", wait), "2", 36);
    return v;
}

FullScreenView makeRewarded(const Creative& c, std::function<void()> onClose, std::function<void()> onClick) {
    FullScreenView v;
    Node* n = fullScreenBase("RewardedVideo");
    v.node = n;
    // The heights are stacked by hand: the screen spans y from -300 to 520, the countdown -390 to
    // -330, the bar -454 to -406 and the button -600 to -480. Changing one means checking its
    // neighbours.
    Node* screen = rect("Screen", n, {660, 820}, {0, 110});
    image(screen, c.skin.screen)->setBorder(48, 56, 48, 48);
    logo(screen, c, {0, 250}, 0.7f);
    v.showpiece = showpiece(screen, c, {0, -110});
    v.countdown = text(rect("Countdown", n, {660, 60}, {0, -360}), "", 38);
    Node* frame = rect("Progress", n, {480, 48}, {0, -430});
    image(frame, c.skin.barFrame)->setBorder(24, 0, 24, 0);
    // 12 smaller than the frame both ways, which leaves a rim of 6 all round. The bar starts empty
    // and is advanced through the progress handle.
    ui::Image* fill = image(rect("Fill", frame, {468, 36}, {0, 0}), c.skin.barFill);
    fill->setFillMethod(FillMethod::Horizontal);
    fill->setFillAmount(0);
    v.progress = fill;
    candyButton(n, c.skin.rewardButton, c.skin.rewardButtonPressed, c.rewardLabel, {380, 120}, {0, -540},
                std::move(onClick));
    adBadge(n, c.skin, "Rewarded video");
    v.closeButton = closeButton(n, c.skin, std::move(onClose));
    return v;
}

}  // namespace engine::ads::views
