// CachedNumber: a number kept in the preference store and mirrored in memory, the way the
// player's coins and best score (UserData) and the cash balance (CashUtil) are kept. It is read
// from the store on first use and from memory after that; every change is stored at once and
// then announced (when the owner gives an announcement), so a listener that reads the number
// sees the new value. A ceiling, when given, lowers the value in memory as it is read (the cash
// never reads above $95, whatever was stored); the store keeps what was written.
// -1 in memory means "not yet read", so a stored -1 is simply read again on the next use.
// Main thread only.
#pragma once
#include <limits>

#include "data/StoredKeys.h"

namespace game {

template <class T>
class CachedNumber {
public:
    using Announce = void (*)();

    constexpr CachedNumber(StoredKey<T> key, Announce announce = nullptr,
                           T ceiling = std::numeric_limits<T>::max())
        : key_(key), announce_(announce), ceiling_(ceiling) {}

    T get();
    // Stores `value` at once, keeps it in memory, then announces it.
    void set(T value);
    // set(get() + dn), answering the sum. No bound is applied: callers check before spending.
    T change(T dn);
    // Back to "not yet read" (program start, for tests and the inspector).
    void forget() { cache_ = kUnread; }

private:
    static constexpr T kUnread = -1;
    StoredKey<T> key_;
    Announce announce_;
    T ceiling_;
    T cache_ = kUnread;
};

extern template class CachedNumber<int>;
extern template class CachedNumber<float>;

}  // namespace game
