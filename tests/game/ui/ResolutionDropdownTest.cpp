/*
 * Checks which sizes the resolution dropdown offers, which one it shows for the current screen,
 * and when a choice resizes that screen. Make builds the control inactive through SettingsWorld
 * and activates it last, so a screen size or platform has to be set before Make is called. The
 * tests then compare the dropdown's value and Size(), read from Screen at the moment of the call,
 * with the expected numbers.
 */
#include "game/ui/ResolutionDropdown.h"

#include "SettingsFixture.h"
#include "engine/platform/Application.h"

using namespace Engine;
using TheGame::UI::ResolutionDropdown;

namespace {

struct ResolutionDropdownTest : TheGame::Testing::SettingsWorld {
    ResolutionDropdown& Make(int shown = 0) {
        auto& o = Control("Resolution");
        auto& d = o.AddComponent<ResolutionDropdown>();
        o.SetActive(true);
        if (shown) {
            // The option is changed without a notification while the control is off, so no resize
            // comes from this step and the second activation finds option `shown` on display.
            o.SetActive(false);
            d.CachedDropdown->SetValueWithoutNotify(shown);
            o.SetActive(true);
        }
        return d;
    }
    std::pair<int, int> Size() { return {Screen::Width(), Screen::Height()}; }
};

TEST_F(ResolutionDropdownTest, DefaultListHasTheFourteenSizes) {
    const auto list = ResolutionDropdown::DefaultList();
    ASSERT_EQ(list.size(), 14u);
    EXPECT_EQ(list.front(), (TheGame::UI::ResolutionDropdownItem{800, 600, "800*600", {}}));
    EXPECT_EQ(list[10], (TheGame::UI::ResolutionDropdownItem{1920, 1080, "1920*1080", {}}));
    EXPECT_EQ(list.back(), (TheGame::UI::ResolutionDropdownItem{2560, 1440, "2560*1440", {}}));
}

TEST_F(ResolutionDropdownTest, ShowsTheScreenSizeAndChoosingOneResizesInTheSameFullScreenState) {
    world.Backend().SetResolution(1920, 1080, true);
    auto& d = Make();
    EXPECT_EQ(d.CachedDropdown->Value(), 10);
    d.SetValue(10);
    EXPECT_EQ(Size(), (std::pair{1920, 1080}));
    d.CachedDropdown->SetValue(2);
    EXPECT_EQ(Size(), (std::pair{1280, 720}));
    EXPECT_TRUE(Screen::FullScreen());
    d.SetValue(99);  // outside the list: nothing
    EXPECT_EQ(Size(), (std::pair{1280, 720}));
}

TEST_F(ResolutionDropdownTest, SizeNotInTheListShowsOptionZero) {
    // The headless screen is 720 x 1280, in no item.
    auto& shownFirst = Make();
    EXPECT_EQ(shownFirst.CachedDropdown->Value(), 0);
    EXPECT_EQ(Size(), (std::pair{720, 1280})) << "it showed option 0 already: nothing happens";
    // The screen still matches no item, so activation falls back from option 3 to option 0, and
    // that change applies 800 x 600. The first control went from 0 to 0.
    Make(3);
    EXPECT_EQ(Size(), (std::pair{800, 600})) << "it showed another option: option 0's size is applied";
}

TEST_F(ResolutionDropdownTest, PhonesCannotResize) {
    const RuntimePlatform android = RuntimePlatform::Android;
    Application::SetPlatformOverride(&android);
    auto& d = Make();
    // Cleared before the check, so the dropdown has to have been locked while Make ran.
    Application::SetPlatformOverride(nullptr);
    EXPECT_FALSE(d.CachedDropdown->IsInteractable());
}

}  // namespace
