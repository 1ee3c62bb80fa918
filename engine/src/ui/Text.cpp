/*
 * Feeds a text component's settings to the renderer and measures it for layout. Property setters
 * named in describe fill the fields. Colour tags are removed by stripTags, which both
 * preferredSize and draw use, though draw keeps them when rich text is on.
 */
#include "engine/ui/Text.h"

#include "engine/ClassInfo.h"
#include "engine/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// "alignment" is the TextAlign number: 0 top left .. 4 centre .. 8 bottom right.
void Text::describe(ClassInfo<Text>& c) {
    c.property("text", &Text::setText)
        .property("fontSize", &Text::setFontSize)
        .property("alignment", &Text::setAlignment)
        .property("color", &Text::setColor)
        .property("richText", &Text::setRichText)
        .property("wrap", &Text::setWrap)
        .property("bold", &Text::setBold)
        .property("outline", &Text::setOutlineWidth)
        .property("outlineColor", &Text::setOutlineColor)
        .property("raycastTarget", &Text::setRaycastTarget);
}

// Drops complete colour tags and copies the rest byte by byte, so "a<color=red>b</color>" gives
// "ab". Other tags such as "<b>", and a colour tag with no '>', stay as plain text.
std::string Text::stripTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::string_view rest = text.substr(i);
            const bool open = rest.starts_with("<color=");
            const bool close = rest.starts_with("</color>");
            const size_t end = rest.find('>');
            if ((open || close) && end != std::string_view::npos) {
                i += end + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

Vec2 Text::preferredSize() const {
    const std::string plain = stripTags(text_);
    return TextMetrics::measureLine(plain, fontSize_, bold_);
}

void Text::draw(RenderContext& context) const {
    const RectTransform* rt = rectTransform();
    if (!rt || text_.empty()) return;
    const Color c = effectiveColor();
    if (c.a <= 0) return;
    // Declared outside the branch so that the stripped string still exists when drawText runs.
    std::string plain;
    TextDraw d;
    if (richText_) {
        d.text = text_;
    } else {
        plain = stripTags(text_);
        d.text = plain;
    }
    d.rect = rt->rect();  // first: bringing the layout up to date may move the node
    d.transform = node()->localToWorld();
    d.fontSize = fontSize_;
    d.color = c;
    d.align = align_;
    d.wrap = wrap_;
    d.bold = bold_;
    d.outline = outline_;
    // The outline fades with the text: an outline alpha of 0.5 under a text alpha of 0.5 is drawn
    // at 0.25.
    d.outlineColor = {outlineColor_.r, outlineColor_.g, outlineColor_.b, outlineColor_.a * c.a};
    context.drawText(d);
}

}  // namespace engine::ui
