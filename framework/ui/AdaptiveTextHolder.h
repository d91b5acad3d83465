#pragma once
// AdaptiveTextHolder: the base of text widgets that work with either label
// kind. It finds the label on its own object by the holder interface the
// concrete widget implements (ITMPTextHolder: the rich-text label,
// IUGUITextHolder: the plain one) and gives subclasses one Text property.
//
// When created it keeps a label saved with the scene and looks one up only
// if none is set; when added or reset in the editor it looks it up again.
// A widget that implements neither interface is a programming error: it
// raises InvalidCastException(Exceptions::AdaptiveTextHolderExpected).

#include <string>

#include "engine/scene/Component.h"
#include "framework/ui/TextHolders.h"

namespace Varrow::UI {

class AdaptiveTextHolder : public Engine::Component {
public:
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;

    template <class B>
    static void Describe(B&) {}

protected:
    void OnReset() override { FindLabel(true); }
    void OnCreate() override { FindLabel(false); }

private:
    void FindLabel(bool refresh);
};

// The label of a holder variant, saved with the scene; `Label` is the
// label type of the interface `Holder`.
template <class Holder, class Label>
class TextHolderOf : public Holder {
public:
    Label* CachedText() const override { return _cachedText.Get(); }
    void SetCachedText(Label* label) override { _cachedText = label; }

protected:
    Engine::Ref<Label> _cachedText;
};

// The text of a holder variant's label; a variant without its label shows nothing.
template <class Base, class Holder, class Label>
class LabelVariant : public Base, public TextHolderOf<Holder, Label> {
public:
    std::string Text() const override { return this->_cachedText ? this->_cachedText->Text() : std::string(); }
    void SetText(const std::string& text) override {
        if (this->_cachedText) this->_cachedText->SetText(text);
    }

    template <class B>
    static void Describe(B& t) {
        Base::Describe(t);
        t.Field("_cachedText", &LabelVariant::_cachedText);
        t.template Requires<Label>();
    }
};

}  // namespace Varrow::UI
