/*
 * Runs a star-rating prompt in which one number, score, ties everything together. Pressing a star
 * sets score and redraws the lit images from it, and OK reads it to choose between opening the
 * store review and merely closing. TryShow tests the stored flag and then hands over to Show,
 * which sets that flag.
 */
#include "screens/GameRateWindow.h"

#include <nlohmann/json.hpp>

#include "content/GameConfigWrap.h"
#include "core/StringTools.h"
#include "data/CodePlayerPrefs.h"
#include "engine/Node.h"
#include "engine/ui/RectTransform.h"
#include "platform/SDKUtilsWrap.h"
#include "ui/NodeTools.h"
#include "ui/UIRoot.h"
#include "ui/UITools.h"

namespace game {

engine::Handle<GameRateWindow> GameRateWindow::Instance;

void GameRateWindow::describe(engine::ClassInfo<GameRateWindow>& c) {
    c.base<UIWindow>();
    c.field("stars", &GameRateWindow::stars);
    c.field("starfulls", &GameRateWindow::starfulls);
    c.handler("clickStar", &GameRateWindow::clickStarText);
    c.handler("callOk", &GameRateWindow::callOk);
    c.handler("callClose", &GameRateWindow::callClose);
}

bool GameRateWindow::TryShow() {
    if (CodePlayerPrefs::Get(StoredKeys::gameRateShow) != 0) return false;
    if (kRunsOnIOS && GameConfigWrap::IsReview()) return false;
    return Show() != nullptr;
}

// Calling this directly skips both tests in TryShow, yet still sets the flag, so later TryShow
// calls return false.
GameRateWindow* GameRateWindow::Show() {
    CodePlayerPrefs::Set(StoredKeys::gameRateShow, 1);
    Close();
    UIRoot::installInstanceDump("rate", Instance);
    return UIRoot::showChildInstance(Instance);
}

void GameRateWindow::Close() {
    UIRoot::closeInstance(Instance);
}

void GameRateWindow::OnShow() {
    // The callbacks hold a handle instead of the raw pointer, so a press arriving after the window
    // is gone finds null and does nothing.
    engine::Handle<GameRateWindow> self(this);
    for (size_t k = 0; k < stars.size(); ++k) {
        // Scores count from 1 while indexes count from 0: the third star has k = 2, sets score to
        // 3 and lights images 0, 1 and 2.
        const int lit = static_cast<int>(k) + 1;
        UITools::setOnPress(stars[k], [self, lit](bool down) {
            GameRateWindow* w = self.get();
            if (!w || !down) return;
            w->score = lit;
            w->updateStar();
        });
    }
    updateStar();
}

void GameRateWindow::updateStar() {
    // Both bounds matter: a template with fewer images than kStars is not read past its end, and
    // extra images are left untouched.
    for (int i = 0; i < kStars && i < static_cast<int>(starfulls.size()); ++i)
        NodeTools::SetShown(starfulls[static_cast<size_t>(i)], i < score);
}

void GameRateWindow::clickStar(int i) {
    score = i + 1;
    updateStar();
}

// Text that does not parse as an integer leaves the score as it was. The index is zero-based, so
// "4" gives a score of 5.
void GameRateWindow::clickStarText(const std::string& i) {
    int n = 0;
    if (StringTools::TryParseInt(i, n)) clickStar(n);
}

void GameRateWindow::callOk() {
    if (score > kStars - 1) SDKUtilsWrap::launchComment();
    CloseAnim(nullptr, kCloseAnimTime);
}

void GameRateWindow::callClose() {
    CloseAnim(nullptr, kCloseAnimTime);
}

nlohmann::json GameRateWindow::dumpState() const {
    // Counted from the images themselves, not from score, so the dump shows what is really
    // displayed.
    int lit = 0;
    for (engine::Node* n : starfulls)
        if (NodeTools::IsShown(n)) ++lit;
    nlohmann::json points = nlohmann::json::array();
    for (engine::Node* n : stars)
        if (auto* rt = n ? n->getComponent<engine::ui::RectTransform>() : nullptr) {
            const engine::Vec2 c = rt->designCentre();
            points.push_back({c.x, c.y});
        }
    return {{"score", score}, {"lit", lit}, {"starPoints", points}};
}

}  // namespace game
