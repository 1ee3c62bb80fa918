// DialogWindow: a child window with a message, an OK button and an optional cancel button.
// Show(msg, okFunc, cancelFunc) creates it, makes it Instance, sets the fields, then shows it;
// an open dialog stays, so a second one opens over it. Without a cancel callback the cancel
// button hides and OK moves to the centre. The back key closes it without either callback.
// Template "UI/DialogWindow": labelMsg, btnOk (callOk), btnCancel (callCancel).
#pragma once
#include <string>

#include "engine/Object.h"
#include "ui/UIWindow.h"

namespace engine {
class Node;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class DialogWindow : public engine::Cloneable<DialogWindow, UIWindow> {
public:
    static constexpr std::string_view kClassName = "DialogWindow";
    static engine::Handle<DialogWindow> Instance;

    engine::ui::Text* labelMsg = nullptr;
    engine::Node* btnOk = nullptr;
    engine::Node* btnCancel = nullptr;
    std::string msg;
    Callback okFunc;
    Callback cancelFunc;

    static DialogWindow* Show(const std::string& msg, Callback okFunc = nullptr,
                              Callback cancelFunc = nullptr);
    // Closes this dialog; Instance is cleared when it refers to this one.
    void Close();
    // The class registry's Show (an empty message) and Close (that dialog's own).
    static UIWindow* ShowFromClass();
    static void CloseFromClass(UIWindow* window);
    void callOk();
    void callCancel();

    void OnShow() override;
    void OnClose() override;

    static void describe(engine::ClassInfo<DialogWindow>& c);

private:
    bool m_backRegistered = false;
};

}  // namespace game
