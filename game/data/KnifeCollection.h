// KnifeCollection: the player's knife designs 1 to 16: which are unlocked ("unlock_knifes", in
// the order they were won; design 1 from the start), which one the knife shows
// ("user_knife_id"), and the random unlock that wins the next one for 100 coins or a rewarded
// video. It knows no screen: the collection screen shows it and calls it.
// The random unlock jumps over the locked designs ten times, one jump every 0.2 seconds (the
// scheduler; the first 0.2 s after the request), and unlocks the design of the last jump. It
// belongs to no window:
//   - while one runs no second one starts: the coin price is not taken, no video may be asked
//     for, and a video reward that arrives meanwhile waits and runs next;
//   - the attached Listener (the open collection screen) sees every jump and the unlock; with
//     none attached (the screen closed halfway) the unlock still finishes and the new design
//     becomes the stored knife, what the player would have got by waiting;
//   - the jumps draw among the locked designs only, so no draw loops; with all 16 unlocked
//     nothing starts and the coins stay (the video is still offered; it unlocks nothing).
// `hooks` tell the rest of the game, screen or not: a finished unlock (its sound) and a change
// of the stored knife (the menu's picture). Start-up sets them.
// Main thread only.
#pragma once
#include <functional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

class KnifeCollection {
public:
    static constexpr int kDesigns = 16;
    static constexpr int kUnlockPrice = 100;  // coins
    static constexpr int kJumps = 10;
    static constexpr float kJumpSeconds = 0.2f;

    // What the open collection screen shows of a running unlock.
    class Listener {
    public:
        virtual void onJump(int id) = 0;      // the selection jumps to this locked design
        virtual void onUnlocked(int id) = 0;  // the last jump's design is unlocked and stored
    protected:
        ~Listener() = default;
    };
    // The newest attached listener gets the calls; detach clears it only when it is that one.
    static void Attach(Listener* listener);
    static void Detach(Listener* listener);

    struct Hooks {
        std::function<void(int id)> unlocked;  // after every finished unlock
        std::function<void()> knifeStored;     // after a design was stored as the knife
    };
    static Hooks hooks;

    // What became of a request for an unlock.
    enum class Request { Started, Queued, Busy, AllUnlocked, TooFewCoins };

    // The stored list as read (bad pieces read as 0, which is no design).
    static std::vector<int> UnlockedIds();
    static bool IsUnlocked(const std::vector<int>& ids, int id);
    // How many of the designs 1 to 16 the list holds.
    static int CountUnlocked(const std::vector<int>& ids);
    static int StoredKnife();
    // Stores `id` as the knife when it is unlocked; a locked design is not stored (false).
    static bool StoreKnife(int id);

    // Pays 100 coins and starts an unlock; nothing is paid unless one starts.
    static Request UnlockByCoins();
    // Whether the video button may ask for a video now: not while an unlock runs.
    static bool MayAskVideo();
    // A rewarded video has paid: an unlock starts, or waits for the running one.
    static Request VideoRewarded();
    static Request UnlockRandom();
    static bool IsUnlocking();
    // Jumps the running (or the last) unlock has made.
    static int Step();

    // The state dump section "knifeCollection".
    static nlohmann::json dumpState();
};

}  // namespace game
