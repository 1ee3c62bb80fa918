#include "GameStart.h"

#include "BuildSettings.h"
#include "content/GameConfigWrap.h"
#include "core/AppMain.h"
#include "engine/Companion.h"

namespace app {

void startGame(const Options& options, bool headless) {
    engine::companion::Settings companion;
    companion.queryAnswer = options.companionQuery;
    companion.queryDelaySeconds = options.companionQueryDelay;
    companion.storeLink = game::BuildSettings::STORE_LINK;
    companion.openUrls = !headless;
    engine::companion::configure(companion);
    if (!options.remoteConfig.empty()) game::GameConfigWrap::SetRemoteHost(options.remoteConfig);
    game::AppMain::CreateScene();
}

}  // namespace app
