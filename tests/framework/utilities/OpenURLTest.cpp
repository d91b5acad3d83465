#include <gtest/gtest.h>

#include "engine/testing/World.h"
#include "framework/FrameworkTestTypes.h"
#include "framework/utilities/OpenURL.h"
#include "framework/utilities/Utils.h"

using namespace Engine;

namespace {

struct Case {
    std::string url;
    bool byComponent;  // OpenURL.Open, else Utils::OpenURL
    std::vector<std::string> opened;
    std::size_t errors;
    friend void PrintTo(const Case& c, std::ostream* os) { *os << (c.byComponent ? "Open " : "Utils::OpenURL ") << '"' << c.url << '"'; }
};

class OpenURLCases : public ::testing::TestWithParam<Case> {};

TEST_P(OpenURLCases, OpensWebAndMailLinksAndNothingElse) {
    Testing::World world({.registerTypes = [](Registry& r) { FrameworkTests::RegisterUtilities(r); }});
    world.Start();
    const Case& c = GetParam();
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

INSTANTIATE_TEST_SUITE_P(
    OpenURL, OpenURLCases,
    ::testing::Values(
        Case{"https://example.org/privacy", true, {"https://example.org/privacy"}, 0},
        Case{"mailto:team@example.org", true, {"mailto:team@example.org"}, 0},
        // A blank address is not a link: the component opens nothing and says nothing.
        Case{"   ", true, {}, 0}, Case{"", true, {}, 0},
        // Utils passes any text on; the platform refuses what is not a web or mail link.
        Case{"   ", false, {}, 1}, Case{"http://example.org", false, {"http://example.org"}, 0},
        Case{"file:///etc/passwd", true, {}, 1}, Case{"--help", false, {}, 1},
        Case{"javascript:alert(1)", true, {}, 1}, Case{"/usr/bin/xterm", false, {}, 1}));

TEST(Utils, AsStringIsTheObjectsOwnTextForm) {
    struct Named {
        std::string ToString() const { return "named"; }
    };
    EXPECT_EQ(Varrow::Utils::AsString(42), "42");
    EXPECT_EQ(Varrow::Utils::AsString(0.5f), "0.5");
    EXPECT_EQ(Varrow::Utils::AsString(std::string("text")), "text");
    EXPECT_EQ(Varrow::Utils::AsString(Named{}), "named");
    Testing::World world({.registerTypes = [](Registry& r) { FrameworkTests::RegisterUtilities(r); }});
    auto& link = world.CreateObject("Link").AddComponent<Varrow::OpenURL>();
    EXPECT_EQ(Varrow::Utils::AsString(link), "Link (OpenURL)");
}

}  // namespace
