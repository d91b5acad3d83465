/*
 * Checks how the registry names and stores the types, enums, startup hooks, fields and methods
 * registered with it. The sample types sit in nested namespaces, so the tests can see that only
 * the plain name is kept. Each test that registers something builds its own registry, because
 * registering the same type twice throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/reflect/Registry.h"
#include "engine/scene/Component.h"

namespace Outer::Inner {
class Marker : public Engine::Component {};
struct Settings {
    int value = 0;
    template <class B>
    static void Describe(B& t) {
        t.Field("value", &Settings::value);
    }
};
class Owner {
public:
    enum class Mode { Off = 0, On = 4 };
    // Defined inside the class, this friend is found only by argument-dependent lookup: Mode is
    // nested in Owner, so a call with a Mode also searches Owner's friends. The parameter is
    // unnamed because only its type matters.
    friend constexpr auto EnumMembers(Mode) {
        return std::to_array<Engine::EnumMember<Mode>>({{"Off", Mode::Off}, {"On", Mode::On}});
    }
};
}  // namespace Outer::Inner

TEST(Registry, NamesComeFromTheTypeWithoutNamespaces) {
    Engine::Registry registry;
    registry.Type<Outer::Inner::Marker>();
    registry.Type<Outer::Inner::Settings>();
    ASSERT_NE(registry.Find("Marker"), nullptr);
    // Marker has no Describe function; deriving from Component is enough to give it this kind.
    EXPECT_EQ(registry.Find("Marker")->kind, Engine::TypeKind::Component);
    ASSERT_NE(registry.Find("Settings"), nullptr);
    EXPECT_EQ(registry.Find<Outer::Inner::Settings>()->name, "Settings");
    EXPECT_NE(registry.Find("Settings")->FindField("value"), nullptr);
    EXPECT_THROW(registry.Type<Outer::Inner::Marker>(), std::logic_error);
}

namespace Outer::Inner {
template <class T>
struct Box {};
namespace {
struct Hidden {};
}  // namespace
}  // namespace Outer::Inner
struct TopLevel {};

// Names read at compile time are the demangler's, and the ones the
// compilers spell otherwise (templates, unnamed and local scopes) are demangled.
TEST(Registry, CompileTimeNamesAreTheDemangledOnes) {
    struct Local {};
    using Outer::Inner::Box;
    EXPECT_EQ(Engine::PlainTypeNameOf<Outer::Inner::Marker>(), "Marker");
    EXPECT_EQ(Engine::PlainTypeNameOf<Outer::Inner::Owner::Mode>(), "Mode");
    EXPECT_EQ(Engine::PlainTypeNameOf<TopLevel>(), "TopLevel");
    EXPECT_EQ(Engine::PlainTypeNameOf<Outer::Inner::Hidden>(), "Hidden");
    // Local lives inside the test's function, and that enclosing scope must not show up in the
    // name.
    EXPECT_EQ(Engine::PlainTypeNameOf<Local>(), "Local");
    EXPECT_EQ(Engine::PlainTypeNameOf<Box<Outer::Inner::Hidden>>(), Engine::PlainTypeName(typeid(Box<Outer::Inner::Hidden>)));
    // Only the namespaces around the outer type are dropped; those in the template arguments stay.
    // The expected text is libstdc++'s spelling of std::string, so it depends on that library.
    EXPECT_EQ(Engine::PlainTypeNameOf<Box<std::string>>(), "Box<std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> > >");
    EXPECT_EQ(Engine::PlainTypeNameOf<int>(), "int");
}

TEST(Registry, EnumMembersComeFromTheFunctionNextToTheEnum) {
    using Mode = Outer::Inner::Owner::Mode;
    Engine::Registry registry;
    registry.Enum<Mode>();
    // On has the value 4 but stands second in the list, so treating a position as the value would
    // fail here.
    EXPECT_EQ(Engine::EnumInfo<Mode>::Parse("On"), Mode::On);
    EXPECT_EQ(Engine::EnumName(Mode::Off), "Off");
}

TEST(Registry, HooksAreNamedAfterTheirTypeAndMember) {
    Engine::Registry registry;
    int runs = 0;
    // Registering only stores the callable. It captures the counter by reference, and the count of
    // exactly 1 at the end shows that nothing ran before the explicit call.
    registry.Hook<Outer::Inner::Settings>(Engine::StartupPhase::BeforeSplash, "Load", [&] { ++runs; });
    ASSERT_EQ(registry.StartupHooks().size(), 1u);
    EXPECT_EQ(registry.StartupHooks()[0].name, "Settings.Load");
    EXPECT_EQ(registry.StartupHooks()[0].phase, Engine::StartupPhase::BeforeSplash);
    registry.StartupHooks()[0].run();
    EXPECT_EQ(runs, 1);
}

namespace Outer::Inner {
class Lamp : public Engine::Component {
public:
    // Three separate numbers, so a test can tell which field or setter an entry really reaches.
    int level = 0, brightness = 0, wattage = 0;
    void SetLevel(int v) { level = v; }
    void SetBrightness(int v) { brightness = v; }
    template <class B>
    static void Describe(B& t) {
        t.Field("level", &Lamp::level);
        t.Field("wattage", &Lamp::wattage);
        t.Method("Turn", &Lamp::SetLevel);
    }
};
class DimmerLamp : public Lamp {
public:
    int dim = 0;
    // Takes no argument, unlike SetLevel, and writes a different field, so the entry that runs can
    // be told from the one it replaced.
    void Off() { brightness = -1; }
    template <class B>
    static void Describe(B& t) {
        // The base goes first so that its entries exist to be replaced. It adds level and wattage;
        // the second level then takes slot 0, and brightness, which Lamp leaves undescribed, is
        // appended as slot 2.
        Lamp::Describe(t);
        // The same names again: they stand where the base put them.
        t.Field("level", &DimmerLamp::dim, Engine::Saved);
        t.Method("Turn", &DimmerLamp::Off);
        t.Field("brightness", &DimmerLamp::brightness);
    }
};
}  // namespace Outer::Inner

// A field or method a derived type describes again replaces the base's, in
// the base's place, with nothing of the base's entry left.
TEST(Registry, ADerivedTypeDescribingABaseNameAgainReplacesItInPlace) {
    Engine::Registry registry;
    const Engine::TypeInfo& type = registry.Type<Outer::Inner::DimmerLamp>();
    ASSERT_EQ(type.fields.size(), 3u);
    EXPECT_EQ(type.fields[0].name, "level");
    EXPECT_EQ(type.fields[1].name, "wattage");
    EXPECT_EQ(type.fields[2].name, "brightness");
    // Lamp described level without flags, so Saved can only come from the second description;
    // wattage keeps its 0.
    EXPECT_EQ(type.fields[0].flags, unsigned(Engine::Saved));
    EXPECT_EQ(type.fields[1].flags, 0u);
    Outer::Inner::DimmerLamp lamp;
    // The name is still level, but the address must now be that of dim.
    EXPECT_EQ(type.fields[0].address(&lamp), &lamp.dim);
    EXPECT_EQ(type.fields[2].address(&lamp), &lamp.brightness);
    ASSERT_EQ(type.methods.size(), 1u);
    // The replacement takes no parameters, so no arguments are passed. Were SetLevel still behind
    // the entry, brightness would not become -1.
    type.methods[0].invoke(lamp, nullptr);
    EXPECT_EQ(lamp.brightness, -1);
    EXPECT_EQ(lamp.level, 0);
    EXPECT_EQ(type.methods[0].signature, "()");
    EXPECT_TRUE(type.methods[0].params.empty());
    EXPECT_FALSE(type.methods[0].bindConstant);  // the base's one-argument form is gone
}
