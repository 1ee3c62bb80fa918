// UIWindow: the component at the root of every window template, and the window pattern.
// A window is created from its template by UIRoot, shown (manager bookkeeping, then OnShow)
// and closed (close callbacks, OnClose, back-key pop, destruction); a closed window is never
// shown again. Window classes derive from it and follow one pattern, in which the class names
// itself once (kClassName) and everything else takes the name from there: the template path
// "UI/" + kClassName, the component factory, the class registry, the window history and the
// state dump.
//
//   class LuckyWheelWindow : public engine::Cloneable<LuckyWheelWindow, UIWindow> {
//   public:
//       static constexpr std::string_view kClassName = "LuckyWheelWindow";
//       static engine::Handle<LuckyWheelWindow> Instance;   // the open window, or absent
//       static LuckyWheelWindow* Show() {                    // UIRoot::showChildInstance(Instance)
//           UIRoot::installInstanceDump("wheel", Instance);  //   or showMainInstance(...)
//           return UIRoot::showChildInstance(Instance);
//       }
//       static void Close() { UIRoot::closeInstance(Instance); }
//       void OnShow() override;  void OnClose() override;
//       nlohmann::json dumpState() const;                    // the dump section, if it has one
//       static void describe(engine::ClassInfo<LuckyWheelWindow>& c) {
//           c.base<UIWindow>();  ...fields and handlers...
//       }
//   };
//   // and one line in the composition root (root/GameRegistry.cpp):
//   UIWindow::Register<LuckyWheelWindow>();
//
// Register<T>() makes the template's class creatable and enters T in the class registry, which
// lets the manager reach a window's own Show (back navigation) and Close (closewindow) from the
// window object: T::Show(), and T::Close() for the window T::Instance holds (any other window of
// the class, an older one, closes directly). A class whose Show takes arguments or whose Close
// belongs to the instance gives `static UIWindow* ShowFromClass()` and/or
// `static void CloseFromClass(UIWindow*)` instead; one whose Show takes a value may also give
// `static UIWindow* ShowFromClass(std::string_view)`, reached through ShowClass(name, value).
// Screens open other screens by class name through the same registry (ShowClass), so a button
// to a screen this build does not have is simply hidden: every window class is registered at
// start-up, before the first lookup (root/GameRegistry.h).
// Template handlers: "BackOrClose", "closewindow", "CloseAnim" (no callback, 0.2 seconds).
// Main thread only.
#pragma once
#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/ClassInfo.h"
#include "engine/ComponentFactory.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "core/Callback.h"

namespace engine::ui {
class Text;
}

namespace game {

class UIWindow;

// A window class that names itself (see above).
template <class T>
concept NamedWindow = std::derived_from<T, UIWindow> && requires {
    { T::kClassName } -> std::convertible_to<std::string_view>;
};

class UIWindow : public engine::Cloneable<UIWindow> {
public:
    using Callback = game::Callback;

    bool isChild = false;
    std::vector<engine::Handle<UIWindow>> childList;
    bool isStatic = false;
    std::string wndName;
    std::vector<Callback> closeCallbacks;

    virtual void OnShow() {}
    virtual void OnClose() {}
    // Runs callback once after animTime seconds (scheduler); starts no animation itself.
    virtual void EnterAnim(Callback callback, float animTime);
    // Starts the close animations at once ("OnCloseAnim" through the window's tree) and closes
    // the window after animTime seconds, then runs callback.
    virtual void CloseAnim(Callback callback, float animTime);

    // A child window closes itself; any other window asks the manager to go back.
    void BackOrClose();
    // Closes this window's children (grandchildren first), then this window through its class.
    void closewindow();
    void AddOnCloseFunc(Callback callback);

    // The screens' close buttons: CloseAnim without a callback, 0.2 seconds.
    static constexpr float kCloseAnimTime = 0.2f;
    void callCloseAnim() { CloseAnim(nullptr, kCloseAnimTime); }

    // ---- the class registry ----
    struct ClassEntry {
        std::string name;
        std::function<UIWindow*()> show;
        std::function<void(UIWindow*)> close;
        // Classes whose Show takes a value: Show with that value as text; empty for the others.
        std::function<UIWindow*(std::string_view)> showWith;
    };
    static void RegisterClass(std::type_index type, ClassEntry entry);
    // Whether this build has a window class of that name (buttons to absent screens hide).
    static bool HasClass(std::string_view name) { return FindClass(name) != nullptr; }
    static const ClassEntry* FindClass(std::type_index type);
    static const ClassEntry* FindClass(const UIWindow& window);
    // By the name the class registered under; null when no class has that name.
    static const ClassEntry* FindClass(std::string_view name);
    // Opens the named class's window through its Show; false when the class is not registered
    // (logged) or its window could not open.
    static bool ShowClass(std::string_view name);
    // The same with a value for a class that takes one (static ShowFromClass(std::string_view));
    // a class that takes none ignores it.
    static bool ShowClass(std::string_view name, std::string_view argument);

    // The class's template becomes creatable and the class enters the registry (see above).
    // Registering again is harmless; the composition root does it once, at start-up.
    template <NamedWindow T>
    static void Register() {
        engine::ComponentFactory::registerType<T>(std::string(T::kClassName));
        RegisterClass<T>();
    }
    // The registry entry alone, for classes the factory already knows.
    template <NamedWindow T>
    static void RegisterClass() {
        ClassEntry entry;
        entry.name = std::string(T::kClassName);
        if constexpr (requires { T::ShowFromClass(); })
            entry.show = [] { return static_cast<UIWindow*>(T::ShowFromClass()); };
        else
            entry.show = [] { return static_cast<UIWindow*>(T::Show()); };
        if constexpr (requires(std::string_view a) { T::ShowFromClass(a); })
            entry.showWith = [](std::string_view a) { return static_cast<UIWindow*>(T::ShowFromClass(a)); };
        if constexpr (requires(UIWindow* w) { T::CloseFromClass(w); })
            entry.close = [](UIWindow* w) { T::CloseFromClass(w); };
        else
            entry.close = [](UIWindow* w) {
                if (T::Instance.get() == w)
                    T::Close();
                else
                    CloseDirect(w);
            };
        RegisterClass(typeid(T), std::move(entry));
    }
    // The manager's closeWindow, for windows that have no class-level Close to go through.
    static void CloseDirect(UIWindow* window);

    // The text label parts the template binds (JSON keys starting with "label"), by field name;
    // what the automation's "labels" dump reads.
    using LabelParts = std::vector<std::pair<std::string, engine::Handle<engine::ui::Text>>>;
    const LabelParts& labelFields() const { return m_labelParts; }
    // The node a part field of the template names ("input" -> its InputField's node), or null;
    // what the automation's `click Window part` presses.
    engine::Node* partNode(std::string_view field) const;

    static void describe(engine::ClassInfo<UIWindow>& c);

private:
    LabelParts m_labelParts;
    std::vector<std::pair<std::string, engine::Handle<engine::Node>>> m_parts;
};

}  // namespace game
