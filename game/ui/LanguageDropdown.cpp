/*
 * Translates between dropdown positions and languages through LanguagesList. PrepareControl adds
 * the options in list order, so an option's index is also its item's index, which SetValue and
 * GetValue rely on; changing the list afterwards would break that match.
 */
#include "game/ui/LanguageDropdown.h"

#include "framework/ApplicationSettingsBase.h"

namespace TheGame::UI {

std::vector<LanguageDropdownItem> LanguageDropdown::DefaultList() {
    static const char* const names[] = {"EN", "ZH", "RU", "ES", "DE", "PT", "FR"};
    // The names follow the enumerators' numeric order, because the index is cast to the language.
    // This catches a wrong count but not a wrong order.
    static_assert(std::size(names) == Varrow::Localization::LanguageCount);
    std::vector<LanguageDropdownItem> list;
    for (int i = 0; i < Varrow::Localization::LanguageCount; ++i)
        list.push_back({static_cast<Varrow::Languages>(i), names[i], {}});
    return list;
}

void LanguageDropdown::SetValue(int index) {
    if (index < 0 || std::size_t(index) >= LanguagesList.size()) return;
    Varrow::ApplicationSettingsBase::Instance().SetLanguage(LanguagesList[std::size_t(index)].Language);
}

int LanguageDropdown::GetValue() {
    const Varrow::Languages current = Varrow::ApplicationSettingsBase::Instance().Language();
    for (std::size_t i = 0; i < LanguagesList.size(); ++i)
        if (LanguagesList[i].Language == current) return int(i);
    return 0;
}

// Any edited list is replaced, not merged.
void LanguageDropdown::OnReset() {
    SettingsControl::OnReset();
    LanguagesList = DefaultList();
}

void LanguageDropdown::PrepareControl(Engine::RichTextDropdown& dropdown) {
    // Options already in the dropdown would shift the new ones away from their list indices.
    dropdown.ClearOptions();
    std::vector<Engine::DropdownOption> options;
    for (const auto& item : LanguagesList) options.push_back(item.ToOption());
    dropdown.AddOptions(options);
}

}  // namespace TheGame::UI
