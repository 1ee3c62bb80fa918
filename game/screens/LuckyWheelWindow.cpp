/*
 * Turns presses on the wheel screen into calls on the wheel model, and the model's answers into
 * pictures. A spin goes from callPlay to spin and goReward, which tweens the wheel to the model's
 * target; spinEnded then collects the prize and showPrize displays it. The window keeps its own
 * copies of the day's count and opened chests, refreshed from what the model returns, and redraws
 * from those. The video and turn callbacks look the window up again when they fire, since it may
 * have closed meanwhile.
 */
#include "screens/LuckyWheelWindow.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/Logs.h"
#include "core/StringTools.h"
#include "data/CodePlayerPrefs.h"
#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/GamePlay.h"
#include "platform/ADWrap.h"
#include "screens/CashGetTipWindow.h"
#include "ui/NodeTools.h"
#include "ui/UIRoot.h"

namespace game {
namespace {

constexpr std::string_view kModule = "wheel";
// Seconds. A popup left alone lasts 0.2 + 1.0 + 0.2 = 1.4, the hold being the delay before the
// shrinking tween.
constexpr float kPopupIn = 0.2f, kPopupHold = 1.0f, kPopupOut = 0.2f;

}  // namespace

engine::Handle<LuckyWheelWindow> LuckyWheelWindow::Instance;

void LuckyWheelWindow::describe(engine::ClassInfo<LuckyWheelWindow>& c) {
    c.base<UIWindow>();
    c.field("labelCount", &LuckyWheelWindow::labelCount);
    c.field("spVideo", &LuckyWheelWindow::spVideo);
    c.field("wheel", &LuckyWheelWindow::wheel);
    c.field("bar", &LuckyWheelWindow::bar);
    c.field("effs", &LuckyWheelWindow::effs);
    c.field("apple", &LuckyWheelWindow::apple);
    c.field("appleCount", &LuckyWheelWindow::appleCount);
    c.field("spGot", &LuckyWheelWindow::spGot);
    c.handler("callHome", &LuckyWheelWindow::callHome);
    c.handler("callPlay", &LuckyWheelWindow::callPlay);
    c.handler("callChest1", &LuckyWheelWindow::callChest1);
    c.handler("callChest2", &LuckyWheelWindow::callChest2);
    c.handler("callChest3", &LuckyWheelWindow::callChest3);
    c.handler("callChest4", &LuckyWheelWindow::callChest4);
}

LuckyWheelWindow* LuckyWheelWindow::Show() {
    UIRoot::installInstanceDump("wheel", Instance);
    // The model works prizes out at the controller's level 10 and gives the level back.
    LuckyWheel::setLevelSlot([] { return GamePlay::Instance ? &GamePlay::Instance->level : nullptr; });
    return UIRoot::showChildInstance(Instance);
}

void LuckyWheelWindow::Close() {
    UIRoot::closeInstance(Instance);
}

void LuckyWheelWindow::OnShow() {
    const LuckyWheel::Day day = LuckyWheel::openToday();
    currentCount = day.count;
    currentGet = day.got;
    // showCoinPopup names only the scale to grow to, so the popup has to start out tiny for its
    // first growth to be seen.
    if (apple) {
        apple->setLocalScale({0.001f, 0.001f, 0.001f});
        apple->setActive(false);
    }
    updateCount();
}

void LuckyWheelWindow::OnClose() {
    // The turn dies with the wheel: its prize is paid now, and the level comes back.
    if (isAnim) spinEnded();
}

void LuckyWheelWindow::updateCount() {
    if (LuckyWheel::spinNeedsVideo(currentCount)) {
        if (labelCount) labelCount->setText("");
        NodeTools::SetShown(spVideo, true);
    } else {
        // A count of 2 reads "(2/5)". The 5 is plain text here while the model decides when a
        // video is needed, so changing the number of free spins touches both.
        if (labelCount) labelCount->setText("(" + StringTools::ToText(currentCount) + "/5)");
        NodeTools::SetShown(spVideo, false);
    }
    if (bar) bar->setFillAmount(LuckyWheel::barFill(currentCount));
    updateEff();
}

void LuckyWheelWindow::updateEff() {
    // The model numbers chests from 1 and the vectors from 0: i = 0 asks about chest 1 and lights
    // effs[0]. Layouts may supply fewer nodes, hence the size checks; currentGet has none and must
    // keep kChests entries.
    for (int i = 0; i < LuckyWheel::kChests; ++i) {
        const size_t at = static_cast<size_t>(i);
        if (at < effs.size())
            NodeTools::SetShown(effs[at], LuckyWheel::chestOpenable(i + 1, currentCount, currentGet));
        if (at < spGot.size()) NodeTools::SetShown(spGot[at], currentGet[at]);
    }
}

void LuckyWheelWindow::callHome() {
    CloseAnim(nullptr, kCloseAnimTime);
}

void LuckyWheelWindow::callPlay() {
    if (isAnim) return;
    if (LuckyWheel::spinNeedsVideo(currentCount)) {
        engine::Handle<LuckyWheelWindow> self(this);
        ADWrap::ShowVideo(
            [self] {
                LuckyWheelWindow* w = self.get();
                // A window gone by now cannot turn; the video still buys its spin.
                if (!w) return showPrize(LuckyWheel::spinAtOnce());
                if (!w->isAnim) w->spin();
            },
            kVideoSource);
        return;
    }
    spin();
}

// The count is taken before the turn starts, and the redraw follows at once, so label, bar and
// chest highlights show the new count while the wheel is still turning.
void LuckyWheelWindow::spin() {
    currentCount = LuckyWheel::countSpin();
    goReward();
    updateCount();
}

void LuckyWheelWindow::goReward() {
    isAnim = true;
    const LuckyWheel::Spin spin = LuckyWheel::startSpin();
    // Without a wheel node no tween would ever finish the spin, so it ends here; isAnim is already
    // set and spinEnded clears it.
    if (!wheel) return spinEnded();
    engine::Vec3 e = wheel->localEulerAngles();
    // Drops whole turns left from earlier spins without changing the picture: 1890 becomes 90.
    // FastBeyond360 takes the target angle literally, so leftover turns would count against the
    // next rotation.
    e.z = std::fmod(e.z, 360.0f);
    wheel->setLocalEulerAngles(e);
    engine::Tween::rotate(wheel, {0, 0, spin.target}, kTurnSeconds, engine::RotateMode::FastBeyond360)
        .setEase(engine::Ease::InOutSine)
        .onComplete([] { spinEnded(); });
}

void LuckyWheelWindow::spinEnded() {
    // A turn already paid (its window closed first) ends nothing.
    if (!LuckyWheel::spinning()) return;
    if (LuckyWheelWindow* w = Instance.get()) w->isAnim = false;
    // The result is dereferenced without a check, which relies on the spinning test above.
    showPrize(*LuckyWheel::finishSpin());
}

void LuckyWheelWindow::showPrize(const LuckyWheel::Prize& prize) {
    if (!prize.isCash) {
        if (LuckyWheelWindow* w = Instance.get()) w->showCoinPopup(prize.coins);
        return;
    }
    if (!UIWindow::HasClass(CashGetTipWindow::kClassName)) {
        Logs::In(kModule).info("cash paid; this build has no payment notice to show it");
        return;
    }
    // The notice takes its amount as text through the registry's value form of ShowClass.
    UIWindow::ShowClass(CashGetTipWindow::kClassName, StringTools::ToText(prize.cash));
}

void LuckyWheelWindow::showCoinPopup(int coins) {
    if (appleCount) appleCount->setText("+" + StringTools::ToText(coins));
    if (!apple) return;
    engine::Node* popup = apple;
    // A second prize can arrive while an earlier popup is still up; its old tween would otherwise
    // shrink and hide the new amount.
    engine::Tween::kill(popup);
    popup->setActive(true);
    // Shrunk to nothing, it still drew a speck of its coin and text over the spin button: it
    // hides once it has shrunk.
    engine::Tween::scale(popup, 1.0f, kPopupIn).onComplete([popup] {
        engine::Tween::scale(popup, 0.001f, kPopupOut).setDelay(kPopupHold).onComplete([popup] {
            popup->setActive(false);
        });
    });
}

void LuckyWheelWindow::callChest(int chest) {
    // This test uses the window's copies, before the video. openChest decides again when the
    // reward arrives, and an empty answer leaves the screen as it is.
    if (!LuckyWheel::chestOpenable(chest, currentCount, currentGet)) return;
    ADWrap::ShowVideo(
        [chest] {
            const auto opened = LuckyWheel::openChest(chest);
            if (!opened) return;
            showPrize(opened->prize);
            if (LuckyWheelWindow* w = Instance.get()) {
                w->currentGet = opened->got;
                w->updateEff();
            }
        },
        std::string(LuckyWheel::chest(chest).source));
}

// The angle is read from the node, so it moves during a turn, while target and lastResult come
// from the model. A missing bar, wheel or apple gives 0 for its number.
nlohmann::json LuckyWheelWindow::dumpState() const {
    nlohmann::json effShown = nlohmann::json::array();
    for (engine::Node* n : effs) effShown.push_back(NodeTools::IsShown(n));
    return {{"count", currentCount},
            {"get", currentGet},
            {"effs", effShown},
            {"video", NodeTools::IsShown(spVideo)},
            {"bar", bar ? bar->fillAmount() : 0.0f},
            {"isAnim", isAnim},
            {"lastResult", LuckyWheel::lastResult()},
            {"target", LuckyWheel::lastTarget()},
            {"angle", wheel ? wheel->localEulerAngles().z : 0.0f},
            {"popupScale", apple ? apple->localScale().x : 0.0f},
            {"popup", NodeTools::IsShown(apple)},
            {"day", CodePlayerPrefs::Get(StoredKeys::luckyWheelDay)}};
}

}  // namespace game
