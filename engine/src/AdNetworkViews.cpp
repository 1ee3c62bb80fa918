#include "AdNetworkViews.h"

#include <cmath>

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

Handle<Node> s_root;

Node* rect(const char* name, Node* parent, Vec2 size, Vec2 position, Vec2 anchor = {0.5f, 0.5f}) {
    Node* n = Node::create(name, parent);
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

ui::Image* image(Node* n, const char* sprite, Color color = kWhite) {
    auto* img = n->addComponent<ui::Image>(sprite);
    img->setColor(color);
    return img;
}

ui::Text* text(Node* n, const std::string& value, float size, Color color = kWhite, bool bold = true) {
    auto* t = n->addComponent<ui::Text>(value);
    t->setFontSize(size);
    t->setColor(color);
    t->setBold(bold);
    t->setOutline(bold ? 2.0f : 0.0f, kShadow);
    return t;
}

void button(Node* n, std::function<void()> onClick) {
    auto* b = n->addComponent<ui::Button>();
    b->onClick.add(std::move(onClick));
}

Node* candyButton(Node* parent, const char* sprite, const char* pressed, const char* label, Vec2 size,
                  Vec2 position, std::function<void()> onClick) {
    Node* n = rect("Cta", parent, size, position);
    image(n, sprite)->setBorder(56, 0, 56, 0);
    button(n, std::move(onClick));
    n->getComponent<ui::Button>()->pressedSprite = pressed;
    text(stretched("Label", n), label, 40);
    return n;
}

// The "Ad" mark every ad carries in its top left corner, so no one takes it for the game.
void adBadge(Node* parent, const char* label) {
    const float width = label[2] ? 300.0f : 96.0f;
    Node* badge = rect("AdBadge", parent, {width, 56}, {24 + width / 2, -56}, {0, 1});
    image(badge, "ui/pill")->setBorder(32, 30, 32, 30);
    text(stretched("Label", badge), label, 28, kCream)->setWrap(false);
}

Node* closeButton(Node* parent, std::function<void()> onClose) {
    Node* n =
        rect("Close", parent, {112, 112}, {-kCloseButtonFromTopRight.x, -kCloseButtonFromTopRight.y}, {1, 1});
    image(n, "ui/icon_close");
    button(n, std::move(onClose));
    n->getComponent<ui::Button>()->pressedSprite = "ui/icon_close_pressed";
    return n;
}

// A board with knives and an apple on its rim, as the game shows it; turned by the network.
Node* spinningBoard(Node* parent, Vec2 position, float scale) {
    Node* board = rect("Board", parent, {360, 360}, position);
    board->setLocalScale({scale, scale, 1});
    image(board, "board/1");
    const struct {
        float angle;
        const char* knife;
    } stuck[] = {{-90, "knife/2"}, {30, "knife/3"}, {150, "knife/4"}, {210, "knife/6"}};
    for (const auto& k : stuck) {
        const float rad = k.angle * 3.14159265f / 180.0f;
        Node* knife = rect("Knife", board, {48, 150}, {205 * std::cos(rad), 205 * std::sin(rad)});
        knife->setLocalEulerAngles({0, 0, k.angle + 90});
        image(knife, k.knife)->setRaycastTarget(false);
    }
    Node* apple = rect("Apple", board, {64, 64}, {0, 196});
    image(apple, "game/apple")->setRaycastTarget(false);
    board->getComponent<ui::Image>()->setRaycastTarget(false);
    return board;
}

Node* fullScreenBase(const char* name) {
    Node* n = stretched(name, canvasRoot());
    image(n, "ui/white", kNight);  // takes every tap meant for the game below
    return n;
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

BannerView makeBanner(float width, float height, std::function<void()> onClick) {
    Node* n = rect("Banner", canvasRoot(), {width, height}, {0, height / 2}, {0.5f, 0});
    image(n, "ui/white", kOrange);
    button(n, std::move(onClick));
    Node* knife = rect("Knife", n, {48, 150}, {40, 0}, {0, 0.5f});
    knife->setLocalScale({0.3f, 0.3f, 1});
    knife->setLocalEulerAngles({0, 0, -90});
    image(knife, "knife/3")->setRaycastTarget(false);
    Node* line = rect("Text", n, {width - 220, height}, {0, 0});
    text(line, "ZESTWICK  Throw, stick, break the board!", 22)->setWrap(false);
    Node* tag = rect("AdTag", n, {64, 34}, {-44, 0}, {1, 0.5f});
    image(tag, "ui/pill")->setBorder(32, 30, 32, 30);
    text(stretched("Label", tag), "Ad", 20, kCream, false);
    return BannerView{n};
}

FullScreenView makeInterstitial(std::function<void()> onClose, std::function<void()> onClick) {
    FullScreenView v;
    Node* n = fullScreenBase("Interstitial");
    v.node = n;
    Node* rays = rect("Rays", n, {900, 900}, {0, 40});
    image(rays, "ui/rays", {1, 0.7f, 0.3f, 0.25f})->setRaycastTarget(false);
    image(rect("Logo", n, {640, 260}, {0, 400}), "ui/logo")->setRaycastTarget(false);
    v.board = spinningBoard(n, {0, 40}, 1.0f);
    text(rect("Tagline", n, {660, 70}, {0, -250}), "Hit the board, not the knives!", 40);
    text(rect("Sub", n, {660, 60}, {0, -315}), "16 knives to collect, a boss every fifth level", 28, kCream,
         false);
    candyButton(n, "ui/btn_green", "ui/btn_green_pressed", "PLAY FREE", {380, 120}, {0, -440},
                std::move(onClick));
    adBadge(n, "Ad");
    v.closeButton = closeButton(n, std::move(onClose));
    Node* wait =
        rect("Wait", n, {84, 84}, {-kCloseButtonFromTopRight.x, -kCloseButtonFromTopRight.y}, {1, 1});
    image(wait, "ui/btn_round_grey");
    v.countdown = text(stretched("Seconds", wait), "2", 36);
    return v;
}

FullScreenView makeRewarded(std::function<void()> onClose, std::function<void()> onClick) {
    FullScreenView v;
    Node* n = fullScreenBase("RewardedVideo");
    v.node = n;
    Node* screen = rect("Screen", n, {660, 820}, {0, 110});
    image(screen, "ui/panel_dark")->setBorder(48, 56, 48, 48);
    Node* logo = rect("Logo", screen, {640, 260}, {0, 250});
    logo->setLocalScale({0.7f, 0.7f, 1});
    image(logo, "ui/logo")->setRaycastTarget(false);
    v.board = spinningBoard(screen, {0, -110}, 1.0f);
    v.countdown = text(rect("Countdown", n, {660, 60}, {0, -360}), "", 38);
    Node* frame = rect("Progress", n, {480, 48}, {0, -430});
    image(frame, "ui/bar_frame")->setBorder(24, 0, 24, 0);
    ui::Image* fill = image(rect("Fill", frame, {468, 36}, {0, 0}), "ui/bar_fill");
    fill->setFillMethod(FillMethod::Horizontal);
    fill->setFillAmount(0);
    v.progress = fill;
    candyButton(n, "ui/btn_yellow", "ui/btn_yellow_pressed", "GET IT FREE", {380, 120}, {0, -540},
                std::move(onClick));
    adBadge(n, "Rewarded video");
    v.closeButton = closeButton(n, std::move(onClose));
    return v;
}

}  // namespace engine::ads::views
