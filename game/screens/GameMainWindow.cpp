/*
 * Drives the display of a run: score, balances, level and knife marks, hearts, boss banners and
 * the temporary-knife chooser. OnShow attaches the window to GameHud and restarts the game once
 * the enter animation ends; LoadLevel then rebuilds the marks for a level, and the shot methods
 * change them one at a time. After a boss, control passes from BossOver through afterBossBanner
 * and showTempKnife to chooseTempKnife, which loads the next level. Many of these steps run later
 * from tweens, timers or ad callbacks, and those that need the window reach it through a handle
 * that may have become empty.
 */
#include "screens/GameMainWindow.h"

#include "screens/BalanceLabels.h"
#include <charconv>
#include <nlohmann/json.hpp>

#include "content/GameConfig.h"
#include "content/GameLocalizationWrap.h"
#include "core/GameEvent.h"
#include "core/InvokeFunc.h"
#include "core/Logs.h"
#include "core/StringTools.h"
#include "data/CashUtil.h"
#include "data/UserData.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/GamePlay.h"
#include "gameplay/TempKnifeChooser.h"
#include "gameplay/ThrowAction.h"
#include "platform/ADWrap.h"
#include "screens/CashTipWindow.h"
#include "screens/CashWindow.h"
#include "screens/GameFailWindow.h"
#include "screens/GameRateWindow.h"
#include "screens/LuckyWheelWindow.h"
#include "screens/ReplayButtonWindow.h"
#include "ui/NodeTools.h"
#include "ui/UIAlphaEffect.h"
#include "ui/UIRoot.h"
#include "ui/UITools.h"

