// Multisampled edges, proven on the frame read back (what a screenshot
// writes and the window shows): a white square turned 30 degrees on black,
// unlit, so its slanted edges are the only pixels that can be between black
// and white, and they are only when the frame is multisampled.

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "tests/engine/backend/sdl/Offscreen.h"

namespace {

using namespace Engine;
using Testing::Image;
using Testing::OffscreenRender;

const char* kEdges = R"({"name": "Edges", "objects": [
    {"name": "Camera", "position": [0, 0, -10], "components": [
        {"type": "Camera", "fields": {"ClearFlags": "SolidColor", "BackgroundColor": [0, 0, 0, 1],
                                      "Orthographic": true, "OrthographicSize": 2}}]},
    {"name": "Square", "rotation": [0, 0, 30], "scale": [1.5, 1.5, 1], "components": [
        {"type": "MeshRenderer", "fields": {"Mesh": "Quad", "Unlit": true, "Color": [1, 1, 1, 1]}}]}]})";

struct Edges {
    int samples = 0;  // what the backend says it draws with
    int white = 0;    // pixels inside the square
    int between = 0;  // pixels neither black nor white: blended edges
};

Edges ShootEdges(int samples) {
    OffscreenRender r(2, [&](SdlBackendOptions& o) {
        o.width = 256;
        o.height = 256;
        o.msaaSamples = samples;
    });
    r.GetRuntime().LoadSceneFromJson(kEdges, "<edges>", LoadSceneMode::Single);
    Edges e;
    e.samples = r.Backend().MsaaSamples();
    const Image img = r.Shoot();
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const int v = img.At(x, y).g;
            e.white += v >= 235;
            e.between += v > 20 && v < 235;
        }
    return e;
}

TEST(SdlBackend, MultisamplingBlendsEdgesInTheFrameReadBack) {
    const Edges plain = ShootEdges(0), multi = ShootEdges(4);
    EXPECT_EQ(plain.samples, 0);
    EXPECT_EQ(multi.samples, 4) << "the offscreen context offers 4 samples";
    // The square is drawn either way (about 1.5 x 1.5 of the 4 x 4 view).
    EXPECT_GT(plain.white, 6000);
    EXPECT_GT(multi.white, 6000);
    EXPECT_EQ(plain.between, 0) << "without samples every pixel is in or out";
    // Four edges of 1.5 / 4 x 256 = 96 pixels each cross about 500 pixels;
    // four samples see about half of them in part (228 on llvmpipe).
    EXPECT_GT(multi.between, 150) << "a multisampled frame read back with hard edges";
}

}  // namespace
