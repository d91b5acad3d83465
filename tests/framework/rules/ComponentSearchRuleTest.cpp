/*
 * Checks a rule that picks components by text: it takes the object's name, its tag or the
 * component's class name and compares it with a search value, ignoring case. The fixture supplies
 * one component on an object whose name, tag and class name all differ, so a match shows which
 * text was read. Further tests cover blank values, missing components, enumeration values out of
 * range and reading a rule from JSON.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/testing/World.h"
#include "framework/FrameworkTestTypes.h"
#include "framework/rules/ComponentSearchRule.h"

using namespace Engine;
using Varrow::ComponentSearchRule;
using Type = ComponentSearchRule::SearchType;
using SearchCond = ComponentSearchRule::SearchCondition;

namespace {

class HealthBar : public Component {};
namespace Unregistered {
// Left out of the registry on purpose of the class name test, and nested in a namespace that must
// not show up in the name.
class DamageFlash : public Component {};
}  // namespace Unregistered

struct SearchWorld : ::testing::Test {
    Testing::World world{{.registerTypes = [](Registry& r) {
        FrameworkTests::RegisterRules(r);
        r.Type<HealthBar>();
    }}};
    // Owned by the world; it dangles once its object is destroyed.
    HealthBar* bar = nullptr;

    void SetUp() override {
        auto& o = world.CreateObject("EnemyBoss");
        o.SetTag("Respawn");
        bar = &o.AddComponent<HealthBar>();
    }
};

TEST_F(SearchWorld, MatchesNameTagOrClassNameIgnoringCase) {
    struct Case {
        const char* value;
        SearchCond condition;
        Type type;
        bool expected;
    };
    // "mYb" matches across the two words of "EnemyBoss", while "EnemyBoss!" is longer than the
    // name and cannot be contained in it. "enemy" fails for the tag and the class name because it
    // occurs just in the object name.
    const Case cases[] = {
        {"enemy", SearchCond::StartsWith, Type::ByObjectName, true},
        {"BOSS", SearchCond::EndsWith, Type::ByObjectName, true},
        {"mYb", SearchCond::Contains, Type::ByObjectName, true},
        {"enemyboss", SearchCond::Equals, Type::ByObjectName, true},
        {"enemy", SearchCond::Equals, Type::ByObjectName, false},
        {"boss", SearchCond::StartsWith, Type::ByObjectName, false},
        {"EnemyBoss!", SearchCond::Contains, Type::ByObjectName, false},
        {"respawn", SearchCond::Equals, Type::ByObjectTag, true},
        {"enemy", SearchCond::StartsWith, Type::ByObjectTag, false},
        {"healthbar", SearchCond::Equals, Type::ByClassName, true},
        {"Bar", SearchCond::EndsWith, Type::ByClassName, true},
        {"enemy", SearchCond::Contains, Type::ByClassName, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComponentSearchRule(c.value, c.condition, c.type).Evaluate(bar), c.expected)
            << c.value << " condition " << int(c.condition) << " type " << int(c.type);
}

TEST_F(SearchWorld, ClassNameIsTheShortNameOfTheComponentsOwnType) {
    // Added to the same object as the health bar, so the result must come from the component
    // passed in and not from its object.
    auto& flash = bar->GetSceneObject().AddComponent<Unregistered::DamageFlash>();
    EXPECT_TRUE(ComponentSearchRule("damageflash", SearchCond::Equals, Type::ByClassName).Evaluate(&flash));
    EXPECT_FALSE(ComponentSearchRule("Unregistered", SearchCond::Contains, Type::ByClassName).Evaluate(&flash));
}

TEST_F(SearchWorld, IgnoresCaseBeyondAscii) {
    // Cyrillic, accented Latin and Greek letters take several bytes in UTF-8, so folding case byte
    // by byte for ASCII would miss these matches.
    bar->GetSceneObject().SetName("ВРАГ Élite Ωmega");
    EXPECT_TRUE(ComponentSearchRule("враг", SearchCond::StartsWith, Type::ByObjectName).Evaluate(bar));
    EXPECT_TRUE(ComponentSearchRule("éLITE", SearchCond::Contains, Type::ByObjectName).Evaluate(bar));
    EXPECT_TRUE(ComponentSearchRule("ωMEGA", SearchCond::EndsWith, Type::ByObjectName).Evaluate(bar));
}

TEST_F(SearchWorld, ABlankValueMatchesEveryLiveComponentAndNothingMatchesAMissingOne) {
    // Spaces alone count as blank, so this matches even under Equals although the object's name is
    // "EnemyBoss".
    const ComponentSearchRule blank("  ", SearchCond::Equals, Type::ByObjectName);
    const ComponentSearchRule empty("", SearchCond::EndsWith, Type::ByObjectTag);
    EXPECT_TRUE(blank.Evaluate(bar));
    EXPECT_TRUE(empty.Evaluate(bar));
    // A missing component outranks the blank value: the result is false, not a match.
    EXPECT_FALSE(blank.Evaluate(static_cast<Component*>(nullptr)));
    Ref<Component> ref(bar);
    // Takes effect without a frame. From here on bar must not be used, and the Ref reports the
    // component as gone.
    DestroyImmediate(&bar->GetSceneObject());
    EXPECT_FALSE(blank.Evaluate(ref));
    EXPECT_FALSE(empty.Evaluate(ref));
}

TEST_F(SearchWorld, AStoredTypeOrConditionOutsideItsEnumerationIsOutOfRange) {
    // The value is not blank, since a blank one matches even where the text differs.
    EXPECT_THROW(ComponentSearchRule("x", SearchCond::Equals, Type(3)).Evaluate(bar), std::out_of_range);
    EXPECT_THROW(ComponentSearchRule("x", SearchCond(4), Type::ByObjectName).Evaluate(bar), std::out_of_range);
}

TEST_F(SearchWorld, ReadsFromContentByEnumerationNames) {
    ComponentSearchRule rule;
    ReadContext ctx("<test>");
    // Enumerations are given by name, not by number. "RES" then matches the start of the tag
    // "Respawn" without regard to case.
    ReadValue(Json::parse(R"({"Type": "ByObjectTag", "Condition": "StartsWith", "Value": "RES"})"), rule, ctx);
    EXPECT_EQ(rule.Type, Type::ByObjectTag);
    EXPECT_EQ(rule.Condition, SearchCond::StartsWith);
    EXPECT_TRUE(rule.Evaluate(bar));
}

}  // namespace
