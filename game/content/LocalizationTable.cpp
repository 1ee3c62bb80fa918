/*
 * Holds the parsed language tables and answers lookups from the current one. SetTable() and
 * SetCurrentLanguage() both switch through makeCurrent() and only then call notify(), because
 * labels and subscribers read the new texts while being told. The functions share one process-wide
 * State.
 */
#include "content/LocalizationTable.h"

#include <map>
#include <utility>
#include <vector>

#include "content/KeyValueReader.h"
#include "core/Logs.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "ui/UIRoot.h"

namespace game {
namespace {

constexpr std::string_view kModule = "localization";

struct State {
    std::map<std::string, KeyValueMap> tables;
    std::string current;
    // Points into tables. A map entry keeps its address when others are added or its own value is
    // overwritten, so the pointer holds as long as the entry is not erased.
    const KeyValueMap* currentTable = nullptr;
    engine::Handle<engine::Node> windowRoot;
    std::vector<std::pair<int, LocalizationTable::Subscriber>> subscribers;
    int nextId = 1;
};

State& state() {
    static State s;
    return s;
}

void makeCurrent(const std::string& name) {
    State& s = state();
    s.current = name;
    // operator[] would create an empty table for an unknown name, so callers make sure that the
    // entry exists.
    s.currentTable = &s.tables[name];
}

// The one set by SetWindowRoot, else the window manager's node.
engine::Node* windowRoot() {
    if (engine::Node* root = state().windowRoot.get()) return root;
    return UIRoot::root && UIRoot::root->alive() ? UIRoot::root->node() : nullptr;
}

}  // namespace

void LocalizationTable::SetTable(const std::string& name, std::string_view bytes) {
    state().tables[name] = KeyValueReader::Parse(bytes);
    makeCurrent(name);
    engine::Preferences::setString(LanguagePrefKey, name);
    // Sent even when the name was already current, as its texts may have changed.
    notify();
}

void LocalizationTable::SetCurrentLanguage(const std::string& name) {
    if (name == state().current) return;
    if (!HasTable(name)) {
        Logs::In(kModule).warn("no language table named " + name + "; the language stays " + state().current);
        return;
    }
    makeCurrent(name);
    notify();
}

const std::string& LocalizationTable::CurrentLanguage() {
    return state().current;
}

bool LocalizationTable::HasTable(const std::string& name) {
    return state().tables.count(name) != 0;
}

bool LocalizationTable::Exists(const std::string& key) {
    const KeyValueMap* t = state().currentTable;
    return t && t->count(key) != 0;
}

std::string LocalizationTable::GetText(const std::string& key) {
    const KeyValueMap* t = state().currentTable;
    if (!t) return {};
    auto it = t->find(key);
    // An absent key and an empty text look the same here; Exists() tells them apart.
    return it == t->end() ? std::string() : it->second;
}

void LocalizationTable::SetWindowRoot(engine::Node* root) {
    state().windowRoot = root;
}

int LocalizationTable::Subscribe(Subscriber fn) {
    const int id = state().nextId++;
    state().subscribers.emplace_back(id, std::move(fn));
    return id;
}

void LocalizationTable::Unsubscribe(int id) {
    auto& subs = state().subscribers;
    for (auto it = subs.begin(); it != subs.end(); ++it)
        if (it->first == id) {
            subs.erase(it);
            return;
        }
}

void LocalizationTable::notify() {
    if (engine::Node* root = windowRoot())
        root->broadcastMessage(LocalizeMessage);
    else
        for (engine::Node* r : engine::Scene::active().roots())
            if (r->alive()) r->broadcastMessage(LocalizeMessage);
    // A copy: a subscriber may subscribe or leave while being told.
    const auto subs = state().subscribers;
    // A subscriber that leaves during the round is still called in it; one that joins waits for
    // the next notify().
    for (const auto& [id, fn] : subs)
        if (fn) fn();
}

void LocalizationTable::ResetForTests() {
    // Ids start at 1 again, so an id kept from before could match a new subscriber.
    state() = State{};
}

}  // namespace game
