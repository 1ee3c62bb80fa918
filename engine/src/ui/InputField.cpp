#include "engine/ui/InputField.h"

#include <cmath>
#include <vector>

#include "engine/ClassInfo.h"
#include "engine/Clipboard.h"
#include "engine/FrameLoop.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {
bool isContinuation(unsigned char c) {
    // UTF-8 bytes after the first of a character have the top bits 10. In the pair C3 A9 only A9
    // matches, so the pair counts as one character.
    return (c & 0xC0) == 0x80;
}

// The first `limit` characters of text (whole code points).
std::string_view firstCharacters(std::string_view text, size_t limit) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (isContinuation(static_cast<unsigned char>(text[i]))) continue;
        // Cuts at the first byte of the character past the limit, so no character is split.
        if (count++ == limit) return text.substr(0, i);
    }
    return text;
}

// One line of printable text: control characters (line breaks, tabs, escapes) and bytes that
// are not UTF-8 (a paste of binary bytes) are dropped, so the text is always valid UTF-8 for
// whatever stores or shows it next.
std::string printable(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const size_t n = log::utf8SequenceLength(text.substr(i));
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (n > 1 || (n == 1 && c >= 0x20 && c != 0x7F)) out.append(text.substr(i, n));
        i += n > 0 ? n : 1;
    }
    return out;
}
}  // namespace

void InputField::describe(ClassInfo<InputField>& c) {
    // The setter behind "text" uses the limit and both references, so it is listed after them; it
    // raises no onValueChanged.
    c.property("characterLimit", &InputField::characterLimit)
        .property("caretBlinkRate", &InputField::caretBlinkRate)
        .property("caretColor", &InputField::caretColor)
        .field("textComponent", &InputField::textComponent_)
        .field("placeholder", &InputField::placeholder_)
        .property("text", &InputField::setTextWithoutNotify);
}

size_t InputField::countCharacters(std::string_view text) {
    size_t n = 0;
    for (unsigned char c : text)
        if (!isContinuation(c)) ++n;
    return n;
}

Text* InputField::textComponent() const {
    return textComponent_.get();
}
void InputField::setTextComponent(Text* text) {
    textComponent_ = text;
    refresh();
}
Graphic* InputField::placeholder() const {
    return placeholder_.get();
}
void InputField::setPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    refresh();
}

void InputField::applyText(std::string text, bool notify) {
    text = printable(text);
    if (characterLimit > 0) text = std::string(firstCharacters(text, size_t(characterLimit)));
    // Compares the filtered text, so assigning "ab" plus a line break over "ab" changes nothing
    // and raises no event.
    if (text == text_) return;
    text_ = std::move(text);
    refresh();
    // Invoked last, so listeners find text_ and the label already in agreement.
    if (notify) onValueChanged.invoke(text_);
}

void InputField::setText(std::string text) {
    applyText(std::move(text), true);
}
void InputField::setTextWithoutNotify(std::string text) {
    applyText(std::move(text), false);
}

void InputField::insert(std::string_view typed) {
    const std::string clean = printable(typed);
    if (clean.empty()) return;
    if (characterLimit > 0) {
        const size_t have = countCharacters(text_);
        // Also protects the unsigned subtraction below, which would wrap if the limit had been
        // lowered under the present length.
        if (have >= size_t(characterLimit)) return;
        // With a limit of 5 and 3 characters present, pasting "wxyz" adds only "wx".
        applyText(text_ + std::string(firstCharacters(clean, size_t(characterLimit) - have)), true);
        return;
    }
    applyText(text_ + clean, true);
}

