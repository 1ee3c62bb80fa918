// UIRoot: the window manager, a component on the scene's UI root object (under the canvas).
// It creates windows from the templates at "UI/" + class name as the last children of its
// node, keeps the history of main windows (`windows`; an entry keeps its class after its window
// is gone), hangs child windows on the current main window, keeps the back-key stack in step
// (one entry per main or child window shown, one pop per non-static window closed) and closes
// windows in a fixed order. A static window (the record button) stays above the main windows;
// child windows and dialogs opened after it cover it. Static `root` is the one manager, set in awake, which also hands
// the pointer to the UI (the event system's input listener).
// It also answers the automation: the dump sections "windows", "history", "backStack" and
// "labels", the resolver behind the script's `click Window handler|part` and the opener
// behind its `show Window [VALUE]`.
// Main thread only.
#pragma once
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "core/Logs.h"
#include "engine/Automation.h"
#include "engine/ClassInfo.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "ui/UIWindow.h"

namespace game {

class UIRoot : public engine::Cloneable<UIRoot> {
public:
    static UIRoot* root;

    struct HistoryEntry {
        engine::Handle<UIWindow> window;  // absent once the window is closed
        std::type_index type;
        std::string className;
    };
    std::vector<HistoryEntry> windows;

    // Creates a window from "UI/" + name (T's own kClassName when no name is given); null
    // (logged) when the template is missing or its root has no T. The window is not shown.
    template <class T>
    T* createInstance(const std::string& name) {
        return dynamic_cast<T*>(
            createWindow(name, [](engine::Node* n) -> UIWindow* { return n->getComponent<T>(); }));
    }
    template <NamedWindow T>
    T* createInstance() {
        return createInstance<T>(std::string(T::kClassName));
    }

    // Main windows. The named form stores the new window into `instance` before anything else.
    template <class T>
    T* showWindow(const std::string& name, engine::Handle<T>& instance) {
        T* w = createInstance<T>(name);
        instance = w;
        if (!w) return nullptr;
        showMain(w);
        return w;
    }
    template <NamedWindow T>
    T* showWindow(engine::Handle<T>& instance) {
        return showWindow<T>(std::string(T::kClassName), instance);
    }
    template <class T>
    T* showWindow(T* window) {
        if (window) showMain(window);
        return window;
    }
    template <class T>
    T* showChildWindow(const std::string& name) {
        return showChildWindow<T>(createInstance<T>(name));
    }
    template <NamedWindow T>
    T* showChildWindow() {
        return showChildWindow<T>(createInstance<T>());
    }
    template <class T>
    T* showChildWindow(T* window) {
        if (window) showChild(window);
        return window;
    }
    template <class T>
    T* showStaticWindow(const std::string& name) {
        return showStaticWindow<T>(createInstance<T>(name));
    }
    template <NamedWindow T>
    T* showStaticWindow() {
        return showStaticWindow<T>(createInstance<T>());
    }
    template <class T>
    T* showStaticWindow(T* window) {
        if (window) showStatic(window);
        return window;
    }

    // Class-level Show/Close of the screens that keep their one open window in a static
    // `Instance` handle; every such screen opens and closes through these, so the handle and
    // the manager never disagree.
    // showMainInstance: T as a main window from "UI/" + T::kClassName, stored into `instance`
    // before it shows (as showWindow does). Without a manager: "no window manager: <what> cannot
    // open" is logged under `module` and null is returned, `instance` left as it was.
    template <NamedWindow T>
    static T* showMainInstance(engine::Handle<T>& instance, std::string_view module, std::string_view what) {
        if (!root) {
            Logs::In(module).error("no window manager: " + std::string(what) + " cannot open");
            return nullptr;
        }
        return root->showWindow<T>(instance);
    }
    // showChildInstance: the same for a child window on the current main window; quietly null
    // without a manager or a template.
    template <NamedWindow T>
    static T* showChildInstance(engine::Handle<T>& instance) {
        if (!root) return nullptr;
        T* w = root->createInstance<T>();
        instance = w;
        if (!w) return nullptr;
        return root->showChildWindow(w);
    }
    // closeInstance: closes the window `instance` holds (nothing when it is gone or there is no
    // manager) and clears the handle.
    template <class T>
    static void closeInstance(engine::Handle<T>& instance) {
        if (root) root->closeWindow(instance.get());
        instance = nullptr;
    }
    // installInstanceDump: the automation's dump section `key` shows T::dumpState() of the
    // window `instance` holds, null while none is open. Installed once per window class, on its
    // first Show, so a build that never opens the screen has no such section.
    template <class T>
    static void installInstanceDump(const std::string& key, engine::Handle<T>& instance) {
        static bool installed = false;
        if (installed) return;
        installed = true;
        engine::automation::setDumpSection(key, [&instance] {
            T* w = instance.get();
            return w ? w->dumpState() : decltype(w->dumpState())();  // complete where T is
        });
    }

    // Close callbacks, OnClose, back-key pop (non-static), destruction; nothing when absent.
    void closeWindow(UIWindow* window);
    void backToLastWindow();
    UIWindow* getCurrentMainWindow();

    // Open windows in drawing order (bottom first).
    std::vector<UIWindow*> openWindows() const;
    UIWindow* findOpenWindow(const std::string& className) const;  // the topmost of that class

    void awake() override;
    void onDestroy() override;
    static void describe(engine::ClassInfo<UIRoot>&) {}

private:
    UIWindow* createWindow(const std::string& name, UIWindow* (*pick)(engine::Node*));
    void showMain(UIWindow* window);
    void showChild(UIWindow* window);
    void showStatic(UIWindow* window);
    void installAutomation();
};

}  // namespace game
