#pragma once
// Canvas: the root of a UI tree. Screen-space canvases cover the screen
// (overlay: drawn over everything; camera: drawn through `worldCamera` at
// `planeDistance`); a world-space canvas is a box of its own RectTransform
// size placed by its transform in the world.

#include "engine/reflect/EnumInfo.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class SceneObject;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
constexpr auto EnumMembers(RenderMode) {
    return std::to_array<Engine::EnumMember<RenderMode>>({{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                                          {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                                          {"WorldSpace", RenderMode::WorldSpace}});
}

// Where a render mode's canvases come in the draw order (and so in the hit
// test's): world space first, then camera space, the overlay last on top.
constexpr int ModeRank(RenderMode m) {
    switch (m) {
        case RenderMode::WorldSpace: return 0;
        case RenderMode::ScreenSpaceCamera: return 1;
        case RenderMode::ScreenSpaceOverlay: return 2;
    }
    return 2;
}

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;   // higher draws later (on top)
    // A nested canvas that sorts itself among the root canvases by its own
    // sortingOrder (pop-up lists over everything).
    bool overrideSorting = false;
    float scaleFactor = 1;  // pixels per UI unit on screen-space canvases
    // Set (both above 0): the screen-space layout is made for a screen of this
    // size and scales with the screen, by the smaller of the two ratios.
    Vector2 referenceSize{0, 0};
    Ref<SceneObject> worldCamera;
    float planeDistance = 100;

    bool IsScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
    // Pixels per UI unit of a screen-space canvas: scaleFactor, times the
    // screen's ratio to the reference size when one is set.
    float ScreenScale() const;
    // The canvas's own box: the screen for screen-space canvases (scale =
    // scaleFactor), its RectTransform size around the pivot for world space.
    RectTransform::Result RootLayout() const;
    // The canvas at the top of this one's hierarchy (itself if none above).
    const Canvas& RootCanvas() const;

    template <class B>
    static void Describe(B& t) {
        t.Field("renderMode", &Canvas::renderMode);
        t.Field("sortingOrder", &Canvas::sortingOrder);
        t.Field("overrideSorting", &Canvas::overrideSorting);
        t.Field("scaleFactor", &Canvas::scaleFactor);
        t.Field("referenceSize", &Canvas::referenceSize);
        t.Field("worldCamera", &Canvas::worldCamera);
        t.Field("planeDistance", &Canvas::planeDistance);
        t.template Requires<RectTransform>();
    }
};

}  // namespace Engine
