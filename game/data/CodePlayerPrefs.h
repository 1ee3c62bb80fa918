// The game's only way to the device's preference store: every name and value goes through
// EncryptCode on the way in and out, so the file shows nothing but Base64 text.
//   Every Set* that changes a value writes the store file before returning (the engine replaces
//   the file atomically and syncs it to stable storage in the background within 100 ms); one
//   that stores the value already there writes nothing. Save() waits for stable storage.
//   Numbers are stored in one fixed, locale-independent form (decimal digits, "." as the decimal
//   separator, floats with at most 7 significant digits), so a store reads the same whatever
//   the device's language setting was when it was written.
//   A read returns the caller's default when the name is absent, when the stored value does not
//   decipher (damaged, or written under another pass phrase) or, for numbers, does not parse.
//   Such a value is left in the store untouched until the game writes that name again.
//   A name or value that is not UTF-8 text is refused (logged, the stored value kept): it would
//   never decipher again.
// Main thread only.
#pragma once
#include <string>

#include "data/StoredKeys.h"

namespace game {

class CodePlayerPrefs {
public:
    static void SetString(const std::string& key, const std::string& data);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int data);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float data);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    // Stored as the int 1 or 0.
    static void SetBool(const std::string& key, bool data);
    // Absent, unreadable or a stored -1: the default; otherwise whether the int is above 0.
    static bool GetBool(const std::string& key, bool defaultValue = false);
    static bool HasKey(const std::string& key);
    static void Save();

    // The same through the one list of stored keys: a key's kind picks the call, an absent or
    // unreadable value answers the key's own default.
    static int Get(const IntKey& key) { return GetInt(std::string(key.name), key.fallback); }
    static float Get(const FloatKey& key) { return GetFloat(std::string(key.name), key.fallback); }
    static bool Get(const FlagKey& key) { return GetBool(std::string(key.name), key.fallback); }
    static std::string Get(const TextKey& key) {
        return GetString(std::string(key.name), std::string(key.fallback));
    }
    static void Set(const IntKey& key, int data) { SetInt(std::string(key.name), data); }
    static void Set(const FloatKey& key, float data) { SetFloat(std::string(key.name), data); }
    static void Set(const FlagKey& key, bool data) { SetBool(std::string(key.name), data); }
    static void Set(const TextKey& key, const std::string& data) { SetString(std::string(key.name), data); }
    template <class Key>
    static bool Has(const Key& key) {
        return HasKey(std::string(key.name));
    }

    // The stored text forms of numbers, shared with the inspector.
    static std::string FormatInt(int value);
    static std::string FormatFloat(float value);
    // Surrounding white space and one leading sign allowed; false when the text is no number
    // (for floats also when it is not finite).
    static bool ParseInt(const std::string& text, int& out);
    static bool ParseFloat(const std::string& text, float& out);
};

}  // namespace game
