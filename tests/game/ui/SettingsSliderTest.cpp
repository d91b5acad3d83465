/*
 * Checks that a settings slider shows the stored volume of its target, writes moves back to that
 * volume and rejects unknown targets. Make creates the component on an inactive control, sets
 * TargetProperty and then activates it. From there the tests move the pointer, the cached Slider
 * or the component itself, and read the result from the shared ApplicationSettings instance.
 */
#include "game/ui/SettingsSlider.h"

#include "SettingsFixture.h"
#include "framework/NotImplementedException.h"
#include "game/ui/SettingsToggle.h"

using namespace Engine;
using TheGame::UI::SettingsSlider;
using Target = SettingsSlider::SliderTargetOption;

namespace {

struct SettingsSliderTest : TheGame::Testing::SettingsWorld {
    SettingsSlider& Make(Target target) {
        auto& o = Control("Slider");
        auto& s = o.AddComponent<SettingsSlider>();
        // Set before activation, because the slider takes its first value from the target's volume
        // when it is shown.
        s.TargetProperty = target;
        o.SetActive(true);
        return s;
    }
};

TEST_F(SettingsSliderTest, ShowsTheVolumeAndDraggingWritesIt) {
    std::vector<std::pair<float, float>> changes;
    // The handler holds `changes` by reference; declared before `sub`, the vector is destroyed
    // after it.
    auto sub = Settings().OnMusicVolumeChange.Subscribe([&](float o, float n) { changes.emplace_back(o, n); });
    auto& s = Make(Target::MusicVolume);
    ASSERT_TRUE(s.CachedSlider);
    EXPECT_FLOAT_EQ(s.CachedSlider->Value(), 0.55f);
    EXPECT_TRUE(changes.empty()) << "showing the value writes back the same value: no change";
    // The control is 400 wide from x 160, so 160 + 0.8 * 400 = 480; y 640 is the middle of the
    // 1280 high screen.
    world.SetPointer(480, 640, true);  // 0.8 of the track
    world.Step();
    world.SetPointer(480, 640, false);
    world.Step();
    EXPECT_FLOAT_EQ(Settings().MusicVolume(), 0.8f);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FLOAT_EQ(changes[0].second, 0.8f);
    EXPECT_FLOAT_EQ(Settings().MasterVolume(), 0.55f) << "only its own volume";
}

TEST_F(SettingsSliderTest, MovedToZeroStoresTheMinimumAndShowsItWhenShownAgain) {
    auto& s = Make(Target::MasterVolume);
    s.CachedSlider->SetValue(0);
    EXPECT_FLOAT_EQ(Settings().MasterVolume(), Varrow::ApplicationSettingsBase::AudioMin);
    EXPECT_FLOAT_EQ(s.CachedSlider->Value(), 0) << "still showing 0";
    // The store holds AudioMin while the slider still stands at 0. Hiding and showing the control
    // makes it read the store again, which brings the two together.
    s.GetSceneObject().SetActive(false);
    s.GetSceneObject().SetActive(true);
    EXPECT_FLOAT_EQ(s.CachedSlider->Value(), Varrow::ApplicationSettingsBase::AudioMin);
}

TEST_F(SettingsSliderTest, OnceTheComponentIsGoneTheSliderWritesNothing) {
    auto& s = Make(Target::MusicVolume);
    // Fetched before the component is destroyed, since `s` must not be touched afterwards. The
    // Slider is a separate component and can still be moved.
    Slider* slider = s.CachedSlider.Get();
    DestroyImmediate(&s);
    slider->SetValue(0.2f);
    EXPECT_FLOAT_EQ(Settings().MusicVolume(), 0.55f);
}

TEST_F(SettingsSliderTest, EachTargetReadsAndWritesItsOwnVolume) {
    auto& settings = Settings();
    struct Case {
        Target target;
        // A pointer to member lets one loop read four different getters.
        float (Varrow::ApplicationSettingsBase::*get)();
    } cases[] = {{Target::MasterVolume, &Varrow::ApplicationSettingsBase::MasterVolume},
                 {Target::MusicVolume, &Varrow::ApplicationSettingsBase::MusicVolume},
                 {Target::SFXVolume, &Varrow::ApplicationSettingsBase::SfxVolume},
                 {Target::VoiceVolume, &Varrow::ApplicationSettingsBase::VoiceVolume}};
    auto& s = Make(Target::MasterVolume);
    // The targets get 0.1, 0.3, 0.5 and 0.7 in turn, so a value read from the wrong volume would
    // differ from the one just written.
    float value = 0.1f;
    for (const Case& c : cases) {
        // One component can be retargeted while live, as SetValue and GetValue go by
        // TargetProperty at the time of the call.
        s.TargetProperty = c.target;
        s.SetValue(value);
        EXPECT_FLOAT_EQ((settings.*c.get)(), value) << int(c.target);
        EXPECT_FLOAT_EQ(s.GetValue(), value) << int(c.target);
        value += 0.2f;
    }
    EXPECT_FLOAT_EQ(settings.MasterVolume(), 0.1f) << "the later targets left it alone";
}

TEST_F(SettingsSliderTest, TargetsOutsideTheirEnumerationAreNotImplemented) {
    auto& slider = Make(Target::MasterVolume);
    slider.TargetProperty = static_cast<Target>(7);
    EXPECT_THROW(slider.SetValue(0.5f), Varrow::NotImplementedException);
    EXPECT_THROW(slider.GetValue(), Varrow::NotImplementedException);
    // This object stays inactive, as Control returns it, so the toggle is never shown with the
    // invalid target and the throws come from the direct calls.
    auto& o = Control("Toggle");
    auto& toggle = o.AddComponent<TheGame::UI::SettingsToggle>();
    toggle.TargetProperty = static_cast<TheGame::UI::SettingsToggle::ToggleTargetOption>(-1);
    EXPECT_THROW(toggle.SetValue(true), Varrow::NotImplementedException);
    EXPECT_THROW(toggle.GetValue(), Varrow::NotImplementedException);
}

}  // namespace
