#pragma once
// The read side of the UI for drawing and hit tests: every visible graphic of
// every root canvas, in draw order (later items draw over earlier ones).
//
// Order: canvases by render mode (world space, then screen space through a
// camera, then overlay), then by sortingOrder, then by creation; a nested
// canvas with overrideSorting is sorted as a canvas of its own (its root's
// render mode, its own sortingOrder) and left out of its parent's; inside a
// canvas, depth first in hierarchy order (a parent before its children,
// children in child order). Only graphics that are enabled and active in
// the hierarchy are listed; an alpha of 0 is listed too (the backend skips it).
// A RectMask clips the graphics below it to its box (and the boxes of the
// masks above it): a graphic wholly outside is left out, one partly inside
// carries the clip box, which drawing and hit tests honour. A canvas sorted
// on its own starts unclipped (a dropdown list opens over a scroll view).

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
    bool clipped = false;        // drawn and hit only inside `clip`
    Rect clip;
    Color color;                 // with the canvas groups' alpha applied
    std::string sprite;          // images: the sprite name, empty for a plain rectangle
    bool isText = false;
    std::vector<TextRun> runs;   // text: the styled runs
    TextAnchor alignment = TextAnchor::UpperLeft;
    int caret = -1;              // text: byte offset of a caret line into the runs' text, or -1
};

std::vector<UIDrawItem> CollectUIDrawList(SceneHost& host);

}  // namespace Engine
