/*
 * Runs the random unlock of knife designs and keeps the unlocked list and the chosen knife in the
 * preference store. A request passes the checks in UnlockRandom, which schedules ten calls of
 * unlockStep; each draws a locked design, and the tenth hands the last draw to finishUnlock, which
 * stores it, reports it and starts a waiting reward. The progress lives in g_unlock, whose running
 * flag keeps a second unlock from starting, while the list is read from the store whenever it is
 * needed.
 */
#include "data/KnifeCollection.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/InvokeFunc.h"
#include "core/StringTools.h"
#include "data/CodePlayerPrefs.h"
#include "data/StoredKeys.h"
#include "data/UserData.h"
#include "engine/Random.h"

namespace game {
namespace {

// The random unlock in progress, or the last one.
struct Unlock {
    bool running = false;
    int step = 0;
    int candidate = 0;
    int queued = 0;  // video rewards that arrived while an unlock ran
};
Unlock g_unlock;
KnifeCollection::Listener* g_listener = nullptr;

// A candidate of 0 means that no jump found a locked design; the list is then written back as read
// and nobody is told.
void finishUnlock() {
    const int id = g_unlock.candidate;
    std::vector<int> ids = KnifeCollection::UnlockedIds();
    if (id > 0 && !KnifeCollection::IsUnlocked(ids, id)) ids.push_back(id);
    // Stored before anyone is told: StoreKnife reads the list again and would refuse the new
    // design if it were not there yet.
    CodePlayerPrefs::Set(StoredKeys::unlockKnifes, StringTools::ListToString(ids));
    if (id > 0) {
        if (g_listener)
            g_listener->onUnlocked(id);
        else
            KnifeCollection::StoreKnife(id);  // nobody is looking: as closing after the unlock would
        if (KnifeCollection::hooks.unlocked) KnifeCollection::hooks.unlocked(id);
    }
    // Cleared only after the listener and the hook have run, so a request made from within them
    // gets Busy or is queued. It must be cleared before UnlockRandom below, which would otherwise
    // answer Busy and drop the queue.
    g_unlock.running = false;
    if (g_unlock.queued > 0) {
        // Taken off before the start, because UnlockRandom carries the remaining number into the
        // new state: 2 waiting become 1.
        --g_unlock.queued;
        // Nothing left to unlock: the rewards still waiting have nothing to win either.
        if (KnifeCollection::UnlockRandom() != KnifeCollection::Request::Started) g_unlock.queued = 0;
    }
}

void unlockStep() {
    // The store is read at every jump: only what is locked now may come up.
    const std::vector<int> ids = KnifeCollection::UnlockedIds();
    std::vector<int> locked;
    for (int id = 1; id <= KnifeCollection::kDesigns; ++id)
        if (!KnifeCollection::IsUnlocked(ids, id)) locked.push_back(id);
    if (!locked.empty()) {
        g_unlock.candidate =
            locked[static_cast<size_t>(engine::Random::range(0, static_cast<int>(locked.size())))];
        if (g_listener) g_listener->onJump(g_unlock.candidate);
    }
    ++g_unlock.step;
    // The scheduler repeats exactly kJumps times, so the last repeat is the one that finishes.
    // With fewer repeats than this limit, running would stay set and block every later unlock.
    if (g_unlock.step >= KnifeCollection::kJumps) finishUnlock();
}

}  // namespace

KnifeCollection::Hooks KnifeCollection::hooks;

// The pointer is only borrowed: a listener has to detach before it is destroyed, or the next jump
// would call into a dead object.
void KnifeCollection::Attach(Listener* listener) {
    g_listener = listener;
}

void KnifeCollection::Detach(Listener* listener) {
    if (g_listener == listener) g_listener = nullptr;
}

std::vector<int> KnifeCollection::UnlockedIds() {
    return StringTools::StringToIntList(CodePlayerPrefs::Get(StoredKeys::unlockKnifes));
}

bool KnifeCollection::IsUnlocked(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Counts designs, not list entries, so duplicates and bad pieces add nothing: 1, 1, 0, 3 gives 2.
int KnifeCollection::CountUnlocked(const std::vector<int>& ids) {
    int n = 0;
    for (int id = 1; id <= kDesigns; ++id)
        if (IsUnlocked(ids, id)) ++n;
    return n;
}

int KnifeCollection::StoredKnife() {
    return CodePlayerPrefs::Get(StoredKeys::userKnifeId);
}

bool KnifeCollection::StoreKnife(int id) {
    if (!IsUnlocked(UnlockedIds(), id)) return false;
    CodePlayerPrefs::Set(StoredKeys::userKnifeId, id);
    if (hooks.knifeStored) hooks.knifeStored();
    return true;
}

// Repeats the checks of UnlockRandom because the coins are taken before it is called; a refusal
// there would come after the payment.
KnifeCollection::Request KnifeCollection::UnlockByCoins() {
    if (g_unlock.running) return Request::Busy;
    if (CountUnlocked(UnlockedIds()) >= kDesigns) return Request::AllUnlocked;
    if (UserData::getUserCoin() < kUnlockPrice) return Request::TooFewCoins;
    UserData::changeUserCoin(-kUnlockPrice);
    return UnlockRandom();
}

bool KnifeCollection::MayAskVideo() {
    return !g_unlock.running;
}

KnifeCollection::Request KnifeCollection::VideoRewarded() {
    if (!g_unlock.running) return UnlockRandom();
    ++g_unlock.queued;
    return Request::Queued;
}

KnifeCollection::Request KnifeCollection::UnlockRandom() {
    if (g_unlock.running) return Request::Busy;
    if (CountUnlocked(UnlockedIds()) >= kDesigns) return Request::AllUnlocked;
    // Resets progress and candidate but keeps the waiting rewards. The values follow the field
    // order of Unlock.
    g_unlock = Unlock{true, 0, 0, g_unlock.queued};
    InvokeFunc::AddInvokeFuncRepeat(
        kJumpSeconds, [] { unlockStep(); }, kJumps);
    return Request::Started;
}

bool KnifeCollection::IsUnlocking() {
    return g_unlock.running;
}

int KnifeCollection::Step() {
    return g_unlock.step;
}

nlohmann::json KnifeCollection::dumpState() {
    return {{"unlocked", UnlockedIds()},
            {"stored", StoredKnife()},
            {"unlocking", g_unlock.running},
            {"step", g_unlock.step},
            {"queued", g_unlock.queued}};
}

}  // namespace game
