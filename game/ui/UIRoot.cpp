/*
 * Manages the windows under one root node: it creates them from templates, shows them as main,
 * child or static windows, closes them, and offers them to automation. The history in `windows`
 * has the current main window at its back and remembers classes as well as handles, so a window
 * already destroyed can be shown again through its class. Main and child windows each register a
 * back event when shown, which closeWindow() takes off again; static windows stay out of both. The
 * automation callbacks go through the static `root`, so they follow whichever manager is current.
 */
#include "ui/UIRoot.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/BackKeyManager.h"
#include "core/Logs.h"
#include "engine/Automation.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Render.h"
#include "engine/Template.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/LayoutDump.h"
#include "ui/ScreenNote.h"

namespace game {

UIRoot* UIRoot::root = nullptr;

void UIRoot::awake() {
    root = this;
    installAutomation();
    // The windows take the pointer from the moment their manager exists; a second manager
    // (a reloaded scene) takes it over rather than adding a listener.
    engine::ui::EventSystem::install();
}

void UIRoot::onDestroy() {
    // When a newer manager has taken over, the old one must leave root and the automation hooks
    // alone, as they now serve the newer one.
    if (root != this) return;
    root = nullptr;
    for (const char* key : {"windows", "history", "backStack", "labels", "texts", "images", "note"})
        engine::automation::removeDumpSection(key);
    engine::automation::setClickResolver({});
    engine::automation::setWindowOpener({});
}

// Gives a window that is placed but not yet shown; the caller passes it on to one of the show
// methods. `pick` finds the wanted component on the new node, and null comes back if the template
// or that component is missing.
UIWindow* UIRoot::createWindow(const std::string& name, UIWindow* (*pick)(engine::Node*)) {
    engine::Node* n = engine::Templates::instantiate("UI/" + name, node());
    if (!n) {
        Logs::In("ui").error("window template 'UI/" + name + "' cannot be created");
        return nullptr;
    }
    UIWindow* w = pick(n);
    if (!w) {
        Logs::In("ui").error("window template 'UI/" + name + "' has no window component of the asked class");
        // Without this the half-made window would stay under the root with nobody holding it.
        n->destroy();
        return nullptr;
    }
    n->setAsLastSibling();
    // The name stands in for the class name in the history and the dumps when the window's class
    // is not registered.
    w->wndName = name;
    n->setLocalPosition(engine::Vec3{0, 0, 0});
    return w;
}

// Makes the window the current main one. A class already in the history is returned to, not added
// again: with [A, B, C], showing B leaves [A, B], while showing D gives [A, B, C, D].
void UIRoot::showMain(UIWindow* window) {
    if (!windows.empty())
        if (UIWindow* current = windows.back().window.get(); current && current != window)
            current->closewindow();
    // The dereference yields the window's actual class, not UIWindow, which is what tells history
    // entries apart.
    const std::type_index type(typeid(*window));
    auto found =
        std::find_if(windows.rbegin(), windows.rend(), [&](const HistoryEntry& e) { return e.type == type; });
    const auto* cls = UIWindow::FindClass(type);
    HistoryEntry entry{engine::Handle<UIWindow>(window), type, cls ? cls->name : window->wndName};
    if (found == windows.rend()) {
        windows.push_back(std::move(entry));
    } else {
        // The search ran backwards, and base() of a reverse iterator points one past its element.
        // For B in [A, B, C] it points at C, distance 2, so i is 1.
        const size_t i = static_cast<size_t>(std::distance(windows.begin(), found.base()) - 1);
        windows.erase(windows.begin() + static_cast<std::ptrdiff_t>(i) + 1, windows.end());
        // The old entry's handle belongs to an earlier showing, so the entry is replaced with one
        // for the new window.
        windows[i] = std::move(entry);
    }
    // Static windows (the record button) float above the main windows, also those opened after
    // them; a child window or dialog opened later covers them, as a floating button must not
    // cover a window the player is reading.
    for (engine::Node* other : node()->children())
        if (UIWindow* ow = other->getComponent<UIWindow>(); ow && ow->isStatic) other->setAsLastSibling();
    BackKeyManager::registerBackEvent(NullCallback);
    // Comes last, so that code in OnShow() already finds this window at the back of the history
    // and its back event registered.
    window->OnShow();
}

void UIRoot::showChild(UIWindow* window) {
    BackKeyManager::registerBackEvent(NullCallback);
    window->isChild = true;
    // The child is noted with the current main window, if that still exists, and gets no history
    // entry, so going back skips it.
    if (!windows.empty())
        if (UIWindow* main = windows.back().window.get()) main->childList.emplace_back(window);
    window->OnShow();
}

void UIRoot::showStatic(UIWindow* window) {
    // closeWindow() reads this flag: no back event is registered here, so none may be removed
    // there, or another window would lose its own.
    window->isStatic = true;
    window->OnShow();
}

void UIRoot::closeWindow(UIWindow* window) {
    // The handle tells whether the window survived the callbacks and OnClose() below, both of
    // which may close it; the bare pointer could not. A null window ends here too.
    engine::Handle<UIWindow> h(window);
    if (!h) return;
    if (!window->closeCallbacks.empty()) {
        // Moved to a local list before running, so a callback that changes the window's list does
        // not disturb the loop, and one that calls closeWindow() again finds the list empty and
        // does not run them twice.
        const auto callbacks = std::move(window->closeCallbacks);
        window->closeCallbacks.clear();
        for (const auto& cb : callbacks) cb();
        if (!h) return;  // a callback closed it already
    }
    window->OnClose();
    if (!h) return;
    if (!window->isStatic) BackKeyManager::unregisterBackEvent();
    // The history entry is left in place, which is what lets backToLastWindow() find the class
    // later.
    window->node()->destroy();
}

void UIRoot::backToLastWindow() {
    if (windows.size() < 2) return;
    // The reference points into the history, so it is used up before show() below, which may
    // change that list.
    const HistoryEntry& previous = windows[windows.size() - 2];
    const auto* cls = UIWindow::FindClass(previous.type);
    if (!cls || !cls->show) {
        Logs::In("ui").error("back: the window class '" + previous.className + "' has no registered Show");
        return;
    }
    // Opens the class afresh rather than reviving the old object. If that ends in showMain(), the
    // history [A, B] shrinks to [A].
    cls->show();
}

UIWindow* UIRoot::getCurrentMainWindow() {
    ZW_ASSERT(!windows.empty(), "getCurrentMainWindow: no main window was shown yet");
    // Can be null: the assertion covers an empty history, not a last window that has since been
    // destroyed.
    return windows.back().window.get();
}

std::vector<UIWindow*> UIRoot::openWindows() const {
    std::vector<UIWindow*> out;
    if (!node()) return out;
    // Child order is drawing order, so the result runs from the bottom window to the top. Nodes
    // already marked for destruction are passed over.
    for (engine::Node* child : node()->childrenView())
        if (child->alive())
            if (auto* w = child->getComponent<UIWindow>()) out.push_back(w);
    return out;
}

UIWindow* UIRoot::findOpenWindow(const std::string& className) const {
    const auto open = openWindows();
    // Searched from the top, so of two open windows of one class the one in front is found.
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        const auto* cls = UIWindow::FindClass(**it);
        if ((cls ? cls->name : (*it)->wndName) == className) return *it;
    }
    return nullptr;
}

