#pragma once
// ResolutionDropdown: binds the rich-text dropdown on its object to the
// screen resolution. Options are the list's items, built when the component
// is created; each enable shows the current screen size (option 0 when the
// list lacks it), and choosing an option resizes the screen to it in the
// current full-screen state. The resolution is not saved. Where the window
// cannot change size (phones) the dropdown is not interactable.

#include <string>
#include <vector>

#include "engine/ui/Dropdown.h"
#include "game/ui/SettingsControl.h"

namespace TheGame::UI {

struct ResolutionDropdownItem {
    int Width = 0;
    int Height = 0;
    std::string Text;   // the caption; not derived from the size
    std::string Image;  // sprite name; may be empty

    Engine::DropdownOption ToOption() const { return {Text, Image}; }

    template <class B>
    static void Describe(B& t) {
        t.Field("Width", &ResolutionDropdownItem::Width);
        t.Field("Height", &ResolutionDropdownItem::Height);
        t.Field("Text", &ResolutionDropdownItem::Text);
        t.Field("Image", &ResolutionDropdownItem::Image);
    }
    friend bool operator==(const ResolutionDropdownItem&, const ResolutionDropdownItem&) = default;
};

class ResolutionDropdown : public SettingsControl<Engine::RichTextDropdown, int> {
public:
    std::vector<ResolutionDropdownItem> ResolutionsList;
    Engine::Ref<Engine::RichTextDropdown> CachedDropdown;

    // The 14 common desktop sizes from 800*600 to 2560*1440.
    static std::vector<ResolutionDropdownItem> DefaultList();

    // Resizes the screen to the item unless it already has that size; an
    // index outside the list changes nothing.
    void SetValue(int index) override;
    // The first item of the current screen size, else 0.
    int GetValue() override;

    template <class B>
    static void Describe(B& t) {
        t.Field("ResolutionsList", &ResolutionDropdown::ResolutionsList);
        t.Field("CachedDropdown", &ResolutionDropdown::CachedDropdown);
        t.Method("SetValue", &ResolutionDropdown::SetValue);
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
