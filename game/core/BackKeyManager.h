// BackKeyManager: the back-key stack. The frame loop calls the top handler when the back key
// goes down; windows push a handler when they open and pop one when they close (the window
// manager pushes NullCallback for windows that ignore the key).
// Popping takes the top whoever pushed it, and calling leaves the handler on the stack until its
// owner pops it. Main thread only.
#pragma once
#include <cstddef>
#include <vector>

#include "core/Callback.h"

namespace game {

class BackKeyManager {
public:
    using Callback = game::Callback;

    static void registerBackEvent(Callback callback);
    // Nothing when the stack is empty.
    static void unregisterBackEvent();
    // Calls the top handler; nothing when the stack is empty.
    static void callEvent();

    static std::size_t depth();

private:
    static std::vector<Callback> callbacks;
};

}  // namespace game
