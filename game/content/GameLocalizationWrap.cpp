/*
 * Picks the language to show and hands its table to LocalizationTable, from which Get and Compose
 * then read. Tables must be loaded first, because both the choice of the device's language and
 * SelectLanguage accept only codes present in the languages map. An override changes what is
 * shown, while the stored preferences keep the language that was asked for.
 */
#include "content/GameLocalizationWrap.h"

#include <string_view>

#include "content/GameConfigWrap.h"
#include "content/LocalizationTable.h"
#include "core/Logs.h"
#include "engine/Device.h"
#include "engine/Preferences.h"
#include "engine/Render.h"
#include "engine/Resources.h"

namespace game {
namespace {

constexpr std::string_view kModule = "localization";
// Where a table's text takes the number a window composes into it.
constexpr std::string_view kValuePlace = "{0}";

// Empty pieces are kept: "a;;b" gives three parts and an empty text gives one empty part. The
// parts are views, so the text must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

std::map<std::string, std::string> GameLocalizationWrap::languages;
bool GameLocalizationWrap::inEditor = false;
std::string GameLocalizationWrap::languageOverride;

void GameLocalizationWrap::LoadLanguage(const std::string& lang, const std::string* text) {
    if (text) languages[lang] = *text;
}

void GameLocalizationWrap::LoadLanguageAssets(const std::vector<std::string>& codes) {
    for (const std::string& code : codes) {
        // A missing asset gives a null pointer, which LoadLanguage ignores; the code then stays
        // unknown to HasLanguage and the remaining codes still load.
        auto text = engine::Resources::text(LanguageAssetFolder + code);
        if (!text) Logs::In(kModule).error("no language table for " + code);
        LoadLanguage(code, text.get());
    }
}

bool GameLocalizationWrap::HasLanguage(const std::string& language) {
    return languages.count(language) != 0;
}

// The outer loop runs over the device's languages, so their order beats the order of the list.
// With "English:en;French:fr" and a device naming German, then French, German matches nothing and
// "fr" is returned, provided its table is loaded.
std::string GameLocalizationWrap::GetSystemDefaultLanguage() {
    const std::string list = GameConfigWrap::Get("Language");
    // A browser names several languages in the player's order: the first with a table wins.
    const std::vector<std::string> systems = engine::Device::systemLanguages();
    for (size_t i = 0; i < systems.size(); ++i)
        for (std::string_view entry : split(list, ';')) {
            const size_t colon = entry.find(':');
            // A malformed entry (no ":", or an empty one) cannot name a table: skip it.
            if (colon == std::string_view::npos) {
                // The list is walked again for each system language; warning only on the first
                // pass logs a bad entry once.
                if (!entry.empty() && i == 0)
                    Logs::In(kModule).warn("language entry without a code: " + std::string(entry));
                continue;
            }
            const std::string code(entry.substr(colon + 1));
            if (entry.substr(0, colon) == systems[i] && HasLanguage(code)) return code;
        }
    // Returned without checking for a table; SelectLanguage deals with a code that has none.
    return GameConfigWrap::Get("LanguageDefault");
}

std::string GameLocalizationWrap::GetLanguage() {
    const std::string lang = GetSystemDefaultLanguage();
    engine::Preferences::setString(UserLanguageSetKey, lang);
    return lang;
}

void GameLocalizationWrap::SelectLanguage(const std::string& language) {
    auto it = languages.find(language);
    // Returning before anything is touched keeps the current table and the stored preferences,
    // even when an override is set.
    if (it == languages.end()) {
        Logs::In(kModule).error("no table loaded for the language \"" + language +
                                "\"; texts show their keys");
        return;
    }
    const std::string shown = ShownLanguage(language);
    // ShownLanguage returns the override whenever its table is loaded, so a difference here means
    // it has none.
    if (!languageOverride.empty() && shown != languageOverride)
        Logs::In(kModule).warn("no table for the language \"" + languageOverride + "\"; showing " + language);
    // Before the labels refresh: the language picks the faces their texts are drawn in.
    engine::TextMetrics::setLanguage(shown);
    // at() finds its entry: shown is either the language looked up above or an override that
    // HasLanguage confirmed.
    LocalizationTable::SetTable(shown, languages.at(shown));
    LocalizationTable::SetCurrentLanguage(shown);
    // The table component keeps the name of the table it shows: a run's own language leaves the
    // stored one as the device's language made it.
    if (shown != language) engine::Preferences::setString(LocalizationTable::LanguagePrefKey, language);
    // Stores the requested language, not shown, so an override does not outlast the run.
    if (!inEditor) engine::Preferences::setString(UserLanguageSetKey, language);
}

std::string GameLocalizationWrap::ShownLanguage(const std::string& language) {
    return !languageOverride.empty() && HasLanguage(languageOverride) ? languageOverride : language;
}

std::string GameLocalizationWrap::Get(const std::string& key) {
    std::string text = LocalizationTable::GetText(key);
    // An empty text counts as missing too, so a table cannot blank out a label.
    return text.empty() ? key : text;
}

// Only the first "{0}" is replaced. When the key has no text, Get returns the key itself, so the
// value still appears, after the key and joiner.
std::string GameLocalizationWrap::Compose(const std::string& key, const std::string& value,
                                          const std::string& joiner) {
    std::string text = Get(key);
    if (const size_t at = text.find(kValuePlace); at != std::string::npos)
        return text.replace(at, kValuePlace.size(), value);
    return text + joiner + value;
}

void GameLocalizationWrap::ResetForTests() {
    languages.clear();
    inEditor = false;
    languageOverride.clear();
}

}  // namespace game
