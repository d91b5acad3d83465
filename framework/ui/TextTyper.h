#pragma once
// TextTyper<T>: types a label's text out, one character per step.
//
// ResetTyper() (run each time the component is enabled, if
// AutoResetOnEnable) takes the label's current text as the Message, empties
// the label and starts over. Every frame, unless paused or done: the start
// delay runs first; then time gathers towards the next character, and once
// SymbolPause has gathered one character is appended to the label's current
// text and the pause is taken off the gathered time (the surplus carries on,
// so slow frames catch up by one character a frame). OnTypeStart fires
// before the first character, OnSymbolTyped after each, OnTypeComplete once
// the whole message shows. Markup tags are typed like any other character.
//
// Characters are UTF-16 code units, so lengths and steps match texts of any
// script: a character outside the basic plane takes two steps and appears
// whole at its second one (the label never holds half of it).
// TextTyperTMP types into a rich-text label, TextTyperUGUI into a plain one.

#include <string>

#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/TextLabel.h"

namespace Varrow::UI {

template <class T>
class TextTyper : public Engine::Component {
public:
    Engine::Event<> OnTypeStart;
    Engine::Event<> OnSymbolTyped;
    Engine::Event<> OnTypeComplete;
    bool AutoResetOnEnable = true;
    float TypeStartDelay = 0;
    float SymbolPause = 0.0133f;  // about 75 characters a second

    T* CachedText() const { return _cachedText.Get(); }
    bool Pause() const { return _pause; }
    void SetPause(bool pause) { _pause = pause; }
    const std::string& Message() const { return _message; }
    float ApproximateTime() const { return _approximateTime; }

    void ResetTyper() {
        _message = GetText();
        SetText(std::string());
        _units = ToUtf16(_message);
        _startDelayTimer = 0;
        _symbolTypeTimer = 0;
        _symbolIndex = 0;
        _typeCompleted = false;
        _pause = false;
        _approximateTime = TypeStartDelay;
        if (!_message.empty()) _approximateTime += SymbolPause * float(_units.size());
    }

    void TypeAllImmediately() {
        SetText(_message);
        _symbolIndex = int(_units.size());
        FinalizeTyping();
    }

    template <class B>
    static void Describe(B& t) {
        t.Field("OnTypeStart", &TextTyper::OnTypeStart);
        t.Field("OnSymbolTyped", &TextTyper::OnSymbolTyped);
        t.Field("OnTypeComplete", &TextTyper::OnTypeComplete);
        t.Field("AutoResetOnEnable", &TextTyper::AutoResetOnEnable);
        t.Field("TypeStartDelay", &TextTyper::TypeStartDelay);
        t.Field("SymbolPause", &TextTyper::SymbolPause);
        t.Field("_cachedText", &TextTyper::_cachedText);
        t.Setter("Pause", &TextTyper::SetPause);
        t.Method("ResetTyper", &TextTyper::ResetTyper);
        t.Method("TypeAllImmediately", &TextTyper::TypeAllImmediately);
        t.template Requires<T>();
    }

protected:
    virtual std::string GetText() const = 0;
    virtual void SetText(const std::string& text) = 0;
    void SetCachedText(T* text) { _cachedText = text; }

    void OnCreate() override {
        if (!_cachedText) _cachedText = GetComponent<T>();
    }
    void OnEnable() override {
        if (AutoResetOnEnable) ResetTyper();
    }
    void OnUpdate() override {
        if (_typeCompleted || _pause || _message.empty()) return;
        const float dt = Engine::Time::DeltaTime();
        if (TypeStartDelay > 0 && _startDelayTimer < TypeStartDelay) {
            _startDelayTimer += dt;
            return;
        }
        _symbolTypeTimer += dt;
        if (_symbolTypeTimer < SymbolPause) return;
        if (_symbolIndex == 0) OnTypeStart.Invoke();
        AppendUnit(std::size_t(_symbolIndex));
        ++_symbolIndex;
        _symbolTypeTimer -= SymbolPause;
        OnSymbolTyped.Invoke();
        if (std::size_t(_symbolIndex) >= _units.size()) FinalizeTyping();
    }

private:
    static bool High(char16_t u) { return u >= 0xD800 && u < 0xDC00; }
    static bool Low(char16_t u) { return u >= 0xDC00 && u < 0xE000; }

    static std::u16string ToUtf16(const std::string& text) {
        std::u16string out;
        for (std::size_t i = 0; i < text.size();) {
            const char32_t c = Engine::Utf8::Read(text, i);
            if (c >= 0x10000) {
                out += char16_t(0xD800 + ((c - 0x10000) >> 10));
                out += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
            } else {
                out += char16_t(c);
            }
        }
        return out;
    }

    // Appends the message's code unit `i` to the label; the first half of a
    // surrogate pair waits for its second.
    void AppendUnit(std::size_t i) {
        const char16_t u = _units[i];
        if (High(u)) return;
        char32_t c = u;
        if (Low(u) && i > 0 && High(_units[i - 1])) c = 0x10000 + ((char32_t(_units[i - 1]) - 0xD800) << 10) + (u - 0xDC00);
        std::string text = GetText();
        Engine::Utf8::Append(text, c);
        SetText(text);
    }

    void FinalizeTyping() {
        _typeCompleted = true;
        OnTypeComplete.Invoke();
    }

    Engine::Ref<T> _cachedText;
    bool _pause = false;
    std::string _message;
    std::u16string _units;  // the message in UTF-16 code units
    float _approximateTime = 0;
    float _startDelayTimer = 0;
    float _symbolTypeTimer = 0;
    int _symbolIndex = 0;
    bool _typeCompleted = false;
};

// Types into a rich-text label.
class TextTyperTMP : public TextTyper<Engine::RichTextLabel> {
protected:
    std::string GetText() const override { return CachedText() ? CachedText()->Text() : std::string(); }
    void SetText(const std::string& text) override {
        if (CachedText()) CachedText()->SetText(text);
    }
};

// Types into a plain text label.
class TextTyperUGUI : public TextTyper<Engine::TextLabel> {
protected:
    std::string GetText() const override { return CachedText() ? CachedText()->Text() : std::string(); }
    void SetText(const std::string& text) override {
        if (CachedText()) CachedText()->SetText(text);
    }
};

}  // namespace Varrow::UI
