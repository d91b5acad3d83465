#pragma once
// TextLocalizator<T>: writes the text of a key of a Localization table, in the
// settings store's language, into the text component T on its object.
//
// It translates each time it is enabled (AutoTranslateOnEnable) and on each
// language change (AutoTranslateOnLanguageChange). It subscribes to the
// language change before its first frame and stays subscribed while
// disabled, until it is destroyed; so a label that was never enabled does
// not follow the language, and a disabled one does. A text that is empty or
// white space in the language falls back to EN; the fallback's result is
// written even when empty. Without a table or a key nothing is written.

#include <string>
#include <string_view>

#include "engine/core/Random.h"
#include "engine/events/Event.h"
#include "engine/events/Notification.h"
#include "engine/scene/Component.h"
#include "framework/ApplicationSettingsBase.h"
#include "framework/Localization.h"
#include "framework/WhiteSpace.h"

namespace Varrow::UI {

template <class T>
class TextLocalizator : public Engine::Component {
public:
    Engine::Event<> OnTranslated;
    Engine::Ref<Localization> LocalizationPack;
    bool AutoTranslateOnEnable = true;
    bool AutoTranslateOnLanguageChange = true;

    T* CachedText() const { return _cachedText.Get(); }
    const std::string& Key() const { return _key; }
    void SetKey(std::string key) { _key = std::move(key); }

    void Translate() { Translate(ApplicationSettingsBase::Instance().Language()); }
    void Translate(Languages language) {
        if (!LocalizationPack || IsNullOrWhiteSpace(_key)) return;
        std::string text = LocalizationPack->GetValue(_key, language, true);
        if (IsNullOrWhiteSpace(text)) text = LocalizationPack->GetValue(_key, Languages::EN, true);
        SetText(text);
        OnTranslated.Invoke();
    }

    // Sets Key to a key drawn at random from the table; does not translate.
    void AssignRandomKey() {
        if (!LocalizationPack) return;
        const auto keys = LocalizationPack->GetKeys().ToVector();
        if (keys.empty()) return;  // nothing to draw: the key stays
        _key = keys[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(keys.size())))];
    }

    template <class B>
    static void Describe(B& t) {
        t.Field("OnTranslated", &TextLocalizator::OnTranslated);
        t.Field("LocalizationPack", &TextLocalizator::LocalizationPack);
        t.Field("AutoTranslateOnEnable", &TextLocalizator::AutoTranslateOnEnable);
        t.Field("AutoTranslateOnLanguageChange", &TextLocalizator::AutoTranslateOnLanguageChange);
        t.Field("_cachedText", &TextLocalizator::_cachedText);
        t.Field("_key", &TextLocalizator::_key);
        t.Method("Translate", static_cast<void (TextLocalizator::*)()>(&TextLocalizator::Translate));
        t.Setter("Key", &TextLocalizator::SetKey);
        t.Method("AssignRandomKey", &TextLocalizator::AssignRandomKey);
        t.template Requires<T>();
    }

protected:
    void SetCachedText(T* text) { _cachedText = text; }
    virtual void SetText(const std::string& text) = 0;

    void OnCreate() override {
        if (!_cachedText) _cachedText = GetComponent<T>();
    }
    void OnEnable() override {
        if (AutoTranslateOnEnable) Translate();
    }
    void OnStart() override {
        _languageChange = ApplicationSettingsBase::Instance().OnLanguageChange.Subscribe([this](Languages, Languages now) {
            if (AutoTranslateOnLanguageChange) Translate(now);
        });
    }
    void OnDestroy() override { _languageChange.Reset(); }

private:
    Engine::Ref<T> _cachedText;
    std::string _key;
    Engine::ScopedSubscription _languageChange;
};

}  // namespace Varrow::UI
