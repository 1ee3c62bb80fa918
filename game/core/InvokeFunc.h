// InvokeFunc: the one scheduler of delayed and repeating calls on wall time: every wait that
// is neither motion on game time nor a step of the frame goes through it (CONTRIBUTING.md,
// "Which clock counts"); the frame loop runs one pass per frame (HandleInvokeFuncs).
//
// Time is the wall clock (TimeUtil::GetCurrentTime), not game time: it ignores the time scale,
// keeps running in the background, and follows the device clock when the player moves it
// (forward: everything is due at the next pass; back: everything waits that much longer).
// An item is first called in the first pass at or after `delay` seconds from its add, then each
// `delay` seconds after the previous call returned; lateness is never made up, and an item is
// called at most once per pass. Repeat count 0 runs until removed; 1 (the default) or anything
// below 1 calls once.
// Items added during a pass or between passes join at the start of the next pass; removals
// asked for an active item take effect at the start of the next pass (a later item in the same
// pass is still called). A removal asked for an item that has not joined yet cancels it at once.
// Ids are the smallest free integers from 0. An id stays taken while its item can still be
// called (until the pass after its last call or its removal) and is reused after that: clear
// your stored id when your item finishes or is removed.
// Main thread only. A callback that throws ends the pass; that item is due again next pass and
// the frame loop reports the failure.
#pragma once
#include <map>
#include <vector>

#include "core/Callback.h"

namespace game {

class InvokeFunc {
public:
    using Callback = game::Callback;

    class InvokeItem {
    public:
        InvokeItem(int id, float delay, double startTime, Callback callback, int repeatCount);

        // Calls the item when it is due; true once it has made its last call.
        bool Invoke();
        // The same with the clock already read by the caller.
        bool Invoke(double now);

        int id;
        float delay;       // seconds from the reference time to the next call
        double startTime;  // seconds since 1970 UTC: the add, then the return of the latest call
        int repeatCount;   // 0 = no end
        int nowRepeat = 0;
        Callback callback;  // may be empty: the call then only counts
    };

    static int AddInvokeFunc(float delay, Callback callback);
    static int AddInvokeFunc(float delay, Callback callback, int repeatCount);
    static int AddInvokeFuncRepeat(float delay, Callback callback, int repeatCount);
    static void RemoveInvokeFunc(int id);

    // One pass. Called by the frame loop once per frame and by nothing else.
    static void HandleInvokeFuncs();

    // Items that will be looked at in the next pass (active and joining, less cancelled ones);
    // for state dumps and tests.
    static int LiveCount();
    static bool IsLive(int id);

private:
    static std::map<int, InvokeItem> invokeCallBacks;     // active
    static std::map<int, InvokeItem> invokeCallBackAdds;  // joining at the next pass
    static std::vector<int> invokeRemoveIds;               // leaving at the next pass
    static bool s_inPass;
};

}  // namespace game
