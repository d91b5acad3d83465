#include <gtest/gtest.h>

#include "engine/core/ObjectCast.h"
#include "engine/scene/Component.h"
#include "engine/testing/World.h"

namespace {

struct IFirst {
    virtual ~IFirst() = default;
    int first = 1;
};
struct ISecond {
    virtual ~ISecond() = default;
    int second = 2;
};
class Plain : public Engine::Component {};
class Both : public Engine::Component, public IFirst, public ISecond {};
class Derived : public Both {};

// The answer for a pair of types is learnt once and then reused: it must
// stay right for every object, also for interfaces that sit at an offset
// inside the object and for the same pair asked again.
TEST(ObjectCast, AgreesWithDynamicCastForBasesInterfacesAndUnrelatedTypes) {
    Engine::Testing::World world;
    auto& o = world.CreateObject("o");
    Plain& plain = o.AddComponent<Plain>();
    Both& both = o.AddComponent<Both>();
    Derived& derived = o.AddComponent<Derived>();
    for (int round = 0; round < 2; ++round) {
        for (Engine::Object* obj : {static_cast<Engine::Object*>(&plain), static_cast<Engine::Object*>(&both),
                                    static_cast<Engine::Object*>(&derived), static_cast<Engine::Object*>(&o)}) {
            EXPECT_EQ(Engine::ObjectCast<IFirst>(obj), dynamic_cast<IFirst*>(obj));
            EXPECT_EQ(Engine::ObjectCast<ISecond>(obj), dynamic_cast<ISecond*>(obj));
            EXPECT_EQ(Engine::ObjectCast<Both>(obj), dynamic_cast<Both*>(obj));
            EXPECT_EQ(Engine::ObjectCast<Derived>(obj), dynamic_cast<Derived*>(obj));
            EXPECT_EQ(Engine::ObjectCast<Engine::Component>(obj), dynamic_cast<Engine::Component*>(obj));
            EXPECT_EQ(Engine::ObjectCast<const Plain>(obj), dynamic_cast<const Plain*>(obj));
        }
    }
    EXPECT_EQ(Engine::ObjectCast<ISecond>(&derived)->second, 2);
    EXPECT_EQ(Engine::ObjectCast<IFirst>(static_cast<Engine::Object*>(nullptr)), nullptr);
    EXPECT_EQ(o.GetComponent<ISecond>(), static_cast<ISecond*>(&both));
    EXPECT_EQ(o.GetComponents<IFirst>().size(), 2u);
    EXPECT_EQ(o.GetComponent<Derived>(), &derived);
}

}  // namespace
