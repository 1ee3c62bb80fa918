#include "data/CachedNumber.h"

#include <algorithm>

#include "data/CodePlayerPrefs.h"

namespace game {

template <class T>
T CachedNumber<T>::get() {
    if (cache_ == kUnread) cache_ = CodePlayerPrefs::Get(key_);
    cache_ = std::min(cache_, ceiling_);
    return cache_;
}

template <class T>
void CachedNumber<T>::set(T value) {
    cache_ = value;
    CodePlayerPrefs::Set(key_, value);
    if (announce_) announce_();
}

template <class T>
T CachedNumber<T>::change(T dn) {
    const T sum = get() + dn;
    set(sum);
    return sum;
}

template class CachedNumber<int>;
template class CachedNumber<float>;

}  // namespace game
