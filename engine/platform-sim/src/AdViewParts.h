// The components of the house ads' templates (assets/ads/views/*.json).
//   AdView sits at the root of an ad's template. It names the parts the network drives (the
//   showpiece it turns as the "video", the close button it shows, the countdown and the
//   progress bar it writes) and answers the template's buttons: "callClose" and "callClick"
//   run the callbacks the network set.
//   AdPart sits on any node that shows part of the creative. It names a slot (AdCreativeSlots.h):
//   "sprite" (a frame sprite of the skin, or one of the product's pictures), "pressedSprite" (the
//   skin's sprite for the node's Button while held), "text" (one of the creative's texts) or
//   "picture" (a picture placed whole). A frame sprite left blank draws a plain colour; the
//   product's pictures left blank are left out (their node is made inactive).
// Both are filled once, by AdView::show after the template is built; no lifecycle steps.
#pragma once
#include <functional>
#include <string>

#include "engine/ClassInfo.h"
#include "engine/Component.h"
#include "platform-sim/AdNetwork.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace engine::ads {

class AdView : public Cloneable<AdView> {
public:
    Node* showpiece = nullptr;  // turned by the network; carries the creative's parts
    Node* closeButton = nullptr;
    ui::Text* countdown = nullptr;
    ui::Image* progress = nullptr;  // rewarded video: the bar's fill
    std::function<void()> onClose, onClick;

    void callClose();
    void callClick();
    // Shows the creative: every AdPart of the tree, the showpiece and the parts on it.
    void show(const Creative& creative);

    static void describe(ClassInfo<AdView>& c);
};

class AdPart : public Cloneable<AdPart> {
public:
    std::string sprite, pressedSprite, text, picture;  // slot names; empty: none

    void fill(const Creative& creative);

    static void describe(ClassInfo<AdPart>& c);
};

// The resource path of the template each part of the creative is built from.
inline constexpr std::string_view kPictureTemplate = "ads/views/parts/Picture";

}  // namespace engine::ads
