/*
 * Shows one note at a time, held in a node handle and a timer id that takeAway() resets together.
 * Show() clears the old note, builds a new one and starts its timer, whose end leads back to
 * takeAway().
 */
#include "ui/ScreenNote.h"

#include <nlohmann/json.hpp>

#include "core/InvokeFunc.h"
#include "core/Logs.h"
#include "engine/Automation.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/ui/Text.h"
#include "ui/UIRoot.h"

namespace game {
namespace {
engine::Handle<engine::Node> s_note;
int s_timer = 0;

engine::ui::Text* labelOf(engine::Node* note) {
    engine::Node* label = note ? note->find("Label") : nullptr;
    return label ? label->getComponent<engine::ui::Text>() : nullptr;
}

void takeAway() {
    // The window root may have destroyed the note along with itself; the handle then gives null
    // and just the timer is left to cancel.
    if (engine::Node* n = s_note.get()) n->destroy();
    s_note = nullptr;
    if (s_timer) InvokeFunc::RemoveInvokeFunc(s_timer);
    s_timer = 0;
}
}  // namespace

void ScreenNote::Show(const std::string& text) {
    takeAway();
    if (!UIRoot::root || !UIRoot::root->node()) return;
    engine::Node* n = engine::Templates::instantiate("UI/parts/Note", UIRoot::root->node());
    engine::ui::Text* label = labelOf(n);
    // labelOf() accepts null, so this covers both a template that failed to load and one without a
    // label.
    if (!label) {
        Logs::In("ui").error("the note template 'UI/parts/Note' has no Label text");
        if (n) n->destroy();
        return;
    }
    label->setText(text);
    n->setAsLastSibling();
    s_note = n;
    s_timer = InvokeFunc::AddInvokeFunc(kShowSeconds, [] {
        // Cleared first so that takeAway() does not try to remove the timer that is running right
        // now.
        s_timer = 0;
        takeAway();
    });
}

std::string ScreenNote::Current() {
    const engine::ui::Text* label = labelOf(s_note.get());
    return label ? label->text() : std::string();
}

void ScreenNote::installAutomation() {
    engine::automation::setDumpSection("note", [] {
        const std::string text = Current();
        return text.empty() ? nlohmann::json() : nlohmann::json(text);
    });
}

}  // namespace game
