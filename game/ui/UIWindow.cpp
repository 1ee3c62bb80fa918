/*
 * Maps each window's C++ type to the functions that show and close it, and sends closing through
 * that table. Loading a template fills the part and label lists that later lookups read. A close
 * runs from closewindow through the children to the class's own close function, or to CloseDirect
 * and the manager when the class has no entry. CloseAnim joins the same path from a scheduled
 * call.
 */
#include "ui/UIWindow.h"

#include <map>

#include <nlohmann/json.hpp>

#include "core/InvokeFunc.h"
#include "core/Logs.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "ui/UIRoot.h"

namespace game {

namespace {
// Map nodes stay put, so pointers handed out by FindClass survive later registrations.
std::map<std::type_index, UIWindow::ClassEntry>& registry() {
    static std::map<std::type_index, UIWindow::ClassEntry> r;
    return r;
}
}  // namespace

void UIWindow::describe(engine::ClassInfo<UIWindow>& c) {
    c.property("wndName", &UIWindow::wndName);
    c.handler("BackOrClose", &UIWindow::BackOrClose);
    c.handler("closewindow", &UIWindow::closewindow);
    c.handler("CloseAnim", &UIWindow::callCloseAnim);
    c.load([](UIWindow& w, const engine::LoadContext& ctx) {
        if (!ctx.component.is_object()) return;
        w.m_labelParts.clear();
        w.m_parts.clear();
        const engine::ClassDescription* cls = engine::ComponentFactory::describe(w);
        for (const auto& [key, value] : ctx.component.items()) {
            if (!value.is_string()) continue;
            // Without a break after this step, a reference field named "labelTitle" lands in both
            // lists.
            if (const auto* f = cls ? cls->findField(key) : nullptr; f && f->reference) {
                ctx.bind.setField(key);
                if (engine::Node* part = ctx.bind.findNode(value)) w.m_parts.emplace_back(key, part);
            }
            // A prefix test: "labelTitle" passes, "titleLabel" does not.
            if (key.rfind("label", 0) != 0) continue;
            ctx.bind.setField(key);
            if (auto* text = ctx.bind.findComponent<engine::ui::Text>(value))
                w.m_labelParts.emplace_back(key, text);
        }
    });
}

engine::Node* UIWindow::partNode(std::string_view field) const {
    for (const auto& [name, part] : m_parts)
        if (name == field) return part.get();
    return nullptr;
}

void UIWindow::RegisterClass(std::type_index type, ClassEntry entry) {
    registry()[type] = std::move(entry);
}

const UIWindow::ClassEntry* UIWindow::FindClass(std::type_index type) {
    auto it = registry().find(type);
    return it == registry().end() ? nullptr : &it->second;
}

const UIWindow::ClassEntry* UIWindow::FindClass(const UIWindow& window) {
    return FindClass(typeid(window));
}

const UIWindow::ClassEntry* UIWindow::FindClass(std::string_view name) {
    // A couple of dozen classes, looked up on a button press or a screen opening: a scan is enough.
    for (const auto& [type, entry] : registry())
        if (entry.name == name) return &entry;
    return nullptr;
}

bool UIWindow::ShowClass(std::string_view name) {
    const ClassEntry* entry = FindClass(name);
    if (!entry || !entry->show) {
        Logs::In("ui").warn("no window class '" + std::string(name) + "' in this build; nothing opens");
        return false;
    }
    return entry->show() != nullptr;
}

bool UIWindow::ShowClass(std::string_view name, std::string_view argument) {
    const ClassEntry* entry = FindClass(name);
    // An unknown name also falls through, so the warning comes from the one-argument form.
    if (entry && entry->showWith) return entry->showWith(argument) != nullptr;
    return ShowClass(name);
}

void UIWindow::CloseDirect(UIWindow* window) {
    if (UIRoot::root) UIRoot::root->closeWindow(window);
}

void UIWindow::EnterAnim(Callback callback, float animTime) {
    InvokeFunc::AddInvokeFunc(animTime, std::move(callback));
}

void UIWindow::CloseAnim(Callback callback, float animTime) {
    // The window can be destroyed before the timer fires; a handle then reads as absent where a
    // raw this would dangle. The callback runs either way.
    engine::Handle<UIWindow> self(this);
    InvokeFunc::AddInvokeFunc(animTime, [self, callback] {
        // Closed meanwhile (with its main window, say): there is nothing left to close.
        if (UIWindow* w = self.get()) w->closewindow();
        callback();
    });
    node()->broadcastMessage("OnCloseAnim");
}

void UIWindow::BackOrClose() {
    if (isChild) {
        closewindow();
    } else if (UIRoot::root) {
        UIRoot::root->backToLastWindow();
    }
}

void UIWindow::closewindow() {
    engine::Handle<UIWindow> self(this);
    // Iterates a copy, because a child's close may change childList or destroy this window, and
    // the loop must outlive both.
    const auto children = childList;
    for (const auto& child : children)
        if (UIWindow* c = child.get()) c->closewindow();
    // Must come before any member is touched again, since this may already be freed.
    if (!self) return;  // a child's close took this window with it
    childList.clear();
    // Looks up the dynamic type, so a derived window finds its own entry even though this is a
    // UIWindow method.
    if (const ClassEntry* entry = FindClass(*this); entry && entry->close) {
        entry->close(this);
    } else {
        Logs::In("ui").warn("window '" + wndName + "' has no registered class; closing it directly");
        CloseDirect(this);
    }
}

void UIWindow::AddOnCloseFunc(Callback callback) {
    closeCallbacks.push_back(std::move(callback));
}

}  // namespace game
