/*
 * Draws the collection grid and turns taps into selection changes, unlock requests or closing.
 * OnShow copies the unlocked ids from KnifeCollection, then clones one grid node per design into
 * items, where the status methods later find a node by its id and recolour it in place. Unlock
 * progress comes back through onJump and onUnlocked. Both isUnlocked and the count read only the
 * copied ids, so the copy must be refreshed before a redraw. selectId follows the selection and is
 * handed to storage in OnClose.
 */
#include "screens/ChooseSetsWindow.h"

#include <nlohmann/json.hpp>

#include "screens/BalanceLabels.h"

#include "content/GameLocalizationWrap.h"
#include "core/Logs.h"
#include "core/StringTools.h"
#include "data/CashUtil.h"
#include "data/KnifeCollection.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ADWrap.h"
#include "screens/CashWindow.h"
#include "screens/LuckyWheelWindow.h"
#include "ui/ControllerTable.h"
#include "ui/NodeTools.h"
#include "ui/ScreenNote.h"
#include "ui/UIRoot.h"
#include "ui/UITools.h"

namespace game {
namespace {

constexpr std::string_view kModule = "collection";

constexpr engine::Color kUnlockedIcon{1, 1, 1, 1};
// dumpState recognises a locked design by a red channel of 0, so both locked tints must keep red
// at 0 and the unlocked one must not.
constexpr engine::Color kLockedIcon{0, 0, 0, 0.7f};
constexpr engine::Color kLockedPreview{0, 0, 0, 0.8f};

std::string designSprite(int id) {
    return "knife/" + StringTools::ToText(id);
}

}  // namespace

engine::Handle<ChooseSetsWindow> ChooseSetsWindow::Instance;

void ChooseSetsWindow::describe(engine::ClassInfo<ChooseSetsWindow>& c) {
    c.base<UIWindow>();
    c.field("labelCoin", &ChooseSetsWindow::labelCoin);
    c.field("labelCash", &ChooseSetsWindow::labelCash);
    c.field("labelCount", &ChooseSetsWindow::labelCount);
    c.field("knifeShow", &ChooseSetsWindow::knifeShow);
    c.field("spItem", &ChooseSetsWindow::spItem);
    c.field("parentLayout", &ChooseSetsWindow::parentLayout);
    c.field("spCash", &ChooseSetsWindow::spCash);
    c.field("btnCash", &ChooseSetsWindow::btnCash);
    c.field("btnWheel", &ChooseSetsWindow::btnWheel);
    c.handler("callHome", &ChooseSetsWindow::callHome);
    c.handler("callUnlockWatch", &ChooseSetsWindow::callUnlockWatch);
    c.handler("callUnlockCoin", &ChooseSetsWindow::callUnlockCoin);
    c.handler("openCashWindow", &ChooseSetsWindow::openCashWindow);
    c.handler("openWheelWindow", &ChooseSetsWindow::openWheelWindow);
}

ChooseSetsWindow* ChooseSetsWindow::Show() {
    UIRoot::installInstanceDump("collection", Instance);
    return UIRoot::showChildInstance(Instance);
}

void ChooseSetsWindow::Close() {
    UIRoot::closeInstance(Instance);
}

void ChooseSetsWindow::OnShow() {
    // The tap callbacks capture this handle instead of the raw pointer, so a tap that outlives the
    // window finds null and does nothing.
    engine::Handle<ChooseSetsWindow> self(this);
    KnifeCollection::Attach(this);
    BalanceLabels::Follow(*this);
    const bool cashOpen = CashUtil::isCashOpen();
    NodeTools::SetShown(spCash, cashOpen);
    // The cash button needs both an open cash feature and a known window class. The wheel button
    // is only hidden here, never shown, so its template state otherwise stands.
    NodeTools::SetShown(btnCash, cashOpen && UIWindow::HasClass(CashWindow::kClassName));
    if (!UIWindow::HasClass(LuckyWheelWindow::kClassName)) NodeTools::SetShown(btnWheel, false);

    // Read before the grid is built, because the icon and preview tints set in the loop depend on
    // this copy.
    unlockIds = KnifeCollection::UnlockedIds();
    showCount();
    // Emptied before the early return below, so that without a grid the status methods find no
    // node rather than one from an earlier showing.
    items.clear();
    selectId = KnifeCollection::StoredKnife();
    if (!spItem || !parentLayout) {
        Logs::In(kModule).error("the collection template has no grid item or grid");
        return;
    }
    // Ids start at 1 and serve as map key, node name and picture number alike: id 1 becomes
    // "Item1" with the sprite "knife/1".
    for (int id = 1; id <= kDesigns; ++id) {
        engine::Node* item = spItem->clone(parentLayout);
        item->setName("Item" + StringTools::ToText(id));
        item->setActive(true);
        items[id] = item;
        if (auto* icon = ControllerTable::GetComponent<engine::ui::Image>(item, "icon")) {
            icon->setSprite(designSprite(id));
            icon->setNativeSize();
        }
        SetUnlockStatus(id);
        // For the stored design this also fills the large preview; for the others it only sets the
        // item's backgrounds.
        SetSelectStatus(id, id == selectId);
        UITools::setOnClick(item, [self, id] {
            if (auto* w = self.get()) w->onItemClick(id);
        });
    }
}

void ChooseSetsWindow::OnClose() {
    // A locked selection is not stored; an unlocked one becomes the knife.
    KnifeCollection::StoreKnife(selectId);
    BalanceLabels::Unfollow(*this);
    KnifeCollection::Detach(this);
}

// Repeats the Detach of OnClose, so that a window destroyed without closing does not stay behind
// as the collection's listener.
void ChooseSetsWindow::onDestroy() {
    KnifeCollection::Detach(this);
    UIWindow::onDestroy();
}

bool ChooseSetsWindow::isUnlocked(int id) const {
    return KnifeCollection::IsUnlocked(unlockIds, id);
}

void ChooseSetsWindow::showCount() {
    if (labelCount)
        labelCount->setText(StringTools::ToText(KnifeCollection::CountUnlocked(unlockIds)) + "/" +
                            StringTools::ToText(KnifeCollection::kDesigns));
}

void ChooseSetsWindow::onJump(int id) {
    SetSelect(id);
}

// The copy is refreshed first because the count, the icon and the preview all read it; with the
// old ids the new design would still be drawn dark.
void ChooseSetsWindow::onUnlocked(int id) {
    unlockIds = KnifeCollection::UnlockedIds();
    showCount();
    SetUnlockStatus(id);
    SetSelect(id);
}

void ChooseSetsWindow::updateCoin() {
    BalanceLabels::ShowCoins(labelCoin);
}

void ChooseSetsWindow::updateCash() {
    BalanceLabels::ShowCash(labelCash);
}

void ChooseSetsWindow::SetUnlockStatus(int id) {
    auto it = items.find(id);
    if (it == items.end()) return;
    const bool unlocked = isUnlocked(id);
    if (auto* icon = ControllerTable::GetComponent<engine::ui::Image>(it->second, "icon"))
        icon->setColor(unlocked ? kUnlockedIcon : kLockedIcon);
    // The lock badge is this layout's own; a template without one just shows the dark icon.
    if (engine::Node* lock = it->second->find("lock")) lock->setActive(!unlocked);
}

// Only a true status moves selectId and the preview. The preview changes even when the id has no
// grid node, which is why the null check comes after it.
void ChooseSetsWindow::SetSelectStatus(int id, bool status) {
    auto it = items.find(id);
    engine::Node* item = it == items.end() ? nullptr : it->second;
    if (status) {
        selectId = id;
        if (knifeShow) {
            knifeShow->setSprite(designSprite(id));
            knifeShow->setNativeSize();
            knifeShow->setColor(isUnlocked(id) ? kUnlockedIcon : kLockedPreview);
        }
    }
    if (!item) return;
    NodeTools::SetShown(ControllerTable::GetObject(item, "bg1"), !status);
    NodeTools::SetShown(ControllerTable::GetObject(item, "bgSelect"), status);
}

// The old item must be cleared first, while selectId still names it, since the second call
// overwrites selectId. Going from 3 to 5 clears 3, then marks 5; passing the current id ends with
// it selected again.
void ChooseSetsWindow::SetSelect(int id) {
    SetSelectStatus(selectId, false);
    SetSelectStatus(id, true);
}

// A second tap on a locked design does nothing, so the window stays open for an unlock.
void ChooseSetsWindow::onItemClick(int id) {
    if (id != selectId) {
        SetSelect(id);
        return;
    }
    if (isUnlocked(id)) callHome();
}

void ChooseSetsWindow::callHome() {
    CloseAnim(nullptr, kCloseAnimTime);
}

// Asks before the video starts, so the player does not watch one while an unlock is still running.
// The reward callback captures no window and reaches KnifeCollection even after this one has
// closed.
void ChooseSetsWindow::callUnlockWatch() {
    if (!KnifeCollection::MayAskVideo()) {
        Logs::In(kModule).info("an unlock is running; no video until it ends");
        return;
    }
    ADWrap::ShowVideo([] { KnifeCollection::VideoRewarded(); }, kVideoSource);
}

void ChooseSetsWindow::callUnlockCoin() {
    // The price is on the button: a tap that cannot pay it says why rather than doing nothing.
    if (KnifeCollection::UnlockByCoins() == KnifeCollection::Request::TooFewCoins)
        ScreenNote::Show(GameLocalizationWrap::Get("NotEnoughCoins"));
}

bool ChooseSetsWindow::UnlockRandom() {
    return KnifeCollection::UnlockRandom() == KnifeCollection::Request::Started;
}

void ChooseSetsWindow::openCashWindow() {
    UIWindow::ShowClass(CashWindow::kClassName);
}

void ChooseSetsWindow::openWheelWindow() {
    UIWindow::ShowClass(LuckyWheelWindow::kClassName);
}

nlohmann::json ChooseSetsWindow::dumpState() const {
    // Collected from the colours actually drawn, not from unlockIds, so comparing the two shows
    // whether the grid follows the data.
    nlohmann::json dark = nlohmann::json::array();
    nlohmann::json points = nlohmann::json::object();
    for (const auto& [id, item] : items) {
        if (auto* icon = ControllerTable::GetComponent<engine::ui::Image>(item, "icon"))
            if (icon->color().r == 0) dark.push_back(id);
        if (auto* rt = item->getComponent<engine::ui::RectTransform>()) {
            const engine::Vec2 c = rt->designCentre();
            points[StringTools::ToText(id)] = {c.x, c.y};
        }
    }
    return {{"unlocked", unlockIds},
            {"selectId", selectId},
            {"stored", KnifeCollection::StoredKnife()},
            {"dark", dark},
            {"preview", knifeShow ? knifeShow->sprite() : std::string()},
            {"previewDark", knifeShow && knifeShow->color().r == 0},
            {"unlocking", KnifeCollection::IsUnlocking()},
            {"step", KnifeCollection::Step()},
            {"itemPoints", points}};
}

}  // namespace game