namespace game {
namespace {

constexpr std::string_view kModule = "hud";
constexpr float kEnterSeconds = 0.3f;
constexpr float kPassLevelDelay = 0.3f;
constexpr float kFailDelay = 0.5f;

// The screens the playing screen opens, by window class; one this build lacks is skipped.

void showFullPage(const std::string& from) {
    ADWrap::ShowFullPage(from, false);
}

std::string colorText(engine::Color c) {
    char buf[16];
    // Adding 0.5 before the cast rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, written
    // as 80, and white gives "#ffffff". Alpha is left out. For channels from 0 to 1 the text is
    // seven characters long and fits the buffer with its terminator.
    auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return buf;
}

}  // namespace

engine::Handle<GameMainWindow> GameMainWindow::Instance;

void GameMainWindow::describe(engine::ClassInfo<GameMainWindow>& c) {
    c.base<UIWindow>();
    c.field("labelCoin", &GameMainWindow::labelCoin);
    c.field("labelCash", &GameMainWindow::labelCash);
    c.field("labelScore", &GameMainWindow::labelScore);
    c.field("heart1", &GameMainWindow::heart1);
    c.field("heart2", &GameMainWindow::heart2);
    c.field("heart3", &GameMainWindow::heart3);
    // Colours and sprite names are registered with property, while pointers to nodes and
    // components use field.
    c.property("heartGray", &GameMainWindow::heartGray);
    c.field("labelLevel", &GameMainWindow::labelLevel);
    c.property("cLevelNormal", &GameMainWindow::cLevelNormal);
    c.property("cLevelBoss", &GameMainWindow::cLevelBoss);
    c.field("levelMark1", &GameMainWindow::levelMark1);
    c.field("levelMark2", &GameMainWindow::levelMark2);
    c.field("levelMark3", &GameMainWindow::levelMark3);
    c.field("levelMark4", &GameMainWindow::levelMark4);
    c.field("levelMark5", &GameMainWindow::levelMark5);
    c.property("cLevelMarkOk", &GameMainWindow::cLevelMarkOk);
    c.field("levelMarkBoss", &GameMainWindow::levelMarkBoss);
    c.field("spBossStart", &GameMainWindow::spBossStart);
    c.field("spBossEnd", &GameMainWindow::spBossEnd);
    c.field("knifeMarkItem", &GameMainWindow::knifeMarkItem);
    c.field("knifeMarkParent", &GameMainWindow::knifeMarkParent);
    c.property("knifeMarkFull", &GameMainWindow::knifeMarkFull);
    c.property("knifeMarkOk", &GameMainWindow::knifeMarkOk);
    c.field("chTempKnife", &GameMainWindow::chTempKnife);
    c.field("tempKnife1", &GameMainWindow::tempKnife1);
    c.field("tempKnife2", &GameMainWindow::tempKnife2);
    c.field("tempKnife3", &GameMainWindow::tempKnife3);
    c.field("btnPassLevel", &GameMainWindow::btnPassLevel);
    c.field("pressArea", &GameMainWindow::pressArea);
    c.field("spCash", &GameMainWindow::spCash);
    c.field("btnWheel", &GameMainWindow::btnWheel);
    c.handler("callPassLevel", &GameMainWindow::callPassLevel);
    c.handler("openCashWindow", &GameMainWindow::openCashWindow);
    c.handler("openWheelWindow", &GameMainWindow::openWheelWindow);
    c.handler("chooseTempKnife", &GameMainWindow::chooseTempKnife);
}

GameMainWindow* GameMainWindow::Show() {
    UIRoot::installInstanceDump("hud", Instance);
    return UIRoot::showMainInstance(Instance, kModule, "the playing screen");
}

void GameMainWindow::Close() {
    UIRoot::closeInstance(Instance);
}

void GameMainWindow::OnShow() {
    GameHud::Attach(this);
    engine::Handle<GameMainWindow> self(this);
    BalanceLabels::Follow(*this);
    if (labelScore) labelScore->setText(StringTools::ToText(UserData::getCurrentScore()));
    // The line above shows the score of this moment; this callback shows later changes until
    // OnClose removes it.
    UserData::setScoreEvent([self] {
        if (auto* w = self.get(); w && w->labelScore)
            w->labelScore->setText(StringTools::ToText(UserData::getCurrentScore()));
    });

    // The resting states, whatever the template left visible.
    if (btnPassLevel) btnPassLevel->setActive(false);
    if (chTempKnife) chTempKnife->setActive(false);
    if (spBossStart) spBossStart->setActive(false);
    if (spBossEnd) spBossEnd->setActive(false);
    if (knifeMarkItem) knifeMarkItem->setActive(false);
    if (spCash) spCash->setActive(CashUtil::isCashOpen());
    if (btnWheel && !UIWindow::FindClass(LuckyWheelWindow::kClassName)) btnWheel->setActive(false);

    if (pressArea) {
        // Taps of the automation and the throw keys land in the lower middle of the throw
        // area, clear of buttons.
        engine::Vec2 throwPoint = ThrowAction::throwPoint();
        if (auto* rt = pressArea->getComponent<engine::ui::RectTransform>()) {
            // Brings the rectangle up to date before its centre and size are read, since a screen
            // that is just opening may not have been laid out yet.
            rt->forceUpdate();
            const engine::Vec2 c = rt->designCentre();
            // Design y grows downwards, so a quarter of the height is added to the centre: with
            // the centre at y 800 and a height of 1000, the point lies at 1050.
            throwPoint = {c.x, c.y + rt->size().y * 0.25f};
        }
        ThrowAction::attachArea(pressArea, throwPoint);
    }

    // The record button floats over the playing screen; it arms the next run.
    ReplayButtonWindow::Show();
    ReplayButtonWindow::ShowInit();

    EnterAnim(
        [] {
            // The game starts only after the enter animation. Instance is tested as well, because
            // the screen may have been closed while it was still moving in.
            if (GamePlay::Instance && Instance) GamePlay::Instance->Restart();
        },
        kEnterSeconds);
}

void GameMainWindow::OnClose() {
    ReplayButtonWindow::ShowExit();
    ThrowAction::detachArea(pressArea);
    UserData::removeScoreEvent();
    // An id of 0 or more means the skip button is still waiting to appear; -1 means no call is
    // pending.
    if (m_passLevelInvoke >= 0) InvokeFunc::RemoveInvokeFunc(m_passLevelInvoke);
    m_passLevelInvoke = -1;
    if (GamePlay::Instance) GamePlay::Instance->ExitGame();
    BalanceLabels::Unfollow(*this);
    // Last: ending the game above still redraws this screen, as it did while it was open.
    GameHud::Detach(this);
}

// Repeats the two detach steps of OnClose, so that neither the throw input nor GameHud keeps
// referring to a window destroyed without closing. They run before the base class does its own
// teardown.
void GameMainWindow::onDestroy() {
    ThrowAction::detachArea(pressArea);
    GameHud::Detach(this);
    UIWindow::onDestroy();
}

void GameMainWindow::updateCoin() {
    BalanceLabels::ShowCoins(labelCoin);
}

void GameMainWindow::updateCash() {
    BalanceLabels::ShowCash(labelCash);
}

// Redraws what depends on the level in three steps: the heading with its level marks, the boss
// banner, and one knife mark for each life. lifeCount is set before the early return near the end,
// so it is right even when the template has no knife marks.
void GameMainWindow::LoadLevel(int level, const GameConfig& config) {
    // Level 1 is a new game: an armed recording starts with it.
    if (level == 1) ReplayButtonWindow::ShowStart(nullptr);
    engine::ui::Image* marks[] = {levelMark1, levelMark2, levelMark3, levelMark4, levelMark5};
    if (config.isBoss) {
        if (labelLevel) {
            labelLevel->setText(GameLocalizationWrap::Get("Boss"));
            labelLevel->setColor(cLevelBoss);
        }
        // A boss level replaces the whole row of five marks with the single boss mark; the other
        // branch reverses this, so either kind of level can follow the other.
        for (auto* m : marks)
            if (m) m->node()->setActive(false);
        if (levelMarkBoss) levelMarkBoss->node()->setActive(true);
        if (btnPassLevel) btnPassLevel->setActive(false);
    } else {
        if (labelLevel) {
            labelLevel->setText(GameLocalizationWrap::Compose("LevelCaps", StringTools::ToText(level)));
            labelLevel->setColor(cLevelNormal);
        }
        for (auto* m : marks)
            if (m) m->node()->setActive(true);
        if (levelMarkBoss) levelMarkBoss->node()->setActive(false);
        // Marks 1 to 4 show the progress through the block of five; mark 5 (the boss) keeps
        // the template's colour.
        const int m = level % 5;
        // Level 8 gives 8 % 5 = 3, so marks 1 to 3 take the done colour and mark 4 goes back to
        // white. Level 6 gives 1 and colours only the first. White is set explicitly because the
        // marks keep their colours from the level before.
        for (int k = 0; k < 4; ++k)
            if (marks[k]) marks[k]->setColor(m > k ? cLevelMarkOk : engine::Color{1, 1, 1, 1});
        engine::Handle<GameMainWindow> self(this);
        // A call still waiting from the level before is dropped first. Otherwise two would be
        // pending, and the older one would reset the id of the newer, which OnClose could then no
        // longer cancel.
        if (m_passLevelInvoke >= 0) InvokeFunc::RemoveInvokeFunc(m_passLevelInvoke);
        m_passLevelInvoke = InvokeFunc::AddInvokeFunc(kPassLevelDelay, [self] {
            auto* w = self.get();
            if (!w) return;
            // The call has now run, so its id is forgotten before OnClose or the next level could
            // try to remove it.
            w->m_passLevelInvoke = -1;
            if (w->btnPassLevel) w->btnPassLevel->setActive(true);
        });
    }

    if (config.isBoss && spBossStart) {
        engine::Node* banner = spBossStart;
        // Ends a tween left from an earlier showing, which would otherwise work against the new
        // scale and could hide the banner halfway.
        engine::Tween::kill(banner);
        banner->setActive(true);
        banner->setLocalScale({0, 0, 0});
        // The banner grows for 0.2 seconds, holds for 0.5 and shrinks for 0.2, so it is gone after
        // about 0.9 seconds. LoadLevel does not wait for it.
        engine::Tween::scale(banner, 1.0f, 0.2f).setEase(engine::Ease::OutBack).onComplete([banner] {
            engine::Tween::scale(banner, 0.0f, 0.2f)
                .setDelay(0.5f)
                .setEase(engine::Ease::Linear)
                .onComplete([banner] { banner->setActive(false); });
        });
    }

    lifeCount = config.maxLife;
    if (knifeMarkParent) knifeMarkParent->destroyChildren();
    knifes.clear();
    // Without the mark template the list stays empty, and setKnifeMark then logs a warning for
    // each index and changes nothing.
    if (!knifeMarkItem || !knifeMarkParent) return;
    for (int i = 0; i < lifeCount; ++i) {
        engine::Node* mark = knifeMarkItem->clone(knifeMarkParent);
        mark->setName("KnifeMark" + std::to_string(i + 1));
        mark->setActive(true);
        if (auto* img = mark->getComponent<engine::ui::Image>()) img->setSprite(knifeMarkFull);
        // Marks are placed from y 0 in equal steps, so index 3 sits at three times kKnifeMarkStep.
        // The order in knifes matches the index that ShootKnife and ShootKnifeFail count with,
        // while the node names start at 1.
        UITools::setLocalPositionXY(mark, 0, static_cast<float>(i) * kKnifeMarkStep);
        knifes.emplace_back(mark);
    }
}

// Shows l live hearts, counted from the first: with l = 2, hearts 1 and 2 stay live and heart 3 is
// lost; 0 or less loses all three. Hearts absent from the template are skipped.
void GameMainWindow::setLife(int l) {
    engine::ui::Image* hearts[] = {heart1, heart2, heart3};
    for (int k = 0; k < 3; ++k) {
        engine::ui::Image* h = hearts[k];
        if (!h) continue;
        const bool lost = l < k + 1;
        // Without a separate lost-heart picture the image's own grey effect is used; otherwise the
        // sprites are swapped. dumpState makes the same distinction when it reads the hearts back.
        if (heartGray.empty()) {
            h->setGrey(lost);
        } else {
            // The live picture is remembered before the first swap. Read any later, it could be
            // the grey one, and a regained heart could not be restored.
            if (m_heartLive[k].empty()) m_heartLive[k] = h->sprite();
            h->setSprite(lost ? heartGray : m_heartLive[k]);
        }
    }
}

void GameMainWindow::setKnifeMark(int index, const std::string& sprite) {
    // An index outside the current marks is logged and ignored, so callers may change lifeCount
    // without checking the list themselves.
    if (index < 0 || index >= static_cast<int>(knifes.size())) {
        Logs::In(kModule).warn("knife mark " + std::to_string(index) + " is outside the level's " +
                               std::to_string(knifes.size()) + " marks");
        return;
    }
    if (engine::Node* mark = knifes[static_cast<size_t>(index)].get())
        if (auto* img = mark->getComponent<engine::ui::Image>()) img->setSprite(sprite);
}

// Marks are used up from the highest index down. With lifeCount 7, the mark at index 6 changes to
// knifeMarkOk and the count drops to 6.
void GameMainWindow::ShootKnife() {
    setKnifeMark(lifeCount - 1, knifeMarkOk);
    --lifeCount;
}

// Undoes one ShootKnife. The count has already dropped, so the mark to refill is at lifeCount
// itself: from 6, index 6 becomes full again and the count returns to 7. It relies on an earlier
// ShootKnife, since at the full count that index lies past the last mark.
void GameMainWindow::ShootKnifeFail() {
    setKnifeMark(lifeCount, knifeMarkFull);
    ++lifeCount;
}

void GameMainWindow::LevelOver() {
    if (btnPassLevel) btnPassLevel->setActive(false);
}

void GameMainWindow::ShowFail() {
    engine::Handle<GameMainWindow> self(this);
    InvokeFunc::AddInvokeFunc(kFailDelay, [self] {
        // Home pressed meanwhile: the playing screen is gone and so is the run.
        if (self) GameFailWindow::Show();
    });
}

// The level is skipped only when the reward arrives. The window or the game may have gone during
// the video, so both are looked up again at that point.
void GameMainWindow::callPassLevel() {
    engine::Handle<GameMainWindow> self(this);
    ADWrap::ShowVideo(
        [self] {
            auto* w = self.get();
            if (!w || !GamePlay::Instance) return;
            GamePlay::Instance->SkipLevel();
            if (w->btnPassLevel) w->btnPassLevel->setActive(false);
        },
        "skip_level");
}

void GameMainWindow::openCashWindow() {
    UIWindow::ShowClass(CashWindow::kClassName);
}
void GameMainWindow::openWheelWindow() {
    UIWindow::ShowClass(LuckyWheelWindow::kClassName);
}

// Plays the end banner and continues with afterBossBanner once it has shrunk. A template without
// the banner continues at once, so the chooser still follows.
void GameMainWindow::BossOver() {
    if (!spBossEnd) {
        afterBossBanner();
        return;
    }
    engine::Handle<GameMainWindow> self(this);
    engine::Node* banner = spBossEnd;
    engine::Tween::kill(banner);
    banner->setActive(true);
    banner->setLocalScale({0, 0, 0});
    // The steps add up to about 1.7 seconds: 0.5 of delay, 0.2 to grow, 0.8 to hold and 0.2 to
    // shrink.
    engine::Tween::scale(banner, 1.0f, 0.2f)
        .setDelay(0.5f)
        .setEase(engine::Ease::OutBack)
        .onComplete([banner, self] {
            engine::Tween::scale(banner, 0.0f, 0.2f)
                .setDelay(0.8f)
                .setEase(engine::Ease::Linear)
                .onComplete([banner, self] {
                    banner->setActive(false);
                    if (auto* w = self.get()) w->afterBossBanner();
                });
        });
}

// Chooses what comes between the boss and the knife chooser. An available cash tip is shown when
// the cash feature is open and the balance is above zero, and the rest waits until it closes;
// otherwise an interstitial is requested directly. Both paths lead to showTempKnife.
void GameMainWindow::afterBossBanner() {
    engine::Handle<GameMainWindow> self(this);
    const UIWindow::ClassEntry* cashTip = UIWindow::FindClass(CashTipWindow::kClassName);
    if (cashTip && cashTip->show && CashUtil::isCashOpen() && CashUtil::getUserCash() > 0) {
        // If no window results, control falls through to the path without a tip, so the chooser is
        // not lost.
        if (UIWindow* tip = cashTip->show()) {
            tip->AddOnCloseFunc([self] {
                // The interstitial is requested only when the rating prompt did not show, so the
                // two do not meet. This happens even if the playing screen has gone; only the
                // chooser needs the window.
                if (!GameRateWindow::TryShow()) showFullPage("bossover");
                if (auto* w = self.get()) w->showTempKnife();
            });
            return;
        }
    }
    // The two interstitial sources differ in case on purpose: each names its own path.
    showFullPage("BossOver");
    showTempKnife();
}

// Prepares the design pictures, draws the offer and opens the chooser, then starts the rolling.
// The picture list is sized so that a design id is its own index, with the entries below
// kFirstDesign left empty.
void GameMainWindow::showTempKnife() {
    if (!chTempKnife) return;
    // Every design picture by its id; the chooser looks each one up by name.
    m_knifeSprites.assign(TempKnifeChooser::kFirstDesign + TempKnifeChooser::kDesigns, std::string());
    for (const std::string& path : engine::Resources::listSprites("knife")) {
        int id = 0;
        // Keeps the part after the last slash, so "knife/12" gives "12". Without a slash, rfind
        // returns npos, and adding 1 wraps to 0, which keeps the whole name.
        const std::string name = path.substr(path.rfind('/') + 1);
        auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
        // The number must use up the whole name: "12" is accepted, while "12b" stops early and is
        // skipped. MayOffer is asked before the id serves as an index.
        if (ec == std::errc() && end == name.data() + name.size() && TempKnifeChooser::MayOffer(id))
            m_knifeSprites[static_cast<size_t>(id)] = path;
    }
    // A missing picture is only reported; the chooser opens all the same.
    for (int id = TempKnifeChooser::kFirstDesign; id < static_cast<int>(m_knifeSprites.size()); ++id)
        if (m_knifeSprites[static_cast<size_t>(id)].empty())
            Logs::In(kModule).error("knife design picture knife/" + std::to_string(id) + " is missing");

    TempKnifeChooser::Draw();
    // The panel pops in; its dark backdrop stays full-screen and fades in with it.
    chTempKnife->setActive(true);
    engine::Node* panel = chooserPanel();
    engine::Tween::kill(panel);
    panel->setLocalScale({0, 0, 0});
    if (engine::Node* dim = chTempKnife->find("Dim"))
        for (engine::Tween& t : UIAlphaEffect::OnEnter(dim, 0.0f, 0.2f)) t.setDelay(0.3f);
    engine::Handle<GameMainWindow> self(this);
    // Rolling starts once the panel is fully open, 0.3 + 0.2 = 0.5 seconds after this call. The
    // handle is tested here and again at each step, because the window can close in between.
    engine::Tween::scale(panel, 1.0f, 0.2f).setDelay(0.3f).setEase(engine::Ease::OutBack).onComplete([self] {
        if (!self) return;
        InvokeFunc::AddInvokeFuncRepeat(
            TempKnifeChooser::kRollStepSeconds,
            [self] {
                if (auto* w = self.get()) w->rollTempKnife();
            },
            TempKnifeChooser::kRollSteps);
    });
}

// Shows one step of the roll. A positive value is a design id and indexes the pictures gathered by
// showTempKnife; a slot with 0 keeps the picture it has.
void GameMainWindow::rollTempKnife() {
    const TempKnifeChooser::Slots shown = TempKnifeChooser::Roll();
    engine::ui::Image* slots[] = {tempKnife1, tempKnife2, tempKnife3};
    for (size_t k = 0; k < shown.size(); ++k)
        if (slots[k] && shown[k] > 0) slots[k]->setSprite(m_knifeSprites[static_cast<size_t>(shown[k])]);
}

// The part that scales: the child "Panel", or the whole chooser where the template has none.
// chTempKnife is used without a test, so callers must check it first, as showTempKnife and
// chooseTempKnife do.
engine::Node* GameMainWindow::chooserPanel() const {
    engine::Node* panel = chTempKnife->find("Panel");
    return panel ? panel : chTempKnife;
}

// Takes the slot as text from the template and registers the choice before the closing animation
// starts. A second tap during that animation therefore gets 0 and cannot load another level.
void GameMainWindow::chooseTempKnife(const std::string& i) {
    if (TempKnifeChooser::Choose(i) == 0) return;  // still rolling, or already taken
    if (!chTempKnife) return;
    engine::Node* chooser = chTempKnife;
    engine::Node* panel = chooserPanel();
    engine::Tween::kill(panel);
    if (engine::Node* dim = chooser->find("Dim")) UIAlphaEffect::OnClose(dim, 0.0f, 0.2f);
    engine::Tween::scale(panel, 0.0f, 0.2f).setEase(engine::Ease::Linear).onComplete([chooser] {
        chooser->setActive(false);
        TempKnifeChooser::Close();
        // The next level loads only after the panel has shrunk and the chooser is closed; after a
        // boss on level 5 this loads level 6.
        if (GamePlay* gp = GamePlay::Instance) gp->LoadGame(gp->level + 1);
    });
}

nlohmann::json GameMainWindow::dumpState() const {
    nlohmann::json out;
    engine::ui::Image* marks[] = {levelMark1, levelMark2, levelMark3, levelMark4, levelMark5};
    nlohmann::json levelMarks = nlohmann::json::array();
    // A hidden or absent mark gives an empty text instead of being left out, so the array keeps
    // five entries and the position tells which mark it is.
    for (auto* m : marks) levelMarks.push_back(m && m->node()->activeSelf() ? colorText(m->color()) : "");
    out["levelMarks"] = levelMarks;
    out["levelMarkOk"] = colorText(cLevelMarkOk);
    out["bossMark"] = levelMarkBoss && NodeTools::IsShown(levelMarkBoss->node());
    nlohmann::json marksOut = nlohmann::json::array();
    for (const auto& h : knifes) {
        const engine::Node* n = h.get();
        const auto* img = n ? n->getComponent<engine::ui::Image>() : nullptr;
        // A mark counts as full only while it shows the knifeMarkFull picture; one whose node is
        // gone is still listed, with y 0 and full false.
        marksOut.push_back(
            {{"y", n ? n->localPosition().y : 0.0f}, {"full", img && img->sprite() == knifeMarkFull}});
    }
    out["knifeMarks"] = marksOut;
    out["lifeCount"] = lifeCount;
    nlohmann::json hearts = nlohmann::json::array();
    // True stands for a live heart. An absent heart reports false, the same as a lost one.
    for (auto* h : {heart1, heart2, heart3})
        hearts.push_back(h && !(heartGray.empty() ? h->grey() : h->sprite() == heartGray));
    out["hearts"] = hearts;
    out["passLevel"] = NodeTools::IsShown(btnPassLevel);
    out["bossStart"] = NodeTools::IsShown(spBossStart);
    out["bossEnd"] = NodeTools::IsShown(spBossEnd);
    out["chooser"] = NodeTools::IsShown(chTempKnife);
    out["offer"] = TempKnifeChooser::Offer();
    out["cashBox"] = NodeTools::IsShown(spCash);
    return out;
}

}  // namespace game
