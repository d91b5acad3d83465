#pragma once
// The read side of the UI for drawing and hit tests: every visible graphic of
// every root canvas, in draw order (later items draw over earlier ones).
//
// Order: canvases by render mode (world space, then screen space through a
// camera, then overlay), then by sortingOrder, then by creation; inside a
// canvas, depth first in hierarchy order (a parent before its children,
// children in child order). Only graphics that are enabled and active in
// the hierarchy are listed; an alpha of 0 is listed too (the backend skips it).

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace Engine {

class SceneHost;
class Canvas;
class Graphic;

struct UIDrawItem {
    Graphic* graphic = nullptr;  // valid within the frame
    const Canvas* canvas = nullptr;  // the root canvas
    Rect rect;                   // screen pixels (canvas units for world space)
    Color color;                 // with the canvas groups' alpha applied
    std::string sprite;          // images: the sprite name, empty for a plain rectangle
    bool isText = false;
    std::vector<TextRun> runs;   // text: the styled runs
    TextAnchor alignment = TextAnchor::UpperLeft;
};

std::vector<UIDrawItem> CollectUIDrawList(SceneHost& host);

}  // namespace Engine
