#pragma once
// LanguageDropdown: binds the rich-text dropdown on its object to the
// Language setting. The dropdown's options are the list's items, in list
// order, built when the component is created; each enable shows the current
// language (option 0 when the list lacks it), and choosing an option sets
// its language, so every localised label re-translates at once.

#include <string>
#include <vector>

#include "engine/ui/Dropdown.h"
#include "framework/Localization.h"
#include "game/ui/SettingsControl.h"

namespace TheGame::UI {

struct LanguageDropdownItem {
    Varrow::Languages Language = Varrow::Languages::EN;
    std::string Text;
    std::string Image;  // sprite name; may be empty

    Engine::DropdownOption ToOption() const { return {Text, Image}; }

    template <class B>
    static void Describe(B& t) {
        t.Field("Language", &LanguageDropdownItem::Language);
        t.Field("Text", &LanguageDropdownItem::Text);
        t.Field("Image", &LanguageDropdownItem::Image);
    }
    friend bool operator==(const LanguageDropdownItem&, const LanguageDropdownItem&) = default;
};

class LanguageDropdown : public SettingsControl<Engine::RichTextDropdown, int> {
public:
    std::vector<LanguageDropdownItem> LanguagesList;
    Engine::Ref<Engine::RichTextDropdown> CachedDropdown;

    // One item per language, in value order, captioned with its name ("EN", "ZH", ...).
    static std::vector<LanguageDropdownItem> DefaultList();

    // Sets the item's language; an index outside the list changes nothing.
    void SetValue(int index) override;
    // The first item of the current language, else 0.
    int GetValue() override;

    template <class B>
    static void Describe(B& t) {
        t.Field("LanguagesList", &LanguageDropdown::LanguagesList);
        t.Field("CachedDropdown", &LanguageDropdown::CachedDropdown);
        t.Method("SetValue", &LanguageDropdown::SetValue);
        t.template Requires<Engine::RichTextDropdown>();
    }

protected:
    Engine::Ref<Engine::RichTextDropdown>& CachedControl() override { return CachedDropdown; }
    // Also fills the list with the defaults.
    void OnReset() override;
    // The dropdown's options become the list's items.
    void PrepareControl(Engine::RichTextDropdown& dropdown) override;
};

}  // namespace TheGame::UI
