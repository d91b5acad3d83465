#pragma once
// InputField: a single line of editable text.
//
// Pressing the field selects it and selection is the focus: while it is the
// event system's selected object (and interactable) it takes the text typed
// through the platform's text input (Input::InputString, switched on for as
// long as it has the focus) and the editing keys, and shows a blinking caret
// in its text component. Typed text is filtered by the content type and cut
// at the character limit; a character that does not fit the content type is
// dropped, the rest of the typed text still goes in.
//
// Keys: backspace and delete remove the character before / after the caret;
// left, right, home and end move it; return (or keypad enter) submits:
// OnSubmit, then OnEndEdit, and the field gives up the selection; escape
// restores the text the edit began with and ends the edit (OnEndEdit).
// Losing the selection in any other way ends the edit too (OnEndEdit).
//
// OnValueChanged fires after each change of the text, typed or set from code
// (SetText with the current text does nothing). Text set from code is taken
// as it stands: the content type filters typing only.

#include <array>
#include <string>

#include "engine/events/Event.h"
#include "engine/reflect/EnumInfo.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextLabel.h"

namespace Engine {

enum class InputContentType {
    Standard,       // any text
    IntegerNumber,  // digits, with one leading minus sign
    DecimalNumber   // digits, one decimal point, one leading minus sign
};
constexpr auto EnumMembers(InputContentType) {
    return std::to_array<Engine::EnumMember<InputContentType>>({{"Standard", InputContentType::Standard},
                                                                {"IntegerNumber", InputContentType::IntegerNumber},
                                                                {"DecimalNumber", InputContentType::DecimalNumber}});
}

class InputField : public Selectable {
public:
    Ref<TextGraphic> textComponent;  // shows the text
    Ref<Graphic> placeholder;        // shown while the text is empty (optional)
    InputContentType contentType = InputContentType::Standard;
    int characterLimit = 0;  // code points; 0: no limit
    float caretBlinkRate = 0.85f;  // blinks per second; 0: always on
    Event<std::string> OnValueChanged;
    Event<std::string> OnSubmit;
    Event<std::string> OnEndEdit;

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    bool IsFocused() const { return _focused; }
    // The caret as a byte offset into the text (at a code point boundary).
    std::size_t CaretPosition() const { return _caret; }

    // Whether `c` may be typed at byte offset `at` of `text` by the content type.
    static bool Accepts(InputContentType type, const std::string& text, std::size_t at, char32_t c);

    template <class B>
    static void Describe(B& t) {
        Selectable::Describe(t);
        t.Field("text", &InputField::_text);
        t.Field("textComponent", &InputField::textComponent);
        t.Field("placeholder", &InputField::placeholder);
        t.Field("contentType", &InputField::contentType);
        t.Field("characterLimit", &InputField::characterLimit);
        t.Field("caretBlinkRate", &InputField::caretBlinkRate);
        t.Field("OnValueChanged", &InputField::OnValueChanged);
        t.Field("OnSubmit", &InputField::OnSubmit);
        t.Field("OnEndEdit", &InputField::OnEndEdit);
        t.Setter("Text", &InputField::SetText);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void BeginEdit();
    void EndEdit();
    void Type(const std::string& typed);
    void Erase(std::size_t from, std::size_t to);
    void Changed();
    void Show();

    std::string _text;
    std::string _textAtBegin;
    std::size_t _caret = 0;
    float _blinkStart = 0;
    bool _focused = false;
};

}  // namespace Engine
