/*
 * Puts a translated text on the engine label of the same node. awake() and the language-change
 * message both lead to SetLocalizedStringToLabel(), which looks the key up and passes the result
 * to SetText(), the one place here that writes the label.
 */
#include "content/LocalizedLabel.h"

#include "content/GameLocalizationWrap.h"
#include "content/LocalizationTable.h"
#include "core/Logs.h"
#include "engine/ClassInfo.h"
#include "engine/ComponentFactory.h"
#include "engine/Node.h"
#include "engine/ui/Text.h"

namespace game {

void LocalizedLabel::describe(engine::ClassInfo<LocalizedLabel>& c) {
    c.property("key", &LocalizedLabel::key);
}

void LocalizedLabel::Register() {
    engine::ComponentFactory::registerType<LocalizedLabel>("LocalizedLabel");
}

void LocalizedLabel::awake() {
    SetLocalizedStringToLabel();
}

void LocalizedLabel::onMessage(const engine::Message& message) {
    if (message.name == LocalizationTable::LocalizeMessage) SetLocalizedStringToLabel();
}

void LocalizedLabel::SetLocalizedStringToLabel() {
    // An empty key skips the lookup, which could otherwise find an entry stored under an empty
    // key.
    SetText(key.empty() ? std::string() : GameLocalizationWrap::Get(key));
}

// Leaves key as it is, so the next language change replaces a text set directly.
void LocalizedLabel::SetText(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            shown += '\n';
            ++i;
        } else {
            shown += text[i];
        }
    }
    auto* label = node()->getComponent<engine::ui::Text>();
    if (!label) {
        Logs::In("localization").warn("LocalizedLabel on \"" + node()->name() + "\" has no text label");
        return;
    }
    label->setText(std::move(shown));
}

}  // namespace game
