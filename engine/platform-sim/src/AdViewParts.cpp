/*
 * Fills an instantiated ad template with the app's creative and passes button presses to the
 * callbacks set on the AdView. AdView::show first has each AdPart fill its own node by slot name,
 * then dresses the showpiece and adds the creative's loose pictures beneath it. Slot names are
 * checked when a template loads, against the same tables that fill uses later.
 */
#include "AdViewParts.h"

#include <string_view>

#include "AdCreativeSlots.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ads {
namespace {

// A picture of the creative on a node made for it: its name, rectangle, turn, scale and sprite.
void place(Node* n, const Picture& p) {
    n->setName(p.name);
    if (auto* rect = n->getComponent<ui::RectTransform>()) {
        rect->setSizeDelta(p.size);
        rect->setAnchoredPosition(p.position);
    }
    // Only x and y are scaled; z stays 1 for a flat picture.
    n->setLocalScale({p.scale, p.scale, 1});
    n->setLocalEulerAngles({0, 0, p.rotation});
    if (auto* image = n->getComponent<ui::Image>()) image->setSprite(p.sprite);
}

// Joins a table's names for the error text, for example "logo, rays".
template <class Table>
std::string slotNames(const Table& table) {
    std::string out;
    for (const auto& slot : table) out += (out.empty() ? "" : ", ") + std::string(slot.name);
    return out;
}

}  // namespace

void AdView::describe(ClassInfo<AdView>& c) {
    c.field("showpiece", &AdView::showpiece)
        .field("closeButton", &AdView::closeButton)
        .field("countdown", &AdView::countdown)
        .field("progress", &AdView::progress)
        .handler("callClose", &AdView::callClose)
        .handler("callClick", &AdView::callClick);
}

void AdView::callClose() {
    if (onClose) onClose();
}

void AdView::callClick() {
    if (onClick) onClick();
}

// Meant to run once on a fresh view: a second call would add the loose pictures again, and nodes
// hidden for a blank sprite would stay hidden.
void AdView::show(const Creative& creative) {
    for (AdPart* part : node()->getComponentsInChildren<AdPart>(true)) part->fill(creative);
    Node* piece = showpiece;
    if (!piece) return;
    // Made even for a blank creative, so the network always has something to turn.
    piece->setName(creative.showpiece.name);
    // The showpiece's own position and rotation in the creative are not used: the template places
    // it, and the network sets its angle as the ad runs.
    if (auto* rect = piece->getComponent<ui::RectTransform>()) rect->setSizeDelta(creative.showpiece.size);
    piece->setLocalScale({creative.showpiece.scale, creative.showpiece.scale, 1});
    if (auto* image = piece->getComponent<ui::Image>()) {
        image->setSprite(creative.showpiece.sprite);
        // Only the image is switched off, not the node, because the pictures added below are its
        // children and still have to show.
        image->setEnabled(!creative.showpiece.sprite.empty());
    }
    for (const Picture& p : creative.parts) {
        if (p.sprite.empty()) continue;
        // Made as children of the showpiece, so they turn and scale with it, and their positions
        // are relative to it.
        if (Node* n = Templates::instantiate(kPictureTemplate, piece)) place(n, p);
    }
}

void AdPart::describe(ClassInfo<AdPart>& c) {
    c.property("sprite", &AdPart::sprite)
        .property("pressedSprite", &AdPart::pressedSprite)
        .property("text", &AdPart::text)
        .property("picture", &AdPart::picture);
    // A slot name that names nothing would leave the part blank without a word.
    c.load([](AdPart& p, const LoadContext& ctx) {
        // An empty name means the part does not use that slot and is fine. An unknown one is
        // reported against its field, together with the names that would do.
        auto check = [&](const char* field, const std::string& slot, bool known, const std::string& names) {
            if (slot.empty() || known) return;
            ctx.bind.setField(field);
            ctx.bind.problem("no creative slot '" + slot + "' (" + names + ")");
        };
        check("sprite", p.sprite, findSlot(kSkinSprites, p.sprite) || findSlot(kCreativeSprites, p.sprite),
              slotNames(kSkinSprites) + ", " + slotNames(kCreativeSprites));
        check("pressedSprite", p.pressedSprite, findSlot(kSkinSprites, p.pressedSprite), slotNames(kSkinSprites));
        check("text", p.text, findSlot(kCreativeTexts, p.text), slotNames(kCreativeTexts));
        check("picture", p.picture, findSlot(kCreativePictures, p.picture), slotNames(kCreativePictures));
    });
}

// Looks up each slot name and copies the matching value onto the node's component. A name that is
// not found, or a component the node lacks, is passed over.
void AdPart::fill(const Creative& creative) {
    Node* n = node();
    if (!n) return;
    // Skin names are tried first. A blank frame leaves its node active to draw a plain colour,
    // whereas a blank picture of the product hides the node below.
    if (const auto* frame = findSlot(kSkinSprites, sprite)) {
        if (auto* image = n->getComponent<ui::Image>()) image->setSprite(creative.skin.*frame->field);
    } else if (const auto* own = findSlot(kCreativeSprites, sprite)) {
        const std::string& path = creative.*own->field;
        if (auto* image = n->getComponent<ui::Image>()) image->setSprite(path);
        if (path.empty()) n->setActive(false);
    }
    if (const auto* held = findSlot(kSkinSprites, pressedSprite))
        if (auto* button = n->getComponent<ui::Button>()) button->pressedSprite = creative.skin.*held->field;
    if (const auto* words = findSlot(kCreativeTexts, text))
        if (auto* label = n->getComponent<ui::Text>()) label->setText(creative.*words->field);
    // place also sets the node's name, size, position, turn and scale, so the creative overrides
    // what the template laid out for it.
    if (const auto* whole = findSlot(kCreativePictures, picture)) {
        const Picture& p = creative.*whole->field;
        place(n, p);
        if (p.sprite.empty()) n->setActive(false);
    }
}

}  // namespace engine::ads
