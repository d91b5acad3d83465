#pragma once
// DebugDraw: coloured lines in world space for looking at what code does.
// Lines are submitted each frame (or kept for `seconds`) and drawn over the
// scene by every camera only while debug drawing is shown (SetVisible, or
// F3 in the window backend). Headless, lines are collected and dropped.

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace Engine {

class DebugDraw {
public:
    static void Line(const Vector3& from, const Vector3& to, const Color& color = Color::White(), float seconds = 0);
    // The twelve edges of an axis-aligned box.
    static void Box(const Vector3& center, const Vector3& size, const Color& color = Color::White(), float seconds = 0);
    static bool Visible();
    static void SetVisible(bool visible);
};

}  // namespace Engine
