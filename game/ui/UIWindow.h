// UIWindow: the component at the root of every window template, and the window pattern.
// A window is created from its template by UIRoot, shown (manager bookkeeping, then OnShow)
// and closed (close callbacks, OnClose, back-key pop, destruction); a closed window is never
// shown again. Window classes derive from it and follow one pattern:
//
//   class LuckyWheelWindow : public engine::Cloneable<LuckyWheelWindow, UIWindow> {
//   public:
//       static engine::Handle<LuckyWheelWindow> Instance;   // the open window, or absent
//       static LuckyWheelWindow* Show();                     // shows "UI/LuckyWheelWindow"
//       static void Close();                                 // closes Instance, clears it
//       void OnShow() override;  void OnClose() override;
//       static void describe(engine::ClassInfo<LuckyWheelWindow>& c) {
//           c.base<UIWindow>();  ...fields and handlers...
//           UIWindow::RegisterClass<LuckyWheelWindow>();    // Show and Close for the manager
//       }
//   };
//
// The class registry lets the manager reach a window's own Show (back navigation) and Close
// (closewindow) from the window object; RegisterClass<T>() uses T::Show() and T::Close(), and
// the overload with two functions serves classes whose Close belongs to the instance.
// Screens open other screens by class name through the same registry (ShowClass), so a button
// to a screen this build does not have is simply hidden: every window class is registered at
// start-up, before the first lookup (see screens/ScreenRegistry.h).
// Template handlers: "BackOrClose", "closewindow", "CloseAnim" (no callback, 0.2 seconds).
// Main thread only.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/ClassInfo.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "ui/UITools.h"

namespace engine::ui {
class Text;
}

namespace game {

class UIWindow : public engine::Cloneable<UIWindow> {
public:
    using Callback = UITools::Callback;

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

    // T::Show() and T::Close(); Close is given only the window T::Instance refers to, so that
    // closing any other window of the class (an older one) still closes that one.
    template <class T>
    static void RegisterClass(std::string name) {
        RegisterClass(typeid(T), ClassEntry{std::move(name), [] { return static_cast<UIWindow*>(T::Show()); },
                                            [](UIWindow* w) {
                                                if (T::Instance.get() == w)
                                                    T::Close();
                                                else
                                                    CloseDirect(w);
                                            }});
    }
    // The manager's closeWindow, for windows that have no class-level Close to go through.
    static void CloseDirect(UIWindow* window);

    // The text label parts the template binds (JSON keys starting with "label"), by field name;
    // what the automation's "labels" dump reads.
    using LabelParts = std::vector<std::pair<std::string, engine::Handle<engine::ui::Text>>>;
    const LabelParts& labelFields() const { return m_labelParts; }

    static void describe(engine::ClassInfo<UIWindow>& c);

private:
    LabelParts m_labelParts;
};

}  // namespace game
