#include "data/CodePlayerPrefs.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "core/Logs.h"
#include "data/EncryptCode.h"
#include "engine/NumberText.h"
#include "engine/Preferences.h"

namespace game {
namespace {

constexpr const char* kModule = "prefs";

// Blanks as a number parser of the platform accepts them around a number.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The number part of a stored text: blanks trimmed, a leading "+" dropped (from_chars takes
// only "-"). Empty when nothing is left to read.
std::string_view numberBody(const std::string& text) {
    // The returned view points into text, so the caller's string must stay alive while the view is
    // parsed.
    std::string_view s(text);
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        // Without this, dropping the plus would leave "-5" and the text would parse. "++5" needs
        // no check, as the remaining plus makes the parser fail.
        if (!s.empty() && s.front() == '-') return {};  // "+-5" is no number
    }
    return s;
}

// The deciphered value stored under key, or nothing when absent or unreadable.
std::optional<std::string> readPlain(const std::string& key) {
    const std::optional<std::string> stored = engine::Preferences::find(EncryptCode::encodeString(key));
    // An absent name is ordinary and gives no log line; only a value that is present but does not
    // decipher is warned about.
    if (!stored) return std::nullopt;
    std::optional<std::string> plain = EncryptCode::decodeString(*stored);
    if (!plain)
        Logs::In(kModule).warn("the value stored under '" + key + "' does not decipher; using the default");
    return plain;
}

}  // namespace

std::string CodePlayerPrefs::FormatInt(int value) {
    // The longest int, "-2147483648", takes 11 characters.
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, end);
}

std::string CodePlayerPrefs::FormatFloat(float value) {
    char buf[32];
    // Seven significant digits are fewer than some floats need to read back exactly: 16777215 is
    // stored as 1.677722E+07 and returns as 16777220. Amounts in cents at the size of the cash
    // balance fit.
    auto [end, ec] = engine::number::toChars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
    std::string out(buf, end);
    for (char& c : out)
        if (c == 'e') c = 'E';  // 1E+07, the usual general-format spelling
    return out;
}

bool CodePlayerPrefs::ParseInt(const std::string& text, int& out) {
    const std::string_view s = numberBody(text);
    if (s.empty()) return false;
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text must be used up, so "12.5" is refused rather than read as 12. out is written
    // only after this check.
    if (ec != std::errc{} || end != s.data() + s.size()) return false;
    out = value;
    return true;
}

bool CodePlayerPrefs::ParseFloat(const std::string& text, float& out) {
    const std::string_view s = numberBody(text);
    if (s.empty()) return false;
    float value = 0;
    auto [end, ec] = engine::number::fromChars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc{} || end != s.data() + s.size()) return false;
    // Balances and other stored floats are finite; "nan" or "inf" would stick to every later sum.
    if (!std::isfinite(value)) return false;
    out = value;
    return true;
}

void CodePlayerPrefs::SetString(const std::string& key, const std::string& data) {
    // Bytes that are not text would be stored but never decipher again: the value, and with it
    // everything kept in it (a whole list), would read as the default from then on.
    if (!EncryptCode::IsUtf8(key) || !EncryptCode::IsUtf8(data)) {
        Logs::In(kModule).error("refused to store a value under '" + key + "' that is not UTF-8 text");
        return;
    }
    engine::Preferences::setString(EncryptCode::encodeString(key), EncryptCode::encodeString(data));
}

std::string CodePlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    // An empty string that was stored is a real value and is returned as such; the default stands
    // in only when readPlain yields nothing.
    return readPlain(key).value_or(defaultValue);
}

void CodePlayerPrefs::SetInt(const std::string& key, int data) {
    SetString(key, FormatInt(data));
}

int CodePlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    const std::optional<std::string> plain = readPlain(key);
    int value = defaultValue;
    // An absent value skips the parse and leaves the default in place; text that does not parse
    // returns the same default.
    if (plain && !ParseInt(*plain, value)) return defaultValue;
    return value;
}

void CodePlayerPrefs::SetFloat(const std::string& key, float data) {
    SetString(key, FormatFloat(data));
}

float CodePlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    const std::optional<std::string> plain = readPlain(key);
    float value = defaultValue;
    if (plain && !ParseFloat(*plain, value)) return defaultValue;
    return value;
}

void CodePlayerPrefs::SetBool(const std::string& key, bool data) {
    SetInt(key, data ? 1 : 0);
}

bool CodePlayerPrefs::GetBool(const std::string& key, bool defaultValue) {
    // -1 serves as the "nothing usable" mark, covering an absent name, a failed decipher and text
    // that is no integer. Of the other values, 2 reads as true, 0 and -5 as false.
    const int stored = GetInt(key, -1);
    if (stored == -1) return defaultValue;
    return stored > 0;
}

// Looks only at the name, so it can be true for a value that does not decipher, where the getters
// still return their default.
bool CodePlayerPrefs::HasKey(const std::string& key) {
    return engine::Preferences::hasKey(EncryptCode::encodeString(key));
}

void CodePlayerPrefs::Save() {
    engine::Preferences::save();
}

}  // namespace game
