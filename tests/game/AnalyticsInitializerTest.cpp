/*
 * Adds two AnalyticsInitializer components one after the other and checks that the first remains
 * the static instance, the second goes together with its object, and both initialise the analytics
 * and social layers.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/testing/World.h"
#include "framework/Register.h"
#include "game/AnalyticsInitializer.h"
#include "game/Register.h"

using namespace Engine;

TEST(AnalyticsInitializer, FirstOneStaysLaterOnesGoAndEachInitialisesTheLocalLayers) {
    Testing::World world({.registerTypes = [](Registry& r) {
        Varrow::Register(r);
        TheGame::Register(r);
    }});
    auto& first = world.CreateObject("First").AddComponent<AnalyticsInitializer>();
    SceneObject& secondObject = world.CreateObject("Second");
    secondObject.AddComponent<AnalyticsInitializer>();
    // The Ref tests false once its object is destroyed. The plain reference secondObject must not
    // be used after the step.
    Ref<SceneObject> second(secondObject);
    world.Step();

    EXPECT_EQ(AnalyticsInitializer::instance.Get(), &first);
    EXPECT_FALSE(second) << "the later one destroys its own object";
    // One initialisation per component: the second counts too, although its object is destroyed.
    EXPECT_EQ(Analytics::Initializations(), 2);
    EXPECT_EQ(Social::Initializations(), 2);
    const auto infos = world.Infos();
    EXPECT_EQ(infos, (std::vector<std::string>{"analytics: initialised (local only, nothing is sent)",
                                               "social: initialised (local only, no account is used)"}))
        << "logged once";
}
