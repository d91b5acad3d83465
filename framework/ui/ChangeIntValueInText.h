#pragma once
// ChangeIntValueInText: holds a whole number in an input field or a label
// and steps it by one, for steppers wired to "-" and "+" buttons.
//
// Set only ONE of TargetInput and TargetText; the input field wins when
// both are set. PlusOne and MinusOne read the text as a 32-bit decimal
// integer (white space around it and a leading sign allowed) and write the
// result back; a text that is no such number is left as it is. The count
// stops at the ends of the 32-bit range instead of wrapping round.

#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextLabel.h"

namespace Varrow::UI {

class ChangeIntValueInText : public Engine::Component {
public:
    Engine::Ref<Engine::InputField> TargetInput;  // Set only ONE property - Input or Text!
    Engine::Ref<Engine::TextLabel> TargetText;    // Set only ONE property - Input or Text!

    void SetValue(int value);
    void PlusOne() { Step(+1); }
    void MinusOne() { Step(-1); }

    // The text as a 32-bit signed decimal integer, or nothing.
    static std::optional<int> ParseInt(const std::string& text);

    template <class B>
    static void Describe(B& t) {
        t.Field("TargetInput", &ChangeIntValueInText::TargetInput);
        t.Field("TargetText", &ChangeIntValueInText::TargetText);
        t.Method("SetValue", &ChangeIntValueInText::SetValue);
        t.Method("PlusOne", &ChangeIntValueInText::PlusOne);
        t.Method("MinusOne", &ChangeIntValueInText::MinusOne);
    }

private:
    void Step(int by);
    void SetValueInput(int value);
    void SetValueText(int value);
};

}  // namespace Varrow::UI
