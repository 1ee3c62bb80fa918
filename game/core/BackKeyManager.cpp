#include "core/BackKeyManager.h"

namespace game {

std::vector<BackKeyManager::Callback> BackKeyManager::callbacks;

void BackKeyManager::registerBackEvent(Callback callback) {
    callbacks.push_back(std::move(callback));
}

void BackKeyManager::unregisterBackEvent() {
    if (!callbacks.empty()) callbacks.pop_back();
}

void BackKeyManager::callEvent() {
    if (callbacks.empty()) return;
    // A copy: the handler usually closes its window, which pops (and destroys) this very entry.
    const Callback top = callbacks.back();
    top();
}

std::size_t BackKeyManager::depth() {
    return callbacks.size();
}

}  // namespace game
