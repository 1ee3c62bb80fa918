// InputField: a one-line text entry (the invite code box).
// Clicking it gives it the focus (EventSystem); while focused it takes the Input's Text events,
// Backspace, Return / Enter (ends the edit and lets go of the focus) and paste (Ctrl+V or the
// Paste key, through Clipboard). characterLimit counts characters (UTF-8 code points, 0 = no
// limit); line breaks, control characters and bytes that are not UTF-8 (a paste of binary data)
// never enter the text, so it is always valid UTF-8. The text shows on the textComponent label,
// the placeholder graphic shows while the text is empty, and a blinking caret follows the text
// while focused. onValueChanged fires for every change of the text,
// onEndEdit when the focus goes. Needs a RectTransform; a raycast target (an Image) on its node
// or below to be clicked. Uses update (caret blink, in unscaled time) and onDisable (drops the
// focus).
#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine {
template <class T>
class ClassInfo;
}

namespace engine::ui {

class InputField : public Cloneable<InputField>, public PointerHandler, public Drawable {
public:
    int characterLimit = 0;
    float caretBlinkRate = 0.85f;  // blinks per second
    float caretWidth = 3;          // canvas units
    Color caretColor{0.2f, 0.2f, 0.2f, 1};

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to characterLimit; fires onValueChanged when the text changes.
    void setText(std::string text);
    void setTextWithoutNotify(std::string text);
    void clear() { setText(""); }

    Text* textComponent() const;
    void setTextComponent(Text* text);
    Graphic* placeholder() const;
    void setPlaceholder(Graphic* placeholder);

    bool focused() const { return focused_; }
    void focus();  // through the event system, which keeps one focused field
    void unfocus();

    // Typing, as the event system hands it over while focused; true when the field used it.
    void insert(std::string_view typed);
    bool handleKey(const std::string& key, bool ctrl);

    static size_t countCharacters(std::string_view text);

    void update(float) override;
    void onDisable() override;
    void onPointerClick(const PointerEvent& e) override;
    void draw(RenderContext&) const override {}
    void drawAfterChildren(RenderContext& context) const override;  // the caret, over the text
    void remapReferences(const CloneMap& map) override;
    std::string_view typeName() const override { return "InputField"; }
    // Template properties and parts (read by the component factory).
    static void describe(ClassInfo<InputField>& c);

private:
    friend class EventSystem;
    void setFocusedState(bool focused);  // called by the event system only
    void refresh();
    void applyText(std::string text, bool notify);

    std::string text_;
    Handle<Text> textComponent_;
    Handle<Graphic> placeholder_;
    bool focused_ = false;
    float blink_ = 0;
};

}  // namespace engine::ui