namespace {

std::string classNameOf(const UIWindow& w) {
    const auto* cls = UIWindow::FindClass(w);
    return cls ? cls->name : w.wndName;
}

// Every text label a window's class binds by name ("labelMsg"), with its current text.
void addLabels(const UIWindow& w, nlohmann::json& out) {
    const std::string prefix = classNameOf(w) + "/";
    // The fields hold handles; a label destroyed since it was bound is skipped.
    for (const auto& [field, text] : w.labelFields())
        if (auto* t = text.get()) out[prefix + field] = engine::ui::Text::stripTags(t->text());
}

// Every text a window shows, by its path in the template: the text, its box on the screen, the
// label's own size and the size its text needs there; and every picture it shows with its box,
// so a test can tell what covers what at any moment of an animation.
void addParts(engine::Node* n, const std::string& path, nlohmann::json& texts, nlohmann::json& images) {
    if (!n->activeInHierarchy()) return;
    const auto* rect = n->getComponent<engine::ui::RectTransform>();
    const auto* t = n->getComponent<engine::ui::Text>();
    if (t && rect && t->enabled() && !t->text().empty()) {
        const engine::Vec2 size = rect->size(), need = LayoutDump::neededSize(*t, size.x);
        texts[path] = {{"text", engine::ui::Text::stripTags(t->text())},
                       {"box", LayoutDump::screenBox(*rect)},
                       {"size", {size.x, size.y}},
                       {"need", {need.x, need.y}}};
    }
    const auto* image = n->getComponent<engine::ui::Image>();
    if (image && rect && image->enabled() && !image->sprite().empty())
        images[path] = {{"sprite", image->sprite()}, {"box", LayoutDump::screenBox(*rect)}};
    for (engine::Node* c : n->childrenView())
        if (c->alive()) addParts(c, path + "/" + c->name(), texts, images);
}

// Where a click lands on a template part: its centre, when the part shows and nothing covers it.
engine::automation::ClickTarget clickPart(engine::Node* part, const std::string& field) {
    engine::automation::ClickTarget target;
    auto* rect = part->getComponent<engine::ui::RectTransform>();
    if (!part->activeInHierarchy() || !rect) {
        target.error = "part " + field + " hidden";
        return target;
    }
    const engine::Vec2 centre = rect->designCentre();
    engine::Node* hit = engine::ui::EventSystem::hitTest(centre);
    bool onPart = false;
    // Climbs from the node that was hit, so a hit on a child of the part counts as the part. No
    // hit at all leaves onPart false and reports it as covered.
    for (engine::Node* n = hit; n && !onPart; n = n->parent()) onPart = n == part;
    if (!onPart) {
        target.error = "part " + field + " covered";
        return target;
    }
    target.point = centre;
    return target;
}

}  // namespace

