/*
 * Checks which addresses reach the platform through the OpenURL component and through
 * Utils::OpenURL, and what text Utils::AsString makes of different values. The world's backend
 * lists the addresses it opened, and a case compares that list and the number of logged errors
 * with its expectation. A refused address shows up as an empty list and one error.
 */
#include <gtest/gtest.h>

#include "engine/testing/World.h"
#include "framework/FrameworkTestTypes.h"
#include "framework/utilities/OpenURL.h"
#include "framework/utilities/Utils.h"

using namespace Engine;

namespace {

struct UrlCase {
    std::string url;
    bool byComponent;  // OpenURL.Open, else Utils::OpenURL
    std::vector<std::string> opened;
    std::size_t errors;
    friend void PrintTo(const UrlCase& c, std::ostream* os) { *os << (c.byComponent ? "Open " : "Utils::OpenURL ") << '"' << c.url << '"'; }
};

class OpenURLCases : public ::testing::TestWithParam<UrlCase> {};

TEST_P(OpenURLCases, OpensWebAndMailLinksAndNothingElse) {
    Engine::Testing::World world({.registerTypes = [](Registry& r) { FrameworkTests::RegisterUtilities(r); }});
    world.Start();
    const UrlCase& c = GetParam();
    // Both routes end at the same backend, so the two checks after the branch serve them alike.
    if (c.byComponent) {
        auto& link = world.CreateObject("Link").AddComponent<Varrow::OpenURL>();
        link.URL = c.url;
        link.Open();
    } else {
        Varrow::Utils::OpenURL(c.url);
    }
    EXPECT_EQ(world.Backend().openedUrls, c.opened);
    EXPECT_EQ(world.Errors().size(), c.errors);
}

// The accepted schemes here are https, http and mailto. A file or javascript address, an option
// such as "--help" and a bare path each give one error and open nothing.
INSTANTIATE_TEST_SUITE_P(
    OpenURL, OpenURLCases,
    ::testing::Values(
        UrlCase{"https://example.org/privacy", true, {"https://example.org/privacy"}, 0},
        UrlCase{"mailto:team@example.org", true, {"mailto:team@example.org"}, 0},
        // A blank address is not a link: the component opens nothing and says nothing.
        UrlCase{"   ", true, {}, 0}, UrlCase{"", true, {}, 0},
        // Utils passes any text on; the platform refuses what is not a web or mail link.
        UrlCase{"   ", false, {}, 1}, UrlCase{"http://example.org", false, {"http://example.org"}, 0},
        UrlCase{"file:///etc/passwd", true, {}, 1}, UrlCase{"--help", false, {}, 1},
        UrlCase{"javascript:alert(1)", true, {}, 1}, UrlCase{"/usr/bin/xterm", false, {}, 1}));

TEST(Utils, AsStringIsTheObjectsOwnTextForm) {
    // Has nothing but ToString(), so AsString must work for a type that is neither registered nor
    // part of the engine.
    struct Named {
        std::string ToString() const { return "named"; }
    };
    EXPECT_EQ(Varrow::Utils::AsString(42), "42");
    EXPECT_EQ(Varrow::Utils::AsString(0.5f), "0.5");
    EXPECT_EQ(Varrow::Utils::AsString(std::string("text")), "text");
    EXPECT_EQ(Varrow::Utils::AsString(Named{}), "named");
    Engine::Testing::World world({.registerTypes = [](Registry& r) { FrameworkTests::RegisterUtilities(r); }});
    auto& link = world.CreateObject("Link").AddComponent<Varrow::OpenURL>();
    // A component's text is its object's name followed by its type name in brackets.
    EXPECT_EQ(Varrow::Utils::AsString(link), "Link (OpenURL)");
}

}  // namespace
