// DataCache: run-time state shared between screens, keyed by name, of any type. Lives for the
// process and is never stored on the device.
// The keys in use are listed once, with their types, in core/CacheKeys.h.
// Get<T> of a key holding another type is a bug of the caller and asserts, so store exactly the
// type you read (0.0 for a double, not 0). String literals are stored as std::string. A stored
// nullptr reads back as a null T for pointer-like T.
#pragma once
#include <any>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/CacheKeys.h"
#include "engine/Log.h"

namespace game {

class DataCache {
public:
    template <typename T>
    static void Set(std::string_view key, T&& value) {
        using U = std::decay_t<T>;
        if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
            store(key, std::any(std::string(value)));
        } else if constexpr (std::is_same_v<U, std::string_view>) {
            store(key, std::any(std::string(value)));
        } else {
            store(key, std::any(std::forward<T>(value)));
        }
    }

    static bool Has(std::string_view key);
    // The stored value, or nullptr when the key is absent.
    static const std::any* Get(std::string_view key);

    template <typename T>
    static T Get(std::string_view key, T nullValue) {
        const std::any* value = Get(key);
        if (value == nullptr) return nullValue;
        if constexpr (std::is_constructible_v<T, std::nullptr_t>) {
            if (value->type() == typeid(std::nullptr_t)) return T(nullptr);
        }
        const T* typed = std::any_cast<T>(value);
        ZW_ASSERT(typed != nullptr, "DataCache::Get<T> of key '" + std::string(key) +
                                        "' asks for another type than was stored");
        return *typed;
    }

    static void Remove(std::string_view key);

    // The same through the list of cache keys, whose type the value must have.
    template <typename T>
    static void Set(const CacheKey<T>& key, T value) {
        store(key.name, std::any(std::move(value)));
    }
    template <typename T>
    static T Get(const CacheKey<T>& key, T nullValue) {
        return Get<T>(key.name, std::move(nullValue));
    }
    template <typename T>
    static bool Has(const CacheKey<T>& key) {
        return Has(key.name);
    }
    template <typename T>
    static void Remove(const CacheKey<T>& key) {
        Remove(key.name);
    }

private:
    static void store(std::string_view key, std::any value);
    static std::map<std::string, std::any, std::less<>> configDic;
};

}  // namespace game
