/*
 * Supplies the write step that Translate calls; with no cached label it throws, so OnTranslated
 * does not fire for a text nobody received.
 */
#pragma once

#include <stdexcept>

#include "engine/ui/TextLabel.h"
#include "framework/ui/TextLocalizator.h"

namespace Varrow::UI {

// The localised plain text label.
class TextLocalizatorUGUI : public TextLocalizator<Engine::TextLabel> {
protected:
    void SetText(const std::string& text) override {
        if (!CachedText()) throw std::logic_error("TextLocalizatorUGUI on '" + GetSceneObject().Name() + "' has no text label to write to");
        CachedText()->SetText(text);
    }
};

}  // namespace Varrow::UI
