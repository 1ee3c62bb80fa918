// Text: a label drawn inside the node's rectangle.
// Settings: text (UTF-8), font size in canvas units, alignment, colour, bold, wrapping at the
// rectangle's width, an outline, and rich text: <color=#rrggbb>..</color> tags colour parts of
// the text; with richText off the tags are taken out before drawing, never shown as typed.
// Labels are not raycast targets unless asked, so a caption never steals a tap from what lies
// below it.
// Needs a RectTransform on its node; no lifecycle steps.
#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {
template <class T>
class ClassInfo;
}

namespace engine::ui {

class Text : public Graphic {
public:
    Text() : Graphic(false) {}
    explicit Text(std::string text) : Graphic(false), text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    float fontSize() const { return fontSize_; }
    void setFontSize(float size) { fontSize_ = size; }
    TextAlign alignment() const { return align_; }
    void setAlignment(TextAlign a) { align_ = a; }
    bool richText() const { return richText_; }
    void setRichText(bool on) { richText_ = on; }
    bool wrap() const { return wrap_; }
    void setWrap(bool on) { wrap_ = on; }
    bool bold() const { return bold_; }
    void setBold(bool on) { bold_ = on; }
    float outlineWidth() const { return outline_; }
    Color outlineColor() const { return outlineColor_; }
    void setOutline(float width, Color color = {0, 0, 0, 1}) {
        outline_ = width;
        outlineColor_ = color;
    }
    void setOutlineWidth(float width) { outline_ = width; }
    void setOutlineColor(Color color) { outlineColor_ = color; }

    // The text without its colour tags (what a reader sees).
    static std::string stripTags(std::string_view text);
    // Width and height of the text on one line, in canvas units.
    Vec2 preferredSize() const;

    void draw(RenderContext& context) const override;
    std::unique_ptr<Component> clone() const override { return std::make_unique<Text>(*this); }
    std::string_view typeName() const override { return "Text"; }
    // Template properties and parts (read by the component factory).
    static void describe(ClassInfo<Text>& c);

private:
    std::string text_;
    float fontSize_ = 32;
    TextAlign align_ = TextAlign::Center;
    bool richText_ = true;
    bool wrap_ = true;
    bool bold_ = false;
    float outline_ = 0;
    Color outlineColor_{0, 0, 0, 1};
};

}  // namespace engine::ui
