/*
 * Matches dropdown positions to screen sizes through ResolutionsList. PrepareControl adds options
 * in list order, so SetValue can use the chosen index directly and GetValue can return the index
 * of the item it finds. The list must therefore keep its order once the options are built.
 */
#include "game/ui/ResolutionDropdown.h"

#include "engine/platform/Application.h"

namespace TheGame::UI {

std::vector<ResolutionDropdownItem> ResolutionDropdown::DefaultList() {
    static const int sizes[][2] = {{800, 600},   {1024, 768}, {1280, 720},  {1280, 800},  {1280, 1024},
                                   {1360, 768},  {1366, 768}, {1440, 900},  {1600, 900},  {1680, 1050},
                                   {1920, 1080}, {1920, 1200}, {2560, 1080}, {2560, 1440}};
    std::vector<ResolutionDropdownItem> list;
    // The caption is built from the size, as in "1280*720"; the image name stays empty.
    for (const auto& s : sizes) list.push_back({s[0], s[1], std::to_string(s[0]) + "*" + std::to_string(s[1]), {}});
    return list;
}

void ResolutionDropdown::SetValue(int index) {
    if (index < 0 || std::size_t(index) >= ResolutionsList.size()) return;
    const ResolutionDropdownItem& item = ResolutionsList[std::size_t(index)];
    // Showing the current size on enable can lead back here through the value-changed event; this
    // keeps it from setting the same resolution again.
    if (item.Width == Engine::Screen::Width() && item.Height == Engine::Screen::Height()) return;
    Engine::Screen::SetResolution(item.Width, item.Height, Engine::Screen::FullScreen());
}

int ResolutionDropdown::GetValue() {
    const int w = Engine::Screen::Width(), h = Engine::Screen::Height();
    // Both sides must match, as widths repeat: 1280 occurs with heights 720, 800 and 1024. In the
    // default list 1280*720 gives 2.
    for (std::size_t i = 0; i < ResolutionsList.size(); ++i)
        if (ResolutionsList[i].Width == w && ResolutionsList[i].Height == h) return int(i);
    return 0;
}

// Resetting discards any custom sizes.
void ResolutionDropdown::OnReset() {
    SettingsControl::OnReset();
    ResolutionsList = DefaultList();
}

void ResolutionDropdown::PrepareControl(Engine::RichTextDropdown& dropdown) {
    dropdown.ClearOptions();
    std::vector<Engine::DropdownOption> options;
    for (const auto& item : ResolutionsList) options.push_back(item.ToOption());
    dropdown.AddOptions(options);
    // A phone's screen has one size, and a web page cannot size its window.
    if (Engine::Application::IsMobilePlatform() || Engine::Application::Platform() == Engine::RuntimePlatform::WebGLPlayer)
        dropdown.SetInteractable(false);
}

}  // namespace TheGame::UI