bool InputField::handleKey(const std::string& key, bool ctrl) {
    if (key == "Backspace") {
        if (!text_.empty()) {
            // Steps back to the first byte of the last character: for "a" followed by C3 A9, cut
            // goes from 2 to 1 and "a" remains.
            size_t cut = text_.size() - 1;
            while (cut > 0 && isContinuation(static_cast<unsigned char>(text_[cut]))) --cut;
            applyText(text_.substr(0, cut), true);
        }
        // Restarts the blink in its visible half, even when there was nothing to delete.
        blink_ = 0;
        return true;
    }
    if (key == "Return" || key == "Keypad Enter") {
        unfocus();
        return true;
    }
    if ((ctrl && key == "V") || key == "Paste") {
        insert(Clipboard::get());
        blink_ = 0;
        return true;
    }
    if (ctrl && key == "C") {
        // There is no selection, so the whole text is copied.
        Clipboard::set(text_);
        return true;
    }
    return false;
}

void InputField::focus() {
    EventSystem::setFocus(this);
}
void InputField::unfocus() {
    // Another field may hold the focus by now; it must not lose it, so only the local flag is
    // cleared in that case.
    if (EventSystem::focused() == this)
        EventSystem::setFocus(nullptr);
    else
        setFocusedState(false);
}

void InputField::setFocusedState(bool focused) {
    // Repeated calls with the same state stop here, so onEndEdit fires once for each loss of
    // focus.
    if (focused_ == focused) return;
    focused_ = focused;
    blink_ = 0;
    refresh();
    if (!focused) onEndEdit.invoke(text_);
}

void InputField::refresh() {
    if (Text* t = textComponent()) t->setText(text_);
    if (Graphic* p = placeholder()) p->setEnabled(text_.empty());
}

void InputField::update(float) {
    // Unscaled time keeps the caret blinking while game time is slowed or stopped.
    blink_ += FrameLoop::time().unscaledDt;
}

void InputField::onDisable() {
    unfocus();
}

void InputField::onPointerClick(const PointerEvent&) {
    focus();
}

void InputField::drawAfterChildren(RenderContext& context) const {
    if (!focused_) return;
    // A rate of 2 gives a period of 0.5 seconds, half of it visible; a rate of 0 or less gives a
    // steady caret.
    const float period = caretBlinkRate > 0 ? 1 / caretBlinkRate : 0;
    if (period > 0 && std::fmod(blink_, period) >= period * 0.5f) return;  // the off half of a blink
    const Text* label = textComponent();
    const RectTransform* rt = label ? label->rectTransform() : nullptr;
    if (!rt) return;
    const Rect r = rt->rect();
    const float width = label->preferredSize().x;
    const float height = label->fontSize() * 1.1f;
    float x;
    switch (label->alignment()) {
        case TextAlign::TopLeft:
        case TextAlign::Left:
        case TextAlign::BottomLeft:
            x = r.x + width;
            break;
        case TextAlign::TopRight:
        case TextAlign::Right:
        case TextAlign::BottomRight:
            // Right-aligned text ends at the right edge whatever its width.
            x = r.x + r.width;
            break;
        default:
            // Centred text 40 wide in a rectangle 100 wide ends at (100 + 40) / 2 = 70.
            x = r.x + (r.width + width) * 0.5f;
            break;
    }
    const float y = r.y + (r.height - height) * 0.5f;
    static thread_local std::vector<Vertex> quad(4);
    static const std::vector<int> indices{0, 1, 2, 0, 2, 3};
    quad[0] = {{x, y}, caretColor, {}};
    quad[1] = {{x, y + height}, caretColor, {}};
    quad[2] = {{x + caretWidth, y + height}, caretColor, {}};
    quad[3] = {{x + caretWidth, y}, caretColor, {}};
    GeometryDraw g;
    // The quad is built in the label's local space, so it needs the label's transform, not the
    // field's.
    g.transform = label->node()->localToWorld();
    g.vertices = &quad;
    g.indices = &indices;
    context.drawGeometry(g);
}

void InputField::remapReferences(const CloneMap& map) {
    if (textComponent_) textComponent_ = map.mapAs<Text>(textComponent_.get());
    if (placeholder_) placeholder_ = map.mapAs<Graphic>(placeholder_.get());
    focused_ = false;  // a copy starts unfocused; the event system keeps one focus
}

}  // namespace engine::ui
