/*
 * Checks which links the engine agrees to open and which platforms count as desktop or mobile. The
 * link test runs in a testing world whose backend records opened links and whose error list
 * collects refusals, so both outcomes are compared exactly. The platform test sets an override and
 * clears it again.
 */
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/testing/World.h"

using namespace Engine;

namespace {

TEST(Application, OpensOnlyWebAndMailLinksOnEveryBackend) {
    Testing::World world;
    EXPECT_TRUE(Application::OpenURL("https://example.org/a?b=c"));
    EXPECT_TRUE(Application::OpenURL("mailto:team@example.org"));
    // The last entry differs from an accepted link only by its leading space, so the text is not
    // trimmed before its scheme is judged.
    for (const char* refused : {"file:///etc/passwd", "--version", "javascript:alert(1)", "", "   ", "/bin/sh",
                                "ftp://example.org", " https://example.org"})
        EXPECT_FALSE(Application::OpenURL(refused)) << refused;
    EXPECT_EQ(world.Backend().openedUrls, (std::vector<std::string>{"https://example.org/a?b=c", "mailto:team@example.org"}));
    // One error for each of the eight refused strings; stopping here on a mismatch guards the
    // index below.
    ASSERT_EQ(world.Errors().size(), 8u);
    EXPECT_EQ(world.Errors()[0], "not opening 'file:///etc/passwd': only http, https and mailto links open");
}

TEST(Application, DesktopPlatformsArePlayersAndEditorsOfLinuxWindowsAndMacOS) {
    using P = RuntimePlatform;
    for (P p : {P::LinuxPlayer, P::WindowsPlayer, P::OSXPlayer, P::LinuxEditor, P::WindowsEditor, P::OSXEditor})
        EXPECT_TRUE(IsDesktopPlatform(p)) << int(p);
    for (P p : {P::Android, P::IPhonePlayer, P::WebGLPlayer}) EXPECT_FALSE(IsDesktopPlatform(p)) << int(p);
    EXPECT_TRUE(IsDesktopPlatform(Application::Platform())) << "this build runs on a desktop";
    const P android = P::Android;
    Application::SetPlatformOverride(&android);
    EXPECT_EQ(Application::Platform(), P::Android);
    EXPECT_TRUE(Application::IsMobilePlatform());
    // Null brings back the build's own platform; an override left set could leak into later tests.
    Application::SetPlatformOverride(nullptr);
    EXPECT_FALSE(Application::IsMobilePlatform());
}

}  // namespace
