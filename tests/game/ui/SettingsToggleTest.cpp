/*
 * Checks that a settings toggle shows the stored switch of its target and writes changes back to
 * that switch, with a notification for the change. Make sets the target before it activates the
 * control, so a stored value a test wants shown has to be set before Make.
 */
#include "game/ui/SettingsToggle.h"

#include "SettingsFixture.h"

using namespace Engine;
using TheGame::UI::SettingsToggle;
using ToggleTarget = SettingsToggle::ToggleTargetOption;

namespace {

struct SettingsToggleTest : TheGame::Testing::SettingsWorld {
    SettingsToggle& Make(ToggleTarget target) {
        auto& o = Control("Toggle");
        auto& t = o.AddComponent<SettingsToggle>();
        t.TargetProperty = target;
        o.SetActive(true);
        return t;
    }
};

TEST_F(SettingsToggleTest, SwitchingPostprocessingOffNotifiesOnce) {
    int notified = 0;
    // Subscribed before Make, so a count of 1 also shows that displaying the stored value notified
    // nobody.
    auto sub = Settings().OnPostProcessingChange.Subscribe([&] { ++notified; });
    auto& t = Make(ToggleTarget::Postprocessing);
    EXPECT_TRUE(t.CachedToggle->IsOn());
    // The middle of the 720 x 1280 screen, where Control centres its object.
    Tap(360, 640);
    EXPECT_FALSE(Settings().PostProcessing());
    EXPECT_EQ(notified, 1);
}

TEST_F(SettingsToggleTest, ShowsItsSwitchWhenEnabledAndWritesOnlyIt) {
    Settings().SetAnimMenus(false);
    auto& t = Make(ToggleTarget::AnimMenus);
    EXPECT_FALSE(t.CachedToggle->IsOn()) << "shown from the store";
    int fps = 0;
    auto sub = Settings().OnShowFpsChange.Subscribe([&] { ++fps; });
    t.CachedToggle->SetIsOn(true);
    EXPECT_TRUE(Settings().AnimMenus());
    // The AnimMenus change above must not count as an fps change, so the single notification comes
    // from this write.
    t.TargetProperty = ToggleTarget::ShowFPS;
    t.SetValue(false);
    EXPECT_FALSE(Settings().ShowFps());
    EXPECT_EQ(fps, 1);
    EXPECT_TRUE(Settings().PostProcessing());
}

}  // namespace
