/*
 * Checks how text holders find and fill their label. Each version label brings the label kind it
 * works with and writes the version into it when created. A reference saved in a scene survives
 * creation, while a reset replaces it with the label on the holder's own object. A holder that
 * names no kind gets an error logged in both phases.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/testing/World.h"
#include "engine/ui/TextLabel.h"
#include "framework/Exceptions.h"
#include "framework/InvalidCastException.h"
#include "framework/Register.h"
#include "framework/ui/VersionLabel.h"

using namespace Engine;
using Varrow::UI::AdaptiveTextHolder;
using Varrow::UI::VersionLabelTMP;
using Varrow::UI::VersionLabelUGUI;

namespace {

// A text holder that names no label kind.
class NoKindHolder : public AdaptiveTextHolder {
public:
    // Both overrides are there just to make the class concrete; the label kind is what it leaves
    // out.
    std::string Text() const override { return {}; }
    void SetText(const std::string&) override {}
};

Testing::World MakeWorld() {
    return Testing::World({.registerTypes = [](Registry& r) {
        Varrow::Register(r);
        r.Type<NoKindHolder>();
    }});
}

}  // namespace

TEST(VersionLabel, ShowsTheProjectsVersionOnEitherLabelKind) {
    Testing::World world{{.registerTypes = [](Registry& r) { Varrow::Register(r); }}};
    auto& rich = world.CreateObject("Rich").AddComponent<VersionLabelTMP>();
    auto& plain = world.CreateObject("Plain").AddComponent<VersionLabelUGUI>();
    EXPECT_EQ(Application::Version(), STACKSLICE_VERSION);
    // No label was added by hand, so finding one here also shows that the holder created the right
    // kind.
    EXPECT_EQ(rich.GetSceneObject().GetComponent<RichTextLabel>()->Text(), "ver. " STACKSLICE_VERSION);
    EXPECT_EQ(plain.GetSceneObject().GetComponent<TextLabel>()->Text(), "ver. " STACKSLICE_VERSION);
    EXPECT_EQ(plain.Text(), "ver. " STACKSLICE_VERSION);
}

TEST(AdaptiveTextHolder, KeepsASavedLabelWhenCreatedAndLooksItUpAgainWhenReset) {
    Testing::World world{{.registerTypes = [](Registry& r) { Varrow::Register(r); }}};
    // The scene saves the label of another object: creation keeps it.
    world.LoadSceneJson(R"({"objects": [
        {"name": "Elsewhere", "components": [{"type": "RichTextLabel"}]},
        {"name": "Version", "components": [{"type": "RichTextLabel", "fields": {"text": "mine"}},
            {"type": "VersionLabelTMP", "fields": {"_cachedText": {"component": "Elsewhere", "type": "RichTextLabel"}}}]}]})");
    auto* elsewhere = world.GetRuntime().ActiveScene()->Find("Elsewhere")->GetComponent<RichTextLabel>();
    auto* version = world.GetRuntime().ActiveScene()->Find("Version");
    EXPECT_EQ(elsewhere->Text(), "ver. " STACKSLICE_VERSION);
    // The holder wrote to its saved label, so the one beside it keeps its text.
    EXPECT_EQ(version->GetComponent<RichTextLabel>()->Text(), "mine");
    // Reset (as the editor's) takes the object's own label.
    auto* holder = version->GetComponent<VersionLabelTMP>();
    // Called by hand, since loading the scene left the saved reference in place.
    world.GetRuntime().CallOnReset(*holder);
    EXPECT_EQ(holder->CachedText(), version->GetComponent<RichTextLabel>());
}

TEST(AdaptiveTextHolder, AHolderOfNoLabelKindIsRefused) {
    auto world = MakeWorld();
    world.CreateObject("Broken").AddComponent<NoKindHolder>();
    // Raised when added (reset) and when created; the engine logs each.
    const std::string message = Varrow::Exceptions::AdaptiveTextHolderExpected;
    // The order matters in this comparison: the reset error is logged before the creation error.
    EXPECT_EQ(world.Errors(), (std::vector<std::string>{message + " (in NoKindHolder.OnReset on Broken)",
                                                        message + " (in NoKindHolder.OnCreate on Broken)"}));
}
