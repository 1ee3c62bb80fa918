// LocalizationTable: the language tables the labels read from, one current.
//   SetTable(name, bytes) parses a key=value table (KeyValueReader: "\n" in a text becomes a line
//   feed), makes it current, stores its name under the plain preference "Language" and then
//   tells everyone the language changed: the message "OnLocalize" is broadcast through the
//   window root's subtree (active nodes; components that do not answer it skip it), then every
//   subscriber is called. The window root is the window manager's node (UIRoot) unless
//   SetWindowRoot named another; with neither, the message goes through every root of the
//   scene instead, so no label misses a change.
//   SetCurrentLanguage(name) does the same for a table set earlier; nothing happens when it is
//   already current, and a name without a table is logged and changes nothing.
// Its state lives for the process, like the front end (GameLocalizationWrap) that feeds it, so a
// scene change keeps the language. Main thread only.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "data/StoredKeys.h"

namespace engine {
class Node;
}

namespace game {

class LocalizationTable {
public:
    static inline const std::string LanguagePrefKey{StoredKeys::language.name};
    static inline const std::string LocalizeMessage = "OnLocalize";

    static void SetTable(const std::string& name, std::string_view bytes);
    static void SetCurrentLanguage(const std::string& name);
    static const std::string& CurrentLanguage();  // "" before any table
    static bool HasTable(const std::string& name);

    // In the current table.
    static bool Exists(const std::string& key);
    static std::string GetText(const std::string& key);  // "" when absent

    // Where "OnLocalize" goes instead of the window manager's node; null goes back to that.
    static void SetWindowRoot(engine::Node* root);

    using Subscriber = std::function<void()>;
    static int Subscribe(Subscriber fn);  // returns the id Unsubscribe takes
    static void Unsubscribe(int id);

    // Tests: no tables, no subscribers, no window root.
    static void ResetForTests();

private:
    static void notify();
};

}  // namespace game
