/*
 * Edits one line of text while the field is selected. Each update first matches the focus to the
 * selection, beginning or ending the edit, then applies typed text and keys. Typing and erasing
 * change a copy and hand it to SetText, the one place that stores an edit and reports it; Show
 * then brings the label, placeholder and caret in line.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/EventSystem.h"

namespace Engine {

// Judges one character against the text before it goes in, so Type asks again after each
// insertion: "1.2.3" typed into an empty decimal field becomes "1.23".
bool InputField::Accepts(InputContentType type, const std::string& text, std::size_t at, char32_t c) {
    if (c < 0x20 || c == 0x7F) return false;  // control characters never go in a line
    switch (type) {
        case InputContentType::Standard: return true;
        case InputContentType::IntegerNumber:
        case InputContentType::DecimalNumber: {
            // Nothing may go before a leading minus: with "-5" and the caret at 0, a digit is
            // refused.
            if (c >= '0' && c <= '9') return !(at == 0 && !text.empty() && text[0] == '-');
            if (c == '-') return at == 0 && (text.empty() || text[0] != '-');
            if (c == '.' && type == InputContentType::DecimalNumber)
                return text.find('.') == std::string::npos && !(at == 0 && !text.empty() && text[0] == '-');
            return false;
        }
    }
    return false;
}

void InputField::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    if (_caret > _text.size()) _caret = _text.size();
    Changed();
}

void InputField::OnEnable() { Show(); }

void InputField::OnDisable() {
    // Disabling a focused field still fires OnEndEdit and switches the platform's text input off.
    if (_focused) EndEdit();
    Selectable::OnDisable();
    if (textComponent) textComponent->caretIndex = -1;
}

void InputField::OnUpdate() {
    const bool focus = IsSelected() && IsInteractable();
    if (focus && !_focused) BeginEdit();
    else if (!focus && _focused) EndEdit();
    if (!_focused) return;

    if (const std::string& typed = Input::InputString(); !typed.empty()) Type(typed);
    if (Input::GetKeyDown(KeyCode::Backspace) && _caret > 0) Erase(Utf8::Previous(_text, _caret), _caret);
    if (Input::GetKeyDown(KeyCode::Delete) && _caret < _text.size()) Erase(_caret, Utf8::Next(_text, _caret));
    if (Input::GetKeyDown(KeyCode::LeftArrow)) _caret = Utf8::Previous(_text, _caret), _blinkStart = Time::UnscaledSeconds();
    if (Input::GetKeyDown(KeyCode::RightArrow)) _caret = Utf8::Next(_text, _caret), _blinkStart = Time::UnscaledSeconds();
    if (Input::GetKeyDown(KeyCode::Home)) _caret = 0;
    if (Input::GetKeyDown(KeyCode::End)) _caret = _text.size();
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // Goes through SetText, so OnValueChanged fires if the edit had changed the text.
        SetText(_textAtBegin);
        if (EventSystem* es = EventSystem::Current()) es->SetSelectedObject(nullptr);
        EndEdit();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        OnSubmit.Invoke(_text);
        // A listener of OnSubmit may have selected another object; that selection is left alone.
        if (EventSystem* es = EventSystem::Current(); es && es->SelectedObject() == &GetSceneObject())
            es->SetSelectedObject(nullptr);
        // The edit may already be over, for example when a listener disabled the field; the test
        // avoids a second OnEndEdit.
        if (_focused) EndEdit();
        return;
    }
    Show();
}

void InputField::BeginEdit() {
    _focused = true;
    _textAtBegin = _text;
    _caret = _text.size();
    _blinkStart = Time::UnscaledSeconds();
    Application::SetTextInputActive(true);
    Show();
}

void InputField::EndEdit() {
    // Cleared first, so Show hides the caret and listeners of OnEndEdit find the field unfocused.
    _focused = false;
    Application::SetTextInputActive(false);
    Show();
    OnEndEdit.Invoke(_text);
}

void InputField::Type(const std::string& typed) {
    std::string text = _text;
    std::size_t caret = _caret;
    std::size_t count = Utf8::CodePoints(text);
    for (std::size_t i = 0; i < typed.size();) {
        const char32_t c = Utf8::Read(typed, i);
        // Counts code points, not bytes. Text set from code may exceed the limit; it is kept, but
        // nothing more can be typed.
        if (characterLimit > 0 && count >= std::size_t(characterLimit)) break;
        if (!Accepts(contentType, text, caret, c)) continue;
        std::string bytes;
        Utf8::Append(bytes, c);
        text.insert(caret, bytes);
        caret += bytes.size();
        ++count;
    }
    // Set before SetText, whose Show draws the caret and whose listeners may replace the text and
    // have the caret clamped.
    _caret = caret;
    _blinkStart = Time::UnscaledSeconds();
    SetText(std::move(text));
}

void InputField::Erase(std::size_t from, std::size_t to) {
    std::string text = _text;
    text.erase(from, to - from);
    _caret = from;
    _blinkStart = Time::UnscaledSeconds();
    SetText(std::move(text));
}

void InputField::Changed() {
    Show();
    OnValueChanged.Invoke(_text);
}

void InputField::Show() {
    if (placeholder) placeholder->SetEnabled(_text.empty());
    if (!textComponent) return;
    if (textComponent->Text() != _text) textComponent->SetText(_text);
    bool caretOn = _focused && IsActiveAndEnabled();
    if (caretOn && caretBlinkRate > 0) {
        // The caret shows in the first half of each blink: at rate 0.85, 0.7 seconds give phase
        // 0.595, so it is hidden; 1.2 seconds give 1.02, so it shows again.
        const float phase = (Time::UnscaledSeconds() - _blinkStart) * caretBlinkRate;
        caretOn = phase - std::floor(phase) < 0.5f;
    }
    textComponent->caretIndex = caretOn ? int(_caret) : -1;
}

}  // namespace Engine
