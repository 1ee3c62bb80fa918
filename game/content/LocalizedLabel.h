// LocalizedLabel: shows the current language's text for `key` on the label of its node, and
// keeps it in step with the language.
//   Needs an engine::ui::Text on the same node. awake (creation, after a template set the key),
//   the message "OnLocalize" and SetLocalizedStringToLabel() put GameLocalizationWrap::Get(key)
//   on the label; an empty key leaves the label empty. SetText turns every backslash-n pair into
//   a line break, so a text written with "\n" shows as lines wherever it came from.
// Created in code, pass the key to the constructor: awake runs inside addComponent.
#pragma once
#include <string>

#include "engine/Component.h"

namespace engine {
template <class T>
class ClassInfo;
}

namespace game {

class LocalizedLabel : public engine::Cloneable<LocalizedLabel> {
public:
    LocalizedLabel() = default;
    explicit LocalizedLabel(std::string key) : key(std::move(key)) {}

    std::string key;

    void SetLocalizedStringToLabel();
    void SetText(const std::string& text);

    void awake() override;
    void onMessage(const engine::Message& message) override;
    // Makes "LocalizedLabel" creatable from templates (idempotent).
    static void Register();
    // Template: "key".
    static void describe(engine::ClassInfo<LocalizedLabel>& c);
};

}  // namespace game