void UIRoot::installAutomation() {
    namespace au = engine::automation;
    ScreenNote::installAutomation();
    au::setDumpSection("windows", [] {
        nlohmann::json list = nlohmann::json::array();
        if (root)
            for (UIWindow* w : root->openWindows()) list.push_back(classNameOf(*w));
        return list;
    });
    au::setDumpSection("history", [] {
        nlohmann::json list = nlohmann::json::array();
        if (root)
            for (const auto& e : root->windows) list.push_back(e.className);
        return list;
    });
    au::setDumpSection("backStack", [] { return nlohmann::json(BackKeyManager::depth()); });
    au::setDumpSection("labels", [] {
        nlohmann::json labels = nlohmann::json::object();
        if (root)
            for (UIWindow* w : root->openWindows()) addLabels(*w, labels);
        return labels;
    });
    au::setDumpSection("texts", [] {
        nlohmann::json texts = nlohmann::json::object(), images = nlohmann::json::object();
        if (root)
            for (UIWindow* w : root->openWindows()) addParts(w->node(), classNameOf(*w), texts, images);
        return texts;
    });
    au::setDumpSection("images", [] {
        nlohmann::json texts = nlohmann::json::object(), images = nlohmann::json::object();
        if (root)
            for (UIWindow* w : root->openWindows()) addParts(w->node(), classNameOf(*w), texts, images);
        return images;
    });
    au::setDumpSection("layout", [] {
        LayoutDump::Windows windows;
        if (root)
            for (UIWindow* w : root->openWindows()) windows.emplace_back(classNameOf(*w), w->node());
        return LayoutDump::build(windows);
    });
    // Answers with an error text, where an empty string means success. An empty value selects the
    // opening call without an argument.
    au::setWindowOpener([](const std::string& window, const std::string& value) -> std::string {
        if (!UIWindow::HasClass(window)) return "no window class " + window;
        const bool opened = value.empty() ? UIWindow::ShowClass(window) : UIWindow::ShowClass(window, value);
        return opened ? std::string() : "the window did not open";
    });
    au::setClickResolver([](const std::string& window, const std::string& handler) {
        au::ClickTarget target;
        UIWindow* w = root ? root->findOpenWindow(window) : nullptr;
        if (!w) {
            target.error = "no open window " + window;
            return target;
        }
        auto found = engine::ui::EventSystem::findButton(w->node(), handler);
        // The button search's result is kept as it is, error included, unless no button was found
        // and a part has that name; clickPart() then supplies the whole answer.
        target.point = found.point;
        target.error = found.error;
        // No button for that handler: a part of the window by its field name (an input field
        // takes the focus when clicked).
        if (!found.button)
            if (engine::Node* part = w->partNode(handler)) return clickPart(part, handler);
        return target;
    });
}

}  // namespace game
