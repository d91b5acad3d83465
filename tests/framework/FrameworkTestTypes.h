#pragma once
// The framework folders' types for the tests of those folders, without the
// whole framework list (its start-up hooks look for the settings asset).

#include "engine/reflect/Registry.h"
#include "framework/rules/ComparisonRule.h"
#include "framework/rules/ComponentSearchRule.h"
#include "framework/rules/PropertyEffect.h"
#include "framework/utilities/FramerateFreezer.h"
#include "framework/utilities/LoadScene.h"
#include "framework/utilities/OnSceneLoaded.h"
#include "framework/utilities/OpenURL.h"
#include "framework/utilities/SystemDependentObjectActivator.h"

namespace FrameworkTests {

inline void RegisterRules(Engine::Registry& r) {
    r.Enum<Varrow::ComparisonRuleBase::ComparisonCondition>();
    r.Enum<Varrow::ComponentSearchRule::SearchType>();
    r.Enum<Varrow::ComponentSearchRule::SearchCondition>();
    r.Enum<Varrow::PropertyEffectTypes>();
}

inline void RegisterUtilities(Engine::Registry& r) {
    using namespace Varrow;
    r.Type<OnSceneLoaded>();
    r.Type<LoadScene>();
    r.Type<OpenURL>();
    r.Type<FramerateFreezer>();
    r.Enum<SystemDependentObjectActivator::Action>();
    r.Type<SystemDependentObjectActivator>();
    r.Hook<SystemDependentObjectActivator>(Engine::StartupPhase::BeforeFirstScene, "OnBeforeSceneLoad",
                                           &SystemDependentObjectActivator::OnBeforeSceneLoad);
}

}  // namespace FrameworkTests
