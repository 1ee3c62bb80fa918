// GameLocalizationWrap: the game's front end to the language tables.
//   Start-up loads every shipped table (LoadLanguage, by language code: "en") and then runs
//   SelectLanguage(GetLanguage()): the language follows the device at every start, through the
//   configuration's "Language" list ("English:en;French:fr": system-language name, then code)
//   and "LanguageDefault".
//   Get(key) answers the current table's text, or the key itself when the table has no text for
//   it, so a missing translation shows its key instead of nothing.
//   The language code in use is kept under the plain preference "UserLanguageSet" (not
//   enciphered: the language is no secret and the table component keeps its own plain entry).
// The configuration must be loaded first (GameConfigWrap::LoadConfig). Main thread only.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/StoredKeys.h"

namespace game {

class GameLocalizationWrap {
public:
    static inline const std::string UserLanguageSetKey{StoredKeys::userLanguageSet.name};
    // Folder of the shipped tables under the assets: "lang/en" is assets/lang/en.txt.
    static inline const std::string LanguageAssetFolder = "lang/";

    // The UTF-8 bytes of each language's table, by language code.
    static std::map<std::string, std::string> languages;
    // Set by authoring tools: SelectLanguage then leaves the stored choice alone.
    static bool inEditor;
    // A language code for this run only (the program's --language): SelectLanguage shows its
    // table instead, while what it stores stays what the device's language gives. Ignored, with
    // a warning, when no such table is loaded.
    static std::string languageOverride;

    // Stores the table text under lang, replacing an earlier one; a null text changes nothing.
    static void LoadLanguage(const std::string& lang, const std::string* text);
    static void LoadLanguage(const std::string& lang, const std::string& text) { LoadLanguage(lang, &text); }
    // LoadLanguage for each code from its asset ("lang/" + code); a missing asset is logged.
    static void LoadLanguageAssets(const std::vector<std::string>& codes);
    static bool HasLanguage(const std::string& language);

    static std::string GetSystemDefaultLanguage();
    // GetSystemDefaultLanguage(), also stored under "UserLanguageSet".
    static std::string GetLanguage();
    // Makes that table current (and notifies the labels); an unloaded language is logged and
    // leaves the current one in place. With languageOverride set, that table is shown instead.
    static void SelectLanguage(const std::string& language);
    // The table SelectLanguage(language) shows: languageOverride when it is loaded, else language.
    static std::string ShownLanguage(const std::string& language);

    static std::string Get(const std::string& key);
    // Get(key) with a number or an amount in it: at "{0}" when the text has one (for word
    // orders such as "第 {0} 关"), otherwise after the text and joiner ("LEVEL" " " "3").
    static std::string Compose(const std::string& key, const std::string& value, const std::string& joiner = " ");

    // Tests: no tables, not in the editor.
    static void ResetForTests();
};

}  // namespace game
