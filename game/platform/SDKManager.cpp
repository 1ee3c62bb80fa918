/*
 * Receives the companion's answers as node messages and hands them to CashUtil, and sets up the
 * companion link when its node awakes. onMessage accepts two message names and needs a text with
 * either; onAfterQuery filters late answers and then takes the same path as onQuery. Init is
 * separate from the node and starts the ads.
 */
#include "platform/SDKManager.h"

#include <any>

#include "core/Logs.h"
#include "data/CashUtil.h"
#include "engine/Node.h"
#include "platform/ADWrap.h"
#include "platform/SDKUtilsWrap.h"

namespace game {

SDKManager* SDKManager::_instance = nullptr;

void SDKManager::Init() {
    ADWrap::Init();
}

void SDKManager::awake() {
    _instance = this;
    SDKUtilsWrap::ConnectGameHooks();
    SDKUtilsWrap::CallInit(node()->name());
    // Must follow CallInit, because GetUUID gives an empty string while no class is bound. That
    // empty string is stored too, so the fetch is not repeated.
    if (!SDKUtilsWrap::userUUID) SDKUtilsWrap::userUUID = SDKUtilsWrap::GetUUID();
}

void SDKManager::onDisable() {
    if (ADWrap::Instance) ADWrap::Instance->OnDisabled();
}

void SDKManager::onDestroy() {
    if (_instance == this) _instance = nullptr;
}

void SDKManager::onQuery(const std::string& info) {
    CashUtil::setCashOpen(!info.empty());
    CashUtil::initCashOpen();
}

void SDKManager::onAfterQuery(const std::string& info) {
    if (!CashUtil::isInited() || CashUtil::isCashOpen()) return;
    onQuery(info);
}

void SDKManager::onMessage(const engine::Message& message) {
    if (message.name != "onQuery" && message.name != "onAfterQuery") return;
    // The pointer form gives null instead of throwing, and it matches std::string exactly: a const
    // char* argument is ignored too.
    const auto* text = std::any_cast<std::string>(&message.arg);
    if (!text) {
        Logs::In("sdk").warn(std::string(message.name) + " came without a text; ignored");
        return;
    }
    if (message.name == "onQuery")
        onQuery(*text);
    else
        onAfterQuery(*text);
}

}  // namespace game
