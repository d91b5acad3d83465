#pragma once
// The two kinds of label a text widget can write to. A widget implements the
// one of its label kind; AdaptiveTextHolder finds the label by it.

#include "engine/ui/TextLabel.h"

namespace Varrow::UI {

// Writes to a rich-text label.
class ITMPTextHolder {
public:
    virtual ~ITMPTextHolder() = default;
    virtual Engine::RichTextLabel* CachedText() const = 0;
    virtual void SetCachedText(Engine::RichTextLabel* label) = 0;
};

// Writes to a plain text label.
class IUGUITextHolder {
public:
    virtual ~IUGUITextHolder() = default;
    virtual Engine::TextLabel* CachedText() const = 0;
    virtual void SetCachedText(Engine::TextLabel* label) = 0;
};

}  // namespace Varrow::UI
