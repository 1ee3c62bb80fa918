#include "screens/ChooseSetsWindow.h"

#include "screens/BalanceLabels.h"
#include <algorithm>

#include "audio/SoundManager.h"
#include "core/GameEvent.h"
#include "core/InvokeFunc.h"
#include "core/Logs.h"
#include "core/StringTools.h"
#include "data/CashUtil.h"
#include "data/CodePlayerPrefs.h"
#include "data/UserData.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ADWrap.h"
#include "screens/CashWindow.h"
#include "screens/LuckyWheelWindow.h"
#include "screens/MainMenuWindow.h"
#include "ui/ControllerTable.h"
#include "ui/NodeTools.h"
#include "ui/UIRoot.h"
#include "ui/UITools.h"

namespace game {
namespace {

constexpr std::string_view kModule = "collection";

constexpr engine::Color kUnlockedIcon{1, 1, 1, 1};
constexpr engine::Color kLockedIcon{0, 0, 0, 0.7f};
constexpr engine::Color kLockedPreview{0, 0, 0, 0.8f};

std::string designSprite(int id) {
    return "knife/" + StringTools::ToText(id);
}

std::vector<int> storedUnlocks() {
    return StringTools::StringToIntList(CodePlayerPrefs::Get(StoredKeys::unlockKnifes));
}

bool contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

int unlockedDesigns(const std::vector<int>& ids) {
    int n = 0;
    for (int id = 1; id <= ChooseSetsWindow::kDesigns; ++id)
        if (contains(ids, id)) ++n;
    return n;
}

// The random unlock in progress. It belongs to no window: a window closed halfway leaves it
// to finish on its own, and a window opened meanwhile shows the rest of its jumps.
struct Unlock {
    bool running = false;
    int step = 0;
    int candidate = 0;
    int queued = 0;  // video rewards that arrived while an unlock ran
};
Unlock g_unlock;

void unlockStep();

void finishUnlock() {
    std::vector<int> ids = storedUnlocks();
    const int id = g_unlock.candidate;
    if (id > 0 && !contains(ids, id)) ids.push_back(id);
    CodePlayerPrefs::Set(StoredKeys::unlockKnifes, StringTools::ListToString(ids));
    if (ChooseSetsWindow* w = ChooseSetsWindow::Instance.get()) {
        w->unlockIds = ids;
        w->SetUnlockStatus(id);
        w->SetSelect(id);
        if (w->labelCount) w->labelCount->setText(StringTools::ToText(unlockedDesigns(ids)) + "/16");
    } else {
        // Nobody is looking: the new design becomes the knife, as closing the window after
        // the unlock would have made it.
        CodePlayerPrefs::Set(StoredKeys::userKnifeId, id);
        if (MainMenuWindow* menu = MainMenuWindow::Instance.get()) menu->updateKnifeSprite();
    }
    SoundManager::playSound(ChooseSetsWindow::kUnlockSound);
    g_unlock.running = false;
    if (g_unlock.queued > 0) {
        --g_unlock.queued;
        ChooseSetsWindow::UnlockRandom();
    }
}

void unlockStep() {
    const std::vector<int> ids = storedUnlocks();
    std::vector<int> locked;
    for (int id = 1; id <= ChooseSetsWindow::kDesigns; ++id)
        if (!contains(ids, id)) locked.push_back(id);
    if (!locked.empty()) {
        g_unlock.candidate = locked[static_cast<size_t>(engine::Random::range(0, static_cast<int>(locked.size())))];
        if (ChooseSetsWindow* w = ChooseSetsWindow::Instance.get()) w->SetSelect(g_unlock.candidate);
    }
    ++g_unlock.step;
    if (g_unlock.step >= ChooseSetsWindow::kJumps) finishUnlock();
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
    engine::Handle<ChooseSetsWindow> self(this);
    BalanceLabels::Follow(*this);
    const bool cashOpen = CashUtil::isCashOpen();
    NodeTools::SetShown(spCash, cashOpen);
    NodeTools::SetShown(btnCash, cashOpen && UIWindow::HasClass(CashWindow::kClassName));
    if (!UIWindow::HasClass(LuckyWheelWindow::kClassName)) NodeTools::SetShown(btnWheel, false);

    unlockIds = storedUnlocks();
    showCount();
    items.clear();
    selectId = CodePlayerPrefs::Get(StoredKeys::userKnifeId);
    if (!spItem || !parentLayout) {
        Logs::In(kModule).error("the collection template has no grid item or grid");
        return;
    }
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
        SetSelectStatus(id, id == selectId);
        UITools::setOnClick(item, [self, id] {
            if (auto* w = self.get()) w->onItemClick(id);
        });
    }
}

void ChooseSetsWindow::OnClose() {
    if (isUnlocked(selectId)) {
        CodePlayerPrefs::Set(StoredKeys::userKnifeId, selectId);
        if (MainMenuWindow* menu = MainMenuWindow::Instance.get()) menu->updateKnifeSprite();
    }
    BalanceLabels::Unfollow(*this);
}

bool ChooseSetsWindow::isUnlocked(int id) const {
    return contains(unlockIds, id);
}

void ChooseSetsWindow::showCount() {
    if (labelCount) labelCount->setText(StringTools::ToText(unlockedDesigns(unlockIds)) + "/16");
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

void ChooseSetsWindow::SetSelect(int id) {
    SetSelectStatus(selectId, false);
    SetSelectStatus(id, true);
}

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

void ChooseSetsWindow::callUnlockWatch() {
    if (g_unlock.running) {
        Logs::In(kModule).info("an unlock is running; the video waits for it to end");
        return;
    }
    ADWrap::ShowVideo(
        [] {
            if (g_unlock.running)
                ++g_unlock.queued;
            else
                UnlockRandom();
        },
        kVideoSource);
}

void ChooseSetsWindow::callUnlockCoin() {
    if (g_unlock.running) return;
    // With every design unlocked there is nothing to buy: the coins stay.
    if (unlockedDesigns(storedUnlocks()) >= kDesigns) return;
    if (UserData::getUserCoin() < kUnlockPrice) return;
    UserData::changeUserCoin(-kUnlockPrice);
    UnlockRandom();
}

bool ChooseSetsWindow::UnlockRandom() {
    if (g_unlock.running) return false;
    if (unlockedDesigns(storedUnlocks()) >= kDesigns) return false;
    g_unlock = Unlock{true, 0, 0, g_unlock.queued};
    InvokeFunc::AddInvokeFuncRepeat(kJumpSeconds, [] { unlockStep(); }, kJumps);
    return true;
}

bool ChooseSetsWindow::IsUnlocking() {
    return g_unlock.running;
}

void ChooseSetsWindow::openCashWindow() {
    UIWindow::ShowClass(CashWindow::kClassName);
}

void ChooseSetsWindow::openWheelWindow() {
    UIWindow::ShowClass(LuckyWheelWindow::kClassName);
}

nlohmann::json ChooseSetsWindow::dumpState() const {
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
            {"stored", CodePlayerPrefs::Get(StoredKeys::userKnifeId)},
            {"dark", dark},
            {"preview", knifeShow ? knifeShow->sprite() : std::string()},
            {"previewDark", knifeShow && knifeShow->color().r == 0},
            {"unlocking", g_unlock.running},
            {"step", g_unlock.step},
            {"itemPoints", points}};
}

}  // namespace game
