/*
 * Checks colour grading one effect at a time. MakeGrade turns a look into a grade, and ApplyGrade
 * applies that to a colour at a screen position running from 0 to 1. Apart from the effect under
 * test each look is neutral, so a failure points to one step.
 */
#include "engine/render/PostProcessing.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

void ExpectColor(Vector3 got, Vector3 want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 1e-4f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-4f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-4f) << what;
}

TEST(PostProcessing, GradeStepsDoWhatTheirNamesSay) {
    const Vector3 c{0.8f, 0.4f, 0.2f};
    const Vector2 centre{0.5f, 0.5f};
    PostProcessLook neutral{1, 1, Color::White(), 0, Color::Black()};
    ExpectColor(ApplyGrade(MakeGrade(neutral), c, centre), c, "a neutral look changes nothing");

    PostProcessLook grey = neutral;
    grey.Saturation = 0;
    // The Rec. 709 luminance weights; they add up to 1, so white stays white.
    const float luma = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    ExpectColor(ApplyGrade(MakeGrade(grey), c, centre), Vector3(luma), "no saturation: the luminance");

    PostProcessLook contrast = neutral;
    contrast.Contrast = 2;
    // Each channel's distance from 0.5 doubles: 0.6 becomes 0.7 and 0.3 becomes 0.1.
    ExpectColor(ApplyGrade(MakeGrade(contrast), {0.5f, 0.6f, 0.3f}, centre), {0.5f, 0.7f, 0.1f}, "contrast around mid grey");
    // Unclamped this would be 1.1, 0.3 and -0.1.
    ExpectColor(ApplyGrade(MakeGrade(contrast), c, centre), {1, 0.3f, 0}, "clamped to 0..1");

    PostProcessLook filter = neutral;
    filter.ColorFilter = {1, 0.5f, 0, 1};
    ExpectColor(ApplyGrade(MakeGrade(filter), c, centre), {0.8f, 0.2f, 0}, "the filter multiplies");
}

TEST(PostProcessing, VignetteGrowsFromTheCentreToItsIntensityInTheCorners) {
    PostProcessLook look{1, 1, Color::White(), 0.5f, {0, 0, 1, 1}};
    const PostProcessGrade g = MakeGrade(look);
    const Vector3 white{1, 1, 1};
    ExpectColor(ApplyGrade(g, white, {0.5f, 0.5f}), white, "the centre is untouched");
    // White mixed half and half with blue: red and green fall to 0.5, blue stays 1.
    ExpectColor(ApplyGrade(g, white, {0, 0}), {0.5f, 0.5f, 1}, "a corner: half way to the vignette colour");
    // The middle of the left side is nearer the centre than a corner is, so the effect must be
    // weaker there.
    const float edge = ApplyGrade(g, white, {0, 0.5f}).r;
    EXPECT_LT(edge, 1);
    EXPECT_GT(edge, 0.5f);
}

}  // namespace
